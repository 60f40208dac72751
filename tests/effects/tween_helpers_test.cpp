// The tween helper behaviours: move, rotate (two classes) and scale, each handing one tween of its own
// object to the tweening library. Fixed clock: 60 frames a second.

#include <gtest/gtest.h>

#include "effects/TweenMoveHelper.h"
#include "effects/TweenRotateHelper.h"
#include "effects/TweenScaleHelper.h"
#include "effects/effects_world.h"
#include "effects/tweenrotatehelperTwo.h"

namespace bakery::testing {
namespace {

using MoveHelperTest = EffectsTest;

// With the default one second, frame 30 is halfway: x is 1 + (4 - 1) * 0.5 = 2.5 and y is 2 + (5 -
// 2) * 0.5 = 3.5. The end point's z of 9 is ignored, so the item stops at its own z of 3.
TEST_F(MoveHelperTest, DefaultsMoveLinearlyInOneSecondKeepingZOnce) {
    load_objects(R"([{"name": "item", "position": [1, 2, 3],
                      "components": [{"type": "TweenMoveHelper", "EndPoint": [4, 5, 9]}]}])");
    Object& item = w.get("item");
    w.frames(30);
    EXPECT_NEAR(item.position().x, 2.5f, kNear);
    EXPECT_NEAR(item.position().y, 3.5f, kNear);
    w.frames(30);
    EXPECT_EQ(item.position(), (Vec3{4, 5, 3}));
    EXPECT_EQ(tween::count(item), 0u);  // loop type none: played once
}

// The shelf stands at x 10, so local and world positions differ and a move in the wrong space
// would show. Halfway through the 30 frames the local x is -2 + 3 * 0.5 = -0.5, and the item ends
// at local x 1, which is world x 11.
TEST_F(MoveHelperTest, MoveFromInLocalSpaceJumpsThereAndSlidesBack) {
    load_objects(R"([{"name": "shelf", "position": [10, 0, 0], "children": [
                      {"name": "item", "position": [1, 1, 0],
                       "components": [{"type": "TweenMoveHelper", "EndPoint": [-2, 3, 0], "toTransform": 1,
                                       "islocal": true, "time": 0.5}]}]}])");
    Object& item = w.get("item");
    EXPECT_EQ(item.local_position(), (Vec3{-2, 3, 0}));  // at once, as the scene loaded
    w.frames(15);
    EXPECT_NEAR(item.local_position().x, -0.5f, kNear);
    w.frames(15);
    EXPECT_EQ(item.local_position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(item.position(), (Vec3{11, 1, 0}));
}

TEST_F(MoveHelperTest, DisablePutsTheObjectWhereItStoodAtTheLatestEnable) {
    load_objects(R"([{"name": "item", "position": [0, 0, 0],
                      "components": [{"type": "TweenMoveHelper", "EndPoint": [4, 0, 0], "time": 0.25}]}])");
    Object& item = w.get("item");
    auto& helper = component<TweenMoveHelper>("item");
    // The move takes 15 frames, so it has ended by now and the jump back comes from disabling
    // alone, not from a tween still running.
    w.frames(30);
    helper.set_enabled(false);
    EXPECT_EQ(item.position(), (Vec3{0, 0, 0}));

    // The object is moved while the helper is disabled, so the two enables have different starting
    // places. A position recorded just once would send the last disable back to (0, 0) instead of
    // (1, 1).
    item.set_position({1, 1, 0});
    helper.set_enabled(true);  // records (1, 1) and moves again
    EXPECT_EQ(helper.recorded_position(), (Vec3{1, 1, 0}));
    w.frames(30);
    EXPECT_EQ(item.position(), (Vec3{4, 0, 0}));
    helper.set_enabled(false);
    EXPECT_EQ(item.position(), (Vec3{1, 1, 0}));
}

