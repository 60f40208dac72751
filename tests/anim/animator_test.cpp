// Animators with states and clips in a small world: tracks (linear and stepped, on the object and its
// children), events exactly once per pass, transitions, switching off and on, clip files and load errors.

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/anim/clip_library.h"
#include "platform/render/sprite.h"
#include "platform_systems.h"
#include "support/probe.h"
#include "support/run_bakery.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

using nlohmann::json;

// A world with the engine's systems installed, and helpers that read the outcome from the Probe's
// recorded messages and the log. Probe::events() and the global ClipLibrary outlive a test, so the
// constructor clears the one and the destructor points the other back at the game's own animations
// folder.
class AnimatorWorld : public ::testing::Test {
protected:
    AnimatorWorld() {
        install_world_systems(w.engine(), false);
        Probe::events().clear();
    }
    ~AnimatorWorld() override { ClipLibrary::global().set_folder(std::filesystem::path(BAKERY_CONTENT_DIR) / "animations"); }

    // One object "anim" with a Probe (label "anim") and an Animator of these states, and a child "door"
    // with a sprite, which has a child "handle".
    bool scene(const std::string& states, const std::string& parameters = "[]") {
        // Both JSON texts are pasted in as they stand, so a test can pass broken states as well,
        // and the load's result is returned for it to check. The Animator is the object's second
        // component, which is why load errors from this scene name components/1.
        std::string doc = R"([{"name": "anim", "components": [{"type": "Probe", "label": "anim"},
            {"type": "Animator", "parameters": )" + parameters + R"(, "states": )" + states + R"(}],
            "children": [{"name": "door", "components": [{"type": "Sprite"}],
                          "children": [{"name": "handle"}]}]}])";
        w.add_objects_scene("s", doc);
        return w.load("s");
    }
    Animator& animator() { return *w.get("anim").get_component<Animator>(); }
    Object& door() { return *w.get("anim").find_child("door"); }
    // The messages the probe received, in order (its lifecycle hooks left out).
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const std::string& e : Probe::events())
            for (const char* m : {"Ping", "Number", "Say", "Count"})
                if (e == std::string("anim ") + m) out.push_back(m);
        return out;
    }
    // Log lines of that level with `part` in them.
    std::size_t logged(LogLevel level, const std::string& part) {
        // Counts the lines instead of only finding one, so a test can show that a warning or an
        // error came exactly once.
        return static_cast<std::size_t>(std::count_if(w.log().lines().begin(), w.log().lines().end(), [&](const LogLine& l) {
            return l.level == level && l.text.find(part) != std::string::npos;
        }));
    }
    // Counts whole entries such as "anim Ping" among everything recorded since the list was last
    // cleared, not just in the latest frame.
    std::size_t fired(const std::string& hook) {
        return static_cast<std::size_t>(std::count(Probe::events().begin(), Probe::events().end(), "anim " + hook));
    }

    TestWorld w;
};

