#include "quit_signal.h"

#include <csignal>
#include <initializer_list>

#include <SDL.h>

namespace bakery {

namespace {

volatile std::sig_atomic_t quit_signal = 0;

void note_quit_signal(int) { quit_signal = 1; }

}  // namespace

void install_quit_signal_handlers() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = note_quit_signal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool quit_signal_received() { return quit_signal != 0; }

}  // namespace bakery
