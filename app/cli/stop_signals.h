#pragma once

// SIGINT and SIGTERM while a batch runs: instead of killing the program in
// the middle of a file, they ask the batch to stop between rows, so that the
// images being made are finished and the labels are closed. A second signal
// of the same kind kills at once, as it would without us.

namespace kalmor {

class StopSignals {
public:
    StopSignals();   // catches the signals
    ~StopSignals();  // and hands them back as they were

    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, 0 while none has.
    static int caught();
};

// The exit status of a program a signal stopped, as shells report it.
constexpr int stoppedStatus(int signal)
{
    return 128 + signal;
}

// "SIGINT", "SIGTERM": what a user typed or sent.
const char* signalName(int signal);

} // namespace kalmor
