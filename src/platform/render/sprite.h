#pragma once
// A sprite: a picture (an image file under content/art, or a vector shape defined in the scene) drawn at
// its object's transform, tinted by `color`, in sorting `order` (higher draws later, on top; equal orders
// draw the farther one first). The picture is centred on the object and stretched to `size`.
//
// Look of a vector shape: `outline_width` is in pixels of a 1080-pixel-tall screen (0: none); an outline
// colour with alpha 0 means "a shade darker than the fill". `corner_radius` is the rounded_rect's corner
// as a fraction of the smaller side (0 to 0.5). A polygon's `points` are its corners in world units
// around the object's position, before the object's scale; `size` does not apply to it.
//
// `mask_interaction` says how sprite masks (sprite_mask.h) act on the sprite: not at all, showing it
// only inside a mask, or only outside every mask.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

enum class MaskInteraction { none, visible_inside_mask, visible_outside_mask };

class Sprite : public Component {
public:
    Color color{1, 1, 1, 1};
    int order = 0;
    std::string shape = "rectangle";  // rectangle, rounded_rect, circle, ellipse, polygon
    Vec2 size{1, 1};                  // world units
    std::string image;                // an art file; empty: the shape
    Color outline_color{0, 0, 0, 0};
    float outline_width = 0;
    float corner_radius = 0.2f;
    std::vector<Vec2> points;
    MaskInteraction mask_interaction = MaskInteraction::none;

    // More corners than this make the picture slow to rasterise, and no drawing needs them.
    static constexpr std::size_t kMostPolygonPoints = 1000;
    static std::string check_points(const std::vector<Vec2>& points) {
        return points.size() > kMostPolygonPoints ? "a polygon of at most 1000 points" : "";
    }

    static void describe(ClassBuilder<Sprite>& c) {
        c.field("color", &Sprite::color);
        c.field("order", &Sprite::order);
        c.field("shape", &Sprite::shape);
        c.field("size", &Sprite::size);
        c.field("image", &Sprite::image).naming(ContentName::picture);
        c.field("outline_color", &Sprite::outline_color);
        c.field("outline_width", &Sprite::outline_width);
        c.field("corner_radius", &Sprite::corner_radius);
        c.field("points", &Sprite::points, &check_points);
        c.enum_field("mask_interaction", &Sprite::mask_interaction,
                     {"none", "visible_inside_mask", "visible_outside_mask"});
    }
};

}  // namespace bakery
