// The UI in the frame: images under their anchors on every screen shape, the looks of buttons, text.

#include "render_fixture.h"

#include "platform/input/ui_clicks.h"
#include "platform/render/ui.h"

namespace bakery::testing {
namespace {

// Each test loads a small scene as JSON, renders a frame and reads single pixels back, taking the
// expected places from ui_screen_rect or from plain arithmetic on the layout. The scene has to be
// loaded before objects are looked up by name, and a frame shows the state the components hold
// when it is drawn. Where input matters, pointer events are fed first and the world is stepped
// once so that the button reacts before the next picture. Scenes built through canvas() are scaled
// from a reference size, while those with a bare Canvas are probed as if one unit were one pixel.
class UiRender : public RenderTest {};

// A canvas scaled from 1920×1080 (matching between width and height), with the given elements.
std::string canvas(const std::string& children, float match = 0.5f) {
    // The children are pasted in as raw JSON, so the caller passes objects separated by commas,
    // without the surrounding brackets. The match value is printed with six decimals, such as
    // 0.500000, which is still a valid JSON number.
    return R"({"name": "Canvas", "components": [{"type": "Canvas"},
              {"type": "CanvasScaler", "reference_resolution": [1920, 1080], "match": )" +
           std::to_string(match) + R"(}], "children": [)" + children + "]}";
}

struct Screen {
    const char* name;
    int width, height;
};
const Screen kScreens[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"2:1", 1440, 720}};

// Drawing and hit testing are both compared with the same rectangle from ui_screen_rect, so a
// button that is drawn in one place and pressed in another fails here. The scene is loaded anew
// for each screen, which is why the objects are looked up inside the loop.
TEST_F(UiRender, ButtonStaysUnderItsCornerAnchorOnEveryScreenAndIsWhereItIsHit) {
    // Home in the top-left corner, Next at the right edge.
    const std::string ui = canvas(R"(
        {"name": "Home", "components": [
            {"type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [40, 40], "size": [200, 200]},
            {"type": "UiImage", "color": "#0000ff", "shape": "rectangle"}, {"type": "Button"}]},
        {"name": "Next", "components": [
            {"type": "UiRect", "anchor": [1, 0.5], "pivot": [1, 0.5], "offset": [-40, 0], "size": [200, 200]},
            {"type": "UiImage", "color": "#00ff00", "shape": "circle"}, {"type": "Button"}]})");
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        scene(ui, s.width, s.height);
        FramePixels f = frame();
        for (const char* name : {"Home", "Next"}) {
            SCOPED_TRACE(name);
            Object& o = world.get(name);
            ScreenRect r = ui_screen_rect(world.engine(), o);
            EXPECT_PIXEL(f, r.x + r.w / 2, r.y + r.h / 2, (std::string(name) == "Home" ? kBlue : kGreen));
            EXPECT_EQ(UiClickSystem::button_at(world.engine(), r.centre()), o.get_component<Button>());
        }
        // Home's corner is 40 reference pixels from the screen's corner, scaled; the corner itself is empty.
        float scale = world.get("Canvas").get_component<CanvasScaler>()->scale_factor(world.engine());
        // At 1280×720 the scale is 2/3, so the corner lies at 26.7 pixels and the probes at 29.7
        // and 23.7. The 3 pixels either side keep them off the blended edge.
        EXPECT_PIXEL(f, 40 * scale + 3, 40 * scale + 3, kBlue);
        EXPECT_PIXEL(f, 40 * scale - 3, 40 * scale - 3, kGrey);
        // Next hugs the right edge at mid-height.
        EXPECT_PIXEL(f, s.width - 40 * scale - 100 * scale, s.height / 2, kGreen);
        // Next is a circle, which touches its right edge only at mid-height, so the probe has to
        // be on that row. At 1280×720 the edge is at 1253.3 and the probe at 1256.3.
        EXPECT_PIXEL(f, s.width - 40 * scale + 3, s.height / 2, kGrey);
    }
}

// Top comes before Low in the file but has the higher canvas order, so file order alone would give
// the wrong picture. The sprite's order of 100 exceeds both canvas orders and must still not lift
// it over the UI.
TEST_F(UiRender, UiIsDrawnOverTheWorldAndCanvasesInTheirOrder) {
    scene(std::string(R"({"name": "World", "components": [{"type": "Sprite", "size": [20, 20], "order": 100, "color": "#ff0000"}]},)") +
          R"({"name": "Top", "components": [{"type": "Canvas", "order": 2}], "children": [
                {"name": "Blue", "components": [{"type": "UiRect", "size": [100, 100]}, {"type": "UiImage", "color": "#0000ff", "shape": "rectangle"}]}]},
             {"name": "Low", "components": [{"type": "Canvas", "order": 1}], "children": [
                {"name": "Green", "components": [{"type": "UiRect", "size": [300, 300]}, {"type": "UiImage", "color": "#00ff00", "shape": "rectangle"}]}]})");
    FramePixels f = frame();
    // Blue reaches 50 pixels from the centre and Green 150, so the probes at 0, 100 and 200 each
    // meet a different layer. The sprite, 20 units at 80 pixels each, fills the whole frame behind
    // them.
    EXPECT_PIXEL(f, 640, 360, kBlue);
    EXPECT_PIXEL(f, 640 + 100, 360, kGreen);
    EXPECT_PIXEL(f, 640 + 200, 360, kRed);
}