TEST_F(MoveHelperTest, PlayOnceOnlyRecordsThePosition) {
    load_objects(R"([{"name": "item", "position": [2, 2, 0],
                      "components": [{"type": "TweenMoveHelper", "EndPoint": [4, 0, 0], "playOnce": true}]}])");
    // 90 frames outlast the default second, so a move that had started would have reached x 4 by
    // now. The position is still recorded, which keeps a later disable from moving the object
    // elsewhere.
    w.frames(90);
    EXPECT_EQ(w.get("item").position(), (Vec3{2, 2, 0}));
    EXPECT_EQ(component<TweenMoveHelper>("item").recorded_position(), (Vec3{2, 2, 0}));
}

TEST_F(MoveHelperTest, TheFirstStepClearsTheOnceFlagAndTheReplayPlaysWithoutLoop) {
    load_objects(R"([{"name": "item", "components": [{"type": "TweenMoveHelper", "EndPoint": [1, 0, 0],
                                                       "playOnce": true, "loopType": "pingPong", "time": 0.5}]}])");
    // The flag is a static of the class, shared by its instances. Loading a scene with playOnce
    // set leaves it true, and the first frame clears it.
    EXPECT_TRUE(TweenMoveHelper::playTweenForOnce);
    w.frames(1);
    EXPECT_FALSE(TweenMoveHelper::playTweenForOnce);
    EXPECT_EQ(w.get("item").position().x, 0.0f);  // the flag started nothing

    auto& helper = component<TweenMoveHelper>("item");
    // The sequence is started by its name, and 30 frames are the whole half second of the move.
    helper.start_sequence("PlayTweenForOnce");
    w.frames(30);
    EXPECT_EQ(w.get("item").position().x, 1.0f);
    // Another 90 frames would be three ping-pong legs, from 1 to 0, to 1 and to 0 again, so a
    // looping replay would stand at 0 here and not at 1.
    w.frames(90);
    EXPECT_EQ(w.get("item").position().x, 1.0f);  // no ping-pong back: the replay has no loop
    EXPECT_EQ(tween::count(w.get("item")), 0u);
}

TEST_F(MoveHelperTest, StoredNumbersPickTheEaseAndLoopAndBadNumbersAreRefused) {
    // Ease and loop may be stored as numbers as well as by name: 14 is read as easeInOutSine and 2
    // as pingPong.
    load_objects(R"([{"name": "item", "components": [{"type": "TweenMoveHelper", "EndPoint": [1, 0, 0],
                                                       "EaseType": 14, "loopType": 2, "toTransform": 0}]}])");
    auto& helper = component<TweenMoveHelper>("item");
    EXPECT_EQ(helper.EaseType, EaseType::easeInOutSine);
    EXPECT_EQ(helper.loopType, LoopType::pingPong);
    // 90 frames are the full second out and half of the way back, so x is 1 less the eased
    // progress at 0.5.
    w.frames(90);
    EXPECT_NEAR(w.get("item").position().x, 1.0f - static_cast<float>(ease_progress(EaseType::easeInOutSine, 0.5)), kNear);

    // An ease number of 33 fails the whole load instead of falling back to a default ease.
    w.add_objects_scene("bad", R"([{"name": "item", "components": [{"type": "TweenMoveHelper", "EaseType": 33}]}])");
    EXPECT_FALSE(w.load("bad"));
    EXPECT_EQ(w.world().scene_name(), "effects");  // the running scene stays
}

using ScaleHelperTest = EffectsTest;

