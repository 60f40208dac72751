#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace bakery {

namespace {

constexpr std::array<std::string_view, ease_type_count> ease_type_names = {
    "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",    "easeOutCubic",
    "easeInOutCubic", "easeInQuart",   "easeOutQuart",     "easeInOutQuart", "easeInQuint",
    "easeOutQuint",  "easeInOutQuint", "easeInSine",       "easeOutSine",    "easeInOutSine",
    "easeInExpo",    "easeOutExpo",    "easeInOutExpo",    "easeInCirc",     "easeOutCirc",
    "easeInOutCirc", "linear",         "spring",           "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",   "easeOutBack",      "easeInOutBack",  "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};

constexpr std::array<std::string_view, fluent_ease_count> fluent_ease_names = {
    "Unset",     "Linear",    "InSine",       "OutSine",      "InOutSine",     "InQuad",
    "OutQuad",   "InOutQuad", "InCubic",      "OutCubic",     "InOutCubic",    "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",     "OutQuint",     "InOutQuint",    "InExpo",
    "OutExpo",   "InOutExpo", "InCirc",       "OutCirc",      "InOutCirc",     "InElastic",
    "OutElastic", "InOutElastic", "InBack",   "OutBack",      "InOutBack",     "InBounce",
    "OutBounce", "InOutBounce", "Flash",      "InFlash",      "OutFlash",      "InOutFlash",
    "INTERNAL_Zero", "INTERNAL_Custom",
};

constexpr double pi = std::numbers::pi;

// Each family is written once, as its "in" curve for 0 < t < 1; the out and in-out curves are its
// mirror images, which is exactly how the standard out and in-out curves relate to the in curve.
template <typename In>
double out_of(In in, double t) {
    return 1.0 - in(1.0 - t);
}

template <typename In>
double in_out_of(In in, double t) {
    return t < 0.5 ? 0.5 * in(2.0 * t) : 1.0 - 0.5 * in(2.0 - 2.0 * t);
}

template <int N>
double in_power(double t) {
    double p = t;
    for (int i = 1; i < N; ++i) p *= t;
    return p;
}

double in_sine(double t) { return 1.0 - std::cos(t * pi / 2.0); }
double in_expo(double t) { return std::exp2(10.0 * (t - 1.0)); }
double in_circ(double t) { return 1.0 - std::sqrt(1.0 - t * t); }

// Back: overshoots backwards by about 10 % before leaving; the in-out curve uses a larger overshoot.
constexpr double back_overshoot = 1.70158;
constexpr double back_in_out_overshoot = back_overshoot * 1.525;

double in_back(double t, double overshoot) {
    return t * t * ((overshoot + 1.0) * t - overshoot);
}

double in_back_standard(double t) { return in_back(t, back_overshoot); }
double in_back_in_out(double t) { return in_back(t, back_in_out_overshoot); }

// Elastic: a wave with amplitude 1 growing as 2^(10(t-1)); period 0.3 of the curve (0.45 for the
// in-out curve, whose halves each take half the time).
double in_elastic(double t, double period) {
    const double u = t - 1.0;
    return -std::exp2(10.0 * u) * std::sin((u - period / 4.0) * 2.0 * pi / period);
}

double in_elastic_standard(double t) { return in_elastic(t, 0.3); }
double in_elastic_in_out(double t) { return in_elastic(t, 0.45); }

// Bounce is naturally described landing: four parabolic arcs, each lower than the one before.
double out_bounce(double t) {
    constexpr double k = 7.5625;
    constexpr double w = 2.75;
    if (t < 1.0 / w) return k * t * t;
    if (t < 2.0 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}

double in_bounce(double t) { return 1.0 - out_bounce(1.0 - t); }

// Spring: passes the end by about 34 %, falls back under it by about 7 %, and settles, landing with
// no speed: 1 - (1 - t)^4 cos(4 pi t).
double spring_curve(double t) {
    const double u = 1.0 - t;
    return 1.0 - u * u * u * u * std::cos(4.0 * pi * t);
}

// Punch: a shake of three swings about the start whose amplitude, the change end - start, dies away
// linearly: (1 - t) sin(6 pi t). It ends back at the start.
double punch_curve(double t) { return (1.0 - t) * std::sin(6.0 * pi * t); }

// Flash: three flashes, five equal legs 0 -> 1 -> 0 -> 1 -> 0 -> 1, each leg shaped by `shape`.
constexpr int flash_legs = 5;

double flash_curve(EaseType shape, double t) {
    const double legs = t * flash_legs;
    int leg = static_cast<int>(legs);
    if (leg >= flash_legs) leg = flash_legs - 1;
    const double p = ease_progress(shape, legs - leg);
    return leg % 2 == 0 ? p : 1.0 - p;
}

// Limits t to [0, 1]; NaN becomes 0.
double limit_time(double t) {
    if (!(t > 0.0)) return 0.0;
    return t < 1.0 ? t : 1.0;
}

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
    return matching_ease_type(fluent_default_ease);
}

}  // namespace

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
    return i >= 0 && i < ease_type_count ? ease_type_names[i] : std::string_view{};
}

