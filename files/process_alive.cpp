#include "files/process_alive.h"

#include <cerrno>
#include <limits>

#include <signal.h>
#include <sys/types.h>

namespace kalmor {

bool processAlive(qint64 pid)
{
    // kill() with 0 or a negative id addresses groups, not one process.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return true;
    if (::kill(pid_t(pid), 0) == 0)
        return true;
    return errno != ESRCH;
}

std::optional<qint64> parseProcessId(QStringView digits)
{
    // Ten digits hold any pid_t; the check keeps toLongLong from overflowing.
    if (digits.isEmpty() || digits.size() > 10 || digits.front() == u'0')
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const qint64 pid = digits.toLongLong();
    if (pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return pid;
}

} // namespace kalmor
