// Vector shapes as SVG documents, and the texture-size ladder.

#include <gtest/gtest.h>

#include <set>

#include "platform/render/picture_painter.h"
#include "platform/render/vector_shape.h"

namespace bakery {
namespace {

// Checks the steps between a shape's description and its texture as plain text and numbers, with
// no frame drawn. A name is parsed into a kind, where case matters and an unknown or empty name
// gives no value; geometry and paint become an SVG document; polygon points are moved from y-up
// units to y-down pixels; and a wanted size is rounded up to one of a limited set of texture
// sizes.
TEST(VectorShape, NamesOfShapes) {
    EXPECT_EQ(parse_shape_kind("rectangle"), ShapeKind::rectangle);
    EXPECT_EQ(parse_shape_kind("rounded_rect"), ShapeKind::rounded_rect);
    EXPECT_EQ(parse_shape_kind("circle"), ShapeKind::circle);
    EXPECT_EQ(parse_shape_kind("ellipse"), ShapeKind::ellipse);
    EXPECT_EQ(parse_shape_kind("polygon"), ShapeKind::polygon);
    EXPECT_FALSE(parse_shape_kind("Circle"));
    EXPECT_FALSE(parse_shape_kind(""));
}

TEST(VectorShape, DocumentHasTheOutlinesMarginAndItsPaint) {
    ShapeGeometry g;
    g.kind = ShapeKind::rounded_rect;
    g.width = 100;
    g.height = 50;
    g.corner_radius = 0.7f;
    g.outline = 6;
    EXPECT_EQ(shape_margin(g), 5);
    std::string both = shape_svg(g, {Color{1, 1, 1, 1}, Color{1, 0, 0, 0.5f}});
    std::string fill_only = shape_svg(g, {Color{0, 0, 1, 1}, std::nullopt});
    std::string line_only = shape_svg(g, {std::nullopt, Color{0, 1, 0, 1}});
    // The margin follows the geometry and not the paint: 100 + 2 × 5 by 50 + 2 × 5 in all three
    // documents. Fill and line rendered apart therefore still line up when laid over each other.
    for (const std::string& doc : {both, fill_only, line_only}) {
        EXPECT_NE(doc.find(R"(width="110.00" height="60.00")"), std::string::npos) << doc;
        EXPECT_NE(doc.find(R"(rx="25.00")"), std::string::npos) << doc;  // half the smaller side at most
    }
    // The text is matched exactly, so the order of attributes and the two decimals are part of the
    // check. Colours are written without alpha, which goes into an opacity attribute of its own.
    EXPECT_NE(both.find(R"(fill="#ffffff" stroke="#ff0000" stroke-linejoin="round" stroke-width="6.00" stroke-opacity="0.50")"),
              std::string::npos) << both;
    EXPECT_NE(fill_only.find(R"(fill="#0000ff")"), std::string::npos);
    EXPECT_EQ(fill_only.find("stroke"), std::string::npos);
    // The fill must be switched off explicitly, since SVG paints a shape without a fill attribute
    // black.
    EXPECT_NE(line_only.find(R"(fill="none" stroke="#00ff00")"), std::string::npos);
    // Without an outline width there is no stroke, whatever the paint.
    g.outline = 0;
    EXPECT_EQ(shape_svg(g, {Color{1, 1, 1, 1}, Color{1, 0, 0, 1}}).find("stroke"), std::string::npos);
}

TEST(VectorShape, PolygonBoxAndPixelsFlipYDown) {
    std::vector<Vec2> pts{{0, 0}, {2, 0}, {0, 1}};
    PolygonBox box = polygon_box(pts);
    EXPECT_EQ(box.centre, (Vec2{1, 0.5f}));
    EXPECT_EQ(box.size, (Vec2{2, 1}));
    // At 10 pixels per unit y is measured down from the top of the box, so the point at y 0 lands
    // on row 10 and the one at y 1 on row 0.
    auto px = polygon_pixels(pts, 10, 10);
    ASSERT_EQ(px.size(), 3u);
    EXPECT_EQ(px[0], (Vec2{0, 10}));  // bottom-left of the box
    EXPECT_EQ(px[1], (Vec2{20, 10}));
    EXPECT_EQ(px[2], (Vec2{0, 0}));   // top-left
    // No points give an empty box, not one with leftover starting extremes.
    EXPECT_EQ(polygon_box({}).size, (Vec2{0, 0}));
}

TEST(TextureLadder, RoundsUpByLessThanAStepAndRepeatsSizes) {
    int previous = 0;
    for (float v = 0.5f; v < 5000; v *= 1.013f) {
        int q = PicturePainter::quantise(v);
        EXPECT_GE(static_cast<float>(q), std::min(v, 4096.0f) - 1e-3f) << v;
        // The upper bound is left out for tiny sizes, where rounding to a whole pixel is already a
        // large share of the size.
        if (v > 16) {
            EXPECT_LE(static_cast<float>(q), v * 1.0906f + 1) << v;
        }
        // Sizes must never step back as the picture grows.
        EXPECT_GE(q, previous);
        previous = q;
    }
    // A slowly growing picture meets only a handful of texture sizes.
    std::set<int> sizes;
    // These 201 wanted sizes may share at most nine textures.
    for (float v = 100; v <= 200; v += 0.5f) sizes.insert(PicturePainter::quantise(v));
    EXPECT_LE(sizes.size(), 9u);
    // Zero and negative sizes still give one pixel, and huge ones stop at 4096.
    EXPECT_EQ(PicturePainter::quantise(0), 1);
    EXPECT_EQ(PicturePainter::quantise(-3), 1);
    EXPECT_EQ(PicturePainter::quantise(1e9f), 4096);
}

}  // namespace
}  // namespace bakery
