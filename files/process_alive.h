#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kalmor {

// Files and folders left behind by a copy of the program carry its process
// id; they are stale once that process is gone.

// False only when the system says no process has this id (kill(pid, 0)
// fails with ESRCH). A process of another user, or an id that cannot be
// asked about (0, negative, out of range), counts as alive: when in doubt,
// nothing is taken away from a running copy.
bool processAlive(qint64 pid);

// The process id written as the program writes it: decimal digits without a
// leading zero, 1 up to the largest pid_t. Anything else is not an id.
std::optional<qint64> parseProcessId(QStringView digits);

} // namespace kalmor
