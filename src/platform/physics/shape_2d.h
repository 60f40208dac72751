#pragma once
// 2D shapes: a box, a circle or a convex polygon on an object, in the object's space (moved by
// `offset`, scaled by the object's scale, turned and placed by its world transform). A shape takes part
// in physics while it is enabled on an active object: it touches other shapes, is found by queries and
// takes pointer presses. A trigger shape reports overlaps and pushes nothing; a solid one collides.
//
// An object's shapes move with it: those on an object with a dynamic Body2D are moved by the physics
// step, all others follow wherever code (a drag, a tween) puts the object, checked every frame.
// Boxes and polygons carry Box2D's 0.01-unit skin in contacts; bounds and point tests use the exact
// outline.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

struct Box2DGeometry;

// An axis-aligned box in world space.
struct Bounds2D {
    Vec2 centre;
    Vec2 extents;  // half the size
    Vec2 min() const { return centre - extents; }
    Vec2 max() const { return centre + extents; }
};

// What a shape's fixture was built from; a change rebuilds it.
struct ShapeKey {
    std::array<float, 12> values{};
    std::uint64_t points_hash = 0;
    bool trigger = false;
    bool operator==(const ShapeKey&) const = default;
};

class Shape2D : public Component {
public:
    Vec2 offset{0, 0};
    bool is_trigger = false;
    float density = 1.0f;
    float friction = 0.4f;
    float bounciness = 0.0f;

    void on_enable() override;
    void on_disable() override;

    // The world-space box around the exact outline, from the object's transform as it is now.
    Bounds2D bounds() const;
    // Whether a world point lies inside the exact outline.
    bool contains_point(Vec2 world) const;

    // The outline in the object's space, scaled by `scale`; false when it has no area (a zero size, too
    // few or too many polygon corners), and then the shape takes no part in physics.
    virtual bool build_geometry(Box2DGeometry& out, Vec2 scale) const = 0;
    ShapeKey key() const;

protected:
    virtual void write_key(ShapeKey& key) const = 0;

    // The fields every shape has (the builder takes members of the class it describes).
    template <class T>
    static void describe_shape(ClassBuilder<T>& c) {
        c.field("offset", static_cast<Vec2 T::*>(&Shape2D::offset));
        c.field("is_trigger", static_cast<bool T::*>(&Shape2D::is_trigger));
        c.field("density", static_cast<float T::*>(&Shape2D::density));
        c.field("friction", static_cast<float T::*>(&Shape2D::friction));
        c.field("bounciness", static_cast<float T::*>(&Shape2D::bounciness));
    }
};

class BoxShape2D : public Shape2D {
public:
    Vec2 size{1, 1};

    bool build_geometry(Box2DGeometry& out, Vec2 scale) const override;
    static void describe(ClassBuilder<BoxShape2D>& c) {
        describe_shape(c);
        c.field("size", &BoxShape2D::size);
    }

protected:
    void write_key(ShapeKey& key) const override;
};

// Scaled by the larger of the object's two scale factors, so it stays round.
class CircleShape2D : public Shape2D {
public:
    float radius = 0.5f;

    bool build_geometry(Box2DGeometry& out, Vec2 scale) const override;
    static void describe(ClassBuilder<CircleShape2D>& c) {
        describe_shape(c);
        c.field("radius", &CircleShape2D::radius);
    }

protected:
    void write_key(ShapeKey& key) const override;
};

// A convex polygon of 3 to 8 corners around the offset (more corners, or a concave outline, take the
// convex hull; more than 8 corners leave the shape out of physics with an error line).
class PolygonShape2D : public Shape2D {
public:
    std::vector<Vec2> points;

    bool build_geometry(Box2DGeometry& out, Vec2 scale) const override;
    static void describe(ClassBuilder<PolygonShape2D>& c) {
        describe_shape(c);
        c.field("points", &PolygonShape2D::points);
    }

protected:
    void write_key(ShapeKey& key) const override;
};

}  // namespace bakery
