#pragma once
// Easing curves of the two tweening libraries. Pure math: no allocation, no state, one switch per call.
//
// Every curve is a normalised progress p(t) for t in [0, 1]: p(0) = 0 and p(1) = 1, except `punch`,
// which shakes and comes back (p(1) = 0), and the fluent `INTERNAL_Zero`, which is 1 throughout.
// Overshooting curves (back, elastic, spring, punch) leave [0, 1] in between.
// Times outside [0, 1] are limited to it; a NaN time counts as 0. docs/easing.md gives every formula.

#include <optional>
#include <string_view>

namespace bakery {

// The first tweening library's ease types. Scenes store the number, so the order is fixed.
enum class EaseType {
    easeInQuad,      // 0
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,  // 5
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,    // 10
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,      // 15
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,   // 20
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce, // 25
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,  // 30
    easeInOutElastic,
    punch,           // 32
};

inline constexpr int ease_type_count = 33;

// Exact standard name ("easeInOutSine", "linear", "spring", "punch"); nullopt for any other text.
std::optional<EaseType> ease_type_from_name(std::string_view name);
// The number a scene stores; nullopt outside 0..32.
std::optional<EaseType> ease_type_from_number(int number);
// The standard name; empty for a value outside the enumeration.
std::string_view ease_type_name(EaseType type);

// Normalised progress of the curve at time t.
double ease_progress(EaseType type, double t);
// The value between start and end at normalised time t: exactly start at t = 0 and exactly end at
// t = 1 (exactly start again for `punch`), for any start and end, negative changes included.
double ease(EaseType type, double start, double end, double t);

// The second, fluent tweening library's ease types, in its stored order.
enum class FluentEase {
    Unset,           // 0: the library's default ease, OutQuad
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,          // 5
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,      // 10
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,        // 15
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,          // 20
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,    // 25
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,       // 30
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,      // 35
    INTERNAL_Zero,   // a tween of no length: at its end at once
    INTERNAL_Custom, // 37: a caller-made curve; this function has none and uses the default ease
};

inline constexpr int fluent_ease_count = 38;
// What `Unset` (and `INTERNAL_Custom`, lacking a curve) stands for.
inline constexpr FluentEase fluent_default_ease = FluentEase::OutQuad;

std::optional<FluentEase> fluent_ease_from_name(std::string_view name);
std::optional<FluentEase> fluent_ease_from_number(int number);
std::string_view fluent_ease_name(FluentEase type);

// Normalised progress at normalised time t (overshooting curves leave [0, 1] in between).
double fluent_ease(FluentEase type, double t);

}  // namespace bakery
