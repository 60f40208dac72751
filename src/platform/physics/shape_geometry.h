#pragma once
// A shape's outline as Box2D geometry, and the world transform of an object as Box2D sees it.
// Internal to the physics layer.

#include <box2d/box2d.h>

#include "platform/core/math.h"

namespace bakery {

class Object;

struct Box2DGeometry {
    enum class Kind { none, circle, polygon };
    Kind kind = Kind::none;
    b2CircleShape circle;
    b2PolygonShape polygon;

    const b2Shape* shape() const {
        switch (kind) {
            case Kind::circle: return &circle;
            case Kind::polygon: return &polygon;
            case Kind::none: break;
        }
        return nullptr;
    }
};

// An object's world position (x, y) and rotation about z.
b2Transform object_transform(const Object& object);
inline Vec2 to_vec2(const b2Vec2& v) { return {v.x, v.y}; }
inline b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }

// The exact world box of a geometry under a transform (the polygon skin left out).
void exact_aabb(const Box2DGeometry& geometry, const b2Transform& xf, b2Vec2& lower, b2Vec2& upper);

}  // namespace bakery
