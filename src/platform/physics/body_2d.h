#pragma once
// A body makes its object's shapes move as one under physics:
//   static     never moves by itself (code may still move it);
//   kinematic  moves by its velocity, pushes dynamic bodies, is not pushed;
//   dynamic    falls with gravity (times gravity_scale), is pushed, and moves its object.
// An object with shapes and no enabled body behaves as static. A disabled body leaves its object's
// shapes static where they are.
//
// The fields may be changed at any time; the change applies at the next physics step. `velocity` is
// written back after every step, so it reads the body's velocity as it is.

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

enum class BodyType { static_body, kinematic, dynamic };

class Body2D : public Component {
public:
    BodyType body_type = BodyType::dynamic;
    float gravity_scale = 1.0f;
    float linear_damping = 0.0f;
    float angular_damping = 0.05f;
    bool fixed_rotation = false;
    Vec2 velocity{0, 0};           // units a second
    float angular_velocity = 0;    // degrees a second

    void on_enable() override;
    void on_disable() override;

    static void describe(ClassBuilder<Body2D>& c) {
        c.enum_field("body_type", &Body2D::body_type, {"static", "kinematic", "dynamic"});
        c.field("gravity_scale", &Body2D::gravity_scale);
        c.field("linear_damping", &Body2D::linear_damping);
        c.field("angular_damping", &Body2D::angular_damping);
        c.field("fixed_rotation", &Body2D::fixed_rotation);
        c.field("velocity", &Body2D::velocity);
        c.field("angular_velocity", &Body2D::angular_velocity);
    }
};

}  // namespace bakery
