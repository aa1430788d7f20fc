/*
 * Reads the --batch file whole, up to a size limit, and parses it into rows. A read failure or a
 * table-wide error becomes one stderr line and gives no table.
 */
#include "app/cli/batch_list.h"

#include "app/cli/render_options.h"
#include "app/cli/stderr_lines.h"
#include "files/whole_file.h"

#include <QCoreApplication>

namespace kalmor {

namespace {

// This is 256 MiB (268435456 bytes), shifted as a qint64 so it is computed in 64 bits.
constexpr qint64 kMaxListBytes = qint64(256) << 20;

} // namespace

std::optional<BatchTable> loadBatchList(const RenderOptions& options)
{
    QString reason;
    const std::optional<QByteArray> bytes = readRegularFile(options.batch, kMaxListBytes, &reason);
    if (!bytes) {
        printErrorLine(QCoreApplication::translate("kalmor::RenderCli", "cannot read %1: %2").arg(options.batch, reason));
        return std::nullopt;
    }
    BatchTable table = readBatchTable(*bytes, options.nameColumn);
    // Only a table-wide error refuses the list; errors of single rows stay in table.rows for the
    // caller.
    if (!table.error.isEmpty()) {
        printErrorLine(QStringLiteral("%1: %2").arg(options.batch, table.error));
        return std::nullopt;
    }
    return table;
}

} // namespace kalmor
