#include "baking/RotateAxix.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace bakery {

BAKERY_CLASS(RotateAxix)

namespace {
constexpr float degrees_per_radian = 57.29578f;
}

float RotateAxix::pointer_angle() const {
    const Camera* camera = Camera::main(engine());
    if (!camera) throw MissingReferenceError("there is no main camera to turn the dial with");
    Vec3 centre = camera->world_to_screen(object().position());
    Vec2 pointer = engine().input().pointer_position();
    // Screen y grows downwards; the angle is taken with y upwards, as in the world.
    float vx = pointer.x - centre.x;
    float vy = centre.y - pointer.y;
    return std::atan2(vy, vx) * degrees_per_radian;  // atan2(0, 0) is 0: a press on the centre
}

void RotateAxix::on_press() {
    engine().log().log("123");
    float r = object().rotation().z / degrees_per_radian;  // the object's right direction
    baseAngle = pointer_angle() - std::atan2(std::sin(r), std::cos(r)) * degrees_per_radian;
}

void RotateAxix::on_drag() { object().set_rotation({0, 0, pointer_angle() - baseAngle}); }

}  // namespace bakery