// The first frame enters the default state at time 0; every later frame moves it on by 1/60 s.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(AnimatorWorld, TracksMoveEachPropertyLinearlyOrInStepsOnTheObjectAndItsChildren) {
    // The clip gives no length, so it lasts until its last key, 1 s. "stepped" can stand on a
    // whole track or on a single key, and flags change at their key's time without blending. A
    // scale given as one number sets x and y and leaves z at 1: 4 becomes (4, 4, 1).
    ASSERT_TRUE(scene(R"([{"name": "Play", "clip": {"tracks": [
        {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [6, -3, 1]}]},
        {"target": "door", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
        {"target": "door/handle", "property": "scale", "stepped": true,
         "keys": [{"time": 0, "value": 1}, {"time": 0.45, "value": [2, 3]}, {"time": 1, "value": 4}]},
        {"target": "door", "property": "color", "keys": [{"time": 0, "value": "#000000"}, {"time": 1, "value": "#FFFFFF80"}]},
        {"target": "door", "property": "alpha", "keys": [{"time": 0, "value": 1, "stepped": true}, {"time": 0.7, "value": 0}]},
        {"target": "door", "property": "sprite_enabled", "keys": [{"time": 0, "value": true}, {"time": 0.6, "value": false}]},
        {"target": "door/handle", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.9, "value": false}]}
    ]}}])"));
    struct Case {
        int frames;  // after the first
        Vec3 position, rotation, scale;
        float red, alpha;
        bool sprite_on, handle_active;
    };
    // After 15 frames the clip is at 0.25 s: x is 6 * 0.25 = 1.5, the rotation 90 * 0.25 = 22.5,
    // and the scale is still 1 because its next key is at 0.45. After 45 frames, 0.75 s is past
    // the sprite's key at 0.6 and the alpha key at 0.7, but not the handle's key at 0.9.
    const Case cases[] = {
        {0, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0, 1, true, true},
        {15, {1.5f, -0.75f, 0.25f}, {0, 0, 22.5f}, {1, 1, 1}, 0.25f, 1, true, true},
        {30, {3, -1.5f, 0.5f}, {0, 0, 45}, {2, 3, 1}, 0.5f, 1, true, true},   // a stepped key holds from its time
        {45, {4.5f, -2.25f, 0.75f}, {0, 0, 67.5f}, {2, 3, 1}, 0.75f, 0, false, true},  // alpha stepped to 0
        {60, {6, -3, 1}, {0, 0, 90}, {4, 4, 1}, 1, 0, false, false},
        {90, {6, -3, 1}, {0, 0, 90}, {4, 4, 1}, 1, 0, false, false},  // held at the end
    };
    w.frames(1);
    int done = 0;
    for (const Case& c : cases) {
        // `frames` counts from the start, not from the row above, so only the difference is run:
        // 0, then 15 four times, then 30.
        w.frames(c.frames - done);
        done = c.frames;
        SCOPED_TRACE("after " + std::to_string(c.frames) + " frames");
        Object& anim = w.get("anim");
        Object& handle = *door().find_child("handle");
        auto* sprite = door().get_component<Sprite>();
        EXPECT_NEAR(anim.local_position().x, c.position.x, 1e-4);
        EXPECT_NEAR(anim.local_position().y, c.position.y, 1e-4);
        EXPECT_NEAR(anim.local_position().z, c.position.z, 1e-4);
        EXPECT_NEAR(door().local_rotation().z, c.rotation.z, 1e-3);
        // Stepped values are taken from the key and not computed, so they are compared exactly,
        // where blended ones are allowed a small error.
        EXPECT_EQ(handle.local_scale(), c.scale);
        EXPECT_NEAR(sprite->color.r, c.red, 1e-4);
        EXPECT_NEAR(sprite->color.a, c.alpha, 1e-4) << "the alpha track writes over the colour's alpha";
        EXPECT_EQ(sprite->enabled(), c.sprite_on);
        EXPECT_EQ(handle.active_self(), c.handle_active);
    }
    // 90 frames are 1.5 s, yet the state's time stops at the clip's length.
    EXPECT_DOUBLE_EQ(animator().state_time(), 1.0);
}

TEST_F(AnimatorWorld, AHeldClipLeavesItsPropertiesToOtherMoversAfterItsEnd) {
    ASSERT_TRUE(scene(R"([{"name": "In", "clip": {"tracks": [
        {"property": "position", "keys": [{"time": 0, "value": [5, 0]}, {"time": 0.1, "value": [0, 0]}]}]}}])"));
    // Nine advances make 0.15 s, past the clip's end at 0.1 s, so its last value has been written
    // by now.
    w.frames(10);
    EXPECT_EQ(w.get("anim").local_position(), (Vec3{0, 0, 0}));
    w.get("anim").set_local_position({2, 2, 0});  // a drag, say
    // If a held clip went on writing its last key, these frames would put the object back at 0.
    w.frames(3);
    EXPECT_EQ(w.get("anim").local_position(), (Vec3{2, 2, 0}));
}

