// Sprites in the frame: where they land, their colour and tint, shapes and outlines, sorting.

#include "render_fixture.h"

#include "platform/render/sprite.h"

namespace bakery::testing {
namespace {

class SpriteRender : public RenderTest {};

TEST_F(SpriteRender, ShapeShowsItsColourAtItsScreenPointAndNothingElsewhere) {
    scene(R"({"name": "Dot", "position": [2, 1, 0],
              "components": [{"type": "Sprite", "shape": "circle", "size": [1, 1], "color": "#ff0000"}]})");
    FramePixels f = frame();
    ASSERT_EQ(f.width, 1280);
    ASSERT_EQ(f.height, 720);
    Vec2 c = screen(2, 1);
    EXPECT_PIXEL(f, c.x, c.y, kRed);
    // 80 px per unit: a point 0.4 units from the centre is inside, 0.6 outside; corners of the box are outside.
    EXPECT_PIXEL(f, c.x + 0.4f * 80, c.y, kRed);
    EXPECT_PIXEL(f, c.x + 0.6f * 80, c.y, kGrey);
    EXPECT_PIXEL(f, c.x + 0.45f * 80, c.y - 0.45f * 80, kGrey);
    EXPECT_PIXEL(f, 640, 360, kGrey);
}

TEST_F(SpriteRender, EveryShapeCoversItsOwnArea) {
    // Probes at the centre and at a box corner: a rectangle covers its corners, the others do not.
    struct Case {
        const char* shape;
        bool corner_covered;
    };
    for (Case c : {Case{"rectangle", true}, Case{"rounded_rect", false}, Case{"circle", false}, Case{"ellipse", false}}) {
        SCOPED_TRACE(c.shape);
        scene(std::string(R"({"name": "S", "components": [{"type": "Sprite", "size": [4, 2], "color": "#0000ff", "shape": ")") +
              c.shape + R"("}]})");
        FramePixels f = frame();
        Vec2 centre = screen(0, 0);
        EXPECT_PIXEL(f, centre.x, centre.y, kBlue);
        Vec2 corner = screen(-1.95f, 0.95f);
        EXPECT_PIXEL(f, corner.x, corner.y, c.corner_covered ? kBlue : kGrey);
        // An ellipse reaches the ends of its long side; a circle stays inside the short one.
        Vec2 end = screen(1.8f, 0);
        EXPECT_PIXEL(f, end.x, end.y, std::string(c.shape) == "circle" ? kGrey : kBlue);
    }
}

TEST_F(SpriteRender, PolygonIsDrawnFromItsPointsAroundTheObject) {
    // A right triangle with its right angle at the bottom-left, placed by its points, not its size.
    scene(R"({"name": "Tri", "position": [1, 0, 0],
              "components": [{"type": "Sprite", "shape": "polygon", "color": "#00ff00",
                              "points": [[0, 0], [2, 0], [0, 2]]}]})");
    FramePixels f = frame();
    Vec2 in = screen(1 + 0.4f, 0.4f);
    Vec2 out = screen(1 + 1.6f, 1.6f);
    Vec2 left_of = screen(1 - 0.3f, 0.5f);
    EXPECT_PIXEL(f, in.x, in.y, kGreen);
    EXPECT_PIXEL(f, out.x, out.y, kGrey);
    EXPECT_PIXEL(f, left_of.x, left_of.y, kGrey);
}

TEST_F(SpriteRender, OutlineIsDarkerThanTheFillUnlessGiven) {
    scene(R"({"name": "Plain", "position": [-3, 0, 0],
              "components": [{"type": "Sprite", "size": [2, 2], "color": "#ffffff", "outline_width": 12}]},
             {"name": "Given", "position": [3, 0, 0],
              "components": [{"type": "Sprite", "size": [2, 2], "color": "#ffffff", "outline_width": 12,
                              "outline_color": "#0000ff"}]})");
    FramePixels f = frame();
    // 12 px at 1080 is 8 px at 720, centred on the edge: the edge pixel is outline, the centre fill.
    Vec2 a = screen(-3, 0), b = screen(3, 0);
    Vec2 a_edge = screen(-4, 0), b_edge = screen(2, 0);
    EXPECT_PIXEL(f, a.x, a.y, kWhite);
    EXPECT_PIXEL(f, a_edge.x + 1, a_edge.y, (Rgb{184, 184, 184}));
    EXPECT_PIXEL(f, b.x, b.y, kWhite);
    EXPECT_PIXEL(f, b_edge.x + 1, b_edge.y, kBlue);
}

