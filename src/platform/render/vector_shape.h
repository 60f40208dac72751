#pragma once
// Vector shapes defined in scene data (rectangle, rounded rectangle, circle, ellipse, polygon), written
// as small SVG documents so they are rasterised, anti-aliased, by the same SVG rasteriser as the art.
//
// The outline is centred on the shape's edge; the document has a transparent margin around the shape
// (`margin` pixels on each side) so that scaled and rotated edges stay smooth.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace bakery {

enum class ShapeKind { rectangle, rounded_rect, circle, ellipse, polygon };

std::optional<ShapeKind> parse_shape_kind(std::string_view name);

struct ShapeGeometry {
    ShapeKind kind = ShapeKind::rectangle;
    float width = 1, height = 1;      // pixels: the shape's box
    float corner_radius = 0.2f;       // rounded_rect: fraction of the smaller side, 0 to 0.5
    float outline = 0;                // pixels; 0: no outline
    std::vector<Vec2> points;         // polygon corners in pixels inside the box, y down
};

// The transparent margin around the box, in pixels: room for half the outline and the smoothed edge.
float shape_margin(const ShapeGeometry& g);

// How the shape is painted: a fill and an outline (when `outline` > 0), each a colour with its opacity,
// or none.
struct ShapePaint {
    std::optional<Color> fill;
    std::optional<Color> outline;
};

// An SVG document of (width + 2 margin) × (height + 2 margin) pixels.
std::string shape_svg(const ShapeGeometry& g, const ShapePaint& paint);

// A polygon's box: the bounds of its points. Points from scene data are y up; the result's `points`
// are in pixels, y down, relative to the box's top-left corner, at `pixels_per_unit`.
struct PolygonBox {
    Vec2 centre;  // in the points' own units (y up), relative to the object
    Vec2 size;    // in the points' own units
};
PolygonBox polygon_box(const std::vector<Vec2>& points);
std::vector<Vec2> polygon_pixels(const std::vector<Vec2>& points, float pixels_per_unit_x, float pixels_per_unit_y);

// A darker shade of a colour, for outlines and shadows that are not given.
constexpr float kOutlineShade = 0.72f;
Color darker(Color c, float factor = kOutlineShade);

}  // namespace bakery
