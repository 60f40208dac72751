/*
 * Holds the table of script step kinds, each a key with its help texts, a parse function and a run
 * function. Parse is called once while the script is read and throws ScriptError on a bad value,
 * so run can take the value's JSON types for granted. Run is called once a tick while its step is
 * current: false lets a frame pass, true ends the step, and a problem met during play goes to the
 * runner's fail. Steps that span frames keep their place in the step itself, mostly as a phase
 * number, which must start at 0 for each pass.
 */
#include "script_step_kind.h"

#include <cmath>
#include <fstream>

#include "platform/ads/ad_system.h"
#include "platform/core/content_json.h"
#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/render/camera.h"
#include "platform/services/parental_gate.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/settings.h"
#include "screenshot_name.h"
#include "script_runner.h"
#include "script_step.h"
#include "state_dump.h"

namespace bakery {

namespace {

// What the steps' checks share.

Key parse_key(const nlohmann::json& v, const std::string& where) {
    // Both the check at reading time and the run come through here, so a name accepted when the
    // script was read gives the same key when it is played.
    if (v.is_string()) {
        std::string k = v.get<std::string>();
        if (k == "escape" || k == "back") return Key::escape;
        if (k == "space") return Key::space;
        if (k == "enter") return Key::enter;
    }
    throw ScriptError(where + ": expected a key name (\"escape\" or \"space\"), got " + describe_json(v));
}

Vec2 parse_point(const nlohmann::json& v, const std::string& where) {
    // The order of the tests matters: indexing is only valid once the value is known to be a list
    // of two.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw ScriptError(where + ": expected a world point [x, y], got " + describe_json(v));
    return {v[0].get<float>(), v[1].get<float>()};
}

// Longer waits than this are surely a mistake, and their frame counts would not fit an integer.
constexpr double kLongestWaitSeconds = 1e7;

double parse_seconds(const nlohmann::json& v, const std::string& where) {
    // Written as "not at least 0" and not as "below 0", so that a value that is not a number,
    // which fails every comparison, is refused as well.
    if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > kLongestWaitSeconds)
        throw ScriptError(where + ": expected a number of seconds from 0 to 10000000, got " + describe_json(v));
    return v.get<double>();
}

void require_text(const nlohmann::json& v, const std::string& where, const char* what) {
    // An empty text is refused like a wrong type, since it could name nothing.
    if (!v.is_string() || v.get<std::string>().empty())
        throw ScriptError(where + ": expected " + std::string(what) + ", got " + describe_json(v));
}

// A file named in a script for the data folder: a relative path that stays inside it.
bool inside_data_folder(const std::string& name) {
    std::filesystem::path p(name);
    // On Windows a path can have a drive and no root ("C:a.json"), or a root and no drive
    // ("/a.json"), and is absolute in neither case; the two later tests catch those.
    if (name.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared, so "a/../b.json" is refused while "a..b.json" is an ordinary name.
    for (const auto& part : p)
        if (part == "..") return false;
    // A path that ends in a slash, such as "dumps/", names a folder and no file, and is refused.
    return p.has_filename();
}

void require_keys(const nlohmann::json& v, const std::string& where, std::initializer_list<const char*> required,
                  std::initializer_list<const char*> optional = {}) {
    if (!v.is_object()) throw ScriptError(where + ": expected an object, got " + describe_json(v));
    // Missing keys are reported before unknown ones. A misspelt required key is therefore reported
    // as missing, and a misspelt optional one as unknown, not silently passed over.
    for (const char* k : required)
        if (!v.contains(k)) throw ScriptError(where + ": missing \"" + std::string(k) + "\"");
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        for (const char* k : required) known = known || key == k;
        for (const char* k : optional) known = known || key == k;
        if (!known) throw ScriptError(where + ": unknown key \"" + text_for_message(key, 80) + "\"");
    }
}

// The kinds, each its check and its run. Kinds that work alike share a run.

void parse_wait(ScriptStep& step, Engine&) { parse_seconds(step.value, step.where); }

void parse_frames(ScriptStep& step, Engine&) {
    const auto& v = step.value;
    // The test goes by how the number is written: 3 is an integer, 3.0 is not and is refused.
    if (!v.is_number_integer() || v.get<long long>() < 0)
        throw ScriptError(step.where + ": expected a whole number of frames, got " + describe_json(v));
}

bool run_wait_or_frames(ScriptRunner& r, ScriptStep& step) {
    const auto& v = step.value;
    const std::string& k = step.kind;
    // A negative count means the step has not started, so the length is worked out on the first
    // tick only. With {"frames": 2} the ticks leave 1, then 0, and return false both times; the
    // third returns true, and the next step starts in that same tick. A length of 0 ends at once
    // without a frame.
    if (step.frames_left < 0) step.frames_left = k == "wait" ? r.frames_for(v.get<double>()) : v.get<long long>();
    if (step.frames_left == 0) return true;
    --step.frames_left;
    return false;  // one frame passes
}

// Only the form is checked. Whether the object exists, or the scene is the right one, depends on
// what has been loaded by the time the step runs.
void parse_name(ScriptStep& step, Engine&) { require_text(step.value, step.where, "an object or scene name"); }

// The point itself is dropped here; the run reads it again from the value.
void parse_world_point(ScriptStep& step, Engine&) { parse_point(step.value, step.where); }

// Shared by click, tap and tap_at, which differ only in how phase 0 finds the point. A click aims
// at a button in screen space, a tap at an object through the camera, and tap_at at given world
// coordinates.
bool run_press_and_release(ScriptRunner& r, ScriptStep& step) {
    const auto& v = step.value;
    const std::string& k = step.kind;
    // Press on this frame, release on the next, then let the release's frame run.
    if (step.phase == 0) {
        std::optional<Vec2> p;
        if (k == "tap_at") {
            Vec2 w = parse_point(v, step.where);
            if (!Camera::main(r.engine())) {
                r.fail("the scene has no camera");
                return false;
            }
            p = r.world_to_screen({w.x, w.y, 0});
        } else {
            p = r.object_screen_point(v.get<std::string>(), k == "click");
        }
        // An empty point means that the lookup has already failed the script with its own reason,
        // so nothing is added here. Testing it first also keeps the dereference behind it valid.
        if (!p || !r.inside_window(*p, k == "tap_at" ? "the point " + v.dump() : "\"" + v.get<std::string>() + "\""))
            return false;
        // The point is kept for the release, which lands where the press did even if the object
        // has moved during the frame between.
        step.from = *p;
        r.press(*p);
        step.phase = 1;
        return false;
    }
    if (step.phase == 1) {
        r.release(step.from);
        step.phase = 2;
        return false;
    }
    return true;
}

void parse_drag(ScriptStep& step, Engine&) {
    const auto& v = step.value;
    const std::string& where = step.where;
    // A drag starts from an object, but may end at an object or at a world point, so "to" is a
    // text or is checked as a point.
    require_keys(v, where, {"from", "to"}, {"seconds"});
    require_text(v["from"], where + ": from", "an object name");
    if (!v["to"].is_string()) parse_point(v["to"], where + ": to");
    if (v.contains("seconds")) parse_seconds(v["seconds"], where + ": seconds");
}

void parse_move_to(ScriptStep& step, Engine&) {
    parse_point(step.value, step.where);
    // Without "seconds" the field keeps its -1, which the run turns into a move of one frame. An
    // explicit null counts as left out.
    if (!step.beside.is_null()) step.seconds = parse_seconds(step.beside, step.where + ": seconds");
}

// Phase 0 fixes both ends and the length, phase 1 moves, phase 2 releases and phase 3 ends the
// step. A move_to skips phase 2, so a pointer that was held stays held. For a drag of 0.5 s at 60
// steps a second, one frame has the press, 30 have moves and one has the release, 32 in all.
bool run_move_or_drag(ScriptRunner& r, ScriptStep& step) {
    const auto& v = step.value;
    const std::string& k = step.kind;
    if (step.phase == 0) {
        if (!Camera::main(r.engine())) {
            r.fail("the scene has no camera");
            return false;
        }
        double seconds = 0;
        if (k == "drag") {
            // Both ends are worked out once, before the press. An object that moves during the
            // drag is not followed.
            auto from = r.object_screen_point(v["from"].get<std::string>(), false);
            if (!from) return false;
            std::optional<Vec2> to;
            if (v["to"].is_string()) {
                to = r.object_screen_point(v["to"].get<std::string>(), false);
                if (!to) return false;
            } else {
                Vec2 w = parse_point(v["to"], step.where);
                to = r.world_to_screen({w.x, w.y, 0});
            }
            const std::string to_what = v["to"].is_string() ? "\"" + v["to"].get<std::string>() + "\""
                                                            : "the point " + v["to"].dump();
            // Both ends are checked before the press, so a drag refused for its end leaves no
            // finger down.
            if (!r.inside_window(*from, "\"" + v["from"].get<std::string>() + "\"") ||
                !r.inside_window(*to, "the drag's end, " + to_what))
                return false;
            step.from = *from;
            step.to = *to;
            seconds = v.value("seconds", 0.5);
            r.press(step.from);
        } else {
            Vec2 w = parse_point(v, step.where);
            // A move starts from the last point fed to the engine, whichever step put it there.
            step.from = r.pointer();
            step.to = r.world_to_screen({w.x, w.y, 0});
            if (!r.inside_window(step.to, "the point " + v.dump())) return false;
            // The -1 that stands for no "seconds" becomes 0 here.
            seconds = std::max(0.0, step.seconds);
        }
        // At least one frame, since the count is divided by below and the pointer must still reach
        // its end.
        step.frames_total = std::max<long long>(1, r.frames_for(seconds));
        step.frames_left = step.frames_total;
        step.phase = 1;
        // A drag presses on this frame and moves from the next; a move starts moving at once, so it
        // takes exactly its seconds.
        if (k == "drag") return false;
    }
    if (step.phase == 1) {
        // Counts the present frame as done, so the path ends on its target and not one step short:
        // with 4 frames, t is 0.25, 0.5, 0.75 and 1.
        long long done = step.frames_total - step.frames_left + 1;
        float t = static_cast<float>(done) / static_cast<float>(step.frames_total);
        r.move(step.from + (step.to - step.from) * t);
        if (--step.frames_left == 0) step.phase = k == "drag" ? 2 : 3;
        return false;
    }
    if (step.phase == 2) {
        r.release(step.to);
        step.phase = 3;
        return false;
    }
    return true;
}

// Leaves the pointer down when it ends, so that move_to steps can carry it and a release step can
// let go. The second tick exists only to let the frame with the press run first.
bool run_press_at(ScriptRunner& r, ScriptStep& step) {
    const auto& v = step.value;
    if (!Camera::main(r.engine())) {
        r.fail("the scene has no camera");
        return false;
    }
    if (step.phase == 0) {
        Vec2 w = parse_point(v, step.where);
        Vec2 p = r.world_to_screen({w.x, w.y, 0});
        if (!r.inside_window(p, "the point " + v.dump())) return false;
        r.press(p);
        step.phase = 1;
        return false;
    }
    return true;
}

void parse_release(ScriptStep& step, Engine&) {
    if (!step.value.is_boolean()) throw ScriptError(step.where + ": expected true, got " + describe_json(step.value));
}

bool run_release(ScriptRunner& r, ScriptStep& step) {
    if (step.phase == 0) {
        // Lets go at the last point fed, wherever a press or move left the pointer.
        r.release(r.pointer());
        step.phase = 1;
        return false;
    }
    return true;
}

void parse_key_step(ScriptStep& step, Engine&) { parse_key(step.value, step.where); }

bool run_key(ScriptRunner& r, ScriptStep& step) {
    Key key = parse_key(step.value, step.where);
    // Down and up are fed on separate ticks, so a frame runs with the key held; the third tick
    // ends the step once the frame with the release has run.
    if (step.phase == 0) {
        r.engine().input().feed_key_down(key);
        step.phase = 1;
        return false;
    }
    if (step.phase == 1) {
        r.engine().input().feed_key_up(key);
        step.phase = 2;
        return false;
    }
    return true;
}

void parse_hold_key(ScriptStep& step, Engine&) {
    const auto& v = step.value;
    const std::string& where = step.where;
    require_keys(v, where, {"key", "frames"});
    parse_key(v["key"], where);
    // At least 1, because the key goes down before the count is looked at, and the earliest it can
    // come up is one frame later.
    if (!v["frames"].is_number_integer() || v["frames"].get<long long>() < 1)
        throw ScriptError(where + ": expected a whole number of frames (1 or more)");
}

bool run_hold_key(ScriptRunner& r, ScriptStep& step) {
    const auto& v = step.value;
    Key key = parse_key(v["key"], step.where);
    if (step.phase == 0) {
        // The key goes down in the next frame, and that frame is the first of the N it is held.
        r.engine().input().feed_key_down(key);
        step.frames_left = v["frames"].get<long long>();
        step.phase = 1;
        return false;
    }
    if (step.phase == 1) {
        // With 3 frames, the first tick presses and sets the count to 3; the next two lower it to
        // 2 and 1 and return; the fourth brings it to 0 and lets go. Three frames have run with
        // the key down.
        if (--step.frames_left > 0) return false;
        r.engine().input().feed_key_up(key);
        step.phase = 2;
        return false;
    }
    return true;
}

void parse_call(ScriptStep& step, Engine&) {
    const auto& v = step.value;
    const std::string& where = step.where;
    require_keys(v, where, {"object", "operation"}, {"arg"});
    require_text(v["object"], where + ": object", "an object name");
    require_text(v["operation"], where + ": operation", "an operation name");
    // A null is accepted and has the same effect as no argument: the run then sends the argument
    // as it was first made.
    if (v.contains("arg") && !v["arg"].is_number() && !v["arg"].is_string() && !v["arg"].is_null())
        throw ScriptError(where + ": arg: expected a number or a text");
    // Whole numbers are held to the range of an int here, which is what lets the run dereference
    // the converted value without a test. A number with a fraction is not limited this way.
    if (v.contains("arg") && v["arg"].is_number_integer() && !json_int(v["arg"]))
        throw ScriptError(where + ": arg: expected an integer from -2147483648 to 2147483647, got " +
                          describe_json(v["arg"]));
}

bool run_call(ScriptRunner& r, ScriptStep& step) {
    const auto& v = step.value;
    std::string name = v["object"].get<std::string>();
    // The object is looked up when the step runs, so it may be one that earlier steps brought into
    // being.
    Object* target = r.engine().world().find(name);
    if (!target) {
        r.fail("no active object named \"" + name + "\"");
        return false;
    }
    OpArg arg;
    if (v.contains("arg")) {
        const auto& a = v["arg"];
        // Integers are tested first because is_number is true for them as well; the other way
        // round, 2 would be sent as a double.
        if (a.is_number_integer()) arg = *json_int(a);
        else if (a.is_number()) arg = a.get<double>();
        else if (a.is_string()) arg = a.get<std::string>();
    }
    r.engine().world().send_message(*target, v["operation"].get<std::string>(), arg);
    // The step takes no frame of its own: the next one runs in the same tick, before the game has
    // had a frame after the message. A script that wants to see a later effect needs a wait
    // between.
    return true;
}

void parse_set_int(ScriptStep& step, Engine&) {
    const auto& v = step.value;
    const std::string& where = step.where;
    require_keys(v, where, {"key", "value"});
    require_text(v["key"], where + ": key", "a settings key");
    // The integer test refuses 3.0 and the conversion refuses what does not fit an int, so the run
    // can use the converted value directly.
    if (!v["value"].is_number_integer() || !json_int(v["value"]))
        throw ScriptError(where + ": value: expected an integer from -2147483648 to 2147483647, got " +
                          describe_json(v["value"]));
}

void parse_set_text(ScriptStep& step, Engine&) {
    const auto& v = step.value;
    const std::string& where = step.where;
    require_keys(v, where, {"key", "value"});
    require_text(v["key"], where + ": key", "a settings key");
    if (!v["value"].is_string()) throw ScriptError(where + ": value: expected a text");
}

bool run_set_setting(ScriptRunner& r, ScriptStep& step) {
    const auto& v = step.value;
    const std::string& k = step.kind;
    // An engine may have no settings, which is known only now; the step then fails and nothing is
    // written.
    Settings* settings = r.engine().settings();
    if (!settings) {
        r.fail("no stored settings in this run");
        return false;
    }
    // Both kinds have been checked to hold the type read here, so the kind's name alone chooses
    // the branch.
    if (k == "set_int")
        settings->set_int(v["key"].get<std::string>(), *json_int(v["value"]));
    else
        settings->set_text(v["key"].get<std::string>(), v["value"].get<std::string>());
    return true;
}

bool run_expect_scene(ScriptRunner& r, ScriptStep& step) {
    const std::string& want = step.value.get_ref<const std::string&>();
    // A mismatch fails the script but still falls through to the true below. That does no harm,
    // since tick looks at the status before the result.
    if (r.engine().world().scene_name() != want)
        r.fail("expected scene \"" + want + "\", but the scene is \"" + r.engine().world().scene_name() + "\"");
    return true;
}

void parse_dump(ScriptStep& step, Engine&) {
    const auto& v = step.value;
    const std::string& where = step.where;
    require_text(v, where, "a file name in the data folder");
    // Two separate refusals: first a path that leads out of the data folder, then a name that the
    // folder's own rule turns down. Both come before the first step runs.
    if (!inside_data_folder(v.get<std::string>()))
        throw ScriptError(where + ": the dump file \"" + text_for_message(v.get<std::string>()) +
                          "\" is not inside the data folder (give a relative name without \"..\")");
    if (auto problem = DataFolder::written_name_problem(v.get<std::string>(), "dump")) throw ScriptError(where + ": " + *problem);
}

bool run_dump(ScriptRunner& r, ScriptStep& step) {
    // The folder is given to the runner after it is made, so its absence can only be found at this
    // point.
    if (!r.data_folder()) {
        r.fail("this run has no data folder to write the dump in");
        return false;
    }
    std::string error;
    // Written within the tick, so the dump shows the state that earlier steps and frames left,
    // before the coming frame changes it.
    if (!DataFolder(*r.data_folder()).write_file(step.value.get<std::string>(), dump_state(r.engine()).dump(2) + '\n', error))
        r.fail("cannot write the state dump: " + error);
    return true;
}

void parse_expect_log(ScriptStep& step, Engine&) {
    // The runner's constructor reads this value as a string to know which log lines to keep, so a
    // wrong type has to be stopped here.
    if (!step.value.is_string()) throw ScriptError(step.where + ": expected a log text, got " + describe_json(step.value));
}

bool run_expect_log(ScriptRunner& r, ScriptStep& step) {
    const std::string& want = step.value.get_ref<const std::string&>();
    // Looks only at what has been logged so far and does not wait. A line that the game writes
    // some frames later needs a wait step before this one.
    if (!r.log_text_seen(want)) r.fail("expected a log line \"" + want + "\", but none was written");
    return true;
}

void parse_load_scene(ScriptStep& step, Engine& engine) {
    require_text(step.value, step.where, "a scene name");
    // The engine is needed while reading for this: a name missing from the catalogue is reported
    // before any step is played, not halfway through.
    if (!engine.scenes().contains(step.value.get<std::string>()))
        throw ScriptError(step.where + ": there is no scene \"" + text_for_message(step.value.get<std::string>()) + "\"");
}

bool run_load_scene(ScriptRunner& r, ScriptStep& step) {
    // Loads at the end of the coming frame; the step ends once that frame has run.
    if (step.phase == 0) {
        // This only asks for the load. Ending the step in the same tick would let the next one run
        // against the old scene.
        r.engine().world().request_scene_load(step.value.get<std::string>());
        step.phase = 1;
        return false;
    }
    return true;
}

void parse_screenshot(ScriptStep& step, Engine&) {
    const auto& v = step.value;
    require_text(v, step.where, "a file name");
    if (auto problem = screenshot_name_problem(v.get<std::string>())) throw ScriptError(step.where + ": " + *problem);
}

bool run_screenshot(ScriptRunner& r, ScriptStep& step) {
    r.request_screenshot(step.value.get<std::string>());
    // Returns false although its own work is done: the runner now holds still until the app has
    // the picture, and its callback, not this result, moves on to the next step.
    return false;
}

void parse_ad(ScriptStep& step, Engine&) {
    const auto& v = step.value;
    AdViewer viewer;
    // The text "wait" is a known viewer but no answer to an ad, so it is refused together with
    // unknown texts.
    if (!v.is_string() || !parse_ad_viewer(v.get<std::string>(), viewer) || viewer == AdViewer::wait)
        throw ScriptError(step.where + ": expected \"watch\", \"skip\" or \"close\", got " + describe_json(v));
}

bool run_ad(ScriptRunner& r, ScriptStep& step) {
    // Answers the full-screen ad on the screen; the step ends once the ad has gone.
    AdSystem* ads = AdSystem::find(r.engine());
    if (step.phase == 0) {
        AdViewer viewer = AdViewer::wait;
        parse_ad_viewer(step.value.get<std::string>(), viewer);
        // Answered once only. A refused answer is treated like no ad at all, and the later ticks
        // just watch for the ad to go.
        if (!ads || !ads->answer(viewer)) {
            r.fail("no full-screen ad is showing");
            return false;
        }
        step.phase = 1;
        return false;
    }
    return !ads->showing_full_screen();
}

void parse_parental_gate(ScriptStep& step, Engine&) {
    // Comparing the JSON value with the text also refuses other types, as a number or a list never
    // equals it.
    if (step.value != "answer") throw ScriptError(step.where + ": expected \"answer\", got " + describe_json(step.value));
}

// With the answer "4271", the first tick reads it and presses 4, the second releases, the third
// presses 2, and so on; the eighth releases 1 and the ninth finds no keys left and ends the step.
// Reading the answer takes no tick of its own, because phase 0 runs on into the first press.
bool run_parental_gate(ScriptRunner& r, ScriptStep& step) {
    // Answers the grown-ups' check on the screen as a grown-up does: reads its number and presses its
    // number keys in turn ("GateDigit0" to "GateDigit9"), each a press and a release. A check that rests
    // after wrong answers is waited for until its task shows.
    if (step.phase == 0) {
        const ParentalGate* gate = ParentalGate::find(r.engine());
        if (!gate || !gate->is_open()) {
            r.fail("the grown-ups' check is not showing");
            return false;
        }
        step.keys = gate->answer();
        // No answer yet means that the check is resting. The phase stays 0, so the next tick asks
        // again, and a check that closes in the meantime fails the step above.
        if (step.keys.empty()) return false;
        step.phase = 1;
    }
    if (step.phase == 2) {
        r.release(step.from);
        step.phase = 1;
        return false;
    }
    if (step.keys.empty()) return true;
    // Each key is looked up as its turn comes, and must be an active object with a button;
    // otherwise the lookup has failed the script and the step stops here.
    auto p = r.object_screen_point(std::string("GateDigit") + step.keys.front(), true);
    if (!p) return false;
    // Taken off before the press, so that the release tick comes back to the keys that remain.
    step.keys.erase(0, 1);
    step.from = *p;
    r.press(*p);
    step.phase = 2;
    return false;
}

}  // namespace

