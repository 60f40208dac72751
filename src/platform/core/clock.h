#pragma once
// Game time. The fixed clock (headless runs, tests) advances exactly 1/steps seconds a frame, so every
// run of a scenario is identical; the real clock follows the wall clock, with long frames capped.

#include <cstdint>

namespace bakery {

class Clock {
public:
    explicit Clock(double steps_per_second = 60.0) { use_fixed(steps_per_second); }

    void use_fixed(double steps_per_second);
    void use_real();
    bool fixed() const { return fixed_; }
    double steps_per_second() const { return steps_; }

    // Game time at the start of the current frame, seconds since the engine started.
    double time() const { return time_; }
    // Length of the current frame.
    double delta() const { return delta_; }
    // Frames completed so far; the current frame is number frame() + 1.
    std::uint64_t frame() const { return frame_; }

    // Ends the current frame; on the real clock, measures the next frame's length.
    void advance();

private:
    bool fixed_ = true;
    double steps_ = 60.0;
    double time_ = 0;
    double delta_ = 1.0 / 60.0;
    std::uint64_t frame_ = 0;
    std::uint64_t last_counter_ = 0;
};

}  // namespace bakery
