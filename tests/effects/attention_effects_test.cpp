// The looping attention effects: tweened buttons and arrows, blinking sprites, flipping frames, the
// travelling star and the dormant slide. Fixed clock: 60 frames a second; setups run in the first frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "effects/BlinkEffect.h"
#include "effects/DownArrowEffect.h"
#include "effects/LeftArrowEffect.h"
#include "effects/SlideEffect.h"
#include "effects/StarMoving_Vendrel.h"
#include "effects/TreeEffect.h"
#include "effects/effects_world.h"
#include "platform/render/toolkit_sprite.h"
#include "platform/render/ui.h"

namespace bakery::testing {
namespace {

using AttentionTest = EffectsTest;

TEST_F(AttentionTest, DownArrowBobsBelowItsSpotEasingOutAndRestartsAboutANewSpot) {
    load_objects(R"([{"name": "Arrow", "position": [1, 2, 0], "components": [{"type": "DownArrowEffect"}]}])");
    Object& arrow = w.get("Arrow");
    // One leg of the bob takes 30 frames, so 15 frames are progress 0.5. Sine ease-out gives about
    // 0.707 there, which puts y near 2 - 0.141 = 1.859.
    w.frames(15);  // set up in the first frame, whose animate phase already moves it: a quarter second
    const float eased = static_cast<float>(ease_progress(EaseType::easeOutSine, 0.5));
    EXPECT_NEAR(arrow.position().y, 2.0f - 0.2f * eased, kNear);
    w.frames(15);
    EXPECT_NEAR(arrow.position().y, 1.8f, kNear);
    w.frames(15);
    // The way back runs the ease from its own start instead of replaying the first leg in reverse:
    // half way up, y is about 1.8 + 0.141 = 1.941, not 1.859.
    EXPECT_NEAR(arrow.position().y, 1.8f + 0.2f * eased, kNear);  // eases out into the top as well
    w.frames(15);
    EXPECT_NEAR(arrow.position().y, 2.0f, kNear);
    EXPECT_EQ(arrow.position().x, 1.0f);

    // The drag behaviour's way of pointing elsewhere: stop, remove, move, attach a new one.
    tween::stop(arrow);
    // The tween is stopped through the object, not the component, so the stop is a step of its
    // own. It comes before the move; a tween still running about the old spot would write over the
    // new position.
    w.world().destroy_now(*arrow.get_component<DownArrowEffect>());
    arrow.set_position({-3, 0, 0});
    arrow.add_component<DownArrowEffect>();
    w.frames(30);
    // The new component takes its resting height from where the arrow stands at its setup: 0 - 0.2
    // = -0.2.
    EXPECT_NEAR(arrow.position().y, -0.2f, kNear);
    EXPECT_EQ(arrow.position().x, -3.0f);
    w.frames(30);
    EXPECT_NEAR(arrow.position().y, 0.0f, kNear);
}

TEST_F(AttentionTest, ButtonEffectRocksBetweenPlusAndMinusFiveDegrees) {
    load_objects(R"([{"name": "button", "components": [{"type": "ButtonEffect"}]}])");
    Object& button = w.get("button");
    w.frames(1);
    // The first frame both sets the angle and moves it: 5 - 0.75 = 4.25 degrees.
    EXPECT_NEAR(button.rotation().z, 5.0f - 45.0f / 60.0f, kNear);  // turned to +5, then one frame at 45 a second
    float low = 1e9f, high = -1e9f;
    // A swing of 10 degrees at 45 a second takes about 0.22 s, so three seconds hold many swings
    // and both ends are reached. The extremes are collected over all frames because a swing is not
    // a whole number of frames long.
    for (int i = 0; i < 180; ++i) {
        w.frames(1);
        low = std::min(low, button.rotation().z);
        high = std::max(high, button.rotation().z);
    }
    EXPECT_NEAR(low, -5.0f, 0.01f);
    EXPECT_NEAR(high, 5.0f, 0.01f);
}

TEST_F(AttentionTest, TweenEffectsReachTheirTargetsAtTheirPace) {
    struct Case {
        // Each row names one component, where its object starts, how long to run, and the single
        // number to read afterwards. An effect that changes several axes gets a row for each.
        const char* type;
        Vec3 position;
        int frames;  // from the load: the setup frame moves it already
        std::function<float(const Object&)> value;
        float expected;
    };
    // LoopRotate turns at -45 degrees a second: 12 s give -540. Its loop lasts 24 s and starts
    // again from 0, so 30 s read as 6 s, or -270. Rotation starts at 5 and loses 20 degrees a
    // second. ArrowEffect needs 0.02 / 0.1 = 0.2 s, or 12 frames, for each way.
    const Case cases[] = {
        {"ScaleBtnEffect", {0, 0, 0}, 30, [](const Object& o) { return o.local_scale().y; }, 1.1f},
        {"ScaleBtnEffect", {0, 0, 0}, 60, [](const Object& o) { return o.local_scale().x; }, 1.0f},
        {"LoopRotate", {0, 0, 0}, 12 * 60, [](const Object& o) { return o.rotation().z; }, -540.0f},
        {"LoopRotate", {0, 0, 0}, 30 * 60, [](const Object& o) { return o.rotation().z; }, -270.0f},  // 6 s into its second loop
        {"Rotation", {0, 0, 0}, 10 * 60, [](const Object& o) { return o.rotation().z; }, 5.0f - 200.0f},
        {"LeftArrowEffect", {1, 1, 2}, 30, [](const Object& o) { return o.position().x; }, 1.2f},
        {"LeftArrowEffect", {1, 1, 2}, 30, [](const Object& o) { return o.position().z; }, 0.0f},  // swings in depth
        {"LeftArrowEffect", {1, 1, 2}, 60, [](const Object& o) { return o.position().z; }, 2.0f},
        {"ArrowEffect", {0, 0, 0}, 12, [](const Object& o) { return o.local_scale().x; }, 0.98f},  // 0.02 at 0.1 a second
        {"ArrowEffect", {0, 0, 0}, 24, [](const Object& o) { return o.local_scale().x; }, 1.0f},
        {"ArrowEffect", {0, 0, 0}, 24, [](const Object& o) { return o.local_scale().y; }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " after " + std::to_string(c.frames) + " frames");
        // Each case gets its own world, so its frame count starts at its own load. The tween
        // system has to be added by hand, since only the fixture's world gets it from the
        // constructor.
        TestWorld fresh;
        fresh.engine().add_system(std::make_unique<TweenSystem>());
        fresh.add_objects_scene("s", R"([{"name": "o", "position": [)" + std::to_string(c.position.x) + "," +
                                         std::to_string(c.position.y) + "," + std::to_string(c.position.z) +
                                         R"(], "components": [{"type": ")" + c.type + R"("}]}])");
        ASSERT_TRUE(fresh.load("s"));
        fresh.frames(c.frames);
        EXPECT_NEAR(c.value(fresh.get("o")), c.expected, 1e-3f);
    }
}

TEST_F(AttentionTest, BlinkEffectHidesAndShowsForRandomWaits) {
    load_objects(R"([{"name": "star", "components": [{"type": "ToolkitSprite", "color": "#FF0000"}, {"type": "BlinkEffect"}]}])");
    auto& sprite = component<ToolkitSprite>("star");
    auto& blink = component<BlinkEffect>("star");
    int shown = 0, hidden = 0, changes = 0;
    // Matches neither visible nor hidden, so the first frame counts as a change.
    float last_alpha = -1;
    for (int i = 0; i < 600; ++i) {
        w.frames(1);
        EXPECT_EQ(sprite.color.r, 1.0f);  // white, visible or not
        // The wait is drawn at random, so only its range of 0 to 1 second can be checked on each
        // frame.
        EXPECT_GE(blink.last_wait(), 0.0f);
        EXPECT_LE(blink.last_wait(), 1.0f);
        (sprite.color.a == 1.0f ? shown : hidden)++;
        if (sprite.color.a != last_alpha) ++changes;
        last_alpha = sprite.color.a;
    }
    // Ten seconds should split about evenly, near 300 frames each. The limit of 60 leaves wide
    // room so that an unlucky run of waits does not fail the test.
    EXPECT_GT(shown, 60);
    EXPECT_GT(hidden, 60);
    EXPECT_GT(changes, 8);  // waits average half a second: about 20 changes in 10 s
}

TEST_F(AttentionTest, ReadyEffectWaitsThenFlashesEveryFifthOfASecond) {
    load_objects(R"([{"name": "go", "components": [{"type": "ToolkitSprite", "color": "#00FF0080"}, {"type": "ReadyEffect"}]}])");
    auto& sprite = component<ToolkitSprite>("go");
    // The setup frame and then 0.1 s, half of the first wait. From here each step of 12 frames
    // lands midway between two flashes, so being a frame early or late cannot change what is read.
    w.frames(1 + 6);
    EXPECT_EQ(sprite.color.g, 1.0f);
    EXPECT_EQ(sprite.color.r, 0.0f);  // still the scene's colour for the first 0.2 s
    const float alphas[] = {1, 0, 1, 0, 1};
    for (float alpha : alphas) {
        w.frames(12);
        // Comparing the whole colour also shows that the tint replaces the scene's green and its
        // half alpha, rather than only switching alpha.
        EXPECT_EQ(sprite.color, (Color{1, 1, 1, alpha}));
    }
}

TEST_F(AttentionTest, BlinkingWithoutAToolkitSpriteStopsWithAnError) {
    // A plain sprite is not the toolkit's: it has no tint to set.
    load_objects(R"([{"name": "bare", "components": [{"type": "Sprite"}, {"type": "BlinkEffect"}, {"type": "ReadyEffect"}]}])");
    w.frames(60);
    EXPECT_TRUE(logged_exception("BlinkEffect.blink: \"bare\" has no toolkit sprite to tint"));
    EXPECT_TRUE(logged_exception("ReadyEffect.ready: \"bare\" has no toolkit sprite to tint"));
    // One line for each component over a whole second: the first failure ends the sequence, so it
    // is not repeated at every blink.
    EXPECT_EQ(w.log().lines().size(), 2u);
    EXPECT_EQ(w.world().running_sequences(), 0u);
}

// Both tree components share door1 and door2 without disturbing each other: TreeEffect switches
// the images' enabled flag, while TreeEffectForThree sets the alpha of their colour. Each test
// reads only the property its own component writes.
class TreeTest : public EffectsTest {
protected:
    void SetUp() override {
        load_objects(R"([{"id": "a", "name": "door1", "components": [{"type": "UiImage"}]},
                         {"id": "b", "name": "door2", "components": [{"type": "UiImage"}]},
                         {"id": "c", "name": "door3", "components": [{"type": "UiImage"}]},
                         {"name": "tree", "components": [{"type": "TreeEffect", "Go1": {"ref": "a"}, "Go2": {"ref": "b"}}]},
                         {"name": "three", "components": [{"type": "TreeEffectForThree", "Go1": {"ref": "a"},
                                                           "Go2": {"ref": "b"}, "Go3": {"ref": "c"}}]}])");
    }
    UiImage& image(const char* name) { return component<UiImage>(name); }
};

TEST_F(TreeTest, TwoFramesSwapEveryTenthOfASecondUntilCancelled) {
    w.frames(1);
    EXPECT_EQ(TreeEffect::Instance.get(), &component<TreeEffect>("tree"));
    // The first picture, door1, is up from the setup frame. Each further 6 frames are 0.1 s and
    // swap the pair, so even flips show door1 and odd ones door2.
    for (int flip = 0; flip < 4; ++flip) {
        SCOPED_TRACE(flip);
        EXPECT_EQ(image("door1").enabled(), flip % 2 == 0);
        EXPECT_EQ(image("door2").enabled(), flip % 2 == 1);
        w.frames(6);
    }
    // Besides ending the repeat, this puts the first frame back: door1 on and door2 off, at once
    // and without a frame being run.
    component<TreeEffect>("tree").Cancleinvoke();
    EXPECT_TRUE(image("door1").enabled());
    EXPECT_FALSE(image("door2").enabled());
    w.frames(60);
    EXPECT_TRUE(image("door1").enabled());
    EXPECT_FALSE(image("door2").enabled());
    component<TreeEffect>("tree").Cancleinvoke();  // with nothing pending: the same picture
    EXPECT_TRUE(image("door1").enabled());
    EXPECT_FALSE(image("door2").enabled());
}

TEST_F(TreeTest, ThreeFramesShowInTurnEveryQuarterSecond) {
    w.frames(1);
    // The list runs past door3 to show that the turn wraps round to door1.
    const char* order[] = {"door1", "door2", "door3", "door1", "door2"};
    for (const char* shown : order) {
        SCOPED_TRACE(shown);
        // All three are checked at each step, so a frame that stays visible beside the next one is
        // caught as well.
        for (const char* name : {"door1", "door2", "door3"})
            EXPECT_EQ(image(name).color.a, std::string(name) == shown ? 1.0f : 0.0f);
        w.frames(15);
    }
}

TEST(TreeFailureTest, AMissingFrameOrImageStopsTheLoopWithAnError) {
    TestWorld w;
    // Two different failures: tree leaves Go2 unset, while three has Go2 set to an object that
    // carries no UiImage. Each must be reported under its own component's name.
    w.add_objects_scene("s", R"([{"id": "a", "name": "door1", "components": [{"type": "UiImage"}]},
                                 {"id": "plain", "name": "plain"},
                                 {"name": "tree", "components": [{"type": "TreeEffect", "Go1": {"ref": "a"}}]},
                                 {"name": "three", "components": [{"type": "TreeEffectForThree", "Go1": {"ref": "a"},
                                                                   "Go2": {"ref": "plain"}, "Go3": {"ref": "a"}}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(60);
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "TreeEffect.setup: a reference that is not set was used"));
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "TreeEffectForThree.setup: \"plain\" has no UI image"));
    // Setup fails without leaving a repeating call behind, so nothing goes on flipping a
    // half-filled set of frames.
    EXPECT_EQ(w.world().pending_timed_calls(), 0u);
}

TEST_F(AttentionTest, StarTravelsFromWhereItStandsAndBackWithoutEnd) {
    load_objects(R"([{"name": "star", "position": [3, 1, 2],
                      "components": [{"type": "StarMoving_Vendrel", "Starting_Position": 99, "Ending_Postion": 5,
                                      "Moving_Time": 1, "Ease_Type": "Linear"}]}])");
    Object& star = w.get("star");
    auto& mover = component<StarMoving_Vendrel>("star");
    w.frames(1);
    EXPECT_EQ(mover.Starting_Position, 3.0f);
    EXPECT_EQ(star.local_position(), (Vec3{3, 1, 0}));  // z set to 0 at the start of the cycle
    // With the setup frame this makes 9 frames, exactly 0.15 s, so the next frame is the first
    // that moves the star.
    w.frames(8);  // the 0.15 s pause before the leg, counted from the setup frame
    EXPECT_NEAR(star.local_position().x, 3.0f, kNear);
    // Half of the one-second leg from 3 to 5, and linear, hence 4.
    w.frames(30);
    EXPECT_NEAR(star.local_position().x, 4.0f, kNear);
    w.frames(30);
    EXPECT_NEAR(star.local_position().x, 5.0f, kNear);
    w.frames(9);  // the second leg is started as the first ends, and pauses too
    EXPECT_NEAR(star.local_position().x, 5.0f, kNear);
    w.frames(30);
    EXPECT_NEAR(star.local_position().x, 4.0f, kNear);
    float low = 1e9f, high = -1e9f;
    // A round trip is two legs with a pause each, 2 x 1.15 = 2.3 s, so ten seconds cover more than
    // four. Drift from one cycle to the next would push low or high past the ends.
    for (int i = 0; i < 600; ++i) {
        w.frames(1);
        low = std::min(low, star.local_position().x);
        high = std::max(high, star.local_position().x);
        EXPECT_EQ(star.local_position().y, 1.0f);
    }
    EXPECT_NEAR(low, 3.0f, kNear);
    EXPECT_NEAR(high, 5.0f, kNear);
}