TEST_F(ScaleHelperTest, ScaleToAgainShowsNoChangeWhileScaleFromReplaysAtEveryEnable) {
    // Both scales start at 1 and take 30 frames. The end points' z of 9 must leave the z scale at
    // 1 in both directions.
    load_objects(R"([{"name": "to", "components": [{"type": "TweenScaleHelper", "EndPoint": [2, 3, 9], "time": 0.5}]},
                     {"name": "from", "components": [{"type": "TweenScaleHelper", "EndPoint": [0.5, 0.5, 9],
                                                      "toTransform": "ScaleFrom", "time": 0.5}]}])");
    Object& to = w.get("to");
    Object& from = w.get("from");
    w.frames(30);
    EXPECT_EQ(to.local_scale(), (Vec3{2, 3, 1}));
    EXPECT_EQ(from.local_scale(), (Vec3{1, 1, 1}));

    component<TweenScaleHelper>("to").set_enabled(false);
    EXPECT_EQ(to.local_scale(), (Vec3{2, 3, 1}));  // disabling leaves the scale
    // Enabling "to" again starts from the scale it already has, (2, 3), and heads for the same
    // values, so nothing visible happens.
    component<TweenScaleHelper>("to").set_enabled(true);
    component<TweenScaleHelper>("from").set_enabled(false);
    component<TweenScaleHelper>("from").set_enabled(true);
    // Checked before any frame runs: a scale from its end point jumps there within the enabling
    // call itself.
    EXPECT_EQ(from.local_scale(), (Vec3{0.5f, 0.5f, 1}));
    // 15 of 30 frames bring "from" to 0.5 + 0.5 * 0.5 = 0.75.
    w.frames(15);
    EXPECT_EQ(to.local_scale(), (Vec3{2, 3, 1}));
    EXPECT_NEAR(from.local_scale().x, 0.75f, kNear);
}

// The parameter is the type name written into the scene, so each test body runs once for each of
// the two rotate classes and holds both to the same behaviour.
class RotateHelperTest : public EffectsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RotateHelperTest, TurnsOnceInItsLifeWhenFirstEnabled) {
    const std::string type = GetParam();
    load_objects(R"([{"name": "oven", "components": [{"type": ")" + type +
                 R"(", "enabled": false, "EndingRotation": [0, 0, -90], "time": 0.5}]}])");
    Object& oven = w.get("oven");
    // Looked up by name and held as the base Component, since the concrete class differs from one
    // run to the next.
    Component* helper = oven.get_component(type);
    w.frames(30);
    EXPECT_EQ(oven.rotation().z, 0.0f);  // nothing until enabled

    helper->set_enabled(true);
    // One frame for the setup and 30 for the half second.
    w.frames(31);  // its setup is at the start of the next frame
    EXPECT_EQ(oven.rotation().z, -90.0f);

    // The angle is put back to 0 so that a second turn would be visible. The 60 frames that follow
    // are more than the 31 the first turn needed.
    oven.set_rotation({0, 0, 0});
    helper->set_enabled(false);
    helper->set_enabled(true);
    w.frames(60);
    EXPECT_EQ(oven.rotation().z, 0.0f);  // enabled a second time: no second turn
}

TEST_P(RotateHelperTest, RotateFromStartsAtTheGivenAnglesAndReturns) {
    const std::string type = GetParam();
    load_objects(R"([{"name": "oven", "rotation": 10, "components": [{"type": ")" + type +
                 R"(", "EndingRotation": [0, 0, 100], "toTransform": 1, "time": 1, "loopType": "loop"}]}])");
    Object& oven = w.get("oven");
    w.frames(1);
    // The turn goes from 100 down to the oven's own 10, which is 90 degrees in 60 frames or 1.5 a
    // frame, so the first frame already shows 98.5.
    EXPECT_NEAR(oven.rotation().z, 100.0f - 90.0f / 60.0f, kNear);
    w.frames(30);
    EXPECT_NEAR(oven.rotation().z, 55.0f - 90.0f / 60.0f, kNear);
    // 60 frames are one whole loop, so the angle is 53.5 again. A ping-pong would be 31 frames
    // into its way back, at 10 + 46.5 = 56.5.
    w.frames(60);
    EXPECT_NEAR(oven.rotation().z, 55.0f - 90.0f / 60.0f, kNear);  // each loop starts again at 100
}

INSTANTIATE_TEST_SUITE_P(BothClasses, RotateHelperTest, ::testing::Values("TweenRotateHelper", "tweenrotatehelperTwo"));

}  // namespace
}  // namespace bakery::testing
