// The web build's program entry: the same command line as the desktop's (the page builds it from its
// address, web/bakery_pre.js), with the run handed to the browser's frame loop.
//
// Unlike the desktop's main, nothing here catches: a frame with a handler (or a destructor to run) between
// the page's call of main and the run would give the run's own stack frame back when the page takes the
// loop over (see browser_frame_loop.h), and the run lives on that frame. A failure before the first frame
// still reaches the page's console, as an uncaught exception.
#include "app_options.h"
#include "game_app.h"

#ifdef __EMSCRIPTEN__

int main(int argc, char** argv) {
    static bakery::AppOptions options;  // static: main has nothing to destroy, so no handler frame
    if (auto exit_status = bakery::parse_app_options(argc, argv, options)) return *exit_status;
    return bakery::run_game(options);
}

#endif
