#pragma once
// Scripts: a JSON list of steps run in order, each finishing before the next (docs/command-line.md).
// Pointer steps feed the pointer and a single touch together, as a finger would. The runner is ticked
// before every frame and feeds that frame's input. What each kind of step does is its entry in the table of
// step kinds (script_step_kind.h); the runner holds the steps, their order, and what the steps share.

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "script_step.h"

namespace bakery {

class Engine;

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message) : std::runtime_error(one_line_message(message)) {}
};

class ScriptRunner {
public:
    enum class Status { running, finished, failed };

    // Throws ScriptError naming the file and the step on a malformed script.
    static std::unique_ptr<ScriptRunner> from_file(const std::filesystem::path& file, Engine& engine);
    static std::unique_ptr<ScriptRunner> from_json(const nlohmann::json& steps, const std::string& source, Engine& engine);

    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Plays the steps again from the first, as a fresh runner would (what was logged before is forgotten).
    void restart();

    // Runs the steps that can run before the coming frame and feeds its input.
    Status tick();
    Status status() const { return status_; }
    const std::string& failure() const { return failure_; }
    // Frames the runner wants rendered (a screenshot step); the app renders and calls back.
    std::optional<std::string> pending_screenshot() const { return pending_screenshot_; }
    void screenshot_done(bool ok, const std::string& error);
    // How many log texts the runner holds for its expect_log steps (at most one per distinct text).
    std::size_t kept_log_texts() const { return seen_texts_.size(); }
    // Where dump steps write (the run's data folder).
    void set_data_folder(std::filesystem::path folder) { data_folder_ = std::move(folder); }

    // What the steps use (script_step_kind.cpp).
    Engine& engine() { return engine_; }
    // Fails the script at the running step.
    void fail(const std::string& why);
    // Frames of the fixed clock that make these game seconds.
    long long frames_for(double seconds) const;
    Vec2 world_to_screen(Vec3 world) const;
    // The screen point of the active object NAME (its button's centre with `ui`, else its centre seen by the
    // main camera); fails the step and gives nullopt when there is none.
    std::optional<Vec2> object_screen_point(const std::string& name, bool ui);
    // A finger touches only the window: a point outside it fails the step, naming `what` was aimed at.
    bool inside_window(Vec2 screen, const std::string& what);
    void press(Vec2 screen);
    void move(Vec2 screen);
    void release(Vec2 screen);
    Vec2 pointer() const { return pointer_; }
    void request_screenshot(std::string file) { pending_screenshot_ = std::move(file); }
    const std::optional<std::filesystem::path>& data_folder() const { return data_folder_; }
    // Whether a log line of exactly this text was written since the run (or the pass) began; only the texts
    // of the script's expect_log steps are kept.
    bool log_text_seen(const std::string& text) const { return seen_texts_.contains(text); }

private:
    ScriptRunner(std::vector<ScriptStep> steps, std::string source, Engine& engine);

    std::vector<ScriptStep> steps_;
    std::string source_;
    Engine& engine_;
    // Of the log, only the texts that expect_log steps look for, each kept once: a line logged every
    // frame costs nothing however long the run.
    std::set<std::string, std::less<>> expected_texts_;
    std::set<std::string, std::less<>> seen_texts_;
    int log_subscription_ = 0;
    std::size_t index_ = 0;
    Status status_ = Status::running;
    std::string failure_;
    std::optional<std::string> pending_screenshot_;
    std::optional<std::filesystem::path> data_folder_;
    bool pointer_down_ = false;
    Vec2 pointer_{};
};

}  // namespace bakery