TEST_F(SpriteRender, OutlineFollowsTheColourAndAlphaOfItsSprite) {
    scene(R"({"name": "Derived", "position": [-3, 0, 0],
              "components": [{"type": "Sprite", "size": [2, 2], "color": "#ffffff", "outline_width": 12}]},
             {"name": "Given", "position": [3, 0, 0],
              "components": [{"type": "Sprite", "size": [2, 2], "color": "#ffffff", "outline_width": 12,
                              "outline_color": "#0000ff"}]},
             {"name": "Ring", "position": [0, 3, 0],
              "components": [{"type": "Sprite", "shape": "circle", "size": [2, 2], "color": [1, 1, 1, 0],
                              "outline_width": 12, "outline_color": "#00ff00"}]})");
    frame();
    world.get("Derived").get_component<Sprite>()->color = {0, 0, 1, 1};
    world.get("Given").get_component<Sprite>()->color = {1, 0, 0, 0.5f};
    FramePixels f = frame();
    Vec2 a = screen(-3, 0), a_edge = screen(-4, 0), b = screen(3, 0), b_edge = screen(2, 0);
    EXPECT_PIXEL(f, a.x, a.y, kBlue);
    EXPECT_PIXEL(f, a_edge.x + 1, a_edge.y, (Rgb{0, 0, 184}));
    // Half the sprite's alpha fades both its fill and its outline over the grey.
    EXPECT_PIXEL(f, b.x, b.y, (Rgb{192, 64, 64}));
    EXPECT_PIXEL(f, b_edge.x + 1, b_edge.y, (Rgb{64, 64, 192}));
    // A transparent fill with an outline is a ring.
    Vec2 ring_centre = screen(0, 3), ring_edge = screen(0, 4);
    EXPECT_PIXEL(f, ring_centre.x, ring_centre.y, kGrey);
    EXPECT_PIXEL(f, ring_edge.x, ring_edge.y + 1, kGreen);
}

TEST_F(SpriteRender, BigShapesRasterisedSmallerStillCoverExactlyTheirBox) {
    // 14 × 7 units is 1120 × 560 pixels, more than shapes are rasterised at: the drawn edges stay put.
    scene(R"({"name": "Panel", "components": [{"type": "Sprite", "size": [14, 7], "color": "#0000ff",
              "outline_width": 6, "outline_color": "#ff0000"}]})");
    FramePixels f = frame();
    EXPECT_PIXEL(f, 640, 360, kBlue);
    EXPECT_PIXEL(f, 640 - 560, 360, kRed);       // on the edge: the outline
    EXPECT_PIXEL(f, 640 - 560 + 8, 360, kBlue);  // just inside it
    EXPECT_PIXEL(f, 640 - 560 - 6, 360, kGrey);  // outside
    EXPECT_PIXEL(f, 640, 360 - 280 - 6, kGrey);
}

TEST_F(SpriteRender, ColourAlphaBlendsWithWhatIsBelow) {
    scene(R"({"name": "Half", "components": [{"type": "Sprite", "size": [2, 2], "color": [1, 0, 0, 0.5]}]})");
    FramePixels f = frame();
    EXPECT_PIXEL(f, 640, 360, (Rgb{192, 64, 64}));
}

TEST_F(SpriteRender, DisabledSpritesAndInactiveObjectsAreNotDrawn) {
    scene(R"({"name": "Off", "components": [{"type": "Sprite", "enabled": false, "size": [2, 2], "color": "#ff0000"}]},
             {"name": "Hidden", "active": false, "components": [{"type": "Sprite", "size": [2, 2], "color": "#00ff00"}]},
             {"name": "Parent", "active": false, "children": [
                {"name": "Child", "components": [{"type": "Sprite", "size": [2, 2], "color": "#0000ff"}]}]})");
    FramePixels f = frame();
    EXPECT_PIXEL(f, 640, 360, kGrey);
}

TEST_F(SpriteRender, TransformMovesTurnsScalesAndMirrors) {
    // A bar 4 wide and 0.5 tall, turned a quarter: it now stands upright.
    scene(R"({"name": "Bar", "rotation": 90,
              "components": [{"type": "Sprite", "size": [4, 0.5], "color": "#ff0000"}]},
             {"name": "Parent", "position": [4, 0, 0], "scale": [2, 2, 1], "children": [
                {"name": "Child", "position": [1, 0, 0],
                 "components": [{"type": "Sprite", "size": [0.5, 0.5], "color": "#0000ff"}]}]},
             {"name": "Arrow", "position": [-4, 0, 0], "scale": [-1, 1, 1],
              "components": [{"type": "Sprite", "shape": "polygon", "color": "#00ff00",
                              "points": [[0, -0.5], [1, 0], [0, 0.5]]}]})");
    FramePixels f = frame();
    Vec2 up = screen(0, 1.8f), side = screen(1.8f, 0);
    EXPECT_PIXEL(f, up.x, up.y, kRed);
    EXPECT_PIXEL(f, side.x, side.y, kGrey);
    // The child sits at 4 + 2 × 1 and is 1 unit wide.
    Vec2 child = screen(6, 0), child_edge = screen(6.4f, 0), child_out = screen(6.6f, 0);
    EXPECT_PIXEL(f, child.x, child.y, kBlue);
    EXPECT_PIXEL(f, child_edge.x, child_edge.y, kBlue);
    EXPECT_PIXEL(f, child_out.x, child_out.y, kGrey);
    // Mirrored: the arrow points left of its object.
    Vec2 tip_left = screen(-4.7f, 0), tip_right = screen(-3.3f, 0);
    EXPECT_PIXEL(f, tip_left.x, tip_left.y, kGreen);
    EXPECT_PIXEL(f, tip_right.x, tip_right.y, kGrey);
}

