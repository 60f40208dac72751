#include "script_runner.h"

#include "screenshot_name.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/ads/ad_system.h"
#include "platform/core/content_json.h"
#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/input/ui_clicks.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "platform/services/parental_gate.h"
#include "platform/storage/settings.h"
#include "state_dump.h"

namespace bakery {

namespace {
constexpr int kTouchId = 0;
}

struct ScriptRunner::Step {
    std::string kind;
    nlohmann::json value;
    std::string where;  // "script.json: step 3"
    // Progress of a step that lasts several frames (restart() sets it back).
    long long frames_left = -1;
    long long frames_total = 0;
    int phase = 0;
    Vec2 from{}, to{};
    double seconds = -1;  // a move_to's "seconds" beside it, or -1
    std::string keys;     // a parental_gate answer's number keys still to press
};

namespace {

Key parse_key(const nlohmann::json& v, const std::string& where) {
    if (v.is_string()) {
        std::string k = v.get<std::string>();
        if (k == "escape" || k == "back") return Key::escape;
        if (k == "space") return Key::space;
        if (k == "enter") return Key::enter;
    }
    throw ScriptError(where + ": expected a key name (\"escape\" or \"space\"), got " + describe_json(v));
}

Vec2 parse_point(const nlohmann::json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw ScriptError(where + ": expected a world point [x, y], got " + describe_json(v));
    return {v[0].get<float>(), v[1].get<float>()};
}

// Longer waits than this are surely a mistake, and their frame counts would not fit an integer.
constexpr double kLongestWaitSeconds = 1e7;

double parse_seconds(const nlohmann::json& v, const std::string& where) {
    if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > kLongestWaitSeconds)
        throw ScriptError(where + ": expected a number of seconds from 0 to 10000000, got " + describe_json(v));
    return v.get<double>();
}

void require_text(const nlohmann::json& v, const std::string& where, const char* what) {
    if (!v.is_string() || v.get<std::string>().empty())
        throw ScriptError(where + ": expected " + std::string(what) + ", got " + describe_json(v));
}

// A file named in a script for the data folder: a relative path that stays inside it.
bool inside_data_folder(const std::string& name) {
    std::filesystem::path p(name);
    if (name.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return p.has_filename();
}

void require_keys(const nlohmann::json& v, const std::string& where, std::initializer_list<const char*> required,
                  std::initializer_list<const char*> optional = {}) {
    if (!v.is_object()) throw ScriptError(where + ": expected an object, got " + describe_json(v));
    for (const char* k : required)
        if (!v.contains(k)) throw ScriptError(where + ": missing \"" + std::string(k) + "\"");
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        for (const char* k : required) known = known || key == k;
        for (const char* k : optional) known = known || key == k;
        if (!known) throw ScriptError(where + ": unknown key \"" + text_for_message(key, 80) + "\"");
    }
}

// Checks one step's shape up front, so a malformed script fails before it runs.
void validate(const std::string& kind, const nlohmann::json& v, const std::string& where) {
    if (kind == "wait") parse_seconds(v, where);
    else if (kind == "frames") {
        if (!v.is_number_integer() || v.get<long long>() < 0)
            throw ScriptError(where + ": expected a whole number of frames, got " + describe_json(v));
    } else if (kind == "click" || kind == "tap" || kind == "expect_scene") require_text(v, where, "an object or scene name");
    else if (kind == "expect_log") {
        if (!v.is_string()) throw ScriptError(where + ": expected a log text, got " + describe_json(v));
    } else if (kind == "tap_at" || kind == "press_at") parse_point(v, where);
    else if (kind == "drag") {
        require_keys(v, where, {"from", "to"}, {"seconds"});
        require_text(v["from"], where + ": from", "an object name");
        if (!v["to"].is_string()) parse_point(v["to"], where + ": to");
        if (v.contains("seconds")) parse_seconds(v["seconds"], where + ": seconds");
    } else if (kind == "move_to") {
        parse_point(v, where);
    } else if (kind == "release") {
        if (!v.is_boolean()) throw ScriptError(where + ": expected true, got " + describe_json(v));
    } else if (kind == "key") parse_key(v, where);
    else if (kind == "hold_key") {
        require_keys(v, where, {"key", "frames"});
        parse_key(v["key"], where);
        if (!v["frames"].is_number_integer() || v["frames"].get<long long>() < 1)
            throw ScriptError(where + ": expected a whole number of frames (1 or more)");
    } else if (kind == "call") {
        require_keys(v, where, {"object", "operation"}, {"arg"});
        require_text(v["object"], where + ": object", "an object name");
        require_text(v["operation"], where + ": operation", "an operation name");
        if (v.contains("arg") && !v["arg"].is_number() && !v["arg"].is_string() && !v["arg"].is_null())
            throw ScriptError(where + ": arg: expected a number or a text");
        if (v.contains("arg") && v["arg"].is_number_integer() && !json_int(v["arg"]))
            throw ScriptError(where + ": arg: expected an integer from -2147483648 to 2147483647, got " +
                              describe_json(v["arg"]));
    } else if (kind == "set_int") {
        require_keys(v, where, {"key", "value"});
        require_text(v["key"], where + ": key", "a settings key");
        if (!v["value"].is_number_integer() || !json_int(v["value"]))
            throw ScriptError(where + ": value: expected an integer from -2147483648 to 2147483647, got " +
                              describe_json(v["value"]));
    } else if (kind == "set_text") {
        require_keys(v, where, {"key", "value"});
        require_text(v["key"], where + ": key", "a settings key");
        if (!v["value"].is_string()) throw ScriptError(where + ": value: expected a text");
    } else if (kind == "screenshot") {
        require_text(v, where, "a file name");
        if (auto problem = screenshot_name_problem(v.get<std::string>())) throw ScriptError(where + ": " + *problem);
    } else if (kind == "dump") {
        require_text(v, where, "a file name in the data folder");
        if (!inside_data_folder(v.get<std::string>()))
            throw ScriptError(where + ": the dump file \"" + text_for_message(v.get<std::string>()) +
                              "\" is not inside the data folder (give a relative name without \"..\")");
    }
    else if (kind == "load_scene") require_text(v, where, "a scene name");
    else if (kind == "ad") {
        AdViewer viewer;
        if (!v.is_string() || !parse_ad_viewer(v.get<std::string>(), viewer) || viewer == AdViewer::wait)
            throw ScriptError(where + ": expected \"watch\", \"skip\" or \"close\", got " + describe_json(v));
    }
    else if (kind == "parental_gate") {
        if (v != "answer") throw ScriptError(where + ": expected \"answer\", got " + describe_json(v));
    }
    else throw ScriptError(where + ": unknown step \"" + text_for_message(kind, 80) + "\"");
}

}  // namespace

