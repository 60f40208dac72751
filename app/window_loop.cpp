#include "window_loop.h"

#include <cstdlib>
#include <iostream>

#include "platform/core/engine.h"
#include "platform/render/render_system.h"

namespace bakery {

std::unique_ptr<WindowLoop> WindowLoop::open(Engine& engine, const AppOptions& options, AppServices&) {
    // A touch arrives both as a touch and as a mouse event; the mouse copy is dropped in pump()
    // (WindowInputFeed).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // Phones and tablets are held in landscape.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#if defined(__linux__) && !defined(__ANDROID__)
    // The game reads no typed text, so X's input method needs no table of compose sequences: reading the
    // locale's (thousands of lines) is a twentieth of the launch. One the user names is kept.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "bakery: cannot open a window: " << SDL_GetError() << "\n";
        return nullptr;
    }
    // The renderer owns the window (and its renderer, which must go before it).
    RenderSystem* render = engine.system<RenderSystem>();
    if (!render) {
        std::cerr << "bakery: cannot open a window: no renderer is installed\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    std::string error;
    if (!render->open_window(engine, settings, error)) {
        std::cerr << "bakery: " << error << "\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<WindowLoop>(new WindowLoop(engine, render->window()));
}

WindowLoop::WindowLoop(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {}

WindowLoop::~WindowLoop() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

void WindowLoop::keep_pace() {
    constexpr Uint64 kShortestFrameMs = 8;
    Uint64 now = SDL_GetTicks64();
    if (last_shown_ms_ != 0 && now - last_shown_ms_ < kShortestFrameMs)
        SDL_Delay(static_cast<Uint32>(kShortestFrameMs - (now - last_shown_ms_)));
    last_shown_ms_ = SDL_GetTicks64();
}

bool WindowLoop::pump() {
    Input& in = engine_.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A finger comes as fractions of the whole window, the banner's band below the game's view included,
        // and the game's pixels are the window's (the view is its top part), as the mouse's are.
        const Vec2 window{static_cast<float>(engine_.window_width()), static_cast<float>(engine_.window_height())};
        if (input_feed_.handle(e, in, window)) continue;  // mouse and fingers
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine_.set_screen_size(e.window.data1, e.window.data2);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                std::optional<Key> key;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK: key = Key::escape; break;
                    case SDLK_SPACE: key = Key::space; break;
                    case SDLK_RETURN: key = Key::enter; break;
                    case SDLK_F1: key = Key::f1; break;
                    case SDLK_UP: key = Key::up; break;
                    case SDLK_DOWN: key = Key::down; break;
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
