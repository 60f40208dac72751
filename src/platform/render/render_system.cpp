/*
 * Draws the game's frames and reads them back as pixels or PNG bytes. Both drawing and capturing
 * begin in ready(), which builds the device and painters on first use and keeps an offscreen frame
 * at the engine's size. capture() does not draw by itself: it sets capturing_ and asks the engine
 * to render, and render() then leaves the frame unpresented so it can be read. objects_png() goes
 * the same way with only_under_ set, then cuts out the part its sprites cover.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/render/art_library.h"
#include "platform/render/camera.h"
#include "platform/render/font_library.h"
#include "platform/render/mask_compositor.h"
#include "platform/render/picture_painter.h"
#include "platform/render/png_encoder.h"
#include "platform/render/texture_cache.h"
#include "platform/render/ui_painter.h"
#include "platform/render/world_painter.h"

namespace bakery {

namespace {

std::filesystem::path content_dir() { return std::filesystem::path(BAKERY_CONTENT_DIR); }

// Clamping comes before the conversion because a byte would wrap: 1.2 would round to 306 and end
// up as 50. 0.953 gives 243.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Without a camera the UI is drawn over the kitchen-wall colour.
constexpr Color kNoCameraBackground{1.0f, 0.953f, 0.878f, 1.0f};
// The banner's band while no banner fills it: a quiet grey that reads as no part of the kitchen.
constexpr Color kBannerBand{0.878f, 0.878f, 0.878f, 1.0f};

}  // namespace

// A position outside the frame gives an all-zero pixel. In a frame 1280 wide, x 2 and y 1 start at
// byte (1280 + 2) * 4 = 5128.
FramePixels::Pixel FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

RenderSystem::RenderSystem(RenderSettings settings) : settings_(std::move(settings)) {
    if (settings_.art_folder.empty()) settings_.art_folder = content_dir() / "art";
    if (settings_.font_folders.empty()) settings_.font_folders = FontLibrary::default_folders(content_dir());
    settings_.pixel_ratio = std::clamp(settings_.pixel_ratio, 0.25f, 4.0f);
    // The library exists before any device does, so pictures can be looked up and folders added
    // before the first frame. It needs the default folder filled in above.
    art_ = std::make_shared<ArtLibrary>(settings_.art_folder);
}

RenderSystem::~RenderSystem() {
    // Everything that holds textures goes before the renderer.
    ui_.reset();
    // The painters were built on the renderer, the cache and the fonts, so these go after their
    // users.
    world_.reset();
    masks_.reset();
    pictures_.reset();
    cache_.reset();
    fonts_.reset();
    device_.reset();
}

// Offscreen is switched off before the window is tried: after a failure, ready() reports the
// missing window instead of quietly making an offscreen frame.
bool RenderSystem::open_window(Engine& engine, const WindowSettings& setup, std::string& error) {
    settings_.offscreen = false;
    device_ = RenderDevice::open_window(setup, settings_.renderer, engine.log(), error);
    if (!device_) return false;
    int w = 0, h = 0;
    // SDL gives this size in screen points, which on a high-DPI display are fewer than the frame's
    // pixels; draw_frame() works out the ratio.
    SDL_GetWindowSize(device_->window(), &w, &h);
    engine.set_screen_size(w, h);
    return ready(engine, error);
}

// An accelerated offscreen device may own a hidden window, which is not handed out as the game's.
SDL_Window* RenderSystem::window() const { return device_ && !device_->offscreen() ? device_->window() : nullptr; }

std::string RenderSystem::backend() const { return device_ ? device_->backend() : std::string(); }

// With a screen 720 high in a window 800 high, a frame of 1600 rows gives the view 0.9 * 1600 =
// 1440 and leaves 160 to the band.
int RenderSystem::view_pixels_high(const Engine& engine, int frame_h) {
    if (engine.bottom_band() <= 0) return frame_h;
    const double share = static_cast<double>(engine.screen_height()) / std::max(1, engine.window_height());
    return std::clamp(static_cast<int>(std::lround(share * frame_h)), 1, frame_h);
}

// At a ratio of 2, 1280 points become 2560 pixels. The lower bound keeps a tiny screen from
// rounding to a side of zero.
int RenderSystem::frame_side(int screen_points) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(screen_points) * settings_.pixel_ratio)));
}

// Runs before every frame and capture, so repeated calls must stay harmless: what exists is kept,
// and the offscreen size is brought up to date.
bool RenderSystem::ready(Engine& engine, std::string& error) {
    if (!device_) {
        if (!settings_.offscreen) {
            error = "the window is not open";
            return false;
        }
        device_ = RenderDevice::open_offscreen(frame_side(engine.window_width()), frame_side(engine.window_height()),
                                               settings_.renderer, engine.log(), error);
        if (!device_) return false;
    }
    if (device_->offscreen() &&
        !device_->resize_offscreen(frame_side(engine.window_width()), frame_side(engine.window_height()), error))
        return false;
    // The cache stands for the whole group: these objects are made together, once the device has a
    // renderer to give them.
    if (!cache_) {
        cache_ = std::make_unique<TextureCache>(device_->renderer(), device_->largest_texture_side());
        fonts_ = std::make_unique<FontLibrary>(settings_.font_folders);
        pictures_ = std::make_unique<PicturePainter>(device_->renderer(), *cache_, *art_, engine.log());
        world_ = std::make_unique<WorldPainter>();
        masks_ = std::make_unique<MaskCompositor>(device_->renderer(), device_->custom_blend_modes());
        ui_ = std::make_unique<UiPainter>(*cache_, *fonts_);
    }
    // No draw shows more of a picture than the frame holds.
    int w = 0, h = 0;
    // During a scaled capture render() comes through here again, and the size is then the
    // capture's, so pictures may be as detailed as the enlarged frame needs.
    device_->frame_size(w, h);
    art_->set_largest_side(std::min(std::max(w, h), device_->largest_texture_side()));
    return true;
}

void RenderSystem::render(Engine& engine) {
    std::string error;
    if (!ready(engine, error)) {
        // Failure is logged the first time only, but every later call tries again.
        if (!failed_) engine.log().error("cannot draw: " + error);
        failed_ = true;
        return;
    }
    draw_frame(engine);
    // A captured frame stays unpresented, since a window's back buffer has no dependable content
    // after presenting.
    if (!capturing_) device_->present();
}

void RenderSystem::draw_frame(Engine& engine) {
    SDL_Renderer* r = device_->renderer();
    int w = 0, h = 0;
    device_->begin_frame(w, h);
    cache_->begin_frame(engine.clock().frame());
    const Camera* camera = Camera::main(engine);
    Color bg = camera ? camera->background : kNoCameraBackground;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderClear(r);
    // Pixels per screen point, for the UI: a frame 2560 wide for a screen of 1280 gives 2.
    const float to_px = static_cast<float>(w) / static_cast<float>(std::max(1, engine.screen_width()));
    // The world fills the game's view, the top of the frame. The banner's band below it is painted over
    // whatever of the world reached into it, and only the ad's own canvas draws there.
    const int view_h = view_pixels_high(engine, h);
    if (camera)
        world_->draw(engine, WorldView::of(*camera, w, view_h), *pictures_, masks_.get(), device_->frame_target(),
                     only_under_);
    if (view_h < h) {
        // Pictures still queued must reach the frame before the band is filled, or they would be
        // drawn over it later.
        pictures_->flush();
        const SDL_Rect band{0, view_h, w, h - view_h};
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, channel(kBannerBand.r), channel(kBannerBand.g), channel(kBannerBand.b), 255);
        SDL_RenderFillRect(r, &band);
    }
    // A picture of chosen objects leaves the UI out.
    if (!only_under_) ui_->draw(engine, to_px, *pictures_);
    pictures_->flush();
    // A headless run draws now and then, each frame to be read back: the mask layers go until the next,
    // so that they and the copy read back are never in memory together.
    if (settings_.offscreen) masks_->release_layers();
    cache_->end_frame();
    ++frames_drawn_;
}

void RenderSystem::wait_until_drawn() {
    if (!device_) return;
    // SDL queues its draw commands, so they are handed over first; on OpenGL, glFinish then waits
    // for the driver to complete them.
    SDL_RenderFlush(device_->renderer());
    // The prefix matches both "opengl" and "opengles2".
    if (device_->backend().rfind("opengl", 0) == 0) {
        using Finish = void (*)();
        if (auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"))) finish();
    }
}

GraphicsDeviceInfo RenderSystem::graphics_device() const {
    GraphicsDeviceInfo info;
    if (!device_) return info;
    SDL_RendererInfo renderer{};
    if (SDL_GetRendererInfo(device_->renderer(), &renderer) == 0 && renderer.max_texture_width > 0)
        info.max_texture_size = std::to_string(renderer.max_texture_width);
    // The GL queries below need a current context; without one, SDL's name for the renderer has to
    // do.
    if (device_->backend().rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) {
        if (renderer.name) info.name = renderer.name;
        return info;
    }
    using GetString = const unsigned char* (*)(unsigned);
    using GetIntegers = void (*)(unsigned, int*);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto get_integers = reinterpret_cast<GetIntegers>(SDL_GL_GetProcAddress("glGetIntegerv"));
    constexpr unsigned kVendor = 0x1F00, kRenderer = 0x1F01;
    if (get_string) {
        if (const unsigned char* text = get_string(kRenderer)) info.name = reinterpret_cast<const char*>(text);
        if (const unsigned char* text = get_string(kVendor)) info.vendor = reinterpret_cast<const char*>(text);
    }
    // Dedicated memory, where the driver offers a query for it (in kilobytes).
    int kilobytes[4] = {0, 0, 0, 0};
    if (get_integers && SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
        constexpr unsigned kDedicatedMemoryNvx = 0x9047;
        get_integers(kDedicatedMemoryNvx, kilobytes);
    } else if (get_integers && SDL_GL_ExtensionSupported("GL_ATI_meminfo")) {
        // This query writes four integers, which is why the array has four places although the
        // first alone is used.
        constexpr unsigned kTextureFreeMemoryAti = 0x87FC;
        get_integers(kTextureFreeMemoryAti, kilobytes);
    }
    // A query that was not made or gave nothing leaves zero, and the field keeps its default.
    // 8388608 kilobytes become "8192".
    if (kilobytes[0] > 0) info.memory_mb = std::to_string(kilobytes[0] / 1024);
    return info;
}

bool RenderSystem::capture(Engine& engine, FramePixels& out, std::string& error, int scale) {
    if (!ready(engine, error)) return false;
    // With a frame 2560 wide and a limit of 8192, a scale of 4 would need 10240 pixels, so the
    // loop below settles on 3, which needs 7680.
    scale = std::clamp(scale, 1, 4);
    int w = 0, h = 0;
    device_->frame_size(w, h);
    // As large as asked, or the largest the renderer makes.
    while (scale > 1 && std::max(w, h) * scale > device_->largest_texture_side()) --scale;
    // At scale 1 the ordinary frame serves, and no target of its own is made.
    if (scale != 1 && !device_->begin_capture(w * scale, h * scale, error)) return false;
    capturing_ = true;
    engine.render_now();
    capturing_ = false;
    SDL_Renderer* r = device_->renderer();
    // The frame is still the render target: the whole of it is read (the renderer wants the whole viewport).
    device_->frame_size(w, h);
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    // RGBA32 means the byte order r, g, b, a on any processor, as FramePixels expects; rows are w
    // * 4 bytes with no padding.
    const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
    if (!read) error = std::string("cannot read the frame: ") + SDL_GetError();
    // Ends the capture after the read, because the pixels come from the current target, and also
    // when the read failed, so later frames go to their usual place.
    device_->end_capture();
    return read;
}

bool RenderSystem::frame_png(Engine& engine, int scale, std::vector<std::uint8_t>& png, std::string& error) {
    FramePixels frame;
    if (!capture(engine, frame, error, scale)) return false;
    return encode(frame, png, error);
}

void RenderSystem::reload_picture(const std::string& name) {
    art_->forget(name);
    // Before the first frame there are no textures to drop.
    if (!cache_) return;
    std::string stem = name;
    // A scene may name a picture with or without its ending, so "cake.svg" is cut to "cake" and
    // the textures of all three spellings are erased.
    if (stem.ends_with(".svg") || stem.ends_with(".png")) stem.resize(stem.size() - 4);
    // Texture keys are "art:<name>" and "art:<name>:<size and cut>", the name as the scene gives it.
    for (const std::string& drawn : {stem, stem + ".svg", stem + ".png"}) cache_->erase("art:" + drawn);
}

void RenderSystem::show_pictures_from(const std::string& prefix, const std::filesystem::path& folder) {
    art_->add_folder(prefix, folder);
}

bool RenderSystem::objects_png(Engine& engine, const Object& root, std::vector<std::uint8_t>& png, std::string& error) {
    if (!ready(engine, error)) return false;
    const Camera* camera = Camera::main(engine);
    if (!camera) {
        error = "there is no main camera to draw \"" + root.name() + "\" with";
        return false;
    }
    FramePixels frame;
    // Set around this one capture and cleared before the result is looked at, so a failed capture
    // cannot leave later frames limited to these objects.
    only_under_ = &root;
    const bool drawn = capture(engine, frame, error);
    only_under_ = nullptr;
    if (!drawn) return false;

    // The part of the frame the objects cover: the boxes of their sprites (turned boxes by their corners),
    // with a margin, inside the frame.
    const WorldView view = WorldView::of(*camera, frame.width, view_pixels_high(engine, frame.height));
    // The box starts inside out, so the first sprite sets its sides, and with no sprite the test
    // below finds it empty.
    float left = static_cast<float>(frame.width), top = static_cast<float>(frame.height), right = 0, bottom = 0;
    for (const WorldDraw& d : world_draw_order(engine, *camera, &root)) {
        if (!d.sprite) continue;
        const Placement p = sprite_placement(*d.sprite, view, *pictures_);
        const float a = p.angle * 3.14159265f / 180.0f;
        // Half the extent of the turned box: a sprite of 100 by 40 turned by 90 degrees reaches 20
        // sideways and 50 up and down.
        const float half_w = 0.5f * (std::abs(p.size.x * std::cos(a)) + std::abs(p.size.y * std::sin(a)));
        const float half_h = 0.5f * (std::abs(p.size.x * std::sin(a)) + std::abs(p.size.y * std::cos(a)));
        left = std::min(left, p.centre.x - half_w);
        right = std::max(right, p.centre.x + half_w);
        top = std::min(top, p.centre.y - half_h);
        bottom = std::max(bottom, p.centre.y + half_h);
    }
    if (right <= left || bottom <= top) {
        error = "nothing under \"" + root.name() + "\" is drawn";
        return false;
    }
    // A box of 200 by 100 gets 12 pixels on every side.
    const float margin = 0.06f * std::max(right - left, bottom - top);
    const int x0 = std::clamp(static_cast<int>(std::floor(left - margin)), 0, frame.width - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(top - margin)), 0, frame.height - 1);
    // The far edge is at least one pixel past the near one, so the cut is never empty.
    const int x1 = std::clamp(static_cast<int>(std::ceil(right + margin)), x0 + 1, frame.width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(bottom + margin)), y0 + 1, frame.height);
    FramePixels part;
    part.width = x1 - x0;
    part.height = y1 - y0;
    part.rgba.resize(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height) * 4);
    for (int y = 0; y < part.height; ++y)
        std::copy_n(frame.rgba.begin() + (static_cast<std::ptrdiff_t>(y0 + y) * frame.width + x0) * 4, part.width * 4,
                    part.rgba.begin() + static_cast<std::ptrdiff_t>(y) * part.width * 4);
    for (std::size_t i = 3; i < part.rgba.size(); i += 4) part.rgba[i] = 255;  // an opaque picture
    return encode(part, png, error);
}

bool RenderSystem::encode(const FramePixels& frame, std::vector<std::uint8_t>& png, std::string& error) {
    png = encode_png(frame.rgba.data(), frame.width, frame.height, error);
    // The encoder's own reason is kept behind the prefix; an empty result is what marks failure.
    if (png.empty()) error = "cannot encode the picture: " + error;
    return !png.empty();
}

}  // namespace bakery
