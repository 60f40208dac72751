#pragma once
// The system's request to quit (SIGTERM, SIGINT, SIGHUP): noted by a signal handler and read by the run
// loop, which then ends the run as it ends any other, writing its dump. They are installed before SDL
// starts, so SDL's own handlers (which turn the signal into an event a headless run never reads) stay out.

namespace bakery {

void install_quit_signal_handlers();
bool quit_signal_received();

}  // namespace bakery
