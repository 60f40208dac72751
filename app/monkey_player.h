#pragma once
// The monkey: random play for finding crashes and thrown errors (docs/reliability.md). Ticked before every
// frame, it feeds the frame's input through the same calls as scripts and the window: taps, drags,
// multi-finger presses, fast taps, back keys, taps on the buttons and pointer-taking 2D shapes of the scene
// showing, and drags of those shapes onto and over its trigger shapes (dropping, stirring, cutting). It
// follows the game where its taps lead, mostly leaves alone what took it back to a menu while there is
// something to play with, and now and then jumps to a random scene of the catalogue. It answers a full-screen ad or the grown-ups' check sometimes, and taps around them other
// times. Web addresses its taps open are counted, not opened. Its own generator, seeded from the command
// line, makes a run the same for the same seed. It keeps a tally of what it met of the screens that guard or
// pay for things (the locks and their panels, the reward popup, the full-screen ads, the grown-ups' check),
// so a run shows whether random play reached them.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/ui.h"

namespace bakery {

class Engine;
class Object;
struct FullScreenAd;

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
    // How often each of those screens came up ("reward popup", "rewarded video" ...), how often a lock
    // went while its scene stayed ("item unlocked"), and how often a tap was aimed at one of their buttons
    // ("aimed at ad close button" ...).
    const std::map<std::string, long long>& met() const { return met_; }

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

    // A point to aim at, and what it belongs to when that is one of the screens tallied in met().
    struct Target {
        Vec2 at;
        std::string what;
        std::string name;  // the object's, to know it again as a way back to a menu
    };

    void plan_next();
    void look_around();
    std::string what_it_is(const Object& o) const;
    void aimed_at(const Target& target);
    const Target* pick_target(const std::vector<Target>& targets);
    Object* scene_witness() const;
    void find_ways_out();
    bool in_a_menu() const;
    void count(const std::string& kind);
    int below(int n);                  // 0 .. n-1
    float between(float low, float high);
    bool chance(double p);
    Vec2 random_point();
    Vec2 near(Vec2 p, float spread);
    bool on_screen(Vec2 p) const;
    std::vector<Target> button_targets();
    std::vector<Target> shape_targets();
    std::vector<Target> trigger_targets();
    bool answer_ad();
    bool answer_gate();
    void plan_tap(Vec2 at, int extra_hold_frames = 0);
    void plan_drag(Vec2 from, Vec2 to, int frames);
    void plan_tour(Vec2 from, const std::vector<Target>& stops, int legs);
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
    std::map<std::string, long long> met_;
    std::set<std::string> in_sight_;
    Ref<Object> scene_witness_;             // the scene's camera: a new one means a new scene
    std::vector<Ref<Object>> locks_seen_;   // the lock overlays of the last frame
    const FullScreenAd* ad_seen_ = nullptr;  // the full-screen ad last seen, how long it had shown,
    double ad_seen_for_ = 0;
    bool ad_watched_ = false;               // and whether the monkey watches it to the end
    std::set<std::string> ways_out_;        // names of the targets whose gesture led back to a menu
    std::string last_aim_;                  // the target of the last gesture, and its scene's camera
    Ref<Object> last_aim_witness_;
    std::vector<ScreenRect> way_out_rects_;  // where they are in the showing scene
    bool avoid_ways_out_ = false;
    int task_typed_ = 0;                    // the last of the grown-ups' check's tasks the monkey typed the answer of
    int gate_answers_seen_ = 0;             // the check's passes counted so far
};

}  // namespace bakery
