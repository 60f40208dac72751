#include "browser_frame_loop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <emscripten/stack.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "web_page_api.h"

namespace bakery {

namespace {

struct BrowserRun {
    std::function<bool()> frame;
    std::function<int()> finish;
    std::uintptr_t engine_address = 0;  // a local of run_game: the frames' stack must stay below it
};

BrowserRun* current_run = nullptr;

void one_frame(void*) {
    if (!current_run) return;
    // The run's locals (its engine among them) live on the stack of run_game; a frame called with the
    // stack pointer above them would write over them (see browser_frame_loop.h): stopped at once, loudly.
    if (emscripten_stack_get_current() > current_run->engine_address) {
        std::fputs("[exception] the browser's frame loop would overwrite the run: a caller of run_game catches\n", stderr);
        std::abort();
    }
    const bool go_on = current_run->frame();
    static bool first_frame_done = false;
    if (!first_frame_done) {
        first_frame_done = true;  // the page's load-to-first-frame figure (docs/web.md)
        EM_ASM({ if (typeof window !== 'undefined') window.bakeryFirstFrameMs = performance.now(); });
    }
    if (go_on) return;
    emscripten_cancel_main_loop();
    const int status = current_run->finish();
    forget_page_engine();
    EM_ASM({ if (Module.bakeryRunEnded) Module.bakeryRunEnded($0); }, status);
}

}  // namespace

void run_frames_in_browser(Engine& engine, std::function<bool()> frame, std::function<int()> finish) {
    current_run = new BrowserRun{std::move(frame), std::move(finish)};  // lives as long as the page
    expose_engine_to_page(engine);
    current_run->engine_address = reinterpret_cast<std::uintptr_t>(&engine);
    // 0 frames a second: the browser's own pace (requestAnimationFrame); 1: the caller's stack stays.
    emscripten_set_main_loop_arg(one_frame, nullptr, 0, 1);
    std::abort();  // not reached: the call above does not return
}

}  // namespace bakery

#endif
