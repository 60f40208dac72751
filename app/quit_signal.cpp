#include "quit_signal.h"

#include <csignal>
#include <initializer_list>

namespace bakery {

namespace {

volatile std::sig_atomic_t quit_signal = 0;

void note_quit_signal(int) { quit_signal = 1; }

}  // namespace

void install_quit_signal_handlers() {
    // Installed before SDL starts: SDL then leaves these signals alone (it only takes ones still at their
    // default), so they reach this handler in headless runs too.
    struct sigaction action {};
    action.sa_handler = note_quit_signal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool quit_signal_received() { return quit_signal != 0; }

}  // namespace bakery
