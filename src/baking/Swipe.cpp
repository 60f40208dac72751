/*
 * Turns the held pointer's travel since its press into direction flags. The step rebuilds the
 * flags from nothing each time, and `IsSwiping` tests the result, so its answer holds until the
 * next step.
 */
#include "baking/Swipe.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(Swipe)

Ref<Swipe> Swipe::instance;

namespace {
// A 3D vector as the log shows it: "(x, y, z)" with two decimals.
std::string vector_text(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}
}  // namespace

void Swipe::setup() { instance = Ref<Swipe>(this); }

void Swipe::step() {
    // Cleared before the early return below, so a pointer that is not held leaves None.
    Direction = SwipeDirection::None;
    const Input& in = engine().input();
    const float height = static_cast<float>(engine().screen_height());
    const Vec3 pointer{in.pointer_position().x, height - in.pointer_position().y, 0.0f};
    if (in.pointer_went_down()) touchPosition = pointer;
    if (!in.pointer_held()) return;
    engine().log().log(vector_text(touchPosition));
    // Start minus current, so the signs are reversed: pressed at x 100 and now at 150, d.x is -50,
    // which passes the threshold of 20 and sets Right. A travel of exactly 20 sets nothing.
    const Vec2 d = (touchPosition - pointer).xy();
    if (std::fabs(d.x) > swipeThresholdX)
        Direction = Direction | (d.x < 0 ? SwipeDirection::Right : SwipeDirection::Left);
    if (std::fabs(d.y) > swipeThresholdY) Direction = Direction | (d.y < 0 ? SwipeDirection::Up : SwipeDirection::Down);
}

bool Swipe::IsSwiping(SwipeDirection dir) const {
    const int want = static_cast<int>(dir);
    return (static_cast<int>(Direction) & want) == want;
}

void Swipe::dump_state(nlohmann::json& out) const { out["Direction"] = static_cast<int>(Direction); }

}  // namespace bakery