// The table is built on the first call and does not change afterwards. Steps keep pointers to its
// entries for as long as they live, so it must stay constant. A new kind needs a row here with its
// parse and run; reading, playing and the help text then pick it up from the table.
const std::vector<ScriptStepKind>& script_step_kinds() {
    // The usage and help of each kind are its row in docs/command-line.md, word for word.
    static const std::vector<ScriptStepKind> kinds = {
        {"wait", R"({"wait": S})", "let S game seconds pass", "", parse_wait, run_wait_or_frames},
        {"frames", R"({"frames": N})", "let N frames pass", "", parse_frames, run_wait_or_frames},
        {"click", R"({"click": NAME})", "press and release on the UI button of the active object NAME", "", parse_name,
         run_press_and_release},
        {"tap", R"({"tap": NAME})",
         "press and release over the centre of the active object NAME (seen by the main camera)", "", parse_name,
         run_press_and_release},
        {"tap_at", R"({"tap_at": [x, y]})", "press and release at a world point", "", parse_world_point,
         run_press_and_release},
        {"drag", R"({"drag": {"from": NAME, "to": NAME or [x, y], "seconds": S}})",
         "press on the object's centre, move in a straight line over S game seconds (default 0.5), release", "",
         parse_drag, run_move_or_drag},
        {"press_at", R"({"press_at": [x, y]})", "press at a world point and hold", "", parse_world_point, run_press_at},
        {"move_to", R"({"move_to": [x, y], "seconds": S})",
         R"(move the pointer (held or not) in a straight line to a world point over S game seconds; without `"seconds"`, in one frame)",
         "seconds", parse_move_to, run_move_or_drag},
        {"release", R"({"release": true})", "release the pointer where it is", "", parse_release, run_release},
        {"key", R"({"key": "escape"})",
         R"(down on one frame, up on the next (`"escape"` is the Android back button; also `"space"`, `"enter"`))", "",
         parse_key_step, run_key},
        {"hold_key", R"({"hold_key": {"key": "space", "frames": N}})", "hold a key down for N frames", "",
         parse_hold_key, run_hold_key},
        {"call", R"({"call": {"object": NAME, "operation": OP, "arg": V}})",
         "send a named message to the active object NAME (`arg` optional)", "", parse_call, run_call},
        {"set_int", R"({"set_int": {"key": K, "value": V}})", "write a stored setting", "", parse_set_int,
         run_set_setting},
        {"set_text", R"({"set_text": {"key": K, "value": T}})", "write a stored setting", "", parse_set_text,
         run_set_setting},
        {"expect_scene", R"({"expect_scene": NAME})", "the loaded scene must be NAME", "", parse_name,
         run_expect_scene},
        {"dump", R"({"dump": FILE})",
         "write the state dump (as `--dump-state` does) now, between frames; FILE is relative to the data folder and "
         "may not leave it (an absolute name or `..`, or one of the game's own files, is refused before the script "
         "runs; a link inside the data folder fails the step)",
         "", parse_dump, run_dump},
        {"expect_log", R"({"expect_log": TEXT})",
         "a line whose text (after its level) is exactly TEXT must have been written since the run (or the pass of "
         "`--repeat`) began; the runner keeps only the texts its `expect_log` steps name, so a long run's log does "
         "not pile up",
         "", parse_expect_log, run_expect_log},
        {"load_scene", R"({"load_scene": NAME})",
         "load a scene of the catalogue by name (as a behaviour would), then let that frame run", "", parse_load_scene,
         run_load_scene},
        {"screenshot", R"({"screenshot": FILE})", "write a PNG of the current frame (FILE relative to the data folder, as for `--screenshot`)",
         "", parse_screenshot, run_screenshot},
        {"ad", R"({"ad": "watch"})",
         "answer the full-screen test ad on the screen: watch it to the end, or close it as soon as its close button "
         "shows (counted as skipped or as closed early); the step ends once the ad has gone, and fails when no ad "
         "shows",
         "", parse_ad, run_ad},
        {"parental_gate", R"({"parental_gate": "answer"})",
         "answer the grown-ups' check on the screen as a grown-up would: read its number and press its four number "
         "keys (`GateDigit0` to `GateDigit9`) in turn, each a press and a release; a check that rests after wrong "
         "answers is waited for until its task shows; fails when the check is not showing",
         "", parse_parental_gate, run_parental_gate},
    };
    return kinds;
}

const ScriptStepKind* find_script_step_kind(std::string_view key) {
    // Keys are compared whole, case included. A null result is how the script reader learns that a
    // step is unknown, or that a second key is not a kind of its own.
    for (const ScriptStepKind& kind : script_step_kinds())
        if (kind.key == key) return &kind;
    return nullptr;
}

std::string script_steps_help() {
    std::string out;
    // Two lines for each kind, in table order: the usage indented by two spaces and the help below
    // it by six.
    for (const ScriptStepKind& kind : script_step_kinds()) {
        out += "  ";
        out += kind.usage;
        out += "\n      ";
        out += kind.help;
        out += "\n";
    }
    return out;
}

}  // namespace bakery
