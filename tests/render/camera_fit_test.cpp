// The main camera fitted to windows of every shape: the same world height, never stretched.

#include "render_fixture.h"

#include "platform/render/ui.h"

namespace bakery::testing {
namespace {

// Each test builds a scene at a given window size with scene(), draws it offscreen with frame(),
// and probes pixels where the camera's geometry says objects must land. The fixture's camera has a
// half-height of 4.5 units, so a frame shows 9 units from top to bottom and one unit takes height
// / 9 pixels. The second half repeats the idea with a pixel ratio of 2, where screen points and
// frame pixels differ by that factor.
class CameraFit : public RenderTest {};

struct Screen {
    const char* name;
    int width, height;
};
// At 9 units of height these show 12, 16 and 18 units across. The last two share a height, so only
// their width differs.
const Screen kScreens[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"2:1", 1440, 720}};

TEST_F(CameraFit, SquareStaysSquareAndTheHeightShowsTwiceTheOrthographicSize) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        // A 2×2 square at the centre, and bars that touch the top and bottom of the view.
        scene(R"({"name": "Square", "components": [{"type": "Sprite", "size": [2, 2], "color": "#ff0000"}]},
                 {"name": "Top", "position": [0, 4.4, 0], "components": [{"type": "Sprite", "size": [1, 0.2], "color": "#0000ff"}]},
                 {"name": "Bottom", "position": [0, -4.4, 0], "components": [{"type": "Sprite", "size": [1, 0.2], "color": "#0000ff"}]})",
              s.width, s.height);
        FramePixels f = frame();
        ASSERT_EQ(f.width, s.width);
        ASSERT_EQ(f.height, s.height);
        // 768 / 9 is about 85.3 pixels a unit, 720 / 9 is 80, so the square should measure about
        // 171 or 160 pixels.
        const float ppu = static_cast<float>(s.height) / 9.0f;
        const float cx = static_cast<float>(s.width) / 2, cy = static_cast<float>(s.height) / 2;
        // Measure the square's extent along the middle row and column.
        int across = 0, down = 0;
        // Only the square is red, so the count is its extent; the blue bars crossed by the middle
        // column add nothing.
        for (int x = 0; x < f.width; ++x) across += near(f.at(x, static_cast<int>(cy)), kRed) ? 1 : 0;
        for (int y = 0; y < f.height; ++y) down += near(f.at(static_cast<int>(cx), y), kRed) ? 1 : 0;
        EXPECT_NEAR(across, 2 * ppu, 2.0);
        EXPECT_NEAR(down, 2 * ppu, 2.0);
        // The bars reach from 4.3 to 4.5 units, 16 rows at 720. A view taller than 9 units would
        // show grey here.
        EXPECT_PIXEL(f, cx, 2, kBlue);
        EXPECT_PIXEL(f, cx, f.height - 3, kBlue);
    }
}

TEST_F(CameraFit, WiderWindowsShowMoreOfTheWorldAcross) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        // Gives 6, 8 and 9 units for the three windows.
        const float half_width = 4.5f * static_cast<float>(s.width) / static_cast<float>(s.height);
        // A marker just inside the right edge of the view, one just outside.
        scene(std::string(R"({"name": "In", "position": [)") + std::to_string(half_width - 0.2f) +
                  R"(, 0, 0], "components": [{"type": "Sprite", "size": [0.3, 0.3], "color": "#00ff00"}]},
                     {"name": "Out", "position": [)" +
                  std::to_string(half_width + 0.2f) +
                  R"(, 1, 0], "components": [{"type": "Sprite", "size": [0.3, 0.3], "color": "#ff0000"}]})",
              s.width, s.height);
        FramePixels f = frame();
        Vec2 in = screen(half_width - 0.2f, 0);
        EXPECT_PIXEL(f, in.x, in.y, kGreen);
        // The marker's centre is 0.2 units from the edge, 16 pixels at 720 rows, so it must lie
        // within the last 0.3 units, 24 pixels.
        EXPECT_GT(in.x, static_cast<float>(s.width) - 0.3f * static_cast<float>(s.height) / 9.0f);
        // The outer marker starts 0.05 units past the edge, 4 pixels at 720 rows; a slightly wider
        // view would put red in this column.
        for (int y = 0; y < f.height; ++y) EXPECT_FALSE(near(f.at(f.width - 1, y), kRed)) << "row " << y;
    }
}

