#pragma once
// The engine: the world, the clock, input and the platform systems, run one frame at a time in this order:
//   1. the main-thread queue (results posted by platform threads)
//   2. setup of behaviours that have not had it
//   3. input                                  (systems: input)
//   4. pointer events over 2D shapes, UI      (systems: pointer_events)
//   5. physics step, trigger and solid contacts (systems: physics)
//   6. per-frame steps
//   7. timed calls and timed sequences that are due
//   8. tweens, animators                      (systems: animate)
//   9. deferred destruction, then a requested scene load
//  10. render                                 (systems: render)

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/frame_phase_times.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene_catalogue.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace bakery {

class Engine;
class Settings;
class AppServices;

// A platform system takes part in the frame at the phases it overrides, in the order systems were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void input(Engine&) {}
    virtual void pointer_events(Engine&) {}
    virtual void physics(Engine&) {}
    virtual void animate(Engine&) {}
    virtual void render(Engine&) {}
    // After a scene was loaded and its objects created (before their setup).
    virtual void scene_loaded(Engine&) {}
    // At the very start of every frame, before the main-thread queue drains: a system whose threads
    // deliver at fixed game times makes the frame wait here for what is due.
    virtual void before_queue(Engine&) {}
    // The whole of a paused frame after the queue and input (a full-screen ad over the game).
    virtual void paused_frame(Engine&) {}
    // Which bar of the frame's time (FramePhaseTimes) its animate phase counts in.
    virtual FramePhase animate_phase() const { return FramePhase::tweens; }
};

struct EngineConfig {
    bool fixed_clock = true;
    double steps_per_second = 60.0;
    std::filesystem::path scenes_dir;  // content/scenes
    int screen_width = 1280;
    int screen_height = 720;
    // The seed of the engine's random source on the fixed clock, so every run of a scenario is the same.
    // On the real clock the seed comes from the system.
    std::uint32_t random_seed = 20261223u;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    const World& world() const { return *world_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Log& log() const { return engine_log(); }
    SceneCatalogue& scenes() { return scenes_; }
    const EngineConfig& config() const { return config_; }

    // The game's view in pixels: what the camera fit, the UI scaler, the touch mapping and scripts use. It
    // is the window (or headless frame) less the band kept at its bottom for the banner, which nothing of
    // the game is drawn in or reached through.
    int screen_width() const { return screen_width_; }
    int screen_height() const { return window_height_ - bottom_band(); }
    // The whole window; the view is its top part.
    int window_width() const { return screen_width_; }
    int window_height() const { return window_height_; }
    void set_screen_size(int width, int height);
    // The banner's band, as a share of the window's height (0 for none); kept from the scene's start,
    // whether a banner has loaded or not.
    void set_bottom_band(float share_of_height);
    int bottom_band() const;

    // Services the application provides; may be absent in small tests.
    Settings* settings() const { return settings_; }
    void set_settings(Settings* settings) { settings_ = settings; }
    AppServices* services() const { return services_; }
    void set_services(AppServices* services) { services_ = services; }

    template <class S>
    S& add_system(std::unique_ptr<S> system) {
        S& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class S>
    S* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }

    // Loads the first scene; false (with an error line) when it cannot be loaded.
    bool start(const std::string& scene);
    void frame();
    void run_frames(std::uint64_t count);
    void run_seconds(double seconds);  // on the fixed clock: round(seconds * steps) frames
    // Render phase on demand (screenshots headless).
    bool render_every_frame() const { return render_every_frame_; }
    void set_render_every_frame(bool on) { render_every_frame_ = on; }
    void render_now();

    // A paused engine runs only the queue, input, the systems' paused_frame and drawing: no behaviour
    // runs and the game clock stands still (a full-screen ad shows over the game).
    void set_paused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // Measures every frame's phases into `times` from now on (the inspector's bars); nullptr: none, and the
    // frame reads no clock for it.
    void set_phase_times(FramePhaseTimes* times) { phase_times_ = times; }
    // Frames run, paused ones included.
    std::uint64_t frames_run() const { return frames_run_; }

    // The one random source of game code (main thread only).
    std::mt19937& random() { return random_; }

    // Thread-safe: hands work to the main thread, run at the start of the next frame.
    void post(std::function<void()> work);
    // Called by the world after a scene load.
    void notify_scene_loaded();

private:
    void drain_queue();

    EngineConfig config_;
    Clock clock_;
    Input input_;
    SceneCatalogue scenes_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    Settings* settings_ = nullptr;
    AppServices* services_ = nullptr;
    int screen_width_;
    int window_height_;
    float bottom_band_share_ = 0;
    std::mt19937 random_;
    bool render_every_frame_ = true;
    bool paused_ = false;
    std::uint64_t frames_run_ = 0;
    FramePhaseTimes* phase_times_ = nullptr;
    std::mutex queue_mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> draining_;
};

}  // namespace bakery