TEST_F(AnimatorWorld, EventsFireOncePerPassWhenFramesSkipOverThemAndOverTheLoopsEnd) {
    // Three events closer together than a frame; the loop is shorter than three frames and ends between them.
    ASSERT_TRUE(scene(R"([{"name": "Loop", "clip": {"loop": true, "length": 0.045, "events": [
        {"time": 0, "message": "Ping"}, {"time": 0.01, "message": "Count", "arg": 2},
        {"time": 0.045, "message": "Say", "arg": "end"}]}}])"));
    w.frames(20);  // 19 advances: 0.3167 s, 7 passes of 0.045 s and 0.0017 s into the eighth
    // 19/60 = 0.3167 s holds seven full passes (0.315 s). Ping, at time 0, has also fired in the
    // eighth; Count, at 0.01, has not, as that pass is only 0.0017 s old. Say sits on the loop's
    // end and fires as each pass closes.
    EXPECT_EQ(animator().pass(), 7);
    EXPECT_EQ(fired("Ping"), 8u);
    EXPECT_EQ(fired("Count"), 7u);
    EXPECT_EQ(fired("Say"), 7u);
    EXPECT_EQ(w.get("anim").get_component<Probe>()->calls, 8 + 14) << "Ping adds 1, Count its argument";
    EXPECT_EQ(w.get("anim").get_component<Probe>()->last_text, "end");
    // In order within each pass: Ping, Count, Say.
    std::vector<std::string> m = messages();
    ASSERT_GE(m.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 4), (std::vector<std::string>{"Ping", "Count", "Say", "Ping"}));

    // One long frame over many passes fires each event once a pass as well.
    Probe::events().clear();
    // 0.45 s is ten passes of 0.045 s, so the clip ends up at the same point of pass 17 as it had
    // reached in pass 7, and each event is due ten times within this one call.
    animator().advance(0.45);
    EXPECT_EQ(animator().pass(), 17);
    EXPECT_EQ(fired("Ping"), 10u);
    EXPECT_EQ(fired("Say"), 10u);
    EXPECT_EQ(fired("Count"), 10u);
}

TEST_F(AnimatorWorld, ANonLoopingClipFiresEveryEventOnceEvenAllInOneFrameAndTheNumberArgument) {
    ASSERT_TRUE(scene(R"([{"name": "Once", "clip": {"length": 0.5, "events": [
        {"time": 0.001, "message": "Ping"}, {"time": 0.002, "message": "Number", "arg": 2.5},
        {"time": 0.003, "message": "Ping"}, {"time": 0.5, "message": "Say", "arg": "done"}]}}])"));
    // The second frame moves the time from 0 to about 0.0167 s and crosses the three early events
    // at once; they must still arrive in the order of their times.
    w.frames(2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Ping", "Number", "Ping"}));
    EXPECT_FLOAT_EQ(w.get("anim").get_component<Probe>()->last_number, 2.5f);
    w.seconds(2);
    EXPECT_EQ(fired("Say"), 1u) << "an event at the end of a clip that holds fires once";
    EXPECT_EQ(fired("Ping"), 2u);
}

TEST_F(AnimatorWorld, TransitionsFollowParametersAndTheClipsEndFirstMatchWins) {
    // Transitions are tried in the order written. With open true and locked false both of Closed's
    // match, and the first, to Opening, is taken; with locked true only the one to Rattle matches.
    // Opening and Rattle leave at the end of their clips, whatever the flags say.
    const std::string states = R"([
        {"name": "Closed", "clip": {"loop": true, "length": 1}, "transitions": [
            {"to": "Opening", "when": {"open": true, "locked": false}},
            {"to": "Rattle", "when": {"open": true}}]},
        {"name": "Opening", "clip": {"length": 0.5, "tracks": [
            {"target": "door", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [2, 0]}]}]},
         "transitions": [{"to": "Open", "at_end": true}]},
        {"name": "Open", "clip": {"events": [{"time": 0, "message": "Ping"}]},
         "transitions": [{"to": "Closed", "when": {"open": false}}]},
        {"name": "Rattle", "default": false, "clip": {"length": 0.2}, "transitions": [{"to": "Closed", "at_end": true}]}
    ])";
    ASSERT_TRUE(scene(states, R"(["open", "locked"])"));
    w.frames(30);
    EXPECT_EQ(animator().state_name(), "Closed") << "the first state is the default";
    animator().set_bool("locked", true);
    animator().set_bool("open", true);
    w.frames(1);
    EXPECT_EQ(animator().state_name(), "Rattle") << "the first transition wants locked false; the second matches";
    // Rattle does not look at "open", so clearing it does not cut the clip short; it keeps Closed
    // from leaving again as soon as it is entered. 0.2 s is 12 frames, so 13 run past the end.
    animator().set_bool("open", false);
    w.frames(13);  // Rattle's 0.2 s end
    EXPECT_EQ(animator().state_name(), "Closed");
    animator().set_bool("locked", false);
    animator().set_bool("open", true);
    w.frames(1);
    EXPECT_EQ(animator().state_name(), "Opening");
    // The frame that takes a transition enters the new state at time 0 and does not move it on as
    // well.
    EXPECT_DOUBLE_EQ(animator().state_time(), 0.0);
    // 15 frames are 0.25 s, half the clip, so the door is at 1 on its way from 0 to 2.
    w.frames(15);
    EXPECT_EQ(animator().state_name(), "Opening");
    EXPECT_NEAR(door().local_position().x, 1.0f, 1e-4);
    w.frames(16);
    EXPECT_EQ(animator().state_name(), "Open") << "at the clip's end";
    // Open has no tracks, so the door keeps what Opening wrote last. This fails if the transition
    // at the end is taken before the clip's final values are written.
    EXPECT_NEAR(door().local_position().x, 2.0f, 1e-4) << "its last frame";
    EXPECT_EQ(fired("Ping"), 1u) << "an event at time 0 fires as the state is entered";
    animator().set_bool("open", false);
    w.frames(1);
    EXPECT_EQ(animator().state_name(), "Closed");
}

