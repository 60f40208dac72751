#pragma once
// The web build's frame loop: a page may not loop, so the browser calls the run's frames, once a display
// refresh (requestAnimationFrame), until one says the run is over; then the run finishes and the page is
// told how it ended (Module.bakeryRunEnded(status)). The engine is handed to the page's own calls
// (web_page_api.h) for the run's length.

#include <functional>

namespace bakery {

class Engine;

// Never returns: the caller's stack frame stays as it is (nothing on it is destroyed) while the browser
// runs the frames, so the run's locals live on. That holds only while no caller between the page's call of
// main and this one catches an exception or has a destructor to run (each such frame hands the stack
// below it back as the page takes the loop over): main_web.cpp calls run_game directly for that reason.
[[noreturn]] void run_frames_in_browser(Engine& engine, std::function<bool()> frame, std::function<int()> finish);

}  // namespace bakery
