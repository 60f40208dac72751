/*
 * Turns easing type names and stored numbers into enum values and back, and computes curve
 * progress for both tweening libraries. The fluent types have almost no curves of their own:
 * fluent_ease handles the flashes and the zero-length case itself, then maps the others to an
 * EaseType and hands them to ease_progress. That in turn picks a curve template from ease_curves.h
 * through with_ease. Nothing here keeps state, so calls can come in any order.
 */
#include "platform/tween/ease.h"
#include "platform/tween/ease_curves.h"

#include <array>
#include <cmath>
#include <numbers>

namespace bakery {

namespace {

using namespace curves;

// Indexed by the enum's number, so the order must match EaseType exactly: "linear" sits at 21 as
// EaseType::linear does. A name left out at the end would still compile and leave an empty view in
// the last place.
constexpr std::array<std::string_view, ease_type_count> ease_type_names = {
    "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",    "easeOutCubic",
    "easeInOutCubic", "easeInQuart",   "easeOutQuart",     "easeInOutQuart", "easeInQuint",
    "easeOutQuint",  "easeInOutQuint", "easeInSine",       "easeOutSine",    "easeInOutSine",
    "easeInExpo",    "easeOutExpo",    "easeInOutExpo",    "easeInCirc",     "easeOutCirc",
    "easeInOutCirc", "linear",         "spring",           "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",   "easeOutBack",      "easeInOutBack",  "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};

// Same rule as above, for FluentEase: the position is the stored number, so "OutQuad" is at 6.
constexpr std::array<std::string_view, fluent_ease_count> fluent_ease_names = {
    "Unset",     "Linear",    "InSine",       "OutSine",      "InOutSine",     "InQuad",
    "OutQuad",   "InOutQuad", "InCubic",      "OutCubic",     "InOutCubic",    "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",     "OutQuint",     "InOutQuint",    "InExpo",
    "OutExpo",   "InOutExpo", "InCirc",       "OutCirc",      "InOutCirc",     "InElastic",
    "OutElastic", "InOutElastic", "InBack",   "OutBack",      "InOutBack",     "InBounce",
    "OutBounce", "InOutBounce", "Flash",      "InFlash",      "OutFlash",      "InOutFlash",
    "INTERNAL_Zero", "INTERNAL_Custom",
};

// Flash: three flashes, five equal legs 0 -> 1 -> 0 -> 1 -> 0 -> 1, each leg shaped by `shape`.
constexpr int flash_legs = 5;

double flash_curve(EaseType shape, double t) {
    const double legs = t * flash_legs;
    int leg = static_cast<int>(legs);
    // At t = 1 the cast gives leg 5, which does not exist; staying on leg 4 with a full progress
    // of 1 ends the curve at 1.
    if (leg >= flash_legs) leg = flash_legs - 1;
    const double p = ease_progress(shape, legs - leg);
    return leg % 2 == 0 ? p : 1.0 - p;
}

// Maps by name rather than by number, since the two enums order their types differently: InSine is
// 2 here and easeInSine is 12.
EaseType matching_ease_type(FluentEase type) {
    switch (type) {
        case FluentEase::Linear: return EaseType::linear;
        case FluentEase::InSine: return EaseType::easeInSine;
        case FluentEase::OutSine: return EaseType::easeOutSine;
        case FluentEase::InOutSine: return EaseType::easeInOutSine;
        case FluentEase::InQuad: return EaseType::easeInQuad;
        case FluentEase::OutQuad: return EaseType::easeOutQuad;
        case FluentEase::InOutQuad: return EaseType::easeInOutQuad;
        case FluentEase::InCubic: return EaseType::easeInCubic;
        case FluentEase::OutCubic: return EaseType::easeOutCubic;
        case FluentEase::InOutCubic: return EaseType::easeInOutCubic;
        case FluentEase::InQuart: return EaseType::easeInQuart;
        case FluentEase::OutQuart: return EaseType::easeOutQuart;
        case FluentEase::InOutQuart: return EaseType::easeInOutQuart;
        case FluentEase::InQuint: return EaseType::easeInQuint;
        case FluentEase::OutQuint: return EaseType::easeOutQuint;
        case FluentEase::InOutQuint: return EaseType::easeInOutQuint;
        case FluentEase::InExpo: return EaseType::easeInExpo;
        case FluentEase::OutExpo: return EaseType::easeOutExpo;
        case FluentEase::InOutExpo: return EaseType::easeInOutExpo;
        case FluentEase::InCirc: return EaseType::easeInCirc;
        case FluentEase::OutCirc: return EaseType::easeOutCirc;
        case FluentEase::InOutCirc: return EaseType::easeInOutCirc;
        case FluentEase::InElastic: return EaseType::easeInElastic;
        case FluentEase::OutElastic: return EaseType::easeOutElastic;
        case FluentEase::InOutElastic: return EaseType::easeInOutElastic;
        case FluentEase::InBack: return EaseType::easeInBack;
        case FluentEase::OutBack: return EaseType::easeOutBack;
        case FluentEase::InOutBack: return EaseType::easeInOutBack;
        case FluentEase::InBounce: return EaseType::easeInBounce;
        case FluentEase::OutBounce: return EaseType::easeOutBounce;
        case FluentEase::InOutBounce: return EaseType::easeInOutBounce;
        default: break;  // Unset, INTERNAL_Custom, values outside the enumeration
    }
    // Recurses only once, because the default ease, OutQuad, has its own case. A default without a
    // case above would recurse without end.
    return matching_ease_type(fluent_default_ease);
}

}  // namespace

// The match is exact and case-sensitive; the index found is the enum value, so "easeInOutSine"
// gives 14.
std::optional<EaseType> ease_type_from_name(std::string_view name) {
    for (int i = 0; i < ease_type_count; ++i) {
        if (ease_type_names[i] == name) return static_cast<EaseType>(i);
    }
    return std::nullopt;
}

std::optional<EaseType> ease_type_from_number(int number) {
    if (number < 0 || number >= ease_type_count) return std::nullopt;
    return static_cast<EaseType>(number);
}

std::string_view ease_type_name(EaseType type) {
    const int i = static_cast<int>(type);
    // The range check covers enum values made by casting an arbitrary number.
    return i >= 0 && i < ease_type_count ? ease_type_names[i] : std::string_view{};
}

double ease_progress(EaseType type, double t) {
    // with_ease passes the type as a compile-time constant, which ease_progress_of needs as its
    // template argument. Time limits and exact ends are applied there, and an unknown type runs as
    // linear.
    return with_ease(type, [t](auto e) { return ease_progress_of<decltype(e)::value>(t); });
}

// Progress may leave [0, 1], and the result then passes beyond start or end. From 10 to 20 with
// easeInQuad at t = 0.5, progress is 0.25 and the result 12.5.
double ease(EaseType type, double start, double end, double t) {
    // std::lerp is exact at progress 0 and 1, so the ends come out as start and end exactly.
    return std::lerp(start, end, ease_progress(type, t));
}

std::optional<FluentEase> fluent_ease_from_name(std::string_view name) {
    for (int i = 0; i < fluent_ease_count; ++i) {
        if (fluent_ease_names[i] == name) return static_cast<FluentEase>(i);
    }
    return std::nullopt;
}

std::optional<FluentEase> fluent_ease_from_number(int number) {
    if (number < 0 || number >= fluent_ease_count) return std::nullopt;
    return static_cast<FluentEase>(number);
}

std::string_view fluent_ease_name(FluentEase type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < fluent_ease_count ? fluent_ease_names[i] : std::string_view{};
}

double fluent_ease(FluentEase type, double t) {
    switch (type) {
        // The flashes limit the time here because flash_curve does not; the other curves get it
        // limited inside ease_progress.
        case FluentEase::Flash: return flash_curve(EaseType::linear, limit_time(t));
        case FluentEase::InFlash: return flash_curve(EaseType::easeInQuad, limit_time(t));
        case FluentEase::OutFlash: return flash_curve(EaseType::easeOutQuad, limit_time(t));
        case FluentEase::InOutFlash: return flash_curve(EaseType::easeInOutQuad, limit_time(t));
        // Already at the end even for t = 0, unlike the other types.
        case FluentEase::INTERNAL_Zero: return 1.0;
        default: break;
    }
    return ease_progress(matching_ease_type(type), t);
}

}  // namespace bakery
