#pragma once
// A sprite mask: an outline (a vector shape or the opaque part of a picture, like a sprite's) that
// shows or hides the sprites whose `mask_interaction` asks for it: "visible_inside_mask" sprites show
// only where an enabled mask covers them, "visible_outside_mask" ones only where none does. The mask
// itself is not drawn. Sprites with "none" ignore masks.
// Masks act on the sprites whose sorting order lies in [back_order, front_order].

#include <climits>
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

class SpriteMask : public Component {
public:
    std::string shape = "rectangle";  // rectangle, rounded_rect, circle, ellipse
    Vec2 size{1, 1};                  // world units, centred on the object
    std::string image;                // an art file; empty: the shape
    float alpha_cutoff = 0.2f;        // picture pixels at least this opaque belong to the mask
    int back_order = INT_MIN;
    int front_order = INT_MAX;

    static void describe(ClassBuilder<SpriteMask>& c) {
        c.field("shape", &SpriteMask::shape);
        c.field("size", &SpriteMask::size);
        c.field("image", &SpriteMask::image).naming(ContentName::picture);
        c.field("alpha_cutoff", &SpriteMask::alpha_cutoff);
        c.field("back_order", &SpriteMask::back_order);
        c.field("front_order", &SpriteMask::front_order);
    }
};

}  // namespace bakery
