/*
 * Reads a script into a list of steps and plays them against the engine. Reading settles each
 * step's kind and has that kind check its value, so a malformed script throws before anything has
 * run. After that the app calls tick before each frame; tick runs the current step until it
 * reports that it is done, and moves on within the same call when it can. A screenshot step is the
 * exception: it parks the runner until the app calls back. The step kinds work through the helpers
 * here, which share the engine, the last pointer position and the failure text.
 */
#include "script_runner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/content_json.h"
#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/input/ui_clicks.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "script_step_kind.h"

namespace bakery {

namespace {
// The same id on down, move and up makes them one finger's touch.
constexpr int kTouchId = 0;
}

std::unique_ptr<ScriptRunner> ScriptRunner::from_file(const std::filesystem::path& file, Engine& engine) {
    std::error_code ec;
    // A folder can be opened as a stream on some systems and would then read as an empty text, so
    // it is refused by name here. A missing file passes this test and fails at the open below.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        throw ScriptError(file.string() + ": not a script file (it is not a regular file)");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string() + ": cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = parse_content_json(file.string(), text.str());
    } catch (const ContentError& e) {
        throw ScriptError(e.what());
    }
    return from_json(doc, file.filename().string(), engine);
}

std::unique_ptr<ScriptRunner> ScriptRunner::from_json(const nlohmann::json& doc, const std::string& source, Engine& engine) {
    if (!doc.is_array()) throw ScriptError(source + ": at /: expected a list of steps, got " + describe_json(doc));
    std::vector<ScriptStep> steps;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        std::string where = source + ": step " + std::to_string(i + 1);
        const auto& s = doc[i];
        // A step is an object of one key, its kind; a kind may allow one more key beside it:
        // {"move_to": [x, y], "seconds": S}.
        const ScriptStepKind* kind = nullptr;
        auto it = s.is_object() ? s.begin() : s.end();
        if (s.is_object() && s.size() == 2) {
            // Of two keys, the step's kind is the one that allows the other beside it, whichever
            // comes first in the object. In {"move_to": [1, 2], "seconds": 3} that is move_to,
            // since its entry names seconds.
            for (auto candidate = s.begin(); candidate != s.end(); ++candidate) {
                const ScriptStepKind* k = find_script_step_kind(candidate.key());
                if (k && !k->beside.empty() && s.contains(k->beside)) {
                    kind = k;
                    it = candidate;
                }
            }
        }
        // This also turns away an empty object, so the iterator used below points at a key.
        // {"wait": 1, "frames": 2} stops here too, because neither kind allows the other.
        if (!s.is_object() || (s.size() != 1 && !kind))
            throw ScriptError(where + ": expected one step such as {\"wait\": 1}, got " + describe_json(s));
        if (!kind) kind = find_script_step_kind(it.key());
        if (!kind) throw ScriptError(where + ": unknown step \"" + text_for_message(it.key(), 80) + "\"");
        ScriptStep step;
        step.kind_info = kind;
        step.kind = it.key();
        step.value = it.value();
        if (s.size() == 2) step.beside = s[std::string(kind->beside)];
        step.where = where;
        kind->parse(step, engine);
        steps.push_back(std::move(step));
    }
    return std::unique_ptr<ScriptRunner>(new ScriptRunner(std::move(steps), source, engine));
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, std::string source, Engine& engine)
    : steps_(std::move(steps)), source_(std::move(source)), engine_(engine) {
    // Reading the value as a string relies on the kind's own check having run. The set is filled
    // before subscribing, since the callback compares lines with it.
    for (const ScriptStep& step : steps_)
        if (step.kind == "expect_log") expected_texts_.insert(step.value.get<std::string>());
    if (!expected_texts_.empty())
        log_subscription_ = engine_log().subscribe([this](const LogLine& line) {
            if (expected_texts_.contains(line.text)) seen_texts_.insert(line.text);
        });
    if (steps_.empty()) status_ = Status::finished;
}

ScriptRunner::~ScriptRunner() {
    // The callback holds a pointer to this runner, so it must not outlive it.
    if (log_subscription_) engine_log().unsubscribe(log_subscription_);
}