std::unique_ptr<ScriptRunner> ScriptRunner::from_file(const std::filesystem::path& file, Engine& engine) {
    std::error_code ec;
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
    std::vector<Step> steps;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        std::string where = source + ": step " + std::to_string(i + 1);
        const auto& s = doc[i];
        // A move_to may carry its "seconds" beside it: {"move_to": [x, y], "seconds": S}.
        const bool timed_move = s.is_object() && s.size() == 2 && s.contains("move_to") && s.contains("seconds");
        if (!s.is_object() || (s.size() != 1 && !timed_move))
            throw ScriptError(where + ": expected one step such as {\"wait\": 1}, got " + describe_json(s));
        auto it = timed_move ? s.find("move_to") : s.begin();
        validate(it.key(), it.value(), where);
        if (it.key() == "load_scene" && !engine.scenes().contains(it.value().get<std::string>()))
            throw ScriptError(where + ": there is no scene \"" + text_for_message(it.value().get<std::string>()) + "\"");
        Step step;
        step.kind = it.key();
        step.value = it.value();
        step.where = where;
        if (timed_move) step.seconds = parse_seconds(s["seconds"], where + ": seconds");
        steps.push_back(std::move(step));
    }
    return std::unique_ptr<ScriptRunner>(new ScriptRunner(std::move(steps), source, engine));
}

ScriptRunner::ScriptRunner(std::vector<Step> steps, std::string source, Engine& engine)
    : steps_(std::move(steps)), source_(std::move(source)), engine_(engine) {
    for (const Step& step : steps_)
        if (step.kind == "expect_log") expected_texts_.insert(step.value.get<std::string>());
    if (!expected_texts_.empty())
        log_subscription_ = engine_log().subscribe([this](const LogLine& line) {
            if (expected_texts_.contains(line.text)) seen_texts_.insert(line.text);
        });
    if (steps_.empty()) status_ = Status::finished;
}

ScriptRunner::~ScriptRunner() {
    if (log_subscription_) engine_log().unsubscribe(log_subscription_);
}