TEST_F(AnimatorWorld, TheStateMarkedDefaultStartsAndTheDumpShowsStateAndTime) {
    ASSERT_TRUE(scene(R"([{"name": "A", "clip": {"length": 1}}, {"name": "B", "default": true, "clip": {"length": 1}}])"));
    // The first frame only enters the state, so seven frames leave it at 6/60 = 0.1 s.
    w.frames(7);
    json out;
    animator().dump_state(out);
    EXPECT_EQ(out["state"], "B");
    EXPECT_NEAR(out["time"].get<double>(), 6 * kFrame, 1e-9);
}

TEST_F(AnimatorWorld, SwitchedOffItStandsWhereItIsKeepsParametersAndGoesOnFromThereWhenOn) {
    // The slide covers 60 units in 1 s, one unit a frame, so x tells how many frames have been
    // played.
    ASSERT_TRUE(scene(R"([{"name": "Slide", "clip": {"length": 1, "tracks": [
            {"property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [60, 0]}]}],
            "events": [{"time": 0.5, "message": "Ping"}]},
         "transitions": [{"to": "Other", "when": {"go": true}}]},
        {"name": "Other", "clip": {"length": 1}}])",
                      R"(["go"])"));
    w.frames(13);  // 12 advances: x = 12
    animator().set_enabled(false);
    // A running animator would pass the event at 0.5 s and reach the end of the clip during these
    // 60 frames.
    w.frames(60);
    EXPECT_NEAR(w.get("anim").local_position().x, 12.0f, 1e-3);
    EXPECT_NEAR(animator().state_time(), 12 * kFrame, 1e-9);
    EXPECT_EQ(fired("Ping"), 0u);
    animator().set_enabled(true);
    // Ten frames add exactly ten units, so the time spent off is not caught up and no frame goes
    // on entering the state again. At 22/60 s the event at 0.5 s is still ahead.
    w.frames(10);
    EXPECT_NEAR(w.get("anim").local_position().x, 22.0f, 1e-3) << "it goes on from where it stood";
    EXPECT_EQ(fired("Ping"), 0u);
    w.frames(20);
    EXPECT_EQ(fired("Ping"), 1u);

    // A parameter set while off is kept, and acts once it is on again.
    animator().set_enabled(false);
    animator().set_bool("go", true);
    w.frames(5);
    EXPECT_EQ(animator().state_name(), "Slide");
    animator().set_enabled(true);
    w.frames(1);
    EXPECT_EQ(animator().state_name(), "Other");
    EXPECT_TRUE(animator().get_bool("go"));

    // An inactive object stands still too.
    Object& anim = w.get("anim");
    Animator& a = animator();
    anim.set_active(false);
    double t = a.state_time();
    w.frames(10);
    anim.set_active(true);
    // No frame runs between switching the object on and this check, so it covers the ten inactive
    // frames and the switching itself, and neither may add time.
    EXPECT_DOUBLE_EQ(a.state_time(), t);
}

