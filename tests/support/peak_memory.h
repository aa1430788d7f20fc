#pragma once

// Peak memory of one piece of work, measured in a forked child so that what
// the test program allocated or freed before does not blur the figure. Pages
// the child shares with the parent count only once it touches them, so the
// peak is close to what the work itself needs.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace kalmor::testing {

// AddressSanitizer's shadow memory, red zones and quarantine weigh on every
// peak, so a sanitizer build checks what the work does, not what it weighs.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPeaksAreTrue = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPeaksAreTrue = false;
#else
inline constexpr bool kPeaksAreTrue = true;
#endif
#else
inline constexpr bool kPeaksAreTrue = true;
#endif

struct ChildRun {
    bool finished = false;      // the child reported back and exited normally
    bool result = false;        // what the work returned
    long long peakBytes = 0;    // largest resident size the child reached
    long long startBytes = 0;   // its resident size when the work began
};

// Runs work() (returning bool) in a child process and reports its result and
// peak resident memory. The child leaves through _exit, so nothing of the
// test program (Qt, gtest) runs its teardown twice; a child killed for lack
// of memory reports finished == false.
template <class Work>
ChildRun runInChild(Work work)
{
    struct Report {
        bool result;
        long long peakBytes, startBytes;
    };
    auto maxResident = [] {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<long long>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
    };

    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return {};
    }
    if (child == 0) {
        close(channel[0]);
        const long long start = maxResident();
        const bool result = work();
        const Report report {result, maxResident(), start};
        const bool sent = write(channel[1], &report, sizeof report) == ssize_t(sizeof report);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    Report report {};
    ssize_t got = 0;
    do
        got = read(channel[0], &report, sizeof report);
    while (got < 0 && errno == EINTR);
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ChildRun run;
    run.finished = got == ssize_t(sizeof report) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (run.finished) {
        run.result = report.result;
        run.peakBytes = report.peakBytes;
        run.startBytes = report.startBytes;
    }
    return run;
}

} // namespace kalmor::testing
