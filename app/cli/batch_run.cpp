#include "app/cli/batch_run.h"

#include "app/cli/batch_progress.h"
#include "app/cli/stderr_lines.h"
#include "app/cli/render_options.h"
#include "app/cli/seal_maker.h"
#include "files/batch_rows.h"
#include "files/output_names.h"
#include "files/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kalmor {

namespace {

constexpr qint64 kMaxListBytes = qint64(256) << 20;

struct Row {
    int row = 0;
    SealJob job;
    QString error;  // why it made no image, its row named
    SealResult result;
};

std::vector<Row> rowsOf(const BatchTable& table, const RenderOptions& options, std::uint32_t seed)
{
    // Names are handed out in the order of the list, before any thread runs.
    OutputNames names;
    const QDir dir(options.outDir);
    const QString suffix = outputSuffix(options.format);
    std::vector<Row> rows;
    for (const BatchRow& b : table.rows) {
        Row row;
        row.row = b.row;
        row.error = b.error;
        if (row.error.isEmpty()) {
            row.job.lines = b.lines;
            row.job.path = dir.filePath(names.claim(b.name, QString::number(b.row), suffix));
            row.job.seed = seed + std::uint32_t(b.row);
            // Writing replaces a file through its link: a link would lead out of the folder.
            if (QFileInfo(row.job.path).isSymLink())
                row.error = QStringLiteral("row %1: %2 is a symbolic link; it is left alone")
                                .arg(b.row)
                                .arg(row.job.path);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

int runBatch(const DesignDocument& design, const RenderOptions& options, int side, std::uint32_t seed)
{
    QString reason;
    const std::optional<QByteArray> bytes = readRegularFile(options.batch, kMaxListBytes, &reason);
    if (!bytes) {
        printErrorLine(QStringLiteral("cannot read %1: %2").arg(options.batch, reason));
        return 1;
    }
    const BatchTable table = readBatchTable(*bytes, options.nameColumn);
    if (!table.error.isEmpty()) {
        printErrorLine(QStringLiteral("%1: %2").arg(options.batch, table.error));
        return 1;
    }
    if (!QDir().mkpath(options.outDir)) {
        printErrorLine(QStringLiteral("cannot make the folder %1").arg(options.outDir));
        return 1;
    }

    std::vector<Row> rows = rowsOf(table, options, seed);
    BatchProgress progress(int(rows.size()), options.quiet, isatty(STDERR_FILENO));
    std::atomic<std::size_t> next {0};
    auto work = [&] {
        SealMaker maker(design, options, Bitmap(side, side, PixelDepth::Rgb565));
        for (std::size_t i; (i = next++) < rows.size();) {
            Row& row = rows[i];
            if (row.error.isEmpty())
                row.result = maker.make(row.job);
            // Errors found before rendering name their row already.
            if (row.error.isEmpty() && !row.result.error.isEmpty())
                row.error = QStringLiteral("row %1, %2").arg(row.row).arg(row.result.error);
            if (!row.error.isEmpty())
                progress.fail(row.error);
            progress.done();
        }
    };
    const int cores = options.threads > 0 ? options.threads : std::max(1, QThread::idealThreadCount());
    const int count = int(std::min<std::size_t>(std::size_t(cores), rows.size()));
    std::vector<std::thread> workers;
    for (int t = 1; t < count; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();

    bool failed = false;
    QByteArray labels;
    for (const Row& row : rows) {
        failed |= !row.error.isEmpty();
        labels += row.result.labels;
    }
    if (!options.labels.isEmpty() && !replaceFile(options.labels, labels, &reason)) {
        progress.fail(QStringLiteral("cannot write %1: %2").arg(options.labels, reason));
        failed = true;
    }
    return failed ? 1 : 0;
}

} // namespace kalmor
