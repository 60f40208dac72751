#include "effects/ScrollScript.h"

#include <cmath>

namespace bakery {

BAKERY_CLASS(ScrollScript)

void ScrollScript::step() {
    auto dt = static_cast<float>(delta_time());
    float lx = speed.x * direction.x * dt;
    float ly = speed.y * direction.y * dt;
    // Along the object's own axes: turned by its world rotation (not stretched by its scale).
    float r = object().rotation().z * kDegreesToRadians;
    float c = std::cos(r), s = std::sin(r);
    object().set_position(object().position() + Vec3{lx * c - ly * s, lx * s + ly * c, 0});
}

}  // namespace bakery