void ScriptRunner::restart() {
    for (Step& step : steps_) {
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
    failure_ = steps_[index_].where + ": " + why;
}

ScriptRunner::Status ScriptRunner::tick() {
    while (status_ == Status::running) {
        if (pending_screenshot_) return status_;
        Step& step = steps_[index_];
        bool finished = run_step(step);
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

Vec2 ScriptRunner::world_to_screen(Vec3 world) const {
    Camera* cam = Camera::main(engine_);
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
    if (p.x >= 0 && p.x < static_cast<float>(w) && p.y >= 0 && p.y < static_cast<float>(h)) return true;
    std::ostringstream why;
    why << what << " is at (" << std::lround(p.x) << ", " << std::lround(p.y) << ") on the screen, outside the " << w
        << " x " << h << " window: no finger can touch it there";
    fail(why.str());
    return false;
}

void ScriptRunner::press(Vec2 p) {
    Input& in = engine_.input();
    in.feed_pointer_move(p);
    in.feed_pointer_down(p);
    in.feed_touch_down(kTouchId, p);
    pointer_down_ = true;
    pointer_ = p;
}

void ScriptRunner::move(Vec2 p) {
    Input& in = engine_.input();
    in.feed_pointer_move(p);
    if (pointer_down_) in.feed_touch_move(kTouchId, p);
    pointer_ = p;
}

void ScriptRunner::release(Vec2 p) {
    Input& in = engine_.input();
    in.feed_pointer_move(p);
    in.feed_pointer_up(p);
    if (pointer_down_) in.feed_touch_up(kTouchId, p);
    pointer_down_ = false;
    pointer_ = p;
}

bool ScriptRunner::run_step(Step& step) {
    const auto& v = step.value;
    const std::string& k = step.kind;
    const double steps_per_second = engine_.clock().steps_per_second();
    auto frames_for = [&](double seconds) { return static_cast<long long>(std::llround(seconds * steps_per_second)); };

    if (k == "wait" || k == "frames") {
        if (step.frames_left < 0) step.frames_left = k == "wait" ? frames_for(v.get<double>()) : v.get<long long>();
        if (step.frames_left == 0) return true;
        --step.frames_left;
        return false;  // one frame passes
    }
    if (k == "click" || k == "tap" || k == "tap_at") {
        // Press on this frame, release on the next, then let the release's frame run.
        if (step.phase == 0) {
            std::optional<Vec2> p;
            if (k == "tap_at") {
                Vec2 w = parse_point(v, step.where);
                if (!Camera::main(engine_)) {
                    fail("the scene has no camera");
                    return false;
                }
                p = world_to_screen({w.x, w.y, 0});
            } else {
                p = object_screen_point(v.get<std::string>(), k == "click");
            }
            if (!p || !inside_window(*p, k == "tap_at" ? "the point " + v.dump() : "\"" + v.get<std::string>() + "\""))
                return false;
            step.from = *p;
            press(*p);
            step.phase = 1;
            return false;
        }
        if (step.phase == 1) {
            release(step.from);
            step.phase = 2;
            return false;
        }
        return true;
    }
    if (k == "press_at") {
        if (!Camera::main(engine_)) {
            fail("the scene has no camera");
            return false;
        }
        if (step.phase == 0) {
            Vec2 w = parse_point(v, step.where);
            Vec2 p = world_to_screen({w.x, w.y, 0});
            if (!inside_window(p, "the point " + v.dump())) return false;
            press(p);
            step.phase = 1;
            return false;
        }
        return true;
    }
    if (k == "release") {
        if (step.phase == 0) {
            release(pointer_);
            step.phase = 1;
            return false;
        }
        return true;
    }
    if (k == "move_to" || k == "drag") {
        if (step.phase == 0) {
            if (!Camera::main(engine_)) {
                fail("the scene has no camera");
                return false;
            }
            double seconds = 0;
            if (k == "drag") {
                auto from = object_screen_point(v["from"].get<std::string>(), false);
                if (!from) return false;
                std::optional<Vec2> to;
                if (v["to"].is_string()) {
                    to = object_screen_point(v["to"].get<std::string>(), false);
                    if (!to) return false;
                } else {
                    Vec2 w = parse_point(v["to"], step.where);
                    to = world_to_screen({w.x, w.y, 0});
                }
                const std::string to_what = v["to"].is_string() ? "\"" + v["to"].get<std::string>() + "\""
                                                                : "the point " + v["to"].dump();
                if (!inside_window(*from, "\"" + v["from"].get<std::string>() + "\"") ||
                    !inside_window(*to, "the drag's end, " + to_what))
                    return false;
                step.from = *from;
                step.to = *to;
                seconds = v.value("seconds", 0.5);
                press(step.from);
            } else {
                Vec2 w = parse_point(v, step.where);
                step.from = pointer_;
                step.to = world_to_screen({w.x, w.y, 0});
                if (!inside_window(step.to, "the point " + v.dump())) return false;
                seconds = std::max(0.0, step.seconds);
            }
            step.frames_total = std::max<long long>(1, frames_for(seconds));
            step.frames_left = step.frames_total;
            step.phase = 1;
            // A drag presses on this frame and moves from the next; a move starts moving at once, so it
            // takes exactly its seconds.
            if (k == "drag") return false;
        }
        if (step.phase == 1) {
            long long done = step.frames_total - step.frames_left + 1;
            float t = static_cast<float>(done) / static_cast<float>(step.frames_total);
            move(step.from + (step.to - step.from) * t);
            if (--step.frames_left == 0) step.phase = k == "drag" ? 2 : 3;
            return false;
        }
        if (step.phase == 2) {
            release(step.to);
            step.phase = 3;
            return false;
        }
        return true;
    }
    if (k == "key") {
        Key key = parse_key(v, step.where);
        if (step.phase == 0) {
            engine_.input().feed_key_down(key);
            step.phase = 1;
            return false;
        }
        if (step.phase == 1) {
            engine_.input().feed_key_up(key);
            step.phase = 2;
            return false;
        }
        return true;
    }
    if (k == "hold_key") {
        Key key = parse_key(v["key"], step.where);
        if (step.phase == 0) {
            // The key goes down in the next frame, and that frame is the first of the N it is held.
            engine_.input().feed_key_down(key);
            step.frames_left = v["frames"].get<long long>();
            step.phase = 1;
            return false;
        }
        if (step.phase == 1) {
            if (--step.frames_left > 0) return false;
            engine_.input().feed_key_up(key);
            step.phase = 2;
            return false;
        }
        return true;
    }
    if (k == "call") {
        std::string name = v["object"].get<std::string>();
        Object* target = engine_.world().find(name);
        if (!target) {
            fail("no active object named \"" + name + "\"");
            return false;
        }
        OpArg arg;
        if (v.contains("arg")) {
            const auto& a = v["arg"];
            if (a.is_number_integer()) arg = *json_int(a);
            else if (a.is_number()) arg = a.get<double>();
            else if (a.is_string()) arg = a.get<std::string>();
        }
        engine_.world().send_message(*target, v["operation"].get<std::string>(), arg);
        return true;
    }
    if (k == "set_int" || k == "set_text") {
        Settings* settings = engine_.settings();
        if (!settings) {
            fail("no stored settings in this run");
            return false;
        }
        if (k == "set_int")
            settings->set_int(v["key"].get<std::string>(), *json_int(v["value"]));
        else
            settings->set_text(v["key"].get<std::string>(), v["value"].get<std::string>());
        return true;
    }
    if (k == "expect_scene") {
        const std::string& want = v.get_ref<const std::string&>();
        if (engine_.world().scene_name() != want)
            fail("expected scene \"" + want + "\", but the scene is \"" + engine_.world().scene_name() + "\"");
        return true;
    }
    if (k == "expect_log") {
        const std::string& want = v.get_ref<const std::string&>();
        if (!seen_texts_.contains(want)) fail("expected a log line \"" + want + "\", but none was written");
        return true;
    }
    if (k == "load_scene") {
        // Loads at the end of the coming frame; the step ends once that frame has run.
        if (step.phase == 0) {
            engine_.world().request_scene_load(v.get<std::string>());
            step.phase = 1;
            return false;
        }
        return true;
    }
    if (k == "ad") {
        // Answers the full-screen ad on the screen; the step ends once the ad has gone.
        AdSystem* ads = AdSystem::find(engine_);
        if (step.phase == 0) {
            AdViewer viewer = AdViewer::wait;
            parse_ad_viewer(v.get<std::string>(), viewer);
            if (!ads || !ads->answer(viewer)) {
                fail("no full-screen ad is showing");
                return false;
            }
            step.phase = 1;
            return false;
        }
        return !ads->showing_full_screen();
    }
    if (k == "parental_gate") {
        // Answers the grown-ups' check on the screen as a grown-up does: reads its number and presses its
        // number keys in turn ("GateDigit0" to "GateDigit9"), each a press and a release. A check that rests
        // after wrong answers is waited for until its task shows.
        if (step.phase == 0) {
            const ParentalGate* gate = ParentalGate::find(engine_);
            if (!gate || !gate->is_open()) {
                fail("the grown-ups' check is not showing");
                return false;
            }
            step.keys = gate->answer();
            if (step.keys.empty()) return false;
            step.phase = 1;
        }
        if (step.phase == 2) {
            release(step.from);
            step.phase = 1;
            return false;
        }
        if (step.keys.empty()) return true;
        auto p = object_screen_point(std::string("GateDigit") + step.keys.front(), true);
        if (!p) return false;
        step.keys.erase(0, 1);
        step.from = *p;
        press(*p);
        step.phase = 2;
        return false;
    }
    if (k == "screenshot") {
        pending_screenshot_ = v.get<std::string>();
        return false;
    }
    if (k == "dump") {
        if (!data_folder_) {
            fail("this run has no data folder to write the dump in");
            return false;
        }
        std::filesystem::path target = *data_folder_ / v.get<std::string>();
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << dump_state(engine_).dump(2) << '\n';
        if (!out) fail("cannot write the state dump to " + target.string());
        return true;
    }
    fail("unknown step");
    return false;
}

}  // namespace bakery
