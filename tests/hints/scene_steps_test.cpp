// A scene's declared steps: each done condition the engine evaluates (an object active or inactive, one of a
// list, a class-wide or a behaviour's field at least n, a scene loaded), latched once met, in the order of the
// file; the scene refused, naming the place, when a condition is malformed. And what the idle hint and the
// tests stand on: a hand that lets the pointer through, and where things show in the window.

#include <gtest/gtest.h>

#include "baking/newItemComes.h"
#include "effects/TweenMoveHelper.h"
#include "hints/SceneStep.h"
#include "platform/input/ui_clicks.h"
#include "platform/render/screen_bounds.h"
#include "platform_systems.h"
#include "state_dump.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Objects the conditions look at, then one step per condition, in this order.
const char* const kScene = R"([
    {"id": "shown", "name": "Shown"},
    {"id": "later", "name": "Later", "active": false},
    {"id": "waiting", "name": "Waiting", "active": false},
    {"id": "other", "name": "Other", "active": false},
    {"id": "mover", "name": "Mover", "components": [{"type": "TweenMoveHelper", "enabled": false, "time": 1}]},
    {"name": "Steps", "components": [
        {"type": "SceneStep", "thing": {"ref": "shown"}, "done": {"active": {"ref": "later"}}},
        {"type": "SceneStep", "thing": {"ref": "shown"}, "done": {"inactive": {"ref": "waiting"}}},
        {"type": "SceneStep", "thing": {"ref": "shown"}, "done": {"active": [{"ref": "other"}, {"ref": "later"}]}},
        {"type": "SceneStep", "thing": {"ref": "shown"}, "done": {"field": "newItemComes.i", "at_least": 2}},
        {"type": "SceneStep", "thing": {"ref": "shown"}, "done": {"object": {"ref": "mover"}, "field": "TweenMoveHelper.time", "at_least": 2.5}},
        {"type": "SceneStep", "thing": {"ref": "shown"}, "move": "carry", "done": {"scene": "Next"}}]}])";

std::vector<bool> done(TestWorld& w) {
    std::vector<bool> out;
    for (SceneStep* s : SceneStep::in_order(w.world())) out.push_back(s->is_done());
    return out;
}

TEST(SceneSteps, EachConditionIsMetByWhatThePlayDoesAndStaysMet) {
    TestWorld w;
    w.add_objects_scene("s", kScene);
    w.add_objects_scene("Next", "[]");
    ASSERT_TRUE(w.load("s")) << w.log().lines().back().text;
    w.frames(2);
    // Nothing is done yet: an object still to come is no object gone.
    EXPECT_EQ(done(w), std::vector<bool>(6, false));
    EXPECT_EQ(SceneStep::current(w.world()), SceneStep::in_order(w.world())[0]);

    w.get("Shown").set_active(true);
    w.world().objects()[1]->set_active(true);  // "Later": steps 0 and 2 (one of a list)
    w.frames(1);
    EXPECT_EQ(done(w), (std::vector<bool>{true, false, true, false, false, false}));

    // The waiting object comes and goes: step 1. "Later" goes again: step 0 stays done.
    w.world().objects()[2]->set_active(true);
    w.frames(1);
    EXPECT_FALSE(SceneStep::step_done(w.world(), 1));
    w.world().objects()[2]->set_active(false);
    w.world().objects()[1]->set_active(false);
    w.frames(1);
    EXPECT_TRUE(SceneStep::step_done(w.world(), 1));
    EXPECT_TRUE(SceneStep::step_done(w.world(), 0));

    // A class-wide counter and a behaviour's field, each at least its number.
    newItemComes::i = 1;
    w.get("Mover").get_component<TweenMoveHelper>()->time = 2.4f;
    w.frames(1);
    EXPECT_FALSE(SceneStep::step_done(w.world(), 3));
    EXPECT_FALSE(SceneStep::step_done(w.world(), 4));
    newItemComes::i = 2;
    w.get("Mover").get_component<TweenMoveHelper>()->time = 2.5f;
    w.frames(1);
    EXPECT_TRUE(SceneStep::step_done(w.world(), 3));
    EXPECT_TRUE(SceneStep::step_done(w.world(), 4));
    EXPECT_EQ(SceneStep::current(w.world()), SceneStep::in_order(w.world())[5]);
    EXPECT_FALSE(SceneStep::step_done(w.world(), 6)) << "no such step";

    // A scene asked to load is a scene loaded, for the step that leads there.
    SceneStep* last = SceneStep::in_order(w.world())[5];
    w.world().request_scene_load("Next");
    EXPECT_TRUE(last->done.met(w.world()));
}

