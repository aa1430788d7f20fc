#pragma once

#include <QObject>

#include <array>

#include <signal.h>

class QSocketNotifier;

namespace kalmor {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop, where
// the program may save and clean up; a signal handler itself may do almost
// nothing. The handler writes the signal number into a pipe whose reading
// end a QSocketNotifier watches.
//
// A signal the process ignored when this object was made stays ignored:
// that is how "nohup" and a shell's background jobs ask the program to keep
// running, and a handler would undo it.
//
// The handlers are process-wide, so at most one object may exist at a time.
// Destroying it puts back the handlers that were there before.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The signals handled, in the order their previous handlers are kept.
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

signals:
    // Once per signal delivered, in the order they arrived. Nothing else is
    // done: ending the program is up to the receiver.
    void received(int signal);

private:
    void readPipe();

    int readFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> installed_{};
};

} // namespace kalmor
