#include "window_loop.h"

#include <iostream>

#include "platform/core/engine.h"

namespace bakery {

std::unique_ptr<WindowLoop> WindowLoop::open(Engine& engine, const AppOptions& options, AppServices&) {
    // A touch arrives both as a touch and as a mouse event; the mouse copy is dropped in pump().
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "bakery: cannot open a window: " << SDL_GetError() << "\n";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Bakery", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, flags);
    if (!window) {
        std::cerr << "bakery: cannot open a window: " << SDL_GetError() << "\n";
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    engine.set_screen_size(w, h);
    return std::unique_ptr<WindowLoop>(new WindowLoop(engine, window));
}

WindowLoop::WindowLoop(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {}

WindowLoop::~WindowLoop() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowLoop::pump() {
    Input& in = engine_.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine_.set_screen_size(e.window.data1, e.window.data2);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                in.feed_pointer_move({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                in.feed_pointer_down({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                in.feed_pointer_up({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                std::optional<Key> key;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK: key = Key::escape; break;
                    case SDLK_SPACE: key = Key::space; break;
                    case SDLK_RETURN: key = Key::enter; break;
                    default: break;
                }
                if (key) {
                    if (e.type == SDL_KEYDOWN) in.feed_key_down(*key);
                    else in.feed_key_up(*key);
                }
                break;
            }
            default: break;
        }
    }
    return true;
}

}  // namespace bakery
