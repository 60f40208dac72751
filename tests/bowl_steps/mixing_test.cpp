// Mixing with the beaters and pouring with the bowl: which contacts count as strokes, the departure at
// the 15th stroke, the single-precision fades and the completion at a batter alpha of 1, the beater
// chosen by the first press, the offset drag with its capture box and clamp, and the pour.

#include <gtest/gtest.h>

#include "baking/baking_world.h"
#include "baking/mixing/mixing_spoon_drag.h"
#include "platform/core/world.h"
#include "mixing_scene.h"
#include "platform/anim/animator.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_system.h"

namespace bakery::testing {
namespace {

// Drives the mixing behaviour on two beaters and a bowl through a small scene, then checks stroke
// counts, sprite alphas, animators, sounds and log entries. Strokes come about in two ways:
// stroke() moves the object itself in and out of a zone with no press, while rub() moves the
// pointer and needs a tool already pressed. Expected alphas follow from the scene's batter
// starting at 0.1 and the ingredients fading from 0.7. The parameterized suites derive from this
// fixture, and each test loads its scene before using the lookups.
class MixingTest : public ::testing::Test, public BakingWorld {
protected:
    mixing_spoon_drag& tool(const std::string& name) { return *w.get(name).get_component<mixing_spoon_drag>(); }
    Animator& animator(const std::string& name) { return *w.get(name).get_component<Animator>(); }
    float alpha(const std::string& name) { return w.get(name).get_component<Sprite>()->color.a; }

