/*
 * Fills in and validates the values a tween starts from. The setters write into the object and
 * return it, so calls can be chained, and the two by-name setters look the name up before
 * assigning, so an unknown name leaves the old value in place. Ranges are not tested until check()
 * runs, which throws at the first bad value.
 */
#include "platform/tween/tween_settings.h"

#include <cmath>
#include <stdexcept>

namespace bakery {

TweenSettings& TweenSettings::to(Vec3 v) {
    x = v.x;
    y = v.y;
    z = v.z;
    return *this;
}

TweenSettings& TweenSettings::ease_named(std::string_view name) {
    auto type = ease_type_from_name(name);
    if (!type) throw std::invalid_argument("unknown ease type \"" + std::string(name) + "\"");
    ease = *type;
    return *this;
}

TweenSettings& TweenSettings::loop_named(std::string_view name) {
    auto type = loop_type_from_name(name);
    if (!type) throw std::invalid_argument("unknown loop type \"" + std::string(name) + "\"");
    loop = *type;
    return *this;
}

void TweenSettings::check() const {
    auto fail = [](const std::string& what) { throw std::invalid_argument("tween " + what); };
    // An axis that was not given is skipped, so a tween may name one axis, or none.
    for (const auto* axis : {&x, &y, &z})
        if (*axis && !std::isfinite(**axis)) fail("target values must be finite numbers");
    if (!std::isfinite(time) || time < 0) fail("time must be a number of seconds, 0 or more");
    if (speed && !(std::isfinite(*speed) && *speed > 0)) fail("speed must be a number above 0");
    if (!std::isfinite(delay) || delay < 0) fail("delay must be a number of seconds, 0 or more");
    if (!std::isfinite(elapsed) || elapsed < 0) fail("elapsed time must be a number of seconds, 0 or more");
    // An empty name marks a value outside the enumeration, such as one cast from an integer.
    if (ease_type_name(ease).empty()) fail("ease type " + std::to_string(static_cast<int>(ease)) + " is not known");
    if (loop_type_name(loop).empty()) fail("loop type " + std::to_string(static_cast<int>(loop)) + " is not known");
}

}  // namespace bakery
