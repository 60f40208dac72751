#pragma once
// The monkey: random play for finding crashes and thrown errors (docs/reliability.md). Ticked before every
// frame, it feeds the frame's input through the same calls as scripts and the window: taps, drags,
// multi-finger presses, fast taps, back keys, and taps on the buttons and pointer-taking 2D shapes of the
// scene showing. It follows the game where its taps lead and now and then jumps to a random scene of the
// catalogue. It answers a full-screen ad or the grown-ups' check sometimes, and taps around them other
// times. Web addresses its taps open are counted, not opened. Its own generator, seeded from the command line, makes a run the same for the same seed.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/math.h"

namespace bakery {

class Engine;

class MonkeyPlayer {
public:
    MonkeyPlayer(Engine& engine, std::uint64_t seed);
    ~MonkeyPlayer();
    MonkeyPlayer(const MonkeyPlayer&) = delete;
    MonkeyPlayer& operator=(const MonkeyPlayer&) = delete;

    // Feeds the coming frame's input.
    void tick();

    // Events started so far, by kind ("tap", "drag", "button", ...).
    const std::map<std::string, long long>& events() const { return events_; }
    long long event_count() const;
    // Frames spent in each scene seen.
    const std::map<std::string, long long>& scenes_visited() const { return scenes_; }
    // "[exception]" and "[error]" lines written during the run, by text, with counts.
    const std::map<std::string, long long>& exception_lines() const { return exceptions_; }
    const std::map<std::string, long long>& error_lines() const { return errors_; }

    // The summary printed at the end of a run, one "[monkey] ..." line each.
    std::string summary() const;

private:
    // One gesture in progress: a list of frames, each a few input events.
    struct FrameInput {
        enum class Kind { down, move, up, key_down, key_up, none };
        struct Event {
            Kind kind;
            int finger = 0;
            Vec2 at{};
        };
        std::vector<Event> events;
    };

    void plan_next();
    void count(const std::string& kind);
    int below(int n);                  // 0 .. n-1
    float between(float low, float high);
    bool chance(double p);
    Vec2 random_point();
    Vec2 near(Vec2 p, float spread);
    bool on_screen(Vec2 p) const;
    std::vector<Vec2> button_points();
    std::vector<Vec2> shape_points();
    bool answer_ad();
    bool answer_gate();
    void plan_tap(Vec2 at, int extra_hold_frames = 0);
    void plan_drag(Vec2 from, Vec2 to, int frames);
    void plan_fingers();
    void plan_fast_taps(Vec2 at, int taps);
    void plan_back();
    void plan_wait(int frames);
    void jump_to_random_scene();
    void feed(const FrameInput& frame);

    Engine& engine_;
    std::uint64_t seed_;
    std::mt19937_64 random_;
    int log_subscription_ = 0;
    std::vector<FrameInput> plan_;
    std::size_t next_frame_ = 0;
    long long frames_in_scene_ = 0;
    std::string last_scene_;
    std::vector<bool> finger_down_ = std::vector<bool>(4, false);
    std::map<std::string, long long> events_;
    std::map<std::string, long long> scenes_;
    std::map<std::string, long long> exceptions_;
    std::map<std::string, long long> errors_;
    std::map<std::string, long long> opened_addresses_;
};

}  // namespace bakery