void ScriptRunner::restart() {
    // Only progress is set back. A step's seconds came from reading the script, which is not done
    // again, so they stay. The -1 tells a waiting step to work out its frame count anew.
    for (ScriptStep& step : steps_) {
        step.frames_left = -1;
        step.frames_total = 0;
        step.phase = 0;
        step.from = step.to = Vec2{};
        step.keys.clear();
    }
    index_ = 0;
    status_ = steps_.empty() ? Status::finished : Status::running;
    failure_.clear();
    pending_screenshot_.reset();
    seen_texts_.clear();
}

void ScriptRunner::fail(const std::string& why) {
    status_ = Status::failed;
    // Takes the place from the current index, so it has to be called before the index moves past
    // the failing step.
    failure_ = steps_[index_].where + ": " + why;
}

ScriptRunner::Status ScriptRunner::tick() {
    while (status_ == Status::running) {
        // While a picture is owed the step must not run again, or it would ask for another.
        if (pending_screenshot_) return status_;
        ScriptStep& step = steps_[index_];
        bool finished = step.kind_info->run(*this, step);
        // The status is looked at before the result, because a step may fail the script and still
        // return true; the index then stays on it.
        if (status_ != Status::running) break;
        if (!finished) break;  // goes on next frame
        if (++index_ == steps_.size()) status_ = Status::finished;
    }
    return status_;
}

void ScriptRunner::screenshot_done(bool ok, const std::string& error) {
    pending_screenshot_.reset();
    if (!ok) {
        fail("screenshot failed: " + error);
        return;
    }
    if (++index_ == steps_.size()) status_ = Status::finished;
}

long long ScriptRunner::frames_for(double seconds) const {
    // At 60 steps a second, 0.25 s gives 15 frames and 0.01 s gives 0.6, rounded to 1; 0.005 s
    // rounds to 0, which is no wait at all.
    return static_cast<long long>(std::llround(seconds * engine_.clock().steps_per_second()));
}

Vec2 ScriptRunner::world_to_screen(Vec3 world) const {
    Camera* cam = Camera::main(engine_);
    // The zero point returned without a camera looks like a real corner of the screen, so the
    // steps check for a camera before they come here.
    if (!cam) return {};
    Vec3 s = cam->world_to_screen(world);
    return {s.x, s.y};
}

std::optional<Vec2> ScriptRunner::object_screen_point(const std::string& name, bool ui) {
    Object* o = engine_.world().find(name);
    if (!o) {
        fail("no active object named \"" + name + "\"");
        return std::nullopt;
    }
    if (ui) {
        if (!o->get_component<Button>()) {
            fail("object \"" + name + "\" has no button");
            return std::nullopt;
        }
        return ui_screen_rect(engine_, *o).centre();
    }
    if (!Camera::main(engine_)) {
        fail("the scene has no camera to aim at \"" + name + "\"");
        return std::nullopt;
    }
    return world_to_screen(o->position());
}

bool ScriptRunner::inside_window(Vec2 p, const std::string& what) {
    const int w = engine_.screen_width(), h = engine_.screen_height();
    // The far edges are outside: in a view 800 wide, x = 799.5 passes and x = 800 does not.
    if (p.x >= 0 && p.x < static_cast<float>(w) && p.y >= 0 && p.y < static_cast<float>(h)) return true;
    std::ostringstream why;
    why << what << " is at (" << std::lround(p.x) << ", " << std::lround(p.y) << ") on the screen, outside the " << w
        << " x " << h << " view of the game" << (engine_.bottom_band() > 0 ? " above the banner" : "")
        << ": no finger can touch it there";
    fail(why.str());
    return false;
}

void ScriptRunner::press(Vec2 p) {
    Input& in = engine_.input();
    // The move goes first, so the pointer is already at the point when the press arrives.
    in.feed_pointer_move(p);
    in.feed_pointer_down(p);
    in.feed_touch_down(kTouchId, p);
    pointer_down_ = true;
    pointer_ = p;
}

void ScriptRunner::move(Vec2 p) {
    Input& in = engine_.input();
    in.feed_pointer_move(p);
    // A pointer can hover, but a touch exists only between its down and its up, so an unpressed
    // move feeds the pointer alone.
    if (pointer_down_) in.feed_touch_move(kTouchId, p);
    pointer_ = p;
}

void ScriptRunner::release(Vec2 p) {
    Input& in = engine_.input();
    in.feed_pointer_move(p);
    in.feed_pointer_up(p);
    // Without a press before it, a release sends no touch up, as there is no touch to end.
    if (pointer_down_) in.feed_touch_up(kTouchId, p);
    pointer_down_ = false;
    pointer_ = p;
}

}  // namespace bakery
