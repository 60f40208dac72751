#pragma once
// The drag models every drag behaviour of the baking scenes shares.
//
// Pointer-follow drag: the item's centre goes to the world point of the pointer's screen position at
// depth 1, one unit in front of the main camera, whatever point of the item was grabbed. Behaviours
// record the screen position in their per-frame step and move on the next drag step, so the item
// trails the pointer by at most one frame.
//
// Offset drag: at the press, the offset from the pointer's world point (depth 0) to the item is kept;
// each drag step puts the item at the pointer's world point plus that offset, so the grabbed point
// stays under the finger.
//
// Capture box and clamp rectangle: after the move of each drag step, an item whose local position lies
// strictly inside the capture box is captured (a latch that is never cleared); a captured item is then
// limited to the clamp rectangle.

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace bakery::drag {

// Limiting v to [a, b]: a if v < a, otherwise b if v > b, otherwise v. The order of the two tests
// decides the result when a > b: v below a gives a, otherwise v above b gives b.
float limit(float v, float a, float b);

// The world point of a screen point at a depth in front of the main camera; throws
// MissingReferenceError when the scene has no camera.
Vec3 screen_to_world(const Engine& engine, Vec2 screen, float depth);

// The pointer-follow drag's target for a recorded screen position.
inline Vec3 pointer_follow_point(const Engine& engine, float x, float y) { return screen_to_world(engine, {x, y}, 1.0f); }

class OffsetDrag {
public:
    // Keeps item − pointer's world point (depth 0).
    void begin(const Engine& engine, Vec3 item_world, Vec2 pointer);
    // The pointer's world point (depth 0) plus the kept offset.
    Vec3 point(const Engine& engine, Vec2 pointer) const;
    Vec3 offset() const { return offset_; }

private:
    Vec3 offset_{};
};

struct CaptureBox {
    float left, right, bottom, top;
    // Strictly inside: an item exactly on an edge is outside.
    bool contains(Vec3 local) const { return left < local.x && local.x < right && bottom < local.y && local.y < top; }
};

struct ClampRect {
    float left, right, bottom, top;
    Vec2 apply(Vec2 p) const { return {limit(p.x, left, right), limit(p.y, bottom, top)}; }
};

}  // namespace bakery::drag
