// The id of a process that has ended, for tests of what a killed process leaves behind.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tests::support {

// A child started, ended and reaped: its id is one no live process holds (until the system
// hands it out again). -1 when no child could be started or reaped.
[[nodiscard]] inline pid_t EndedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    return child > 0 && ::waitpid(child, nullptr, 0) == child ? child : -1;
}

}  // namespace tests::support
