/*
 * Runs the game one frame at a time, passing control between the world, the input and the added
 * systems in a fixed order. Work posted from other threads waits in a locked queue that is emptied
 * near the start of each frame, so it runs on the thread that calls frame(). A paused frame stops
 * after the queue, input and optional drawing.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

namespace bakery {

// The world gets this engine while members declared after world_, such as systems_ and random_,
// are not yet constructed, so its constructor must not use them.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(config_.steps_per_second),
      world_(std::make_unique<World>(*this)),
      screen_width_(config_.screen_width),
      window_height_(config_.screen_height) {
    if (config_.fixed_clock)
        random_.seed(config_.random_seed);
    else {
        clock_.use_real();
        random_.seed(std::random_device{}());
    }
    if (!config_.scenes_dir.empty()) scenes_.scan(config_.scenes_dir);
}

Engine::~Engine() {
    // The world first: its objects may reach systems while they go.
    world_.reset();
    systems_.clear();
}

void Engine::set_screen_size(int width, int height) {
    screen_width_ = width > 0 ? width : 1;
    window_height_ = height > 0 ? height : 1;
}

void Engine::set_bottom_band(float share_of_height) { bottom_band_share_ = std::clamp(share_of_height, 0.0f, 0.5f); }

// Whole pixels, and never the whole window: at least one row of the view stays.
int Engine::bottom_band() const {
    // A height of 720 and a share of 0.1 give 72 rows, leaving a view of 648. With a height of 1
    // and a share of 0.5 the rounding gives 1, which the clamp turns into 0.
    const int band = static_cast<int>(std::lround(static_cast<float>(window_height_) * bottom_band_share_));
    return std::clamp(band, 0, std::max(0, window_height_ - 1));
}

bool Engine::start(const std::string& scene) { return world_->load_scene_now(scene); }

void Engine::frame() {
    ++frames_run_;
    for (auto& s : systems_) s->before_queue(*this);
    drain_queue();
    if (paused_) {
        input_.begin_frame();
        for (auto& s : systems_) s->paused_frame(*this);
        if (render_every_frame_)
            for (auto& s : systems_) s->render(*this);
        return;
    }
    // Created after the queue and the pause check, so posted work is not counted and a paused
    // frame keeps the last measured times.
    PhaseTimer timer(phase_times_);
    world_->run_setups();
    timer.lap(FramePhase::behaviours);
    input_.begin_frame();
    for (auto& s : systems_) s->input(*this);
    for (auto& s : systems_) s->pointer_events(*this);
    timer.lap(FramePhase::input);
    for (auto& s : systems_) s->physics(*this);
    timer.lap(FramePhase::physics);
    world_->run_steps();
    world_->run_timed();
    timer.lap(FramePhase::behaviours);
    for (auto& s : systems_) {
        s->animate(*this);
        if (timer.on()) timer.lap(s->animate_phase());
    }
    world_->end_of_frame();
    timer.lap(FramePhase::behaviours);
    if (render_every_frame_)
        for (auto& s : systems_) s->render(*this);
    timer.lap(FramePhase::drawing);
    clock_.advance();
}

void Engine::render_now() {
    for (auto& s : systems_) s->render(*this);
}

void Engine::run_frames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) frame();
}

void Engine::run_seconds(double seconds) {
    // At 60 steps per second, 0.51 seconds is 30.6 steps, so 31 frames run.
    run_frames(static_cast<std::uint64_t>(std::llround(seconds * clock_.steps_per_second())));
}

void Engine::post(std::function<void()> work) {
    std::lock_guard lock(queue_mutex_);
    queue_.push_back(std::move(work));
}

void Engine::drain_queue() {
    {
        std::lock_guard lock(queue_mutex_);
        if (queue_.empty()) return;
        draining_.swap(queue_);
    }
    // Runs without the lock, so work may itself call post(); what it adds goes into queue_ and
    // waits for the next frame.
    for (auto& work : draining_) work();
    draining_.clear();
}

void Engine::notify_scene_loaded() {
    for (auto& s : systems_) s->scene_loaded(*this);
}

}  // namespace bakery
