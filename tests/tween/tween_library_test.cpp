// The first tweening library on the fixed clock (60 steps per second): a tween started between frames
// advances by one frame's length in each frame's animate phase, so a 1 s tween ends on the 60th frame.

#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "support/probe.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

constexpr float kNear = 1e-4f;

void expect_near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

class TweenTest : public ::testing::Test {
protected:
    TestWorld w;
    void SetUp() override {
        w.engine().add_system(std::make_unique<TweenSystem>());
        w.add_objects_scene("s", R"([{"name": "probe", "components": [{"type": "Probe"}]}])");
        ASSERT_TRUE(w.load("s"));
        w.frames(1);
    }
    Object& make(Vec3 position = {}) {
        Object& o = w.world().create_object("o");
        o.set_position(position);
        return o;
    }
    TweenLibrary& library() { return TweenSystem::of(w.engine()).tweens(); }
};

TEST_F(TweenTest, MoveGoesLinearlyToTheTargetAndLeavesUnnamedAxes) {
    Object& o = make({1, 2, 3});
    tween::move_to(o, {.x = 4.0f, .y = -2.0f, .time = 1.0, .ease = EaseType::linear});
    w.frames(30);
    expect_near(o.position(), {2.5f, 0.0f, 3.0f});
    o.set_position({o.position().x, o.position().y, 7.0f});  // z is not the tween's: it may change
    w.frames(30);
    EXPECT_EQ(o.position(), (Vec3{4.0f, -2.0f, 7.0f}));  // exactly the target at the end
    EXPECT_EQ(tween::count(o), 0u);
}

