/*
 * Makes an SDL renderer, on a window or in memory, and manages the textures its frames are drawn
 * into. The open functions start SDL video where a window is needed, create the renderer, falling
 * back from OpenGL to software, and hand both to a device that frees them. Drawing starts with
 * begin_frame, which points the renderer at the current target; a capture, while one is open,
 * takes the place of the frame in the reported size. Each device with a window holds one reference
 * on SDL's video subsystem, given back when it is destroyed or when opening it fails.
 */
#include "platform/render/render_device.h"

#include <algorithm>

namespace bakery {

namespace {

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
constexpr const char* kAcceleratedDriver = "opengles2";
#else
constexpr const char* kAcceleratedDriver = "opengl";
#endif

// On success the caller owns one reference on the video subsystem and must give it back with
// SDL_QuitSubSystem. The driver is chosen when video starts, so the hint is set only while it is
// not yet running.
bool init_video(bool offscreen, bool opengl, std::string& error) {
    // An SDL_VIDEODRIVER set in the environment wins over this hint.
    if (offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL video and the OpenGL library stay loaded for the rest of the process: a renderer made again
    // later (a new offscreen frame, a test) starts at once, and Mesa's driver, which does not free what it
    // allocated when it is unloaded, goes only with the process.
    if (!opengl) return true;
    // A static initialiser runs once per process, so this takes a single extra reference that is
    // never returned. The count then stays above zero when the last device goes, and video is not
    // shut down.
    static const bool pinned = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_LoadLibrary(nullptr);  // where there is no OpenGL, the software renderer does without
        return true;
    }();
    (void)pinned;
    return true;
}

// Asks by trying: SDL refuses a blend mode the renderer cannot do when it is set on a texture, so
// a 1x1 texture is enough. The mode multiplies what is already drawn by the source's alpha, colour
// and alpha alike, the kind of blend masks need.
bool supports_custom_blend(SDL_Renderer* renderer) {
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return false;
    SDL_BlendMode multiply = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                                        SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                        SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    bool ok = SDL_SetTextureBlendMode(probe, multiply) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

}  // namespace

// Tries the accelerated driver unless software was chosen, then the software one; null, with
// `error` set, only when the software renderer fails too. The window stays the caller's in either
// case.
SDL_Renderer* RenderDevice::create_renderer(SDL_Window* window, RendererChoice choice, bool vsync, Log& log,
                                            std::string& backend, std::string& error) {
    SDL_Renderer* renderer = nullptr;
    std::string why;
    if (choice != RendererChoice::software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, kAcceleratedDriver);
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer) why = SDL_GetError();
    }
    if (!renderer) {
        // Replaces the hint set for the accelerated attempt, which would otherwise still name the
        // driver to prefer.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return nullptr;
        }
        if (choice != RendererChoice::software)
            log.warning("no " + std::string(kAcceleratedDriver) + " renderer" + (why.empty() ? "" : " (" + why + ")") +
                        ": drawing with the software renderer, which is slow");
    }
    // The hint is only a preference, so the name is taken from the renderer that was really made.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    backend = info.name ? info.name : "";
    return renderer;
}

// Each failure after init_video returns the video reference before leaving; from with_renderer on,
// the window and the reference are no longer this function's to release.
std::unique_ptr<RenderDevice> RenderDevice::open_window(const WindowSettings& settings, RendererChoice choice, Log& log,
                                                        std::string& error) {
    if (!init_video(false, choice != RendererChoice::software, error)) return nullptr;
    // With no display SDL falls back to a driver that shows nothing; a window there would run unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    // Such a driver is accepted when the environment asks for it by name, in any letter case: with
    // SDL_VIDEODRIVER=dummy the window opens, while dummy reached by fallback is an error.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        error = std::string("cannot open a window: there is no display (SDL found only its \"") + driver + "\" driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (choice != RendererChoice::software) flags |= SDL_WINDOW_OPENGL;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window && (flags & SDL_WINDOW_OPENGL)) {
        // No OpenGL for windows here: a plain window for the software renderer.
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                  settings.height, flags & ~static_cast<Uint32>(SDL_WINDOW_OPENGL));
    }
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A window's frames keep to the display's refresh.
    return with_renderer(window, choice, true, log, error);
}

// Takes over the window and the caller's video reference: on failure both are released here, on
// success the device's destructor does it. Callers must not release them again after a null
// result.
std::unique_ptr<RenderDevice> RenderDevice::with_renderer(SDL_Window* window, RendererChoice choice, bool vsync, Log& log,
                                                          std::string& error) {
    std::string backend;
    SDL_Renderer* renderer = create_renderer(window, choice, vsync, log, backend, error);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<RenderDevice> device(new RenderDevice(window, renderer));
    device->backend_ = backend;
    return device;
}

