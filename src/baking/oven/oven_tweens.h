#pragma once
// The short slide every object of the pan and oven step makes: a move to a local position in 0.2 s,
// at once, linear, played once.

#include "platform/core/math.h"

namespace bakery {
class Object;
}

namespace bakery::oven_tweens {

void slide_local(Object& object, Vec3 to);

}  // namespace bakery::oven_tweens
