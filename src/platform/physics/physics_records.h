#pragma once
// What the physics system keeps for each object with shapes or a body, and for each shape.
// Internal to the physics layer.

#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/object.h"
#include "platform/physics/body_2d.h"
#include "platform/physics/shape_2d.h"

namespace bakery {

// Where an object stands, as the physics system compares it from frame to frame.
struct Pose2D {
    float x = 0, y = 0, angle = 0;  // angle in degrees
    bool operator==(const Pose2D&) const = default;
};

struct BodyRecord;

struct ShapeRecord {
    Shape2D* shape = nullptr;
    Lifeline life;
    BodyRecord* body = nullptr;
    std::uint32_t id = 0;        // registration order: later shapes win ties in queries
    b2Fixture* fixture = nullptr;
    ShapeKey built_key;
    bool built = false;          // built_key is what the fixture (or its absence) was made from
    bool fresh = false;          // new fixture since the last overlap pass
    bool moved = false;          // set only while the overlap pass runs
    bool reported_bad = false;   // its error line was written
};

struct BodyRecord {
    Object* object = nullptr;
    Lifeline life;
    Body2D* body_component = nullptr;  // the enabled body, if any
    b2Body* body = nullptr;
    std::vector<ShapeRecord*> shapes;
    Pose2D pose;                 // the object's pose when Box2D was last told or last wrote it
    Vec2 scale{1, 1};
    Vec2 written_velocity{0, 0};
    float written_angular_velocity = 0;
    b2Transform pass_xf;         // the body's transform at the last overlap pass
    bool pass_valid = false;
};

}  // namespace bakery