TEST_F(CameraFit, CameraPositionAndSizeMoveAndZoomTheView) {
    scene(R"({"name": "Dot", "position": [3, 2, 0], "components": [{"type": "Sprite", "size": [1, 1], "color": "#ff0000"}]})");
    Object& cam = world.get("Main Camera");
    cam.set_position({3, 2, -10});
    // At the scene's 4.5 the square would reach only 40 pixels from the centre, and the probe at
    // +70 would find grey.
    cam.get_component<Camera>()->orthographic_size = 2.25f;  // twice as close
    FramePixels f = frame();
    EXPECT_PIXEL(f, 640, 360, kRed);
    // At 160 px per unit the unit square spans ±80 px.
    EXPECT_PIXEL(f, 640 + 70, 360, kRed);
    EXPECT_PIXEL(f, 640 + 90, 360, kGrey);
}

TEST_F(CameraFit, BackgroundIsTheCameraColour) {
    scene("");
    world.get("Main Camera").get_component<Camera>()->background = {1.0f, 0.953f, 0.878f, 1};
    // 0.953 × 255 is 243 and 0.878 × 255 is about 224. The extra parentheses keep the macro from
    // splitting the colour at its commas.
    EXPECT_PIXEL(frame(), 10, 10, (Rgb{255, 243, 224}));
}

}  // namespace
}  // namespace bakery::testing

namespace bakery::testing {
namespace {

RenderSettings twice_the_pixels() {
    RenderSettings s;
    s.pixel_ratio = 2;
    return s;
}

class HighDpi : public RenderTest {
protected:
    // The base constructor creates the renderer from its settings, so the ratio has to be passed
    // in here.
    HighDpi() : RenderTest(twice_the_pixels()) {}
};

TEST_F(HighDpi, FrameHasTwiceThePixelsAndEverythingLandsAtTwiceItsScreenPoint) {
    scene(R"({"name": "Dot", "position": [2, 1, 0], "components": [{"type": "Sprite", "size": [1, 1], "color": "#ff0000"}]},
             {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
                {"name": "Home", "components": [{"type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [40, 40],
                  "size": [200, 200]}, {"type": "UiImage", "color": "#0000ff", "shape": "rectangle"}]}]})");
    FramePixels f = frame();
    ASSERT_EQ(f.width, 2560);
    ASSERT_EQ(f.height, 1440);
    // screen() answers in points: (2, 1) is 800, 280 in a 1280×720 window, so the dot's centre is
    // pixel 1600, 560.
    Vec2 dot = screen(2, 1);
    EXPECT_PIXEL(f, dot.x * 2, dot.y * 2, kRed);
    EXPECT_PIXEL(f, dot.x * 2 + 75, dot.y * 2, kRed);  // half a unit is 40 points, 80 pixels
    EXPECT_PIXEL(f, dot.x * 2 + 85, dot.y * 2, kGrey);
    ScreenRect home = ui_screen_rect(world.engine(), world.get("Home"));
    EXPECT_PIXEL(f, (home.x + home.w / 2) * 2, (home.y + home.h / 2) * 2, kBlue);
    // Three pixels inside and then three outside the right edge pin the box's width at double
    // density.
    EXPECT_PIXEL(f, (home.x + home.w) * 2 - 3, home.y * 2 + 3, kBlue);
    EXPECT_PIXEL(f, (home.x + home.w) * 2 + 3, home.y * 2 + 3, kGrey);
}

}  // namespace
}  // namespace bakery::testing