TEST(SceneSteps, AMalformedConditionIsRefusedNamingThePlace) {
    struct Case {
        const char* done;
        const char* error;
    };
    const Case cases[] = {
        {R"({"field": "Nope.i", "at_least": 1})", "at /objects/1/components/0/done/field: expected a field named \"Class.field\" of a registered class"},
        {R"({"field": "newItemComes.j", "at_least": 1})", "expected a class-wide field of the class newItemComes"},
        {R"({"object": {"ref": "a"}, "field": "TweenMoveHelper.speed", "at_least": 1})", "expected a field of the class TweenMoveHelper"},
        {R"({"field": "newItemComes.i"})", "expected at_least with field"},
        {R"({"active": {"ref": "a"}, "scene": "s"})", "at /objects/1/components/0/done/scene: a second condition: a step condition has one of active"},
        {R"({"active": [{"ref": "a"}, null]})", "at /objects/1/components/0/done/active: expected a reference to an object, not null"},
        {R"({"active": {"ref": "nobody"}})", "there is no object \"nobody\""},
        {R"({"scene": 3})", "done/scene: expected a scene name"},
        {R"({"when": true})", "done/when: an unknown key: a step condition has active, inactive, field"},
        {R"({})", "done: expected a step condition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.done);
        TestWorld w;
        w.add_objects_scene("s", std::string(R"([{"id": "a", "name": "A"}, {"name": "Steps", "components": [
            {"type": "SceneStep", "thing": {"ref": "a"}, "done": )") + c.done + "}]}]");
        EXPECT_FALSE(w.load("s"));
        ASSERT_FALSE(w.log().lines().empty());
        EXPECT_NE(w.log().lines().back().text.find(c.error), std::string::npos) << w.log().lines().back().text;
    }
}

// A hand drawn over a button, as the hint's is, lets the press through to the button; an ordinary image hides it.
TEST(IdleHintHand, AnImageThatLetsThePointerThroughHidesNoButton) {
    for (bool through : {true, false}) {
        TestWorld w;
        w.engine().set_screen_size(1920, 1080);
        w.add_objects_scene("s", std::string(R"([
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
                {"name": "Go", "components": [{"type": "UiRect", "size": [200, 200]}, {"type": "UiImage"}, {"type": "Button"}]}]},
            {"name": "HintCanvas", "components": [{"type": "Canvas", "order": 10}, {"type": "CanvasScaler"}], "children": [
                {"name": "Hand", "components": [{"type": "UiRect", "size": [130, 160]},
                    {"type": "UiImage", "raycast_target": )") + (through ? "false" : "true") + "}]}]}]");
        ASSERT_TRUE(w.load("s"));
        w.frames(1);
        Button* hit = UiClickSystem::button_at(w.engine(), {960, 540});
        EXPECT_EQ(hit, through ? w.get("Go").get_component<Button>() : nullptr) << through;
    }
}

// A hint whose hand is not a UI image says so once, and the scene plays on without it.
TEST(IdleHintHand, AHandThatIsNoUiImageIsOneWarning) {
    TestWorld w;
    w.add_objects_scene("s", R"([{"id": "a", "name": "A"}, {"name": "Steps", "components": [
        {"type": "SceneStep", "thing": {"ref": "a"}, "done": {"scene": "t"}}]},
        {"name": "Hint", "components": [{"type": "IdleHint", "hand": {"ref": "a"}}]}])");
    ASSERT_TRUE(w.load("s"));
    w.seconds(5);
    EXPECT_EQ(w.log().count("IdleHint on \"Hint\": its hand must be a UI element with a UiRect and a UiImage under a canvas; no hand shows"), 1u);
    EXPECT_TRUE(w.get("A").active());
}

// The state dump gives where a sprite and a UI element show in the window, in pixels.
TEST(StateDump, ScreenBoundsOfASpriteAndScreenRectOfAUiElement) {
    TestWorld w;
    install_world_systems(w.engine(), false);
    w.engine().set_screen_size(1000, 1000);
    w.add_objects_scene("s", R"([
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic_size": 5}]},
        {"name": "Box", "position": [1, 1], "scale": [2, 1], "components": [{"type": "Sprite", "size": [1, 2]}]},
        {"name": "Shape", "position": [-2, 0], "components": [{"type": "CircleShape2D", "radius": 0.5}]},
        {"name": "Bare", "position": [3, 3]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "reference_resolution": [1000, 1000]}], "children": [
            {"name": "Button", "components": [{"type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [10, 20], "size": [200, 100]}]}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(1);
    const nlohmann::json dump = dump_state(w.engine());
    auto object = [&](const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o;
        return nlohmann::json();
    };
    // 100 pixels a unit, the world's origin at the window's middle, y down.
    EXPECT_EQ(object("Box")["screen_bounds"], nlohmann::json::array({500, 300, 200, 200}));
    EXPECT_EQ(object("Shape")["screen_bounds"], nlohmann::json::array({250, 450, 100, 100}));
    EXPECT_FALSE(object("Bare").contains("screen_bounds"));
    EXPECT_EQ(object("Canvas/Button")["screen_rect"], nlohmann::json::array({10, 20, 200, 100}));
    EXPECT_FALSE(object("Box").contains("screen_rect"));
}

}  // namespace
}  // namespace bakery::testing