TEST_F(UiRender, PressedButtonIsDarkerAndSunkAndNonInteractableIsFaded) {
    scene(canvas(R"(
        {"name": "Play", "components": [
            {"type": "UiRect", "size": [400, 300]},
            {"type": "UiImage", "color": "#ffffff", "shape": "rectangle", "shadow": 40}, {"type": "Button"}]})"));
    Object& play = world.get("Play");
    ScreenRect r = ui_screen_rect(world.engine(), play);
    // Recovers the canvas scale from the drawn width, so that distances in reference pixels can be
    // turned into screen pixels: 266.7 / 400 is 2/3 on the 1280×720 frame.
    const float scale = r.w / 400;
    FramePixels rest = frame();
    EXPECT_PIXEL(rest, r.x + r.w / 2, r.y + r.h / 2, kWhite);
    // The shadow shows below the resting button, in a darker shade.
    EXPECT_PIXEL(rest, r.x + r.w / 2, r.y + r.h + 20 * scale, (Rgb{179, 179, 179}));

    // Feeding the pointer only queues up the press for the button; the world has to step once
    // before the pressed flag is set and the picture can show it.
    world.engine().input().feed_pointer_move(r.centre());
    world.engine().input().feed_pointer_down(r.centre());
    world.frames(1);
    ASSERT_TRUE(play.get_component<Button>()->pressed);
    FramePixels pressed = frame();
    EXPECT_PIXEL(pressed, r.x + r.w / 2, r.y + r.h / 2, (Rgb{217, 217, 217}));
    // Sunk: the button's top edge moved down, showing the background where it was.
    EXPECT_PIXEL(pressed, r.x + r.w / 2, r.y + 10 * scale, kGrey);

    // The release is also given a frame, so the look read next comes from the interactable flag
    // and not from a button still held down.
    world.engine().input().feed_pointer_up(r.centre());
    world.frames(1);
    play.get_component<Button>()->interactable = false;
    FramePixels faded = frame();
    // Half-way to grey, at 55% over the grey background.
    auto p = faded.at(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
    // The bounds rule out both plain results: an unfaded white button would read 255, and the bare
    // background 128.
    EXPECT_LT(p.r, 235);
    EXPECT_GT(p.r, 150);
}

// A 200×100 picture in a 400×400 rectangle is fitted to 400×200, so it ends 200 pixels to the side
// of the centre and 100 above and below. The probe at 110 below would be red if the picture were
// stretched to fill the rectangle.
TEST_F(UiRender, ImageFromArtKeepsItsProportionsInsideItsRectangle) {
    write_art("wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><rect width="200" height="100" fill="#ff0000"/></svg>)");
    scene(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Pic", "components": [{"type": "UiRect", "size": [400, 400]}, {"type": "UiImage", "image": "wide"}]}]})");
    FramePixels f = frame();
    EXPECT_PIXEL(f, 640, 360, kRed);
    EXPECT_PIXEL(f, 640 + 190, 360, kRed);
    EXPECT_PIXEL(f, 640, 360 + 90, kRed);
    EXPECT_PIXEL(f, 640, 360 + 110, kGrey);
}

TEST_F(UiRender, IconIsDrawnCentredOnItsImageAndTheButtonTakesThePressOnIt) {
    write_art("dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5" fill="#fff"/></svg>)");
    scene(canvas(R"({"name": "Play", "components": [{"type": "UiRect", "size": [400, 300]},
        {"type": "UiImage", "color": "#0000ff", "shape": "rectangle", "icon": "dot", "icon_size": 0.5},
        {"type": "Button"}]})"));
    Object& play = world.get("Play");
    ScreenRect r = ui_screen_rect(world.engine(), play);
    FramePixels f = frame();
    // The icon is half of the smaller side (150 reference pixels across), white, at the centre.
    EXPECT_PIXEL(f, r.x + r.w / 2, r.y + r.h / 2, kWhite);
    // The icon's diameter is half the height, so its radius is 0.25 of r.h: 50 pixels when r.h is
    // 200. The probes at 40 and 60 pixels fall on either side of its edge, and the second is still
    // well inside the blue image.
    EXPECT_PIXEL(f, r.x + r.w / 2 + r.h * 0.2f, r.y + r.h / 2, kWhite);
    EXPECT_PIXEL(f, r.x + r.w / 2 + r.h * 0.3f, r.y + r.h / 2, kBlue);
    EXPECT_EQ(UiClickSystem::button_at(world.engine(), r.centre()), play.get_component<Button>());
}

TEST_F(UiRender, TextIsDrawnInsideItsRectangleByItsAlignment) {
    // Dark text on the grey background: count its pixels in each third of a wide rectangle.
    auto ink = [](const FramePixels& f, ScreenRect r, int third) {
        int count = 0;
        // The rows run 40 pixels past the rectangle at the top and bottom, so text that slips out
        // vertically is counted too. Only pixels darker than 60 count as ink, which leaves out the
        // grey background at 128 and the faint edges of letters.
        for (int y = static_cast<int>(r.y) - 40; y < static_cast<int>(r.y + r.h) + 40; ++y)
            for (int x = static_cast<int>(r.x + r.w * third / 3); x < static_cast<int>(r.x + r.w * (third + 1) / 3); ++x)
                if (f.at(x, y).r < 60) ++count;
        return count;
    };
    struct Case {
        const char* align;
        int inked_third;
    };
    for (Case c : {Case{"left", 0}, Case{"center", 1}, Case{"right", 2}}) {
        SCOPED_TRACE(c.align);
        scene(std::string(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Label", "components": [{"type": "UiRect", "size": [900, 120]},
                    {"type": "Text", "text": "Cake", "font_size": 60, "color": "#000000", "align": ")") +
              c.align + R"("}]}]})");
        FramePixels f = frame();
        ScreenRect r = ui_screen_rect(world.engine(), world.get("Label"));
        // The rectangle is 900 pixels wide, so each third is 300. The other two thirds must hold
        // no ink at all, which shows that the word is moved as a whole and not spread out.
        for (int third = 0; third < 3; ++third) {
            if (third == c.inked_third) {
                EXPECT_GT(ink(f, r, third), 200) << "third " << third;
            } else {
                EXPECT_EQ(ink(f, r, third), 0) << "third " << third;
            }
        }
        // Nothing outside the rectangle.
        for (int x = 0; x < f.width; ++x) EXPECT_GE(f.at(x, static_cast<int>(r.y) - 20).r, 100);
    }
}

