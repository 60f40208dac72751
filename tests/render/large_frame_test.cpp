// Frames of a 4K screen on the software renderer (what headless runs draw with), where pictures and text are
// far larger than the renderer's own stepping through a texture holds: each is drawn whole, in its own
// colours, with no seam where it is cut into pieces.

#include "render_fixture.h"

#include <algorithm>
#include <fstream>

#include "platform/render/png_encoder.h"
#include "platform/render/render_device.h"

namespace bakery::testing {
namespace {

constexpr int k4kWidth = 3840, k4kHeight = 2160;

constexpr const char* kWhiteSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ffffff"/></svg>)";

// A PNG file of one colour, `side` pixels square (a few kB however large).
void write_flat_png(const std::filesystem::path& file, int side, Rgb colour) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(colour.r);
        rgba[i + 1] = static_cast<std::uint8_t>(colour.g);
        rgba[i + 2] = static_cast<std::uint8_t>(colour.b);
        rgba[i + 3] = 255;
    }
    std::string error;
    const std::vector<std::uint8_t> png = encode_png(rgba.data(), side, side, error);
    ASSERT_FALSE(png.empty()) << error;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Pixels of the frame inside `area` that are not `colour` (a few of them described).
std::string pixels_other_than(const FramePixels& f, SDL_Rect area, Rgb colour, int tolerance = 2) {
    std::size_t wrong = 0;
    std::string examples;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (!near(f.at(x, y), colour, tolerance) && ++wrong <= 3)
                examples += " (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + describe(f.at(x, y));
    return wrong == 0 ? "" : std::to_string(wrong) + " pixels:" + examples;
}

class LargeFrame : public RenderTest {};

TEST_F(LargeFrame, PicturesOverTheWholeFrameAreDrawnWholeWithoutSeams) {
    write_art("square.svg", kWhiteSquare);
    // Half-transparent blue over grey: where pieces overlapped or left a gap, a pixel would be off.
    const Rgb blend{64, 64, 191};
    struct Case {
        const char* name;
        float angle;  // a turned picture is cut to the frame as a polygon
    };
    for (const Case& c : {Case{"straight", 0}, Case{"turned", 30}}) {
        SCOPED_TRACE(c.name);
        scene(R"({"name": "Wall", "rotation": [0, 0, )" + std::to_string(c.angle) +
                  R"(], "components": [{"type": "Sprite", "image": "square", "size": [40, 40], "color": "#0000ff80"}]})",
              k4kWidth, k4kHeight);
        const FramePixels f = frame();
        ASSERT_EQ(f.width, k4kWidth);
        EXPECT_EQ(pixels_other_than(f, {0, 0, f.width, f.height}, blend), "");
    }
}

TEST_F(LargeFrame, AKeptPictureLargerThanTheFrameIsDrawnInItsColours) {
    // 2560 × 2560 pixels, a few kB as a file, drawn nearly as tall as the frame.
    const std::filesystem::path kept = test_folder() / "kept";
    std::filesystem::create_directories(kept);
    write_flat_png(kept / "cake_1.png", 2560, {250, 120, 40});
    renderer_->show_pictures_from("kept", kept);
    scene(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "reference_resolution": [1280, 720]}],
              "children": [{"name": "Picture", "components": [{"type": "UiRect", "size": [640, 640]},
                                                             {"type": "UiImage", "image": "kept/cake_1"}]}]})",
          k4kWidth, k4kHeight);
    const FramePixels f = frame();
    // 640 reference pixels are 1920 here, about the frame's centre.
    EXPECT_EQ(pixels_other_than(f, {960 + 4, 120 + 4, 1920 - 8, 1920 - 8}, {250, 120, 40}), "");
    EXPECT_EQ(pixels_other_than(f, {0, 0, 960 - 4, f.height}, kGrey), "");
    EXPECT_EQ(pixels_other_than(f, {2880 + 4, 0, 960 - 4, f.height}, kGrey), "");
}

TEST_F(LargeFrame, AVeryLargeTextIsOnlyItsOwnColourOverTheBackground) {
    // Letters about 1,000 pixels tall, in one texture larger than the screen's height.
    scene(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "reference_resolution": [1280, 720]}],
              "children": [{"name": "Title", "components": [{"type": "UiRect", "size": [1280, 720]},
                  {"type": "Text", "text": "Cake WOW", "font_size": 330, "color": "#ff0000"}]}]})",
          k4kWidth, k4kHeight);
    const FramePixels f = frame();
    // Every pixel is grey, red or a blend of the two (the letters' smooth edges): never another colour.
    std::size_t red = 0, other = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const auto p = f.at(x, y);
            const bool blend = p.r >= 126 && std::abs(p.g - p.b) <= 2 && p.g <= 130;
            red += near(p, kRed);
            other += !blend;
        }
    EXPECT_EQ(other, 0u);
    EXPECT_GT(red, static_cast<std::size_t>(f.width) * f.height / 20) << "the letters are there, large";
}

TEST_F(LargeFrame, AScreenshotLargerThanTheRendererMakesIsTakenAsLargeAsItCan) {
    scene(R"({"name": "Wall", "components": [{"type": "Sprite", "size": [400, 40], "color": "#ff0000"}]})", 3000, 200);
    FramePixels f;
    std::string error;
    // Four (or three) times 3000 pixels is past the largest frame the renderer makes: twice is the most.
    ASSERT_TRUE(renderer_->capture(world.engine(), f, error, 4)) << error;
    EXPECT_EQ(f.width, 3000 * (RenderDevice::kSoftwareLargestTexture / 3000));
    EXPECT_EQ(f.height, 200 * (RenderDevice::kSoftwareLargestTexture / 3000));
    EXPECT_EQ(pixels_other_than(f, {0, 0, f.width, f.height}, kRed), "");
}

}  // namespace
}  // namespace bakery::testing
