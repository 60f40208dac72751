#pragma once
// The window of a windowed run: the renderer's SDL window, whose events feed the engine's input.

#include <memory>

#include <SDL.h>

#include "app_options.h"
#include "platform/input/window_input_feed.h"

namespace bakery {

class AppServices;
class Engine;

class WindowLoop {
public:
    // Opens the window; nullptr (with the reason on standard error) when there is no display.
    static std::unique_ptr<WindowLoop> open(Engine& engine, const AppOptions& options, AppServices& services);
    ~WindowLoop();

    // Feeds the window's events to the engine's input; false when the window was closed.
    bool pump();
    // Between two shown frames of the desktop's loop: waits so that they are at least 8 ms apart. Frames keep
    // to the display through the renderer's vsync; where that does not hold them back (a virtual display),
    // this keeps the game from spinning a core. The browser paces its own loop, and a page's main thread
    // cannot sleep (a wait there spins), so the web build never calls it.
    void keep_pace();
    SDL_Window* window() const { return window_; }

private:
    WindowLoop(Engine& engine, SDL_Window* window);
    Engine& engine_;
    SDL_Window* window_;  // owned by the renderer
    Uint64 last_shown_ms_ = 0;
    WindowInputFeed input_feed_;
};

}  // namespace bakery
