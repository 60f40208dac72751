#pragma once
// The system's request to quit (SIGTERM, SIGINT, SIGHUP): noted by a signal handler and read by the run
// loop, which then ends the run as it ends any other, writing its dump. SDL's own handlers are turned off,
// since they turn the signal into an event that a headless run never reads.

namespace bakery {

void install_quit_signal_handlers();
bool quit_signal_received();

}  // namespace bakery
