/*
 * Counts finished images under one mutex shared by every worker. It either redraws a bar in place
 * or prints a line when another tenth is reached. tell() clears the bar's line before printing a
 * message and then redraws the bar.
 */
#include "app/cli/batch_progress.h"

#include "app/cli/stderr_lines.h"

#include <cstdio>

namespace kalmor {

BatchProgress::BatchProgress(int total, bool quiet, bool terminal)
    : total_(total), quiet_(quiet), terminal_(terminal)
{
}

BatchProgress::~BatchProgress()
{
    if (barShown_)
        std::fprintf(stderr, "\n");
}

void BatchProgress::done()
{
    const std::lock_guard lock(mutex_);
    ++done_;
    // done_ still counts when nothing is shown, and a total of 0 returns here, before the
    // divisions below.
    if (quiet_ || total_ <= 0)
        return;
    if (terminal_) {
        draw();
        return;
    }
    // Tenths use integer division: with 37 rows, the 4th done gives 40 / 37 = 1, printed as "10%
    // (4 of 37)".
    const int tenth = done_ * 10 / total_;
    if (tenth > lastTenth_) {
        lastTenth_ = tenth;
        std::fprintf(stderr, "kalmor-render: %d%% (%d of %d)\n", tenth * 10, done_, total_);
    }
}

void BatchProgress::tell(const QString& message)
{
    const std::lock_guard lock(mutex_);
    if (barShown_)
        std::fprintf(stderr, "\r\033[K");
    printErrorLine(message);
    if (barShown_)
        draw();
}

void BatchProgress::draw()
{
    std::fprintf(stderr, "\r%s %3d%% %d/%d", progressBar(done_ * 100 / total_).constData(), done_ * 100 / total_,
                 done_, total_);
    std::fflush(stderr);
    barShown_ = true;
}

} // namespace kalmor
