#pragma once
// A sprite: a picture (an image file under content/art, or a vector shape defined in the scene) drawn at
// its object's transform, tinted by `color`, in sorting `order` (higher draws later, on top).

#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

class Sprite : public Component {
public:
    Color color{1, 1, 1, 1};
    int order = 0;
    std::string shape = "rectangle";  // rectangle, rounded_rect, circle, ellipse, polygon
    Vec2 size{1, 1};                  // world units
    std::string image;                // an art file; empty: the shape

    static void describe(ClassBuilder<Sprite>& c) {
        c.field("color", &Sprite::color);
        c.field("order", &Sprite::order);
        c.field("shape", &Sprite::shape);
        c.field("size", &Sprite::size);
        c.field("image", &Sprite::image);
    }
};

}  // namespace bakery