TEST_F(UiRender, TextOutlineAndLongTextThatIsMadeToFit) {
    scene(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Title", "components": [{"type": "UiRect", "size": [600, 200]},
                    {"type": "Text", "text": "OOO", "font_size": 150, "color": "#ffffff",
                     "outline_width": 10, "outline_color": "#0000ff"}]},
                {"name": "Long", "components": [{"type": "UiRect", "offset": [0, 250], "size": [300, 60]},
                    {"type": "Text", "text": "a long line of words for a small box", "font_size": 60, "color": "#000000"}]}]})");
    FramePixels f = frame();
    ScreenRect title = ui_screen_rect(world.engine(), world.get("Title"));
    int white = 0, blue = 0;
    // White pixels come from the letters' fill and blue ones from their outline. Both need a large
    // count, so an outline that swallows the fill fails as well as one that is missing.
    for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + title.h); ++y)
        for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.w); ++x) {
            white += near(f.at(x, y), kWhite) ? 1 : 0;
            blue += near(f.at(x, y), kBlue) ? 1 : 0;
        }
    EXPECT_GT(white, 1000);
    EXPECT_GT(blue, 1000);
    // The long text was made smaller to fit: no ink above or below its box.
    ScreenRect r = ui_screen_rect(world.engine(), world.get("Long"));
    int ink_inside = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) ink_inside += f.at(x, y).r < 60 ? 1 : 0;
    // Guards the row checks below, which text that was not drawn at all would also pass.
    EXPECT_GT(ink_inside, 100);
    // The box is 60 pixels high, so the rows checked lie 12 pixels above and below it. At size 60
    // the 36 characters cannot fit on one line of 300 pixels, so text kept at that size would have
    // to spill out of the box.
    for (int x = static_cast<int>(r.x) - 20; x < static_cast<int>(r.x + r.w) + 20; ++x) {
        EXPECT_GE(f.at(x, static_cast<int>(r.y - r.h * 0.2f)).r, 100);
        EXPECT_GE(f.at(x, static_cast<int>(r.y + r.h * 1.2f)).r, 100);
    }
}

RenderSettings without_font() {
    RenderSettings settings;
    settings.font_folders = {"/nonexistent-font-folder"};
    return settings;
}

// TEST_F creates its fixture without arguments, so different render settings need a fixture class
// of their own that hands them to the base constructor.
class UiRenderWithoutFont : public RenderTest {
protected:
    UiRenderWithoutFont() : RenderTest(without_font()) {}
};

// Two frames are drawn because a report made again on each frame would only show up as a second
// entry in the log. The red box proves that the label without a font does not stop its sibling
// from being drawn.
TEST_F(UiRenderWithoutFont, MissingFontIsReportedOnceAndTheRestIsDrawn) {
    scene(canvas(R"({"name": "Label", "components": [{"type": "UiRect", "size": [400, 100]}, {"type": "Text", "text": "Hi"}]},
                    {"name": "Box", "components": [{"type": "UiRect", "size": [50, 50]}, {"type": "UiImage", "color": "#ff0000", "shape": "rectangle"}]})"));
    frame();
    EXPECT_PIXEL(frame(), 640, 360, kRed);
    EXPECT_EQ(world.log().count("the game's font (Comic Neue, package fonts-comic-neue) is not installed"), 1u);
}

}  // namespace
}  // namespace bakery::testing
