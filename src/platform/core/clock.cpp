#include "platform/core/clock.h"

#include <algorithm>

#include <SDL.h>

namespace bakery {

namespace {
constexpr double kLongestFrame = 0.1;  // a stall (debugger, suspend) must not jump the game ahead
}

void Clock::use_fixed(double steps_per_second) {
    fixed_ = true;
    steps_ = steps_per_second > 0 ? steps_per_second : 60.0;
    delta_ = 1.0 / steps_;
    time_ = static_cast<double>(frame_) / steps_;
}

void Clock::use_real() {
    fixed_ = false;
    last_counter_ = SDL_GetPerformanceCounter();
}

void Clock::advance() {
    ++frame_;
    if (fixed_) {
        // Computed from the frame count, not summed, so time never drifts.
        time_ = static_cast<double>(frame_) / steps_;
        return;
    }
    std::uint64_t counter = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(counter - last_counter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_counter_ = counter;
    time_ += delta_;
    delta_ = std::clamp(elapsed, 0.0, kLongestFrame);
}

}  // namespace bakery