TEST_F(SpriteRender, SortingOrderThenDepthThenFileOrderDecideWhatShows) {
    struct Case {
        const char* name;
        const char* first;   // drawn from the first object in the file
        const char* second;
        Rgb seen;
    };
    const Case cases[] = {
        {"higher order on top, though earlier in the file", R"("order": 2, "color": "#ff0000")",
         R"("order": 1, "color": "#0000ff")", kRed},
        {"higher order on top, later in the file", R"("order": 1, "color": "#ff0000")",
         R"("order": 2, "color": "#0000ff")", kBlue},
        {"negative orders sort too", R"("order": -1, "color": "#ff0000")", R"("order": -5, "color": "#0000ff")", kRed},
        {"equal order: later in the file on top", R"("order": 3, "color": "#ff0000")", R"("order": 3, "color": "#0000ff")",
         kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene(std::string(R"({"name": "A", "components": [{"type": "Sprite", "size": [2, 2], )") + c.first + "}]}," +
              R"({"name": "B", "components": [{"type": "Sprite", "size": [2, 2], )" + c.second + "}]}");
        EXPECT_PIXEL(frame(), 640, 360, c.seen);
    }
    // Equal order: the nearer one (smaller z, towards the camera at -10) is on top whatever the file order.
    scene(R"({"name": "Near", "position": [0, 0, -1], "components": [{"type": "Sprite", "size": [2, 2], "color": "#00ff00"}]},
             {"name": "Far", "position": [0, 0, 1], "components": [{"type": "Sprite", "size": [2, 2], "color": "#ff0000"}]})");
    EXPECT_PIXEL(frame(), 640, 360, kGreen);
}

TEST_F(SpriteRender, PicturesOfOneTextureAroundAnotherKeepTheirPlaceInTheOrder) {
    // Red and blue are the same white square, tinted; the green circle between them in the order is another
    // texture. Drawing gathered by texture must not lift blue under green.
    scene(R"({"name": "Red", "position": [-1, 0, 0], "components": [{"type": "Sprite", "order": 1, "size": [4, 4], "color": "#ff0000"}]},
             {"name": "Green", "components": [{"type": "Sprite", "order": 2, "shape": "circle", "size": [3, 3], "color": "#00ff00"}]},
             {"name": "Blue", "position": [2, 0, 0], "components": [{"type": "Sprite", "order": 3, "size": [4, 4], "color": "#0000ff"}]})");
    FramePixels f = frame();
    Vec2 red = screen(-2.5f, 0), green = screen(-0.5f, 0), blue = screen(0.8f, 0);
    EXPECT_PIXEL(f, red.x, red.y, kRed);
    EXPECT_PIXEL(f, green.x, green.y, kGreen);
    EXPECT_PIXEL(f, blue.x, blue.y, kBlue);
}

TEST_F(SpriteRender, ChangesBetweenFramesShowInTheNextFrame) {
    scene(R"({"name": "S", "components": [{"type": "Sprite", "size": [2, 2], "color": "#ff0000"}]})");
    EXPECT_PIXEL(frame(), 640, 360, kRed);
    Object& s = world.get("S");
    s.get_component<Sprite>()->color = {0, 0, 1, 1};
    s.set_position({3, 0, 0});
    FramePixels f = frame();
    Vec2 c = screen(3, 0);
    EXPECT_PIXEL(f, 640, 360, kGrey);
    EXPECT_PIXEL(f, c.x, c.y, kBlue);
}

TEST_F(SpriteRender, UnknownShapeIsReportedOnceAndDrawnAsARectangle) {
    scene(R"({"name": "S", "components": [{"type": "Sprite", "shape": "blob", "size": [2, 2], "color": "#ff0000"}]})");
    frame();
    FramePixels f = frame();
    Vec2 corner = screen(-0.95f, 0.95f);
    EXPECT_PIXEL(f, corner.x, corner.y, kRed);
    EXPECT_EQ(world.log().count("sprite \"S\": no shape \"blob\" (rectangle, rounded_rect, circle, ellipse, polygon); "
                                "drawn as a rectangle"),
              1u);
}

}  // namespace
}  // namespace bakery::testing
