#pragma once
// What a tween of the first tweening library is given: the target values of the axes it names (the
// others keep their values), a time or a speed, a delay, an ease, a loop type, local or world space,
// and an operation to call by name on the object when it ends.
//
//   tween::move_to(object, {.x = 2.0f, .y = -1.0f, .time = 0.5, .ease = EaseType::easeOutSine});

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/loop_type.h"

namespace bakery {

// The library's defaults, for what a caller does not give.
inline constexpr double default_tween_time = 1.0;
inline constexpr EaseType default_tween_ease = EaseType::easeOutQuad;

struct TweenSettings {
    // Target values (a move, a rotation in degrees, a scale) or, for rotate-by, the amount in degrees.
    std::optional<float> x{}, y{}, z{};
    // Seconds per pass.
    double time = default_tween_time;
    // When given, replaces `time`: each pass lasts its distance divided by the speed (world or local
    // units per second for a move or scale, degrees per second for a rotation).
    std::optional<double> speed{};
    // Seconds before the tween begins, counted from its start.
    double delay = 0;
    // Seconds of the run already behind the tween when it begins (after its delay): with loop or
    // pingPong it starts part of the way through a pass, so many tweens of one kind can run out of step.
    double elapsed = 0;
    EaseType ease = default_tween_ease;
    LoopType loop = LoopType::none;
    // Local position or rotation instead of the world's. A scale tween always works on the local scale.
    bool local = false;
    // Sent to the object as a named message when a tween with loop type `none` ends. Empty: none.
    std::string on_complete{};

    // All three axes.
    TweenSettings& to(Vec3 v);
    // By the standard names ("easeInBack", "pingPong"); an unknown name throws std::invalid_argument.
    TweenSettings& ease_named(std::string_view name);
    TweenSettings& loop_named(std::string_view name);

    // Throws std::invalid_argument when a number is not finite or out of range (negative time or
    // delay, a speed that is not above 0, an enumeration value outside its list).
    void check() const;
};

}  // namespace bakery
