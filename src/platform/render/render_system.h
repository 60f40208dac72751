#pragma once
// The renderer of a running game: each render phase draws the main camera's world (sprites, masks,
// particles) and then the UI canvases, into the window or, headless, into an offscreen frame of the
// engine's screen size. It also writes screenshots: the frame is drawn again and read back, so a
// screenshot is the picture a window of that size shows.
//
// Headless runs (render_every_frame off) draw only when a screenshot asks for it; the offscreen frame is
// made at the first one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/graphics_device_info.h"
#include "platform/render/render_device.h"
#include "platform/render/screenshot.h"

namespace bakery {

class ArtLibrary;
class FontLibrary;
class MaskCompositor;
class PicturePainter;
class TextureCache;
class UiPainter;
class WorldPainter;

struct RenderSettings {
    bool offscreen = true;                      // false: draw into a window opened by open_window()
    RendererChoice renderer = RendererChoice::automatic;
    std::filesystem::path art_folder;           // default: content/art
    std::vector<std::filesystem::path> font_folders;  // default: content/fonts, then the system's
    // Offscreen frames: pixels per screen point, as a high-DPI window has (2: a 1280×720 screen is drawn at
    // 2560×1440). Windows take theirs from the display.
    float pixel_ratio = 1;
};

// A frame read back from the renderer: RGBA bytes, row by row from the top.
struct FramePixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    Pixel at(int x, int y) const;
};

class RenderSystem : public ScreenshotSource {
public:
    explicit RenderSystem(RenderSettings settings = {});
    ~RenderSystem() override;

    // Opens the game's window (windowed runs); false with the reason when there is no display.
    bool open_window(Engine& engine, const WindowSettings& setup, std::string& error);
    SDL_Window* window() const;

    void render(Engine& engine) override;
    bool frame_png(Engine& engine, int scale, std::vector<std::uint8_t>& png, std::string& error) override;
    bool objects_png(Engine& engine, const Object& root, std::vector<std::uint8_t>& png, std::string& error) override;
    void show_pictures_from(const std::string& prefix, const std::filesystem::path& folder) override;
    // The pictures it draws, read once, for others that look at them (the check of a loaded scene).
    std::shared_ptr<ArtLibrary> art_library() const { return art_; }
    // A picture's file changed: it is read and drawn anew from the next frame on.
    void reload_picture(const std::string& name);
    // Draws the current frame (at `scale` times its resolution) and reads it back.
    bool capture(Engine& engine, FramePixels& out, std::string& error, int scale = 1);

    // Blocks until everything drawn so far is in the frame (for timing frames).
    void wait_until_drawn();

    // What draws: "opengl", "opengles2" or "software"; empty before the first frame of a headless run.
    std::string backend() const;
    std::uint64_t frames_drawn() const { return frames_drawn_; }
    // The device that draws; all "unknown" before anything was drawn on it.
    GraphicsDeviceInfo graphics_device() const;

private:
    bool ready(Engine& engine, std::string& error);
    int frame_side(int screen_points) const;
    // Rows of a frame `frame_h` pixels high that show the game's view (all of them when there is no band).
    static int view_pixels_high(const Engine& engine, int frame_h);
    void draw_frame(Engine& engine);
    // Encodes RGBA pixels as a PNG file's bytes.
    static bool encode(const FramePixels& frame, std::vector<std::uint8_t>& png, std::string& error);

    RenderSettings settings_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<TextureCache> cache_;
    std::shared_ptr<ArtLibrary> art_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<PicturePainter> pictures_;
    std::unique_ptr<MaskCompositor> masks_;
    std::unique_ptr<WorldPainter> world_;
    std::unique_ptr<UiPainter> ui_;
    bool capturing_ = false;
    const Object* only_under_ = nullptr;  // while a picture of some objects is drawn
    bool failed_ = false;  // a headless frame could not be made; reported once
    std::uint64_t frames_drawn_ = 0;
};

}  // namespace bakery
