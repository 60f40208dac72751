#pragma once
// For a test of something that must never wait (on a pipe, a device, a silent peer): the work runs in a
// child process, so a version that blocks fails the test instead of hanging it. A watchdog alarm ends a
// child that blocks; the test asserts on how the child ended, never on a time.

#include <functional>

namespace bakery::testing {

// True when `work` returned true in a forked child; false when it returned false or never returned
// (the child is ended by the watchdog, SIGALRM, after `watchdog_seconds`).
bool returns_in_child(const std::function<bool()>& work, unsigned watchdog_seconds = 60);

}  // namespace bakery::testing
