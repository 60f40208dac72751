#pragma once
// The easing curves one by one, for code that picks the curve once and runs it over many values:
//
//   with_ease(type, [&](auto e) { for (...) v = ease_progress_of<decltype(e)::value>(t); });
//
// ease_progress_of<E>(t) is exactly ease_progress(E, t) (see ease.h); with_ease calls its function
// with the ease type as a compile-time constant.

#include <cmath>
#include <numbers>
#include <type_traits>

#include "platform/tween/ease.h"

namespace bakery {

namespace curves {

inline constexpr double pi = std::numbers::pi;

// Each family is written once, as its "in" curve for 0 < t < 1; the out and in-out curves are its
// mirror images, which is exactly how the standard out and in-out curves relate to the in curve.
template <typename In>
[[gnu::always_inline]] inline double out_of(In in, double t) {
    return 1.0 - in(1.0 - t);
}

template <typename In>
[[gnu::always_inline]] inline double in_out_of(In in, double t) {
    return t < 0.5 ? 0.5 * in(2.0 * t) : 1.0 - 0.5 * in(2.0 - 2.0 * t);
}

template <int N>
[[gnu::always_inline]] inline double in_power(double t) {
    double p = t;
    for (int i = 1; i < N; ++i) p *= t;
    return p;
}

[[gnu::always_inline]] inline double in_sine(double t) { return 1.0 - std::cos(t * pi / 2.0); }
[[gnu::always_inline]] inline double in_expo(double t) { return std::exp2(10.0 * (t - 1.0)); }
[[gnu::always_inline]] inline double in_circ(double t) { return 1.0 - std::sqrt(1.0 - t * t); }

// Back: overshoots backwards by about 10 % before leaving; the in-out curve uses a larger overshoot.
inline constexpr double back_overshoot = 1.70158;
inline constexpr double back_in_out_overshoot = back_overshoot * 1.525;

[[gnu::always_inline]] inline double in_back(double t, double overshoot) {
    return t * t * ((overshoot + 1.0) * t - overshoot);
}

[[gnu::always_inline]] inline double in_back_standard(double t) { return in_back(t, back_overshoot); }
[[gnu::always_inline]] inline double in_back_in_out(double t) { return in_back(t, back_in_out_overshoot); }

// Elastic: a wave with amplitude 1 growing as 2^(10(t-1)); period 0.3 of the curve (0.45 for the
// in-out curve, whose halves each take half the time).
inline double in_elastic(double t, double period) {
    const double u = t - 1.0;
    return -std::exp2(10.0 * u) * std::sin((u - period / 4.0) * 2.0 * pi / period);
}

inline double in_elastic_standard(double t) { return in_elastic(t, 0.3); }
inline double in_elastic_in_out(double t) { return in_elastic(t, 0.45); }

// Bounce is naturally described landing: four parabolic arcs, each lower than the one before.
inline double out_bounce(double t) {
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

inline double in_bounce(double t) { return 1.0 - out_bounce(1.0 - t); }

// Spring: passes the end by about 34 %, falls back under it by about 7 %, and settles, landing with
// no speed: 1 - (1 - t)^4 cos(4 pi t).
inline double spring_curve(double t) {
    const double u = 1.0 - t;
    return 1.0 - u * u * u * u * std::cos(4.0 * pi * t);
}

// Punch: a shake of three swings about the start whose amplitude, the change end - start, dies away
// linearly: (1 - t) sin(6 pi t). It ends back at the start.
inline double punch_curve(double t) { return (1.0 - t) * std::sin(6.0 * pi * t); }

// Limits t to [0, 1]; NaN becomes 0.
[[gnu::always_inline]] inline double limit_time(double t) {
    if (!(t > 0.0)) return 0.0;
    return t < 1.0 ? t : 1.0;
}

}  // namespace curves

template <EaseType E>
[[gnu::always_inline]] inline double ease_progress_of(double t) {
    using namespace curves;
    t = limit_time(t);
    // The ends are exact for every curve, whatever rounding the formulas would give there.
    if (t == 0.0) return 0.0;
    if (t == 1.0) return E == EaseType::punch ? 0.0 : 1.0;
    if constexpr (E == EaseType::easeInQuad) return in_power<2>(t);
    else if constexpr (E == EaseType::easeOutQuad) return out_of(in_power<2>, t);
    else if constexpr (E == EaseType::easeInOutQuad) return in_out_of(in_power<2>, t);
    else if constexpr (E == EaseType::easeInCubic) return in_power<3>(t);
    else if constexpr (E == EaseType::easeOutCubic) return out_of(in_power<3>, t);
    else if constexpr (E == EaseType::easeInOutCubic) return in_out_of(in_power<3>, t);
    else if constexpr (E == EaseType::easeInQuart) return in_power<4>(t);
    else if constexpr (E == EaseType::easeOutQuart) return out_of(in_power<4>, t);
    else if constexpr (E == EaseType::easeInOutQuart) return in_out_of(in_power<4>, t);
    else if constexpr (E == EaseType::easeInQuint) return in_power<5>(t);
    else if constexpr (E == EaseType::easeOutQuint) return out_of(in_power<5>, t);
    else if constexpr (E == EaseType::easeInOutQuint) return in_out_of(in_power<5>, t);
    else if constexpr (E == EaseType::easeInSine) return in_sine(t);
    else if constexpr (E == EaseType::easeOutSine) return out_of(in_sine, t);
    else if constexpr (E == EaseType::easeInOutSine) return in_out_of(in_sine, t);
    else if constexpr (E == EaseType::easeInExpo) return in_expo(t);
    else if constexpr (E == EaseType::easeOutExpo) return out_of(in_expo, t);
    else if constexpr (E == EaseType::easeInOutExpo) return in_out_of(in_expo, t);
    else if constexpr (E == EaseType::easeInCirc) return in_circ(t);
    else if constexpr (E == EaseType::easeOutCirc) return out_of(in_circ, t);
    else if constexpr (E == EaseType::easeInOutCirc) return in_out_of(in_circ, t);
    else if constexpr (E == EaseType::linear) return t;
    else if constexpr (E == EaseType::spring) return spring_curve(t);
    else if constexpr (E == EaseType::easeInBounce) return in_bounce(t);
    else if constexpr (E == EaseType::easeOutBounce) return out_bounce(t);
    else if constexpr (E == EaseType::easeInOutBounce) return in_out_of(in_bounce, t);
    else if constexpr (E == EaseType::easeInBack) return in_back_standard(t);
    else if constexpr (E == EaseType::easeOutBack) return out_of(in_back_standard, t);
    else if constexpr (E == EaseType::easeInOutBack) return in_out_of(in_back_in_out, t);
    else if constexpr (E == EaseType::easeInElastic) return in_elastic_standard(t);
    else if constexpr (E == EaseType::easeOutElastic) return out_of(in_elastic_standard, t);
    else if constexpr (E == EaseType::easeInOutElastic) return in_out_of(in_elastic_in_out, t);
    else if constexpr (E == EaseType::punch) return punch_curve(t);
    else return t;
}

// Calls fn(std::integral_constant<EaseType, type>{}); a value outside the enumeration counts as linear.
template <class F>
inline decltype(auto) with_ease(EaseType type, F&& fn) {
    using T = EaseType;
    switch (type) {
        case T::easeInQuad: return fn(std::integral_constant<T, T::easeInQuad>{});
        case T::easeOutQuad: return fn(std::integral_constant<T, T::easeOutQuad>{});
        case T::easeInOutQuad: return fn(std::integral_constant<T, T::easeInOutQuad>{});
        case T::easeInCubic: return fn(std::integral_constant<T, T::easeInCubic>{});
        case T::easeOutCubic: return fn(std::integral_constant<T, T::easeOutCubic>{});
        case T::easeInOutCubic: return fn(std::integral_constant<T, T::easeInOutCubic>{});
        case T::easeInQuart: return fn(std::integral_constant<T, T::easeInQuart>{});
        case T::easeOutQuart: return fn(std::integral_constant<T, T::easeOutQuart>{});
        case T::easeInOutQuart: return fn(std::integral_constant<T, T::easeInOutQuart>{});
        case T::easeInQuint: return fn(std::integral_constant<T, T::easeInQuint>{});
        case T::easeOutQuint: return fn(std::integral_constant<T, T::easeOutQuint>{});
        case T::easeInOutQuint: return fn(std::integral_constant<T, T::easeInOutQuint>{});
        case T::easeInSine: return fn(std::integral_constant<T, T::easeInSine>{});
        case T::easeOutSine: return fn(std::integral_constant<T, T::easeOutSine>{});
        case T::easeInOutSine: return fn(std::integral_constant<T, T::easeInOutSine>{});
        case T::easeInExpo: return fn(std::integral_constant<T, T::easeInExpo>{});
        case T::easeOutExpo: return fn(std::integral_constant<T, T::easeOutExpo>{});
        case T::easeInOutExpo: return fn(std::integral_constant<T, T::easeInOutExpo>{});
        case T::easeInCirc: return fn(std::integral_constant<T, T::easeInCirc>{});
        case T::easeOutCirc: return fn(std::integral_constant<T, T::easeOutCirc>{});
        case T::easeInOutCirc: return fn(std::integral_constant<T, T::easeInOutCirc>{});
        case T::linear: return fn(std::integral_constant<T, T::linear>{});
        case T::spring: return fn(std::integral_constant<T, T::spring>{});
        case T::easeInBounce: return fn(std::integral_constant<T, T::easeInBounce>{});
        case T::easeOutBounce: return fn(std::integral_constant<T, T::easeOutBounce>{});
        case T::easeInOutBounce: return fn(std::integral_constant<T, T::easeInOutBounce>{});
        case T::easeInBack: return fn(std::integral_constant<T, T::easeInBack>{});
        case T::easeOutBack: return fn(std::integral_constant<T, T::easeOutBack>{});
        case T::easeInOutBack: return fn(std::integral_constant<T, T::easeInOutBack>{});
        case T::easeInElastic: return fn(std::integral_constant<T, T::easeInElastic>{});
        case T::easeOutElastic: return fn(std::integral_constant<T, T::easeOutElastic>{});
        case T::easeInOutElastic: return fn(std::integral_constant<T, T::easeInOutElastic>{});
        case T::punch: return fn(std::integral_constant<T, T::punch>{});
    }
    return fn(std::integral_constant<T, T::linear>{});
}

}  // namespace bakery
