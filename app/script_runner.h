#pragma once
// Scripts: a JSON list of steps run in order, each finishing before the next (docs/command-line.md).
// Pointer steps feed the pointer and a single touch together, as a finger would. The runner is ticked
// before every frame and feeds that frame's input.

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

private:
    struct Step;
    ScriptRunner(std::vector<Step> steps, std::string source, Engine& engine);
    bool run_step(Step& step);  // true: finished
    void fail(const std::string& why);
    Vec2 world_to_screen(Vec3 world) const;
    std::optional<Vec2> object_screen_point(const std::string& name, bool ui);
    // A finger touches only the window: a point outside it fails the step, naming `what` was aimed at.
    bool inside_window(Vec2 screen, const std::string& what);
    void press(Vec2 screen);
    void move(Vec2 screen);
    void release(Vec2 screen);

    std::vector<Step> steps_;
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
