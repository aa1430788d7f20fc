#pragma once

// Shared by the tests of files that name the process that made them.

#include <QtGlobal>

#include <sys/wait.h>
#include <unistd.h>

namespace kalmor::test {

// A process id that surely belongs to no running process: a child that has
// exited and been reaped.
inline qint64 deadPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace kalmor::test