TEST_F(AnimatorWorld, AnEventThatSwitchesTheAnimatorOffFreezesItAtThatEventsTime) {
    // The behaviour reached by the message switches its own animator off (as a bowl task does).
    w.add_objects_scene("s", R"([{"name": "anim", "components": [
        {"type": "Probe", "label": "anim"}, {"type": "AnimatorOff"},
        {"type": "Animator", "states": [{"name": "S", "clip": {"length": 1, "events": [
            {"time": 0.001, "message": "animatorOffs"}, {"time": 0.001, "message": "Ping"}, {"time": 0.002, "message": "Ping"}]}}]}]}])");
    ASSERT_TRUE(w.load("s"));
    // The second frame would run to about 0.0167 s, across all three events, but the first of them
    // switches the animator off in the middle of it, so the time stays at 0.001.
    w.frames(2);
    EXPECT_FALSE(animator().enabled());
    EXPECT_DOUBLE_EQ(animator().state_time(), 0.001);
    EXPECT_EQ(fired("Ping"), 0u) << "events after it wait";
    animator().set_enabled(true);
    w.frames(1);
    // The animator has to remember which events of the time it stopped at have already gone out.
    // Sending "animatorOffs" again would switch it off before either Ping.
    EXPECT_EQ(fired("Ping"), 2u) << "and fire once it is on again, the one at the same time included";
}

TEST_F(AnimatorWorld, AMissingTrackTargetIsWarnedOnceAndTheOtherTracksPlay) {
    // The first target does not exist, the second exists but has no sprite to colour, and the
    // third is good and must play in spite of the other two.
    ASSERT_TRUE(scene(R"([{"name": "S", "clip": {"length": 1, "tracks": [
        {"target": "door/knob", "property": "position", "keys": [{"time": 0, "value": [1, 1]}]},
        {"target": "door/handle", "property": "color", "keys": [{"time": 0, "value": "#FF0000"}]},
        {"target": "door", "property": "position", "keys": [{"time": 0, "value": [3, 0]}]}]}}])"));
    w.frames(10);
    // Ten frames have run, so a count of 1 shows that the warning is not repeated with each frame.
    EXPECT_EQ(logged(LogLevel::warning, "animates \"door/knob\", which it does not have"), 1u);
    EXPECT_EQ(logged(LogLevel::warning, "animates the color of \"anim/door/handle\", which has no sprite"), 1u);
    EXPECT_EQ(door().local_position().x, 3.0f);
}

