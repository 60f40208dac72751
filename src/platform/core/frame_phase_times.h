#pragma once
// Where one frame's time went, by phase, for the inspector's bars. Measured only while something asks for
// it (Engine::set_phase_times); otherwise the frame reads no clock for it.

#include <array>
#include <chrono>
#include <cstddef>

namespace bakery {

enum class FramePhase { input, physics, behaviours, tweens, animators, drawing };
inline constexpr std::size_t kFramePhaseCount = 6;
inline constexpr const char* kFramePhaseNames[kFramePhaseCount] = {"input", "physics", "behaviours",
                                                                   "tweens", "animators", "drawing"};

struct FramePhaseTimes {
    std::array<double, kFramePhaseCount> seconds{};  // of the last frame measured
    double& operator[](FramePhase phase) { return seconds[static_cast<std::size_t>(phase)]; }
    double operator[](FramePhase phase) const { return seconds[static_cast<std::size_t>(phase)]; }
};

// Laps of one frame: each lap adds the time since the last one to a phase. Does nothing without times.
class PhaseTimer {
public:
    explicit PhaseTimer(FramePhaseTimes* times) : times_(times) {
        if (times_) {
            times_->seconds.fill(0);
            last_ = std::chrono::steady_clock::now();
        }
    }
    bool on() const { return times_ != nullptr; }
    void lap(FramePhase phase) {
        if (!times_) return;
        const auto now = std::chrono::steady_clock::now();
        (*times_)[phase] += std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

private:
    FramePhaseTimes* times_;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace bakery
