#include "effects/Done_BGScroller.h"

#include <cmath>

namespace bakery {

BAKERY_CLASS(Done_BGScroller)

namespace {
// v wrapped into [0, length) (or (length, 0] for a negative length). A tile of no length, or a value
// that is not a number, gives 0: the object stays at its start.
double wrap(double v, double length) {
    if (length == 0 || !std::isfinite(length) || !std::isfinite(v)) return 0;
    return v - std::floor(v / length) * length;
}
}  // namespace

void Done_BGScroller::setup() { startPosition = object().position(); }

void Done_BGScroller::step() {
    auto d = static_cast<float>(wrap(time() * scrollSpeed, tileSizeZ));
    object().set_position(startPosition - Vec3{d, 0, 0});
}

}  // namespace bakery
