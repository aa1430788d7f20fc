#include "app/cli/stop_signals.h"

#include <atomic>
#include <csignal>
#include <iterator>

namespace kalmor {

namespace {

// Lock-free, so the handler may set it.
std::atomic<int> g_caught {0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kStopSignals[] = {SIGINT, SIGTERM};
struct sigaction g_previous[std::size(kStopSignals)];

void onStopSignal(int signal)
{
    g_caught.store(signal, std::memory_order_relaxed);
}

} // namespace

StopSignals::StopSignals()
{
    g_caught.store(0);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Restart: a file write cut by the signal would otherwise fail. Reset:
    // the second Ctrl+C takes the default way out.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &action, &g_previous[i]);
        // A signal ignored when we started (nohup, a background job) stays so.
        if (g_previous[i].sa_handler == SIG_IGN)
            sigaction(kStopSignals[i], &g_previous[i], nullptr);
    }
}

StopSignals::~StopSignals()
{
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i], &g_previous[i], nullptr);
}

int StopSignals::caught()
{
    return g_caught.load(std::memory_order_relaxed);
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "a signal";
    }
}

} // namespace kalmor