// Only an explicit accelerated choice uses a hidden window and OpenGL; any other choice is drawn
// in memory, without starting SDL video.
std::unique_ptr<RenderDevice> RenderDevice::open_offscreen(int width, int height, RendererChoice choice, Log& log,
                                                           std::string& error) {
    if (choice != RendererChoice::accelerated) return open_software_offscreen(width, height, error);
    if (!init_video(true, true, error)) return nullptr;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    SDL_Window* window = SDL_CreateWindow("Bakery", 0, 0, width, height, flags);
    if (!window && (flags & SDL_WINDOW_OPENGL)) window = SDL_CreateWindow("Bakery", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window) {
        error = std::string("cannot open an offscreen frame: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // No vsync, as nothing is shown and waiting for a display would only slow the run. If the
    // resize fails, the device goes out of scope and its destructor frees window and renderer.
    auto device = with_renderer(window, choice, false, log, error);
    if (!device || !device->resize_offscreen(width, height, error)) return nullptr;
    return device;
}

// There is no window and no video reference here, so window_ stays null and the destructor leaves
// the subsystem alone.
std::unique_ptr<RenderDevice> RenderDevice::open_software_offscreen(int width, int height, std::string& error) {
    // Frames go into the target texture; the surface under it is only the renderer's home.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        error = std::string("cannot make an offscreen frame: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<RenderDevice> device(new RenderDevice(nullptr, renderer));
    // Handed over before the resize, so that a failure there still frees the surface, after the
    // renderer that draws on it.
    device->surface_ = surface;
    device->backend_ = "software";
    if (!device->resize_offscreen(width, height, error)) return nullptr;
    return device;
}

RenderDevice::RenderDevice(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    custom_blend_ = supports_custom_blend(renderer_);
    // One number bounds both sides, so the smaller maximum counts: 16384x8192 gives 8192. A
    // renderer that reports 0 for either leaves largest_side_ at its initial value.
    if (info.max_texture_width > 0 && info.max_texture_height > 0)
        largest_side_ = std::min(info.max_texture_width, info.max_texture_height);
}

RenderDevice::~RenderDevice() {
    // Textures before their renderer, the renderer before its window.
    if (capture_) SDL_DestroyTexture(capture_);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

namespace {

// Checked before a texture is asked for, so that a zero, negative or oversized side gives a
// message naming the limit. `what` is the noun used in it.
bool fits(int width, int height, int largest, const char* what, std::string& error) {
    if (width > 0 && height > 0 && width <= largest && height <= largest) return true;
    error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " " + what + ": the renderer makes at most " +
            std::to_string(largest) + " pixels a side";
    return false;
}

}  // namespace

// Asking for the current size again keeps the texture and what is drawn in it. Otherwise the new
// texture is made before the old one is destroyed, so a failure leaves the previous frame and its
// size usable.
bool RenderDevice::resize_offscreen(int width, int height, std::string& error) {
    if (frame_ && frame_w_ == width && frame_h_ == height) return true;
    if (!fits(width, height, largest_side_, "frame", error)) return false;
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " frame: " + SDL_GetError();
        return false;
    }
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = target;
    frame_w_ = width;
    frame_h_ = height;
    return true;
}

void RenderDevice::begin_frame(int& width, int& height) {
    SDL_SetRenderTarget(renderer_, frame_target());
    frame_size(width, height);
}

// An open capture comes first, then the offscreen frame, then the window. A window's size is asked
// for each time, as it can be resized, and in output pixels: on a high-density display a 1280x720
// window may give 2560x1440.
void RenderDevice::frame_size(int& width, int& height) const {
    if (capture_) {
        width = capture_w_;
        height = capture_h_;
    } else if (frame_) {
        width = frame_w_;
        height = frame_h_;
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
}

// Ends a capture still open first, so at most one exists, and on failure none is left. The render
// target is not switched here; drawing goes on where it was until begin_frame.
bool RenderDevice::begin_capture(int width, int height, std::string& error) {
    end_capture();
    if (!fits(width, height, largest_side_, "capture", error)) return false;
    capture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!capture_) {
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " capture: " + SDL_GetError();
        return false;
    }
    capture_w_ = width;
    capture_h_ = height;
    return true;
}

void RenderDevice::end_capture() {
    if (!capture_) return;
    // The target is moved off the capture before that texture is destroyed. A null frame_ means
    // the window. Without an open capture the call does nothing.
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_DestroyTexture(capture_);
    capture_ = nullptr;
}

void RenderDevice::present() {
    // An offscreen frame has nothing to show: its pixels stay in the texture.
    if (!frame_) SDL_RenderPresent(renderer_);
}

}  // namespace bakery
