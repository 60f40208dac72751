#pragma once
// What the plain programs of the workload benchmarks use in place of the tween library: the two curves
// and the passes of a looping or pingPong motion, written as the engine's are, so both sides compute
// the same values.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bakery::bench {

inline constexpr double kPlainTimeEpsilon = 1e-9;  // as the engine's clock comparisons

inline double in_out_sine(double t) {
    if (!(t > 0.0)) return 0.0;
    if (t >= 1.0) return 1.0;
    auto in_sine = [](double u) { return 1.0 - std::cos(u * std::numbers::pi / 2.0); };
    return t < 0.5 ? 0.5 * in_sine(2.0 * t) : 1.0 - 0.5 * in_sine(2.0 - 2.0 * t);
}
inline double linear(double t) { return t <= 0.0 ? 0.0 : t >= 1.0 ? 1.0 : t; }
inline float mix(float a, float b, float p) { return p == 1.0f ? b : a + (b - a) * p; }

// A pass of a looping or pingPong motion: time carried over; returns the pass's progress and flips
// `backwards` at each end of a pingPong.
inline double advance_pass(double& elapsed, double step, double duration, bool ping_pong, bool& backwards) {
    elapsed += step;
    if (elapsed + kPlainTimeEpsilon >= duration) {
        const double passes = std::floor((elapsed + kPlainTimeEpsilon) / duration);
        elapsed = std::max(0.0, elapsed - passes * duration);
        if (ping_pong && std::fmod(passes, 2.0) == 1.0) backwards = !backwards;
    }
    return elapsed / duration;
}
inline double advance_loop(double& elapsed, double step, double duration) {
    bool unused = false;
    return advance_pass(elapsed, step, duration, false, unused);
}

}  // namespace bakery::bench