TEST_F(AnimatorWorld, ClipsFromFilesAreSharedAndTheirNamesStayInsideTheFolder) {
    auto dir = test_folder();
    std::filesystem::create_directories(dir / "animations" / "oven");
    std::ofstream(dir / "animations" / "oven" / "door open.json")
        << R"({"length": 0.5, "tracks": [{"property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}]}]})";
    std::ofstream(dir / "animations" / "broken.json") << R"({"tracks": [{"property": "scale", "keys": [{"time": "soon"}]}]})";
    // This file exists, just outside the clip folder, so "../secret" has to be refused for its
    // name and not because nothing was found there.
    std::ofstream(dir / "secret.json") << R"({"length": 1})";
    ClipLibrary::global().set_folder(dir / "animations");

    ASSERT_TRUE(scene(R"([{"name": "S", "clip": "oven/door open"}])"));
    w.frames(31);
    EXPECT_EQ(w.get("anim").local_scale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(ClipLibrary::global().get("oven/door open"), animator().states.list[0].clip) << "read once, shared";

    struct Case {
        const char* name;
        const char* error;
    };
    // The names are pasted into JSON text, so the four backslashes of the source are two in the
    // JSON and a single one in the clip's name.
    const Case cases[] = {
        {"../secret", "s.json: at /objects/0/components/1/states/0/clip: the clip \"../secret\" cannot be used: "
                      "\"../secret\" is not a clip name"},
        {"/etc/passwd", "is not a clip name"},
        {"oven\\\\door", "is not a clip name"},
        {"nothing", "there is no clip file animations/nothing.json"},
        {"broken", "the clip \"broken\" cannot be used: animations/broken.json: at /tracks/0/keys/0/time: "
                   "expected a time of 0 seconds or more, got the text \"soon\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so the log is emptied first; otherwise a line left by an
        // earlier case could be counted for this one.
        w.log().clear();
        EXPECT_FALSE(scene(std::string(R"([{"name": "S", "clip": ")") + c.name + "\"}]"));
        EXPECT_EQ(logged(LogLevel::error, c.error), 1u) << (w.log().lines().empty() ? "" : w.log().lines().back().text);
    }
}

TEST(AnimatorLoadErrors, NameTheFileAndThePlace) {
    struct Case {
        const char* states;
        const char* error;
    };
    // Each error is a piece of the expected log line, beginning with the place inside the
    // component's JSON, where list positions count from 0: "states/1/name" is the name of the
    // second state. Some pieces stop early and check only the place or the start of the message.
    const Case cases[] = {
        {R"({"name": "A"})", "states: expected a list of states"},
        {R"([{"clip": {}}])", "states/0: a \"name\" for the state"},
        {R"([{"name": "A"}])", "states/0: a \"clip\""},
        {R"([{"name": "A", "clip": {}}, {"name": "A", "clip": {}}])", "states/1/name: a state name not used before"},
        {R"([{"name": "A", "clip": {}, "default": true}, {"name": "B", "clip": {}, "default": true}])", "states/1/default: one default state"},
        {R"([{"name": "A", "clip": {}, "transitions": [{"to": "B", "at_end": true}]}])",
         "states/0/transitions/0/to: the name of one of this animator's states, but there is no state \"B\""},
        {R"([{"name": "A", "clip": {}, "transitions": [{"to": "A"}]}])", "states/0/transitions/0: a condition"},
        {R"([{"name": "A", "clip": {}, "transitions": [{"to": "A", "when": {"go": 1}}]}])", "transitions/0/when/go: expected a flag"},
        {R"([{"name": "A", "clip": {"tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]}}])",
         "states/0/clip/tracks/0/property: expected one of position, rotation, scale, color, alpha, active, sprite_enabled"},
        {R"([{"name": "A", "clip": {"tracks": [{"property": "position", "keys": []}]}}])", "clip/tracks/0/keys: expected a list of one key or more"},
        {R"([{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [{"time": 1, "value": [0, 0]}, {"time": 0.5, "value": [1, 0]}]}]}}])",
         "clip/tracks/0/keys/1/time: expected a time not before the key above it"},
        {R"([{"name": "A", "clip": {"tracks": [{"property": "color", "keys": [{"time": 0, "value": 7}]}]}}])", "clip/tracks/0/keys/0/value"},
        {R"([{"name": "A", "clip": {"tracks": [{"property": "active", "keys": [{"time": 0, "value": "yes"}]}]}}])",
         "clip/tracks/0/keys/0/value: expected a flag"},
        {R"([{"name": "A", "clip": {"tracks": [{"target": "/door", "property": "alpha", "keys": [{"time": 0, "value": 1}]}]}}])",
         "clip/tracks/0/target: expected a path of child names"},
        {R"([{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "message": "Ping"}]}}])", "clip/events/0/time: expected a time within the clip's length"},
        {R"([{"name": "A", "clip": {"events": [{"time": 0, "message": "Ping", "arg": [1]}]}}])",
         "clip/events/0/arg: expected a whole number, a number or a text"},
        {R"([{"name": "A", "clip": {"events": [{"time": 0}]}}])", "clip/events/0/message: expected the name of the message"},
        {R"([{"name": "A", "clip": {"loop": true}}])", "clip/loop: a looping clip to last longer than 0 seconds"},
        {R"([{"name": "A", "clip": {"speed": 2}}])", "clip/speed: no key \"speed\" in a clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        // A new world for each case keeps the log to the lines of that case alone.
        TestWorld w;
        w.add_objects_scene("s", std::string(R"([{"name": "a", "components": [{"type": "Animator", "states": )") +
                                     c.states + "}]}]");
        EXPECT_FALSE(w.load("s"));
        bool found = false;
        // The component's place and the expected text must stand in the same error line; finding
        // them in two different lines does not count.
        for (const LogLine& line : w.log().lines())
            found = found || (line.level == LogLevel::error && line.text.find("/objects/0/components/0/") != std::string::npos &&
                              line.text.find(std::string(c.error)) != std::string::npos);
        EXPECT_TRUE(found) << (w.log().lines().empty() ? "no line" : w.log().lines().back().text);
    }
}

TEST(AnimatorParameters, ATransitionOnAnUndeclaredParameterIsWarnedAtCreation) {
    TestWorld w;
    // The transition waits on "opne" while the declared parameter is "open". This is a warning and
    // not a load error: the scene still loads, and the line is in the log before a single frame
    // has run.
    w.add_objects_scene("s", R"([{"name": "a", "components": [{"type": "Animator", "parameters": ["open"],
        "states": [{"name": "A", "clip": {}, "transitions": [{"to": "A", "when": {"opne": true}}]}]}]}])");
    ASSERT_TRUE(w.load("s"));
    EXPECT_TRUE(w.log().contains(LogLevel::warning, "animator on \"a\": a transition of state \"A\" waits on \"opne\", which is "
                                                    "not among its parameters"));
}

}  // namespace
}  // namespace bakery::testing
