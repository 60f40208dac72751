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
    SDL_Window* window() const { return window_; }

private:
    WindowLoop(Engine& engine, SDL_Window* window);
    Engine& engine_;
    SDL_Window* window_;  // owned by the renderer
    Uint64 last_pump_ms_ = 0;
    WindowInputFeed input_feed_;
};

}  // namespace bakery
