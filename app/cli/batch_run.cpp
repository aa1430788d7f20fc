#include "app/cli/batch_run.h"

#include "app/cli/batch_list.h"
#include "app/cli/batch_progress.h"
#include "app/cli/stderr_lines.h"
#include "app/cli/render_options.h"
#include "app/cli/seal_maker.h"
#include "app/cli/stop_signals.h"
#include "files/batch_rows.h"
#include "files/labels_file.h"
#include "files/output_names.h"
#include "files/whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kalmor {

namespace {

struct Row {
    int row = 0;
    SealJob job;
    QString error;  // why it makes no image, its row named
};

// Row r of the list (the header being row 1) falls to shard
// (r - 2) mod N + 1: the shards take turns, so each gets a like share of
// any stretch of the list.
bool inShard(int row, const std::optional<BatchShard>& shard)
{
    return !shard || (row - 2) % shard->count + 1 == shard->part;
}

std::vector<Row> rowsOf(const BatchTable& table, const RenderOptions& options, std::uint32_t seed)
{
    // Names are handed out in the order of the list, before any thread runs,
    // and over the whole list, so that a shard names its images as the
    // whole batch would.
    OutputNames names;
    const QDir dir(options.outDir);
    const QString suffix = outputSuffix(options.format);
    std::vector<Row> rows;
    for (const BatchRow& b : table.rows) {
        const QString name = b.error.isEmpty() ? names.claim(b.name, QString::number(b.row), suffix) : QString();
        if (!inShard(b.row, options.shard))
            continue;
        Row row;
        row.row = b.row;
        row.error = b.error;
        if (row.error.isEmpty()) {
            row.job.lines = b.lines;
            row.job.path = dir.filePath(name);
            row.job.seed = seed + std::uint32_t(b.row);
            // Writing replaces a file through its link: a link would lead out of the folder.
            if (QFileInfo(row.job.path).isSymLink())
                row.error = QCoreApplication::translate("kalmor::RenderCli", "row %1: %2 is a symbolic link; it is left alone")
                                .arg(b.row)
                                .arg(row.job.path);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Every image allocates and frees the same large buffers (the encoder's
// state, the packed copy, the file's bytes). Above glibc's first threshold
// of 128 KiB each would be mapped and unmapped anew, faulting in every page
// every image, for about a tenth of a batch's time: kept in the heap instead, up
// to the 16-bit render of the largest image.
void keepImageBuffersInTheHeap()
{
#if defined(__GLIBC__)
    constexpr int kLargestRender = 16 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestRender);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestRender);
#endif
}

} // namespace

int runBatch(const DesignDocument& design, const RenderOptions& options, int side, std::uint32_t seed)
{
    QString reason;
    const std::optional<BatchTable> table = loadBatchList(options);
    if (!table)
        return 1;
    if (!QDir().mkpath(options.outDir)) {
        printErrorLine(QCoreApplication::translate("kalmor::RenderCli", "cannot make the folder %1").arg(options.outDir));
        return 1;
    }
    const std::vector<Row> rows = rowsOf(*table, options, seed);
    keepImageBuffersInTheHeap();

    // Caught before the labels start, so that no signal finds them half made.
    const StopSignals stopSignals;
    std::optional<LabelsFile> labels;
    if (!options.labels.isEmpty()) {
        labels.emplace(options.labels);
        QString movedAside;
        if (!labels->start(&movedAside, &reason)) {
            printErrorLine(reason);
            return 1;
        }
        if (!movedAside.isEmpty()) {
            printErrorLine(QCoreApplication::translate("kalmor::RenderCli", "%1, left by an earlier run, is moved aside to %2")
                               .arg(movedAside, labels->oldPath()));
        }
    }

    BatchProgress progress(int(rows.size()), options.quiet, isatty(STDERR_FILENO));
    std::atomic<std::size_t> next {0};
    std::atomic<bool> failed {false};
    std::atomic<bool> labelsBroken {false};
    std::atomic<int> finished {0};
    // Lines go in the order of the list, not in the order the threads finish,
    // so that the file does not depend on the number of threads. A row waits
    // for its turn with its image in place: a kill leaves at most one image a
    // thread without its line.
    std::mutex turnMutex;
    std::condition_variable turnChanged;
    std::size_t turn = 0;

    // Gives the row's error, or an empty string when its image and line are in.
    auto label = [&](std::size_t i, const Row& row, const QByteArray& line, bool made) -> QString {
        std::unique_lock lock(turnMutex);
        turnChanged.wait(lock, [&] { return turn == i; });
        QString error;
        QString why;
        if (made && !labels->append(line, &why)) {
            if (!labelsBroken.exchange(true))
                progress.tell(QCoreApplication::translate("kalmor::RenderCli", "%1; the batch stops").arg(why));
            // An image without its line would be unlabelled training data.
            error = QFile::remove(row.job.path)
                ? QCoreApplication::translate("kalmor::RenderCli", "row %1: %2 is removed, its labels could not be written").arg(row.row).arg(row.job.path)
                : QCoreApplication::translate("kalmor::RenderCli", "row %1: %2 is left without its labels").arg(row.row).arg(row.job.path);
        }
        turn = i + 1;
        lock.unlock();
        turnChanged.notify_all();
        return error;
    };

    auto work = [&] {
        SealMaker maker(design, options, Bitmap(side, side, PixelDepth::Rgb565));
        // A stop is seen between rows: the images begun are finished and labelled.
        while (StopSignals::caught() == 0 && !labelsBroken) {
            const std::size_t i = next++;
            if (i >= rows.size())
                break;
            const Row& row = rows[i];
            QString error = row.error;  // found before rendering, it names its row
            SealResult result;
            if (error.isEmpty()) {
                result = maker.make(row.job);
                if (!result.error.isEmpty())
                    error = QStringLiteral("row %1, %2").arg(row.row).arg(result.error);
            }
            if (labels) {
                const QString labelError = label(i, row, result.labels, error.isEmpty());
                if (error.isEmpty())
                    error = labelError;
            }
            if (!error.isEmpty()) {
                failed = true;
                progress.tell(error);
            } else if (!result.warning.isEmpty()) {
                progress.tell(result.warning);
            }
            ++finished;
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

    // The images reach the disk before the labels that name them.
    if (!syncFolder(options.outDir, &reason)) {
        progress.tell(QCoreApplication::translate("kalmor::RenderCli", "cannot put the images of %1 on the disk: %2")
                          .arg(options.outDir, reason));
        failed = true;
    }
    if (labels && !labels->finish(&reason)) {
        progress.tell(reason);
        failed = true;
    }
    if (const int signal = StopSignals::caught()) {
        progress.tell(QCoreApplication::translate("kalmor::RenderCli", "stopped by %1 after %2 of %3 rows")
                          .arg(QLatin1String(signalName(signal)))
                          .arg(finished.load())
                          .arg(rows.size()));
        return stoppedStatus(signal);
    }
    return failed ? 1 : 0;
}

} // namespace kalmor
