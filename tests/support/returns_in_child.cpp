/*
 * Forks to run the work and turns the child's exit into the result: status 0 means true, any other
 * status or a signal means false.
 */
#include "support/returns_in_child.h"

#include <sys/wait.h>
#include <cerrno>
#include <unistd.h>

namespace bakery::testing {

bool returns_in_child(const std::function<bool()>& work, unsigned watchdog_seconds) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        alarm(watchdog_seconds);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bakery::testing