TEST_F(AttentionTest, StarWithUnsetEaseUsesTheFluentDefault) {
    load_objects(R"([{"name": "star", "components": [{"type": "StarMoving_Vendrel", "Ending_Postion": 2,
                                                       "Moving_Time": 1, "Ease_Type": 0}]}])");
    // Nine frames of pause, then half of the one-second leg. The star starts at x 0, so its
    // position is the end value 2 times the eased progress.
    w.frames(9 + 30);
    EXPECT_NEAR(w.get("star").local_position().x, 2.0f * static_cast<float>(fluent_ease(fluent_default_ease, 0.5)), kNear);
}

TEST_F(AttentionTest, SlideEffectDoesNothingByItselfAndItsSlideTurnsThenRemovesIt) {
    // Two copies on one object, because a finished slide removes only its own component: the
    // second must survive and serves the wrong-axis check below.
    load_objects(R"([{"name": "card", "components": [{"type": "SlideEffect"}, {"type": "SlideEffect"}]}])");
    Object& card = w.get("card");
    w.frames(60);
    EXPECT_EQ(card.rotation(), (Vec3{0, 0, 0}));
    // The flag is static, shared by all slides, and reads true while none is running.
    EXPECT_TRUE(SlideEffect::isSlideEffectDone);

    auto& slide = component<SlideEffect>("card");
    slide.start_sequence(slide.slideEffect(30.0f, 0.5f, 0.0f, "y"));
    EXPECT_FALSE(SlideEffect::isSlideEffectDone);
    // The sequence waits 30 frames before it turns, and the turn takes another 30, so 15 more
    // frames are its midpoint.
    w.frames(30 + 15);
    EXPECT_NEAR(card.rotation().y, 30.0f * static_cast<float>(ease_progress(default_tween_ease, 0.5)), 0.01f);
    w.frames(15);
    EXPECT_EQ(card.rotation(), (Vec3{0, 30, 0}));
    EXPECT_TRUE(SlideEffect::isSlideEffectDone);  // "rotateDone" reached it before it went
    // The removal needs one more frame. After it the reference slide refers to a destroyed
    // component and must not be used again.
    w.frames(1);
    EXPECT_EQ(card.get_components<SlideEffect>().size(), 1u);

    // Looks the component up afresh, which now finds the surviving copy.
    auto& other = component<SlideEffect>("card");
    other.start_sequence(other.slideEffect(30.0f, 0.5f, 0.0f, "w"));
    // Enough frames to pass the half-second wait, so the bad axis has been reported by then.
    w.frames(31);
    EXPECT_TRUE(logged_exception("SlideEffect.sequence: slide axis must be \"x\", \"y\" or \"z\", not \"w\""));
}

}  // namespace
}  // namespace bakery::testing
