#include "app/termination_signals.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QtGlobal>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace kalmor {

namespace {

// The writing end of the pipe, read by the handler: sig_atomic_t is the one
// type a handler may read safely while the program could be changing it.
volatile sig_atomic_t signalWriteFd = -1;
bool instanceExists = false;

void writeSignalNumber(int signal)
{
    // write() is async-signal-safe; errno must survive for the code the
    // signal interrupted. A full pipe drops the byte, but by then plenty of
    // signals already wait to be read.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    const int fd = signalWriteFd;
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    Q_ASSERT_X(!instanceExists, "TerminationSignals", "only one instance may exist at a time");
    instanceExists = true;

    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        qWarning("TerminationSignals: no pipe for signals: %s", std::strerror(errno));
        return;
    }
    readFd_ = fds[0];
    signalWriteFd = fds[1];
    notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // system calls interrupted elsewhere carry on
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (::sigaction(kSignals[i], nullptr, &previous_[i]) != 0
            || previous_[i].sa_handler == SIG_IGN)
            continue;
        installed_[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed_[i])
            ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    // Only after the old handlers are back, so no handler writes to a
    // descriptor number that may already belong to something else.
    const int writeFd = signalWriteFd;
    signalWriteFd = -1;
    if (writeFd >= 0)
        ::close(writeFd);
    delete notifier_;
    if (readFd_ >= 0)
        ::close(readFd_);
    instanceExists = false;
}

void TerminationSignals::readPipe()
{
    unsigned char bytes[64];
    for (;;) {
        const ssize_t got = ::read(readFd_, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        // A receiver may delete this object while handling a signal.
        const QPointer<TerminationSignals> self(this);
        for (ssize_t i = 0; i < got; ++i) {
            emit received(int(bytes[i]));
            if (!self)
                return;
        }
    }
}

} // namespace kalmor
