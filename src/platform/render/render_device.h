#pragma once
// What the game draws on: an SDL window with its renderer, or an offscreen frame for headless runs.
//
// A window draws with SDL_Renderer on its OpenGL backend (GLES2 on Android): the software backend is too
// slow for a window's frames of alpha sprites, so there it is only a fallback, announced with a warning.
//
// Headless runs draw into a target texture of the engine's screen size, so the picture is the one a
// window of that size shows. They draw a handful of frames (screenshots, kept pictures), so they use the
// software renderer on a surface of their own: no video driver and no graphics driver is loaded, which
// spares the OpenGL driver's ~100 MB and its start. The accelerated renderer offscreen (SDL's offscreen
// video driver) stays available to compare the two.

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/core/log.h"

namespace bakery {

struct WindowSettings {
    std::string title = "Bakery";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

enum class RendererChoice {
    automatic,    // a window: accelerated; an offscreen frame: software
    accelerated,  // OpenGL / GLES2, else the software fallback with a warning
    software,     // the software renderer only
};

class RenderDevice {
public:
    // A visible, resizable, high-DPI aware window. nullptr with the reason when there is no display.
    static std::unique_ptr<RenderDevice> open_window(const WindowSettings& settings, RendererChoice choice, Log& log,
                                                     std::string& error);
    // Frames drawn into a target of the requested size: on the software renderer with no window, or
    // (accelerated) in a hidden window of the offscreen video driver.
    static std::unique_ptr<RenderDevice> open_offscreen(int width, int height, RendererChoice choice, Log& log,
                                                        std::string& error);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const std::string& backend() const { return backend_; }  // "opengl", "opengles2", "software"
    bool accelerated() const { return accelerated_; }
    // Custom blend modes work (sprite masks need them).
    bool custom_blend_modes() const { return custom_blend_; }
    bool offscreen() const { return frame_ != nullptr; }
    // The largest texture (and frame) the renderer makes, in pixels a side: what it reports, and for the
    // software renderer, which reports no limit, kSoftwareLargestTexture.
    int largest_texture_side() const { return largest_side_; }
    // The software renderer sets up each triangle in 32-bit integers of half pixels, which hold frames of
    // up to about 23,000 pixels a side; a frame of this side is already 256 MB.
    static constexpr int kSoftwareLargestTexture = 8192;

    // Makes the next frame `width`×`height` pixels (offscreen; a window follows its own size).
    bool resize_offscreen(int width, int height, std::string& error);
    // Starts a frame: the window's back buffer, or the offscreen target. Returns the pixel size.
    void begin_frame(int& width, int& height);
    // The texture frames are drawn into (offscreen, or a capture), or nullptr for the window's back buffer.
    SDL_Texture* frame_target() const { return capture_ ? capture_ : frame_; }

    // Until end_capture(), frames are drawn into a target of their own of `width`×`height` pixels (a
    // screenshot at another resolution than the window's or the offscreen frame's).
    bool begin_capture(int width, int height, std::string& error);
    void end_capture();
    // The pixel size frames are drawn at now.
    void frame_size(int& width, int& height) const;
    void present();

private:
    RenderDevice(SDL_Window* window, SDL_Renderer* renderer);
    static std::unique_ptr<RenderDevice> open_software_offscreen(int width, int height, std::string& error);
    // Gives a new window its renderer; on failure closes the window and video again.
    static std::unique_ptr<RenderDevice> with_renderer(SDL_Window* window, RendererChoice choice, bool vsync, Log& log,
                                                       std::string& error);
    static SDL_Renderer* create_renderer(SDL_Window* window, RendererChoice choice, bool vsync, Log& log,
                                         std::string& backend, std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // what a window-less software renderer draws on when no target is set
    SDL_Texture* frame_ = nullptr;
    int frame_w_ = 0, frame_h_ = 0;
    SDL_Texture* capture_ = nullptr;
    int capture_w_ = 0, capture_h_ = 0;
    std::string backend_;
    bool accelerated_ = false;
    bool custom_blend_ = false;
    int largest_side_ = kSoftwareLargestTexture;
};

}  // namespace bakery
