// The pan and the oven: the pan arms the oven button by touching the oven's area and always springs back,
// the oven bakes with a sound that stops 10 seconds after each start, the baked cake comes out and the
// knife comes in; and the pan step's object that brings the bowl and the pan from a start at x 25.

#include <gtest/gtest.h>

#include "baking/baking_world.h"
#include "baking/oven/CollisionDetectionPan.h"
#include "baking/oven/Drag_Cake.h"
#include "oven_scene.h"
#include "platform/anim/animator.h"
#include "platform/render/toolkit_sprite.h"
#include "platform/tween/tween_system.h"

namespace bakery::testing {
namespace {

// Most of the helpers used below (w, scene, drag, press, release, sound) are not declared here and
// come with BakingWorld. The members added here look objects up by name.
class OvenTest : public ::testing::Test, public BakingWorld {
protected:
    // Dereferences the component without a check, so the named object must be active and carry an
    // Animator.
    Animator& animator(const std::string& name) { return *w.get(name).get_component<Animator>(); }
    // find passes over inactive objects, so this tells whether an object is switched on, not
    // whether the scene has it.
    bool shown(const std::string& name) { return w.find(name) != nullptr; }
    bool oven_button_armed() { return w.get("btnOven").get_component<ToolkitButton>()->enabled(); }
    // A failed ASSERT_TRUE leaves only this helper, and the calling test goes on. The frame
    // afterwards lets the effects of the operation settle before the checks.
    void call(const std::string& object, const std::string& operation) {
        ASSERT_TRUE(w.world().send_message(w.get(object), operation));
        w.frames(1);
    }
    // Drags the pan onto the oven's area and lets it go.
    void pan_into_oven(const std::string& pan = "PanTOBake") { drag(pan, {-12, -1}, 6); }
    // The frame between press and release lets the button see the pointer held, and the last frame
    // lets the click take effect before a test checks it.
    void press_oven_button() {
        press({-15, 3});
        w.frames(1);
        release();
        w.frames(1);
    }
};

TEST_F(OvenTest, ThePanOnTheOvensAreaArmsTheButtonAndSpringsBackOnRelease) {
    scene(oven_scene());
    press_oven_button();
    EXPECT_FALSE(animator("Cook").get_bool("BakeCake")) << "the button is not pressable yet";
    EXPECT_FALSE(oven_button_armed());

    drag_and_hold("PanTOBake", {-12, -1}, 6);
    // Checked while the pan is still held: the contact itself arms the button, not the release.
    EXPECT_TRUE(oven_button_armed());
    EXPECT_EQ(w.log().count("count"), 1u);
    EXPECT_TRUE(animator("PanTOBake").enabled());
    EXPECT_TRUE(animator("FlourAnim").get_bool("Off"));
    EXPECT_TRUE(shown("HandHint"));
    EXPECT_FALSE(shown("HandObj")) << "hidden by the drag";
    release();
    w.frames(1);
    // This is the pan's starting place, so a release over the oven leaves it no nearer than
    // before.
    EXPECT_EQ(w.get("PanTOBake").position(), Vec3(-18, -1, 0));

    press_oven_button();
    EXPECT_TRUE(animator("Cook").get_bool("BakeCake"));
}

TEST_F(OvenTest, FiveDoneIsLoggedAtTheFifthOvenContactOnly) {
    scene(oven_scene());
    // The log builds up over the loop, so the expected count stays at 1 in round 6. A condition of
    // five or more contacts would log a second line there and fail.
    for (int n = 1; n <= 6; ++n) {
        pan_into_oven();
        EXPECT_EQ(w.get("PanTOBake").get_component<Drag_Cake>()->oven_contacts(), n);
        EXPECT_EQ(w.log().count("5 done"), n >= 5 ? 1u : 0u) << n;
    }
}

TEST_F(OvenTest, OnlyThePanNamedPanTOBakeOnBoxCollidersArmsTheOven) {
    struct Case {
        const char* pan;
        const char* zone;
    };
    // Each case changes just one of the two names. The last differs from the working pair in
    // letter case alone, so the pan's name must match exactly.
    for (Case c : {Case{"Pan", "BoxColliders"}, Case{"PanTOBake", "OvenArea"}, Case{"pantobake", "BoxColliders"}}) {
        SCOPED_TRACE(std::string(c.pan) + " on " + c.zone);
        scene(oven_scene(c.pan, c.zone));
        pan_into_oven(c.pan);
        EXPECT_FALSE(oven_button_armed());
        EXPECT_FALSE(shown("HandHint"));
        EXPECT_FALSE(animator("FlourAnim").get_bool("Off"));
        EXPECT_FALSE(w.log().contains("count"));
    }
}

TEST_F(OvenTest, ThePansCentreSitsOnThePointerAndAPressPlaysTheClick) {
    scene(oven_scene());
    // The pan starts at (-18, -1), so this press is 0.4 right of and 0.3 above its centre. If the
    // drag kept that offset, the move to (-16, 1) would put the centre at (-16.4, 0.7), and the
    // checks below would fail.
    press({-17.6f, -0.7f});  // near its corner
    w.frames(1);
    EXPECT_EQ(sound("PanTOBake").play_count(), 1);
    EXPECT_EQ(w.log().count("OASMOASDMOSMED"), 2u);
    EXPECT_TRUE(w.log().contains("PanTOBake")) << "the shape under the pointer";
    move({-16, 1});
    w.frames(2);
    Vec3 at = w.get("PanTOBake").position();
    EXPECT_NEAR(at.x, -16, 1e-3f);
    EXPECT_NEAR(at.y, 1, 1e-3f);
    EXPECT_NEAR(at.z, -9, 1e-4f) << "one unit in front of the camera";
}

TEST_F(OvenTest, TheOvenTurnsBakesAndItsSoundStopsTenSecondsAfterItsStart) {
    scene(oven_scene());
    pan_into_oven();
    press_oven_button();
    EXPECT_FALSE(shown("OvenHint"));
    EXPECT_TRUE(sound("OvenControl").is_playing());
    w.seconds(0.6);
    EXPECT_NEAR(w.get("Oven").rotation().z, 90, 1e-3f);
    // Brings the wait to 9.9 seconds. The frames run inside press_oven_button add only a few
    // hundredths, so the sound must still be playing; the next 0.15 seconds cross the 10 second
    // mark.
    w.seconds(9.3);
    EXPECT_TRUE(sound("OvenControl").is_playing());
    w.seconds(0.15);
    EXPECT_FALSE(sound("OvenControl").is_playing());
    // A paused sound keeps its state and can go on later, which a stopped one would not show here.
    EXPECT_TRUE(sound("OvenControl").is_paused());
}

TEST_F(OvenTest, EveryOvenStartPausesTheSoundTenSecondsAfterItsOwnStart) {
    scene(oven_scene());
    call("OvenControl", "OvenOn");
    w.seconds(3);
    // Starts again about 3 seconds after the first start. The pauses are then due at about 10 and
    // 13 seconds, and the second start does not cancel the first one's pause.
    call("OvenControl", "OvenOn");
    w.seconds(7);
    EXPECT_FALSE(sound("OvenControl").is_playing()) << "the first start's pause";
    // The sound has to run again, or the second pause could not be told from the first.
    sound("OvenControl").unpause();
    // About 12.9 seconds after the first start, just before the second pause is due; the 0.2
    // seconds that follow go past it.
    w.seconds(2.9);
    EXPECT_TRUE(sound("OvenControl").is_playing());
    w.seconds(0.2);
    EXPECT_FALSE(sound("OvenControl").is_playing()) << "the second start's pause";
}

TEST_F(OvenTest, OvenUpPlaysTheSoundOnlyOnceACakeIsBaking) {
    struct Case {
        const char* start;
        bool plays;
    };
    for (Case c : {Case{"OvenOn", true}, Case{"OvenOnCupCake", false}}) {
        SCOPED_TRACE(c.start);
        scene(oven_scene());
        call("OvenControl", c.start);
        EXPECT_EQ(animator("Cook").get_bool("CupCakeBake"), !c.plays);
        // The start operation may have played the sound already, so only the difference made by
        // OvenUp is compared.
        const int before = sound("OvenControl").play_count();
        call("OvenControl", "OvenUp");
        EXPECT_EQ(sound("OvenControl").play_count(), before + (c.plays ? 1 : 0));
        EXPECT_EQ(w.log().contains("Sound Played"), c.plays);
        EXPECT_EQ(w.log().contains("Sound Played After"), c.plays);
        // The first case logs the lines that the second must not have, so they are cleared between
        // the two.
        w.log().clear();
    }
}

TEST_F(OvenTest, TheBakedCakeComesOutAndTheKnifeComesIn) {
    scene(oven_scene());
    call("PanTOBake", "cakeIsBaked");
    EXPECT_TRUE(animator("OvenDoor").get_bool("CakeBakes"));
    // Switched on by hand, so that the check below shows OvenRemove turning it off and not merely
    // finding it off.
    animator("PanTOBake").set_enabled(true);
    call("PanTOBake", "OvenRemove");
    EXPECT_FALSE(animator("OvenDoor").enabled());
    EXPECT_FALSE(animator("PanTOBake").enabled());
    EXPECT_TRUE(shown("Next"));
    // Long enough for both moves to end, which lets the positions be compared exactly.
    w.seconds(0.25);
    EXPECT_EQ(w.get("OvenDoor").local_position(), Vec3(35, 0.42f, 0));
    EXPECT_EQ(w.get("PanTOBake").local_position(), Vec3(0, 0.42f, 0));

    call("PanTOBake", "KnifeComes");
    EXPECT_TRUE(shown("Knife"));
    EXPECT_TRUE(shown("CutColliders"));
}

TEST_F(OvenTest, BakedCupcakesSendTheTrayAwayAndShowTheirNextButton) {
    scene(oven_scene());
    call("PanTOBake", "CupCakeAfterBake");
    EXPECT_FALSE(animator("Tray").enabled());
    EXPECT_TRUE(shown("CupcakeNext"));
    // Cupcakes have a button of their own, and the one OvenRemove shows must stay hidden.
    EXPECT_FALSE(shown("Next"));
    w.seconds(0.25);
    EXPECT_EQ(w.get("Tray").local_position(), Vec3(100, -1.03f, 0));

    // Without the optional tray and button it does nothing, and fails nowhere.
    Drag_Cake& pan = *w.get("PanTOBake").get_component<Drag_Cake>();
    // Using a reference that is not set throws, and the throw is logged as an exception. A log
    // without one shows that both operations test their references first.
    pan.CupcakeOvenGoes.reset();
    pan.NextButton.reset();
    call("PanTOBake", "CupCakeAfterBake");
    call("PanTOBake", "CakeAfterBake");
    EXPECT_FALSE(w.log().contains("[exception]"));
}

class PanStepTest : public ::testing::Test, public BakingWorld {
protected:
    // Takes the start as text because it goes straight into the scene's JSON. Each call loads the
    // scene anew, so a case starts with nothing captured and nothing moved.
    void load(const std::string& start_x) {
        w.add_objects_scene("pan step", pan_step_scene(start_x));
        ASSERT_TRUE(w.load("pan step"));
        w.frames(1);
    }
};

TEST_F(PanStepTest, ACapturedReleaseFromAStartAtXTwentyFiveBringsTheBowlAndThePan) {
    struct Case {
        const char* start_x;
        bool brings;
    };
    // Both cases are captured and released alike. Only the start differs, by a thousandth, which
    // pins the condition to x 25 itself and not to a range around it.
    for (Case c : {Case{"25", true}, Case{"24.999", false}}) {
        SCOPED_TRACE(c.start_x);
        load(c.start_x);
        Object& step = w.get("PanStep");
        const Vec3 start = step.position();
        drag_and_hold("PanStep", {25, -1});
        EXPECT_FALSE(w.find("ButterHint")) << "the hint goes at the press";
        EXPECT_TRUE(step.get_component<CollisionDetectionPan>()->captured());
        // The pointer goes past the limits on both axes while the object stops at x 27 and y -0.5,
        // the upper bounds of its rectangle.
        move({30, 3});
        w.frames(2);
        EXPECT_EQ(step.local_position(), Vec3(27, -0.5f, 0)) << "held in the clamp rectangle";
        release();
        w.frames(1);
        EXPECT_EQ(step.position(), Vec3(start.x, start.y, 0));
        w.seconds(0.25);
        // Without the bringing, both objects must still be where the scene put them, at (20, 3)
        // and (30, 3).
        EXPECT_EQ(w.get("BowlCome").local_position(), c.brings ? Vec3(0.15f, -1.03f, 0) : Vec3(20, 3, 0));
        EXPECT_EQ(w.get("PanCome").local_position(), c.brings ? Vec3(8, 0.5f, 0) : Vec3(30, 3, 0));
    }
}

TEST_F(PanStepTest, AReleaseBeforeTheCaptureOnlyReturnsTheObject) {
    load("25");
    // This point lies outside the capture, so the release finds nothing captured and sends the
    // object back to its start at (25, 1).
    drag("PanStep", {21, 3});
    EXPECT_FALSE(w.get("PanStep").get_component<CollisionDetectionPan>()->captured());
    EXPECT_EQ(w.get("PanStep").position(), Vec3(25, 1, 0));
    // Counting tweens catches a move that has only just begun, which a position check this early
    // could miss.
    EXPECT_EQ(tween::count(w.get("BowlCome")), 0u);
    EXPECT_EQ(tween::count(w.get("PanCome")), 0u);
    EXPECT_FALSE(w.log().contains("done"));
}

}  // namespace
}  // namespace bakery::testing