double ease_progress(EaseType type, double t) {
    t = limit_time(t);
    // The ends are exact for every curve, whatever rounding the formulas would give there.
    if (t == 0.0) return 0.0;
    if (t == 1.0) return type == EaseType::punch ? 0.0 : 1.0;

    switch (type) {
        case EaseType::easeInQuad: return in_power<2>(t);
        case EaseType::easeOutQuad: return out_of(in_power<2>, t);
        case EaseType::easeInOutQuad: return in_out_of(in_power<2>, t);
        case EaseType::easeInCubic: return in_power<3>(t);
        case EaseType::easeOutCubic: return out_of(in_power<3>, t);
        case EaseType::easeInOutCubic: return in_out_of(in_power<3>, t);
        case EaseType::easeInQuart: return in_power<4>(t);
        case EaseType::easeOutQuart: return out_of(in_power<4>, t);
        case EaseType::easeInOutQuart: return in_out_of(in_power<4>, t);
        case EaseType::easeInQuint: return in_power<5>(t);
        case EaseType::easeOutQuint: return out_of(in_power<5>, t);
        case EaseType::easeInOutQuint: return in_out_of(in_power<5>, t);
        case EaseType::easeInSine: return in_sine(t);
        case EaseType::easeOutSine: return out_of(in_sine, t);
        case EaseType::easeInOutSine: return in_out_of(in_sine, t);
        case EaseType::easeInExpo: return in_expo(t);
        case EaseType::easeOutExpo: return out_of(in_expo, t);
        case EaseType::easeInOutExpo: return in_out_of(in_expo, t);
        case EaseType::easeInCirc: return in_circ(t);
        case EaseType::easeOutCirc: return out_of(in_circ, t);
        case EaseType::easeInOutCirc: return in_out_of(in_circ, t);
        case EaseType::linear: return t;
        case EaseType::spring: return spring_curve(t);
        case EaseType::easeInBounce: return in_bounce(t);
        case EaseType::easeOutBounce: return out_bounce(t);
        case EaseType::easeInOutBounce: return in_out_of(in_bounce, t);
        case EaseType::easeInBack: return in_back_standard(t);
        case EaseType::easeOutBack: return out_of(in_back_standard, t);
        case EaseType::easeInOutBack: return in_out_of(in_back_in_out, t);
        case EaseType::easeInElastic: return in_elastic_standard(t);
        case EaseType::easeOutElastic: return out_of(in_elastic_standard, t);
        case EaseType::easeInOutElastic: return in_out_of(in_elastic_in_out, t);
        case EaseType::punch: return punch_curve(t);
    }
    return t;  // a value outside the enumeration: the behaviours' default, linear
}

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
        case FluentEase::Flash: return flash_curve(EaseType::linear, limit_time(t));
        case FluentEase::InFlash: return flash_curve(EaseType::easeInQuad, limit_time(t));
        case FluentEase::OutFlash: return flash_curve(EaseType::easeOutQuad, limit_time(t));
        case FluentEase::InOutFlash: return flash_curve(EaseType::easeInOutQuad, limit_time(t));
        case FluentEase::INTERNAL_Zero: return 1.0;
        default: break;
    }
    return ease_progress(matching_ease_type(type), t);
}

}  // namespace bakery
