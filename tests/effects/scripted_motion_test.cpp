// Scripted object motion: Obj_Movement's one configured tween after its wait, and the RotateAxix dial.
// Fixed clock, 60 frames a second; a 1280 x 720 screen under a camera of orthographic size 5 gives
// 72 pixels a world unit, with the world origin at the screen point (640, 360).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "baking/Obj_Movement.h"
#include "baking/RotateAxix.h"
#include "effects/effects_world.h"
#include "platform_systems.h"

namespace bakery::testing {
namespace {

using ObjMovementTest = EffectsTest;

// An angle in (-180, 180]: the dial's angle is the same turn whichever whole turns it holds.
float turn(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

std::string movement(const std::string& fields, const std::string& extra = "") {
    return R"([{"name": "thing", )" + extra + R"("components": [{"type": "Obj_Movement", )" + fields + "}]}]";
}

TEST_F(ObjMovementTest, ScaleWaitsThenGrowsToTwiceInASecond) {
    load_objects(movement(R"("transforms": "scale", "waitTime": 2, "time": 1, "f_scale": [2, 2, 1], "EaseType": 2)"));
    Object& thing = w.get("thing");
    w.frames(120);
    EXPECT_EQ(thing.local_scale(), (Vec3{1, 1, 1}));  // nothing for 2 seconds
    w.frames(30);
    EXPECT_NEAR(thing.local_scale().x, 1.5f, kNear);
    w.frames(31);
    EXPECT_EQ(thing.local_scale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(tween::count(thing), 0u);
}

TEST_F(ObjMovementTest, ItsOwnLoopNumbersReachTheLibraryByName) {
    struct Case {
        int stored;
        bool still_running;  // after three passes
        float x;             // 0.2 s into the fourth pass (0.5 s each)
    };
    const Case cases[] = {{0, true, 0.4f}, {1, true, 0.6f}, {2, false, 1.0f}};  // loop, pingPong, none
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TestWorld fresh;
        fresh.engine().add_system(std::make_unique<TweenSystem>());
        fresh.add_objects_scene("s", movement(R"("transforms": 0, "x": 1, "time": 0.5, "EaseType": 2, "LoopType": )" +
                                              std::to_string(c.stored)));
        ASSERT_TRUE(fresh.load("s"));
        fresh.frames(1 + 90 + 12);  // setup (the zero wait ends on the next frame), three passes, then 0.2 s
        Object& thing = fresh.get("thing");
        EXPECT_EQ(tween::count(thing) == 1, c.still_running);
        EXPECT_NEAR(thing.position().x, c.x, kNear);
    }
}

TEST_F(ObjMovementTest, EachKindMovesWhatItNamesAndLeavesTheRest) {
    struct Case {
        const char* fields;
        Vec3 position, rotation, scale;  // one second after the tween began
    };
    const Case cases[] = {
        {R"("transforms": "move", "x": 3, "y": -1, "z": 40, "time": 1, "EaseType": "linear")", {3, -1, 5}, {0, 0, 10}, {1, 1, 1}},
        {R"("transforms": "rotateTo", "z": 90, "time": 1, "EaseType": "linear")", {0, 0, 5}, {0, 0, 90}, {1, 1, 1}},
        // rotateBy: `time` is the speed, degrees a second: 45 degrees at 45 a second.
        {R"("transforms": "rotateBy", "z": 45, "time": 45, "EaseType": "linear")", {0, 0, 5}, {0, 0, 55}, {1, 1, 1}},
        {R"("transforms": "scale", "f_scale": [3, 0.5, 2], "time": 1, "EaseType": "linear")", {0, 0, 5}, {0, 0, 10}, {3, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TestWorld fresh;
        fresh.engine().add_system(std::make_unique<TweenSystem>());
        fresh.add_objects_scene("s", movement(c.fields, R"("position": [0, 0, 5], "rotation": 10, )"));
        ASSERT_TRUE(fresh.load("s"));
        fresh.frames(1 + 60);
        Object& thing = fresh.get("thing");
        EXPECT_EQ(thing.position(), c.position);
        EXPECT_EQ(thing.rotation(), c.rotation);
        EXPECT_EQ(thing.local_scale(), c.scale);
    }
}

TEST_F(ObjMovementTest, BackEasesComeFromItsOwnList) {
    load_objects(movement(R"("transforms": "move", "x": 1, "time": 1, "EaseType": 0)"));
    w.frames(1 + 30);
    EXPECT_NEAR(w.get("thing").position().x, static_cast<float>(ease_progress(EaseType::easeInBack, 0.5)), kNear);
}

TEST_F(ObjMovementTest, AKindOutsideItsListDoesNothingWithoutWaiting) {
    load_objects(movement(R"("transforms": "move", "x": 1, "waitTime": 5)"));
    // The scene cannot store such a number; code can.
    auto& m = component<Obj_Movement>("thing");
    m.transforms = static_cast<Obj_Movement::TransForm>(7);
    w.frames(1);
    EXPECT_EQ(w.world().running_sequences(), 0u);  // ended at its first step, with no wait
    w.frames(600);
    EXPECT_EQ(w.get("thing").position(), (Vec3{0, 0, 0}));
}

TEST_F(ObjMovementTest, TheKindIsFixedAtTheStartButOtherFieldsAreReadAfterTheWait) {
    load_objects(movement(R"("transforms": "move", "x": 1, "time": 1, "waitTime": 1, "EaseType": "linear")"));
    auto& m = component<Obj_Movement>("thing");
    w.frames(30);
    m.transforms = Obj_Movement::TransForm::scale;
    m.x = 4;
    m.time = 0.5f;
    w.frames(30 + 31);
    EXPECT_EQ(w.get("thing").position().x, 4.0f);
    EXPECT_EQ(w.get("thing").local_scale(), (Vec3{1, 1, 1}));
}

TEST_F(ObjMovementTest, DisabledAtLoadItStartsWhenEnabledAndOnlyOnce) {
    load_objects(movement(R"("enabled": false, "transforms": "move", "x": 1, "time": 0.5, "EaseType": "linear")"));
    auto& m = component<Obj_Movement>("thing");
    Object& thing = w.get("thing");
    w.frames(60);
    EXPECT_EQ(thing.position().x, 0.0f);
    m.set_enabled(true);
    w.frames(1 + 1 + 30);
    EXPECT_EQ(thing.position().x, 1.0f);
    thing.set_position({0, 0, 0});
    m.set_enabled(false);
    m.set_enabled(true);
    w.frames(90);
    EXPECT_EQ(thing.position().x, 0.0f);
}

TEST_F(ObjMovementTest, DeactivatingOrDestroyingDuringTheWaitStartsNoTween) {
    load_objects(R"([{"name": "a", "components": [{"type": "Obj_Movement", "x": 1, "waitTime": 1}]},
                     {"name": "b", "components": [{"type": "Obj_Movement", "x": 1, "waitTime": 1}]}])");
    Object& a = w.get("a");
    w.frames(30);
    a.set_active(false);
    w.world().destroy(w.get("b"));
    w.frames(60);
    a.set_active(true);
    w.frames(120);
    EXPECT_EQ(a.position().x, 0.0f);
    EXPECT_EQ(TweenSystem::of(w.engine()).tweens().count(), 0u);
}

class DialTest : public EffectsTest {
protected:
    void SetUp() override {
        load_objects(R"([{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                          "components": [{"type": "Camera", "orthographic_size": 5}]},
                         {"name": "dial", "position": [1, 0, 0], "components": [{"type": "RotateAxix"}]}])");
        w.frames(1);
        dial = &w.get("dial");
        rotate = dial->get_component<RotateAxix>();
    }
    // The screen point of a world point, 72 pixels a unit.
    static Vec2 screen(float x, float y) { return {640 + 72 * x, 360 - 72 * y}; }
    void press(Vec2 at) {
        w.engine().input().feed_pointer_down(at);
        w.frames(1);  // the input phase applies it
        rotate->on_press();
    }
    void release(Vec2 at) {
        w.engine().input().feed_pointer_up(at);
        w.frames(1);
        rotate->on_release();
    }
    void drag(Vec2 to) {
        w.engine().input().feed_pointer_move(to);
        w.frames(1);
        rotate->on_drag();
    }
    Object* dial = nullptr;
    RotateAxix* rotate = nullptr;
};

TEST_F(DialTest, AQuarterTurnOfTheFingerTurnsTheDialAQuarterCounterClockwise) {
    dial->set_rotation({0, 0, 30});
    press(screen(2, 0));  // the dial's right, at its centre's height
    EXPECT_TRUE(w.log().contains(LogLevel::log, "123"));
    EXPECT_NEAR(dial->rotation().z, 30.0f, kNear);  // a press alone does not turn it
    EXPECT_NEAR(rotate->base_angle(), -30.0f, kNear);
    drag(screen(1.7071f, 0.7071f));
    EXPECT_NEAR(dial->rotation().z, 75.0f, 0.01f);
    drag(screen(1, 1));  // above the centre: a quarter turn from the press
    EXPECT_NEAR(dial->rotation().z, 120.0f, 0.01f);
    drag(screen(1, -1));  // below: a quarter turn the other way
    EXPECT_NEAR(dial->rotation().z, -60.0f, 0.01f);
}

TEST_F(DialTest, APressOnTheCentreTakesAngleZeroAndTheNextDragDoesNotJumpFromThere) {
    press(screen(1, 0));
    EXPECT_NEAR(rotate->base_angle(), 0.0f, kNear);
    drag(screen(1, 0));
    EXPECT_NEAR(dial->rotation().z, 0.0f, kNear);
    drag(screen(1, 2));
    EXPECT_NEAR(dial->rotation().z, 90.0f, 0.01f);
}

TEST_F(DialTest, EachPressReplacesTheAngleTheFingerHolds) {
    press(screen(2, 0));
    drag(screen(1, 1));
    EXPECT_NEAR(dial->rotation().z, 90.0f, 0.01f);
    release(screen(1, 1));
    EXPECT_NEAR(dial->rotation().z, 90.0f, 0.01f);
    press(screen(0, 0));  // pressed again on the left: the dial stays at 90 until moved
    drag(screen(0, 0));
    EXPECT_NEAR(dial->rotation().z, 90.0f, 0.01f);
    drag(screen(1, -1));  // a quarter turn counter-clockwise from the left
    EXPECT_NEAR(turn(dial->rotation().z), 180.0f, 0.01f);
}

// The same dial driven the way a finger drives it: the pointer events system finds the dial's 2D shape
// under the press and sends it the press, a drag step every frame while held, and the release.
TEST(DialByPointerTest, AFingerCirclingTheDialTurnsIt) {
    TestWorld w;
    install_world_systems(w.engine(), false);
    w.add_objects_scene("s", R"([{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                                  "components": [{"type": "Camera", "orthographic_size": 5}]},
                                 {"name": "dial", "position": [1, 0, 0],
                                  "components": [{"type": "CircleShape2D", "radius": 1.5}, {"type": "RotateAxix"}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(1);
    Object& dial = w.get("dial");
    auto at = [](float x, float y) { return Vec2{640 + 72 * x, 360 - 72 * y}; };
    Input& input = w.engine().input();
    input.feed_pointer_move(at(2, 0));
    input.feed_pointer_down(at(2, 0));
    w.frames(1);
    EXPECT_TRUE(w.log().contains(LogLevel::log, "123"));
    EXPECT_EQ(dial.rotation().z, 0.0f);
    // A quarter circle counter-clockwise, a few steps a frame apart, ending above the centre.
    for (int step = 1; step <= 6; ++step) {
        float a = 3.14159265f / 2 * static_cast<float>(step) / 6;
        input.feed_pointer_move(at(1 + std::cos(a), std::sin(a)));
        w.frames(1);
    }
    EXPECT_NEAR(dial.rotation().z, 90.0f, 0.01f);
    input.feed_pointer_up(at(1, 1));
    w.frames(1);
    input.feed_pointer_move(at(3, 3));  // released: moving the pointer no longer turns it
    w.frames(1);
    EXPECT_NEAR(dial.rotation().z, 90.0f, 0.01f);
}

TEST(DialFailureTest, WithoutACameraThePressStopsWithAnError) {
    TestWorld w;
    w.add_objects_scene("s", R"([{"name": "dial", "components": [{"type": "RotateAxix"}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(1);
    auto* rotate = w.get("dial").get_component<RotateAxix>();
    w.world().guard(*rotate, "press", [&] { rotate->on_press(); });
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "RotateAxix.press: there is no main camera to turn the dial with"));
}

}  // namespace
}  // namespace bakery::testing