    // The tool's shape enters the zone and leaves it again: one contact.
    void stroke(const std::string& name, const std::string& zone) {
        Object& t = w.get(name);
        Vec3 home = t.position();
        t.set_position(w.get(zone).position());
        // The frame between the two moves lets the world see the overlap; without it the tool
        // would be home again before any contact was noticed.
        w.frames(1);
        t.set_position(home);
        w.frames(1);
    }
    // Holding the pressed tool, rubs it into the hand beater's zone and out `times` times.
    void rub(int times) {
        for (int i = 0; i < times; ++i) {
            move({-15, -1});
            w.frames(1);
            // The zone is 1.5 wide around x -15, so it ends at -14.25. A tool 1 wide at -13.5
            // starts at -14 and is clear of it, so the next move in is a new contact. -13.5 is
            // also the right clamp edge, so the tool can really get there.
            move({-13.5f, -1});
            w.frames(1);
        }
    }
};

TEST_F(MixingTest, TheFifteenthStrokeNotTheFourteenthSendsBothBeatersAway) {
    scene(mixing_scene("0.05"));
    for (int i = 0; i < 14; ++i) stroke("beater1", "beater1 mix coll");
    EXPECT_EQ(tool("beater1").strokes(), 14);
    EXPECT_FALSE(w.log().contains("5 done"));
    EXPECT_EQ(tween::count(w.get("beater1")), 0u);

    stroke("beater1", "beater1 mix coll");
    EXPECT_EQ(w.log().count("5 done"), 1u);
    EXPECT_FALSE(tool("beater1").enabled());
    EXPECT_FALSE(tool("beaterElectric").enabled());
    EXPECT_TRUE(animator("beater1").enabled());
    EXPECT_TRUE(animator("beaterElectric").enabled());
    // Both animators are switched on, but only the electric beater's receives "Next".
    EXPECT_TRUE(animator("beaterElectric").get_bool("Next"));
    EXPECT_FALSE(animator("beater1").get_bool("Next"));
    // 0.1 + 15 × 0.05 = 0.85, so the beaters leave because of the stroke count, with the batter
    // still short of 1.
    EXPECT_NEAR(alpha("batter"), 0.85f, 1e-5f);

    w.seconds(0.45);  // 0.2 s delay, 0.2 s linear move
    for (const char* name : {"beater1", "beaterElectric"}) {
        Vec3 at = w.get(name).local_position();
        EXPECT_NEAR(at.x, 20.34f, 1e-4f) << name;
        EXPECT_NEAR(at.y, -0.2933009f, 1e-4f) << name;
        EXPECT_EQ(at.z, 0.0f) << name;
    }

    // A counted stroke after the 15th, should one arrive, fades again but sends nothing away.
    tool("beater1").set_enabled(true);
    // The departure switched the behaviour off, so it had to be enabled again for this contact to
    // count. Reaching 16 with still one "5 done" shows that the departure belongs to the 15th
    // stroke alone, not to every stroke from there on.
    stroke("beater1", "beater1 mix coll");
    EXPECT_EQ(tool("beater1").strokes(), 16);
    EXPECT_EQ(w.log().count("5 done"), 1u);
    EXPECT_NEAR(alpha("batter"), 0.9f, 1e-5f);
}

// One tool entering one trigger, and whether that contact should count as a stroke.
struct ContactCase {
    const char* tool;
    const char* zone;
    bool counted;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its output,
// so it has to stay in the same namespace as the struct.
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.tool << " on " << c.zone; }

class StrokeContactTest : public MixingTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(StrokeContactTest, OnlyTheHandBeatersZoneCountsForItButTheElectricBeaterCountsAnyTrigger) {
    const ContactCase& c = GetParam();
    scene(mixing_scene("0.05"));
    stroke(c.tool, c.zone);
    EXPECT_EQ(tool(c.tool).strokes(), c.counted ? 1 : 0);
    EXPECT_EQ(w.log().count("count"), c.counted ? 1u : 0u);
    EXPECT_EQ(sound(c.tool).play_count(), c.counted ? 1 : 0);
    EXPECT_NEAR(alpha("batter"), c.counted ? 0.15f : 0.1f, 1e-6f);
    // The picture starts opaque, yet one stroke leaves it at 0.65: the fade counts down from 0.7
    // (0.7 - 0.05), not from the sprite's own alpha.
    EXPECT_NEAR(alpha("flour1"), c.counted ? 0.65f : 1.0f, 1e-6f);
    EXPECT_TRUE(animator("ElectricWork").enabled()) << "the working animation starts at every contact";
}

INSTANTIATE_TEST_SUITE_P(Contacts, StrokeContactTest,
                         ::testing::Values(ContactCase{"beater1", "beater1 mix coll", true},
                                           ContactCase{"beater1", "other coll", false},
                                           ContactCase{"beaterElectric", "other coll", true},
                                           ContactCase{"beaterElectric", "beater1 mix coll", true}));

struct CompletionCase {
    float alpha_value;
    int strokes;  // the counted stroke that completes the mixing
};
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.alpha_value; }

class CompletionTest : public MixingTest, public ::testing::WithParamInterface<CompletionCase> {};

// Completion comes at the first stroke after which the single-precision sum 0.1 + a + a + ... reaches 1.
TEST_P(CompletionTest, TheBatterCompletesWhenItsRunningSumReachesOne) {
    const CompletionCase& c = GetParam();
    scene(mixing_scene(std::to_string(c.alpha_value)));
    // Read back from the component because the value went through text on its way into the scene;
    // the sums below need the very float the behaviour adds.
    const float a = tool("beaterElectric").alpha_value;
    // Kept in float and stepped once per stroke, as the exact comparisons below depend on the same
    // rounding. A product such as 0.1f + 9 * a could differ in the last bit.
    float batter = 0.1f, ingredients = 0.7f;
    // Stops one stroke early, so the checks that follow see the state just before completion.
    for (int i = 1; i < c.strokes; ++i) {
        stroke("beaterElectric", "other coll");
        batter += a;
        ingredients -= a;
    }
    EXPECT_LT(alpha("batter"), 1.0f);
    EXPECT_FALSE(w.log().contains("ALFA =1"));
    EXPECT_TRUE(w.get("beaterElectric").get_component<BoxShape2D>()->enabled());

    stroke("beaterElectric", "other coll");
    batter += a;
    ingredients -= a;
    EXPECT_EQ(alpha("batter"), batter);
    EXPECT_GE(alpha("batter"), 1.0f);
    EXPECT_EQ(w.log().count("ALFA =1"), 1u);
    EXPECT_FALSE(w.get("beaterElectric").get_component<BoxShape2D>()->enabled()) << "no more presses";
    EXPECT_FALSE(animator("batter").enabled());
    EXPECT_FALSE(animator("ElectricWork").enabled());
    EXPECT_FALSE(sound("beaterElectric").is_playing());
    // A sample from both groups of pictures, those with an animator and those with only a sprite.
    // The expected alpha can go below zero: a step of 0.9 gives 0.7 - 0.9 = -0.2.
    for (const char* name : {"flour1", "baking-powder1", "egg", "butter (1)", "butter (6)"})
        EXPECT_EQ(w.get(name).get_component<Sprite>()->color, Color(1, 1, 1, ingredients)) << name;
    EXPECT_FALSE(animator("flour1").enabled());
    EXPECT_FALSE(animator("baking-powder1").enabled());
}

// On paper 0.1 + 12 × 0.075 is exactly 1, but the rounded float sum stays just under it, so that
// case needs a 13th stroke. Changing the order or precision of the additions would move these
// counts.
INSTANTIATE_TEST_SUITE_P(AlphaSteps, CompletionTest,
                         ::testing::Values(CompletionCase{0.3f, 3},     // 1.0 exactly
                                           CompletionCase{0.45f, 2},    // 1.0 exactly
                                           CompletionCase{0.1f, 9},     // just over 1
                                           CompletionCase{0.075f, 13},  // 12 strokes fall just short of 1
                                           CompletionCase{0.9f, 1}));

TEST_F(MixingTest, WithAnAlphaStepOfZeroTheBatterNeverCompletes) {
    scene(mixing_scene("0"));
    // Fourteen strokes stay below the fifteenth, so the departure cannot interfere with what is
    // checked here.
    for (int i = 0; i < 14; ++i) stroke("beaterElectric", "other coll");
    EXPECT_EQ(alpha("batter"), 0.1f);
    EXPECT_FALSE(w.log().contains("ALFA =1"));
    EXPECT_TRUE(w.get("beaterElectric").get_component<BoxShape2D>()->enabled());
}

// The step is text here because it is pasted unchanged into the scene's JSON.
struct ReleaseCase {
    const char* alpha_value;
    int rubs;
    bool uppp;  // "UPPPP": released before the batter's alpha is exactly 1
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.alpha_value << " x" << c.rubs; }

class RubAndReleaseTest : public MixingTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(RubAndReleaseTest, RubbingTheHeldBeaterMixesAndReleasingItStopsTheStirring) {
    const ReleaseCase& c = GetParam();
    scene(mixing_scene(c.alpha_value));
    // Presses the electric beater at its exact centre, so there is no grab offset and the tool's
    // centre follows the points that rub() gives.
    press({-13, 2});
    w.frames(1);
    rub(c.rubs);
    EXPECT_EQ(tool("beaterElectric").strokes(), c.rubs);
    // In the cases without "UPPPP" the batter must be exactly 1, not merely close: 0.1 + 3 × 0.3.
    if (!c.uppp) {
        EXPECT_EQ(alpha("batter"), 1.0f);
    }
    const bool complete = alpha("batter") >= 1.0f;
    EXPECT_EQ(animator("batter").enabled(), !complete) << "stirring while dragged, until mixed";
    EXPECT_EQ(sound("beaterElectric").is_playing(), !complete);
    release();
    w.frames(1);
    EXPECT_FALSE(animator("batter").enabled());
    EXPECT_FALSE(animator("ElectricWork").enabled());
    EXPECT_FALSE(sound("beaterElectric").is_playing());
    EXPECT_EQ(w.log().count("UPPPP"), c.uppp ? 1u : 0u);
    // The rubbing took the tool into its capture box, x -17 to -13 and y -2 to 0, so releasing it
    // does not send it back to where the press began.
    EXPECT_TRUE(tool("beaterElectric").captured());
    Vec3 at = w.get("beaterElectric").position();
    EXPECT_NEAR(at.x, -13.5f, 1e-4f) << "stays where it was last clamped";
    EXPECT_NEAR(at.y, -1.0f, 1e-4f);
    EXPECT_EQ(at.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rubs, RubAndReleaseTest,
                         ::testing::Values(ReleaseCase{"0.3", 3, false}, ReleaseCase{"0.075", 12, true},
                                           ReleaseCase{"0.05", 2, true}));

TEST_F(MixingTest, PressingOneBeaterHidesTheOtherAndPressingTheBowlOnlySetsThePouringFlag) {
    struct Case {
        Vec2 at;
        const char* pressed;
        const char* hidden;  // nullptr: none
    };
    // The bowl is pressed at x -17 because its parent stands at -20 and its local x is 3.
    for (Case c : {Case{{-17, 2}, "beater1", "beaterElectric"}, Case{{-13, 2}, "beaterElectric", "beater1"},
                   Case{{-17, -2}, "Bowl", nullptr}}) {
        SCOPED_TRACE(c.pressed);
        scene(mixing_scene());
        // Drops what was logged up to here, so the counts below cover this case's press only.
        w.log().clear();
        press(c.at);
        w.frames(1);
        release();
        w.frames(1);
        EXPECT_TRUE(w.log().contains(c.pressed)) << "the hit object's name is logged";
        EXPECT_EQ(w.log().count("OASMOASDMOSMED"), 2u);
        for (const char* beater : {"beater1", "beaterElectric"})
            EXPECT_EQ(w.world().find(beater) != nullptr, c.hidden == nullptr || std::string(c.hidden) != beater)
                << beater;
        EXPECT_EQ(tool(c.pressed).pressed_bowl(), std::string(c.pressed) == "Bowl");
        EXPECT_EQ(w.log().contains("Flag is true"), std::string(c.pressed) == "Bowl");
    }
}

TEST_F(MixingTest, APressOverNoShapeRecordsAndHidesTheHintButNothingElse) {
    scene(mixing_scene());
    // No shape in the scene covers this point; the nearest, the hand beater's, ends at x -17.5 and
    // y 2.5.
    move({-20, 3.5f});
    w.frames(1);
    // Called directly, since a press at this point would hit no tool that could receive it.
    tool("beater1").on_press();
    EXPECT_EQ(w.find("Hint"), nullptr);
    EXPECT_EQ(w.log().count("OASMOASDMOSMED"), 2u);
    EXPECT_NE(w.find("beaterElectric"), nullptr);
    EXPECT_FALSE(tool("beater1").pressed_bowl());
}

TEST_F(MixingTest, TheGrabbedPointStaysUnderTheFingerAndAnUncapturedToolSpringsBack) {
    scene(mixing_scene());
    Object& hand = w.get("beater1");
    // A z of 3 tells the two rules apart: dragging keeps the depth, while the return after an
    // uncaptured release sets it to 0.
    hand.set_position({-17, 2, 3});
    press({-16.7f, 2.1f});  // 0.3 right of and 0.1 above its centre
    w.frames(1);
    for (int i = 1; i <= 5; ++i) {
        // The last step puts the pointer at (-19.7, 2.6); less the grab offset (0.3, 0.1) the
        // centre is at (-20, 2.5). The tool's y never drops to the capture box's top at 0, so it
        // stays uncaptured.
        move({-16.7f - 0.6f * static_cast<float>(i), 2.1f + 0.1f * static_cast<float>(i)});
        w.frames(1);
    }
    EXPECT_NEAR(hand.position().x, -20.0f, 1e-3f);
    EXPECT_NEAR(hand.position().y, 2.5f, 1e-3f);
    EXPECT_NEAR(hand.position().z, 3.0f, 1e-3f);
    EXPECT_FALSE(tool("beater1").captured());
    release();
    w.frames(1);
    EXPECT_EQ(hand.position(), Vec3(-17, 2, 0)) << "released uncaptured: back where the press began, at z 0";
    EXPECT_EQ(w.log().count("UPPPP"), 1u);
}

TEST_F(MixingTest, ACapturedToolIsHeldInTheClampRectangleFromThenOn) {
    scene(mixing_scene());
    // (-15, -1) lies inside the capture box, and the clamp rectangle applies once the tool has
    // been there.
    drag_and_hold("beater1", {-15, -1});
    EXPECT_TRUE(tool("beater1").captured());
    EXPECT_TRUE(w.log().contains("done"));
    // Far outside the rectangle on both axes: x -20 is held at the left edge -16.5 and y 3 at the
    // top edge -0.5.
    move({-20, 3});
    w.frames(2);
    EXPECT_EQ(w.get("beater1").position(), Vec3(-16.5f, -0.5f, 0));
    EXPECT_TRUE(w.log().contains("okkkk"));
    release();
    w.frames(1);
    EXPECT_EQ(w.get("beater1").position(), Vec3(-16.5f, -0.5f, 0)) << "stays where it was last clamped";
    // This time y goes too low, so the bottom edge -1.5 holds it.
    drag("beater1", {-20, -3});
    EXPECT_EQ(w.get("beater1").position(), Vec3(-16.5f, -1.5f, 0)) << "held in the rectangle in later drags too";
}

TEST_F(MixingTest, TheBowlDraggedToLocalXFourAndAHalfPoursAndGoesBackToItsLocalPlace) {
    scene(mixing_scene());
    // The bowl's parent stands at x -20: local x 4.5 is world x -15.5.
    drag_and_hold("Bowl", {-15.51f, -2});
    EXPECT_FALSE(animator("Chocolate").enabled());
    EXPECT_FALSE(w.log().contains("Collision Occurs"));
    EXPECT_TRUE(w.log().contains("Flag is true Inside"));
    // World x -15.3 is local x 4.7, past the 4.5 threshold; the hold before it, at -15.51, was
    // local 4.49 and just short.
    move({-15.3f, -2});
    // Several frames with the pointer still, because the pour is triggered again at each drag step
    // and not only on crossing the threshold.
    w.frames(3);
    EXPECT_TRUE(animator("Chocolate").enabled());
    EXPECT_GE(w.log().count("Collision Occurs"), 2u) << "at every drag step while it holds";
    release();
    w.frames(1);
    // The bowl's capture box is at x 100 to 101, out of reach here, so a release always brings it
    // back.
    EXPECT_EQ(w.get("Bowl").local_position(), Vec3(3, -2, 0));
    // The logged position is in world coordinates, x -17, unlike the local x of 3 checked above.
    EXPECT_TRUE(w.log().contains("(-17.00, -2.00)Position"));
}

// The hand-over from the beating to the pour, by the finger: fifteen rubs send the beaters away, then the
// step after the second beating lets the bowl be pressed and dragged to pour.
TEST_F(MixingTest, AfterTheBeatingTheBowlIsPressedAndDraggedToPour) {
    // Passing false starts the bowl with its shape and behaviour switched off; the added objects
    // are the ones the later step refers to.
    w.add_objects_scene("bowl", std::string("[") + kBowlCamera + ", " + mixing_scene("0.05", false) + R"(,
        {"id": "next", "name": "NextStep", "components": [{"type": "Animator"}]},
        {"id": "pan", "name": "Pan", "active": false},
        {"id": "anim", "name": "AnimAfterCoco", "components": [{"type": "Animator"}]},
        {"name": "Hub", "components": [{"type": "ChocolateScript", "animObjectAfterCoco": {"ref": "anim"}}]},
        {"name": "CocoaStep", "components": [{"type": "cocoCome", "next": {"ref": "next"}, "PanCome": {"ref": "pan"}}]}])");
    ASSERT_TRUE(w.load("bowl"));
    w.frames(1);
    press({-17, -2});
    w.frames(1);
    release();
    w.frames(1);
    EXPECT_FALSE(w.log().contains("Flag is true")) << "the bowl takes no press before it is ready";

    press({-17, 2});
    w.frames(1);
    // Fifteen rubs at 0.05 bring the batter to 0.85: enough strokes for the departure without
    // completing the mixing.
    rub(15);
    release();
    w.frames(1);
    EXPECT_EQ(w.log().count("5 done"), 1u);
    EXPECT_LT(alpha("batter"), 1.0f);

    // Sent by name to the "CocoaStep" object, standing in for the end of the second beating. The
    // bowl ignored the earlier press and takes the next one only after this.
    ASSERT_TRUE(w.world().send_message(w.get("CocoaStep"), "animatorStopAfterBeater"));
    w.frames(2);
    // Same target as in the pouring test, local x 4.7, so one drag is enough to start the pour.
    drag_and_hold("Bowl", {-15.3f, -2});
    EXPECT_TRUE(tool("Bowl").pressed_bowl());
    EXPECT_TRUE(animator("Chocolate").enabled()) << "the pour begins";
    release();
    w.frames(1);
}

}  // namespace
}  // namespace bakery::testing