TEST_F(TweenTest, SpeedGivesEachPassItsDistanceOverTheSpeed) {
    struct Case {
        const char* what;
        std::function<void(Object&)> start;
        std::function<float(const Object&)> value;
        float halfway, end;
        int frames;  // the pass length in frames
    };
    const Case cases[] = {
        {"move 5 units at 5 a second",
         [](Object& o) { tween::move_to(o, {.x = 3.0f, .y = 4.0f, .speed = 5.0, .ease = EaseType::linear}); },
         [](const Object& o) { return o.position().length(); }, 2.5f, 5.0f, 60},
        {"turn 90 degrees at 45 a second",
         [](Object& o) { tween::rotate_to(o, {.z = 90.0f, .speed = 45.0, .ease = EaseType::linear}); },
         [](const Object& o) { return o.rotation().z; }, 45.0f, 90.0f, 120},
        {"grow from 1 to 3 at 4 a second",
         [](Object& o) { tween::scale_to(o, {.x = 3.0f, .speed = 4.0, .ease = EaseType::linear}); },
         [](const Object& o) { return o.local_scale().x; }, 2.0f, 3.0f, 30},
        {"the time is ignored when a speed is given",
         [](Object& o) { tween::rotate_by(o, {.z = -30.0f, .time = 100.0, .speed = 30.0, .ease = EaseType::linear}); },
         [](const Object& o) { return o.rotation().z; }, -15.0f, -30.0f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& o = make();
        c.start(o);
        w.frames(c.frames / 2);
        EXPECT_NEAR(c.value(o), c.halfway, kNear);
        w.frames(c.frames / 2 - 1);
        EXPECT_EQ(tween::count(o), 1u);
        w.frames(1);
        EXPECT_NEAR(c.value(o), c.end, kNear);
        EXPECT_EQ(tween::count(o), 0u);
    }
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenTheTweenBegins) {
    Object& o = make({0, 0, 0});
    tween::move_to(o, {.x = 10.0f, .time = 1.0, .delay = 0.5, .ease = EaseType::linear});
    w.frames(15);
    EXPECT_EQ(o.position().x, 0.0f);
    o.set_position({4, 0, 0});  // moved by something else during the delay
    w.frames(15 + 30);
    EXPECT_NEAR(o.position().x, 7.0f, kNear);  // halfway from where it stood when the delay ended
    w.frames(30);
    EXPECT_EQ(o.position().x, 10.0f);
}

TEST_F(TweenTest, AnElapsedTimeStartsPartOfTheWayThroughAfterTheDelay) {
    // A looping move 0 -> 4 over 1 s, begun 1.25 s in (a pass and a quarter): at 1 unit after one frame's
    // worth more, then round the loop on time.
    Object& looped = make();
    tween::move_to(looped, {.x = 4.0f, .time = 1.0, .elapsed = 1.25, .ease = EaseType::linear, .loop = LoopType::loop});
    // A pingPong begun 1.5 s in is halfway back; the delay still runs first.
    Object& bounced = make();
    tween::move_to(bounced, {.x = 4.0f, .time = 1.0, .delay = 0.5, .elapsed = 1.5, .ease = EaseType::linear,
                             .loop = LoopType::pingPong});
    // A once tween begun past its end ends in its first frame, with its completion call.
    Object& probe = w.get("probe");
    tween::scale_to(probe, {.x = 2.0f, .time = 0.5, .elapsed = 0.75, .on_complete = "Ping"});

    w.frames(1);
    EXPECT_NEAR(looped.position().x, 4.0f * (0.25f + 1.0f / 60.0f), kNear);
    EXPECT_EQ(bounced.position().x, 0.0f);
    EXPECT_EQ(probe.local_scale().x, 2.0f);
    EXPECT_EQ(probe.get_component<Probe>()->calls, 1);
    w.frames(44);  // 0.75 s in all: the loop is at its start again
    EXPECT_NEAR(looped.position().x, 0.0f, kNear);
    w.frames(30);  // the delay ended 0.75 s ago: 1.5 + 0.75 s into the pingPong, a quarter out again
    EXPECT_NEAR(bounced.position().x, 1.0f, 1e-3f);
}

TEST_F(TweenTest, LoopRestartsAndPingPongComesBackWithoutDrift) {
    Object& looping = make();
    Object& ping_pong = make();
    tween::move_to(looping, {.x = 1.0f, .time = 0.5, .ease = EaseType::linear, .loop = LoopType::loop});
    tween::move_to(ping_pong, {.x = 1.0f, .time = 0.5, .ease = EaseType::linear, .loop = LoopType::pingPong});
    // Samples 0.2 s into each of four passes of 0.5 s.
    const float loop_expected[] = {0.4f, 0.4f, 0.4f, 0.4f};
    const float ping_pong_expected[] = {0.4f, 0.6f, 0.4f, 0.6f};
    w.frames(12);
    for (int pass = 0; pass < 4; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_NEAR(looping.position().x, loop_expected[pass], kNear);
        EXPECT_NEAR(ping_pong.position().x, ping_pong_expected[pass], kNear);
        w.frames(30);
    }
    // 100 passes later the leftover of every pass has been carried: still 0.2 s into a pass.
    w.frames(30 * 100);
    EXPECT_NEAR(looping.position().x, 0.4f, kNear);
    EXPECT_NEAR(ping_pong.position().x, 0.4f, kNear);
    EXPECT_EQ(tween::count(looping), 1u);
}

TEST_F(TweenTest, PingPongEasesBothWaysFromEachEnd) {
    Object& o = make();
    tween::move_to(o, {.y = -1.0f, .time = 1.0, .ease = EaseType::easeOutSine, .loop = LoopType::pingPong});
    w.frames(60 + 15);
    // A quarter of the way back: the return pass leaves the far end fast and eases out into the start
    // (retracing the forward pass would give -p(0.75) here instead).
    EXPECT_NEAR(o.position().y, -1.0f + static_cast<float>(ease_progress(EaseType::easeOutSine, 0.25)), kNear);
}

TEST_F(TweenTest, FromTweensJumpToTheGivenValuesAndComeBack) {
    struct Case {
        const char* what;
        void (*start)(Object&, const TweenSettings&);
        Vec3 (*value)(const Object&);
        TweenSettings settings;
        Vec3 jumped;
    };
    const Vec3 before{1, 2, 3};
    const Case cases[] = {
        {"move", tween::move_from, [](const Object& o) { return o.position(); }, {.x = 5.0f, .y = -5.0f}, {5, -5, 3}},
        {"rotate", tween::rotate_from, [](const Object& o) { return o.rotation(); }, {.z = 90.0f}, {1, 2, 90}},
        {"scale", tween::scale_from, [](const Object& o) { return o.local_scale(); }, {.x = 2.0f, .y = 0.5f}, {2, 0.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& o = make(before);
        o.set_rotation(before);
        o.set_local_scale(before);
        c.start(o, c.settings);
        expect_near(c.value(o), c.jumped);  // at once, before any frame
        w.frames(30);
        EXPECT_NE(c.value(o), c.jumped);
        w.frames(30);
        expect_near(c.value(o), before);
    }
}

TEST_F(TweenTest, LocalAndWorldSpaceUnderAScaledParent) {
    Object& parent = make({10, 0, 0});
    parent.set_local_scale({2, 2, 1});
    Object& local_child = w.world().create_object("local", &parent);
    Object& world_child = w.world().create_object("world", &parent);
    local_child.set_local_position({1, 0, 0});
    world_child.set_local_position({1, 0, 0});
    tween::move_to(local_child, {.x = 3.0f, .time = 0.5, .local = true});
    tween::move_to(world_child, {.x = 3.0f, .time = 0.5});
    w.frames(30);
    EXPECT_NEAR(local_child.local_position().x, 3.0f, kNear);
    EXPECT_NEAR(local_child.position().x, 16.0f, kNear);
    EXPECT_NEAR(world_child.position().x, 3.0f, kNear);
    EXPECT_NEAR(world_child.local_position().x, -3.5f, kNear);
}

TEST_F(TweenTest, PauseHoldsAndResumeGoesOnFromThere) {
    Object& o = make();
    tween::move_to(o, {.x = 1.0f, .time = 1.0, .ease = EaseType::linear});
    w.frames(30);
    tween::pause(o);
    EXPECT_EQ(library().paused_count(o), 1u);
    w.frames(120);
    EXPECT_NEAR(o.position().x, 0.5f, kNear);
    EXPECT_EQ(tween::count(o), 1u);
    tween::resume(o);
    w.frames(15);
    EXPECT_NEAR(o.position().x, 0.75f, kNear);
    w.frames(15);
    EXPECT_EQ(o.position().x, 1.0f);
}

TEST_F(TweenTest, PauseCoversATweenStillInItsDelay) {
    Object& o = make();
    tween::move_to(o, {.x = 1.0f, .time = 1.0, .delay = 0.25, .ease = EaseType::linear});
    tween::pause(o);
    w.frames(120);
    tween::resume(o);
    w.frames(15 + 30);
    EXPECT_NEAR(o.position().x, 0.5f, kNear);
}

TEST_F(TweenTest, CompletionOperationRunsOnceWhenAOnceTweenEnds) {
    Object& o = w.get("probe");
    auto* probe = o.get_component<Probe>();
    tween::scale_to(o, {.x = 2.0f, .time = 0.5, .on_complete = "Ping"});
    w.frames(29);
    EXPECT_EQ(probe->calls, 0);
    w.frames(1);
    EXPECT_EQ(probe->calls, 1);
    w.frames(60);
    EXPECT_EQ(probe->calls, 1);

    // Looping tweens never end, so never call it; a stopped tween does not either.
    tween::rotate_to(o, {.z = 10.0f, .time = 0.1, .loop = LoopType::pingPong, .on_complete = "Ping"});
    tween::move_to(o, {.x = 1.0f, .time = 0.5, .on_complete = "Ping"});
    w.frames(10);
    tween::stop(o);
    w.frames(60);
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(TweenTest, CompletionWithNoReceiverWritesAnErrorLine) {
    Object& o = make();
    tween::move_to(o, {.x = 1.0f, .time = 0.1, .on_complete = "Arrived"});
    w.frames(6);
    EXPECT_TRUE(w.log().contains(LogLevel::error, "message \"Arrived\" sent to \"o\" has no receiver"));
}

TEST_F(TweenTest, ADestroyedObjectEndsItsTweensQuietly) {
    Object& o = w.get("probe");
    tween::move_to(o, {.x = 1.0f, .time = 1.0, .on_complete = "Ping"});
    tween::rotate_to(o, {.z = 1.0f, .time = 1.0, .loop = LoopType::loop});
    w.frames(30);
    w.world().destroy(o);
    w.frames(60);
    EXPECT_EQ(library().count(), 0u);
    for (const LogLine& line : w.log().lines()) EXPECT_NE(line.level, LogLevel::exception) << line.text;
    for (const LogLine& line : w.log().lines()) EXPECT_NE(line.level, LogLevel::error) << line.text;
}

TEST_F(TweenTest, ANewTweenOfAPropertyReplacesTheRunningOne) {
    Object& o = make();
    tween::move_to(o, {.x = 10.0f, .time = 1.0, .ease = EaseType::linear, .loop = LoopType::loop});
    tween::rotate_to(o, {.z = 60.0f, .time = 1.0, .ease = EaseType::linear});
    w.frames(30);
    tween::move_to(o, {.y = 1.0f, .time = 1.0, .ease = EaseType::linear});
    EXPECT_EQ(tween::count(o), 2u);
    w.frames(60);
    expect_near(o.position(), {5.0f, 1.0f, 0.0f});  // the first move stopped where it stood
    EXPECT_NEAR(o.rotation().z, 60.0f, kNear);      // the rotation was not touched
}

TEST_F(TweenTest, AnInactiveObjectsTweensWaitForIt) {
    Object& o = make();
    tween::move_to(o, {.x = 1.0f, .time = 1.0, .ease = EaseType::linear});
    w.frames(30);
    o.set_active(false);
    w.frames(60);
    EXPECT_NEAR(o.position().x, 0.5f, kNear);
    o.set_active(true);
    w.frames(30);
    EXPECT_EQ(o.position().x, 1.0f);
}

TEST_F(TweenTest, RotateByTurnsFromWhereTheObjectStandsWhenItBegins) {
    Object& o = make();
    o.set_rotation({0, 0, 30});
    tween::rotate_by(o, {.z = 90.0f, .speed = 45.0, .ease = EaseType::linear, .local = true});
    w.frames(120);
    EXPECT_NEAR(o.rotation().z, 120.0f, kNear);
}

TEST_F(TweenTest, PunchShakesAndEndsWhereItStarted) {
    Object& o = make({2, 0, 0});
    tween::move_to(o, {.x = 3.0f, .time = 1.0, .ease = EaseType::punch});
    w.frames(5);
    EXPECT_GT(o.position().x, 2.5f);  // the first swing goes towards the target
    w.frames(55);
    EXPECT_EQ(o.position().x, 2.0f);
}

TEST_F(TweenTest, ATweenOfNoLengthEndsAtOnceWhateverItsLoop) {
    Object& o = make();
    tween::move_to(o, {.x = 1.0f, .time = 0.0, .loop = LoopType::pingPong});
    tween::scale_to(o, {.x = 1.0f, .speed = 2.0, .loop = LoopType::loop});  // already there: distance 0
    w.frames(1);
    EXPECT_EQ(o.position().x, 1.0f);
    EXPECT_EQ(tween::count(o), 0u);
}

TEST_F(TweenTest, BadSpecsAreRefusedAndStartNothing) {
    Object& o = make();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TweenSettings bad[] = {
        {.x = 1.0f, .time = -1.0},
        {.x = 1.0f, .speed = 0.0},
        {.x = nan},
        {.x = 1.0f, .delay = -0.5},
        {.x = 1.0f, .elapsed = -0.25},
        {.x = 1.0f, .elapsed = std::numeric_limits<double>::infinity()},
        {.x = 1.0f, .ease = static_cast<EaseType>(33)},
        {.x = 1.0f, .loop = static_cast<LoopType>(3)},
    };
    for (const TweenSettings& settings : bad) EXPECT_THROW(tween::move_to(o, settings), std::invalid_argument);
    TweenSettings settings;
    EXPECT_THROW(settings.ease_named("easeinback"), std::invalid_argument);  // names are exact
    EXPECT_THROW(settings.loop_named("PingPong"), std::invalid_argument);
    EXPECT_EQ(tween::count(o), 0u);
}

TEST(TweenSystemTest, AnEngineWithoutTheSystemRefusesTweens) {
    TestWorld w;
    w.add_objects_scene("s", R"([{"name": "o"}])");
    ASSERT_TRUE(w.load("s"));
    EXPECT_THROW(tween::move_to(w.get("o"), {.x = 1.0f}), std::logic_error);
}

}  // namespace
}  // namespace bakery::testing
