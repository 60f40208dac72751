// The draggable ingredient and its offset-drag variant: pointer-follow and offset drags, the capture
// box and clamp rectangle, spring-back and miss sounds, sorting orders, hints and events.

#include <gtest/gtest.h>

#include "baking/Cash_Drag.h"
#include "baking/Drag.h"
#include "baking/collisionDetection.h"
#include "baking/drag_models.h"
#include "baking/indicatorHolder.h"
#include "baking_world.h"
#include "bowl_scene.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_system.h"

namespace bakery::testing {
namespace {

// Drives draggable objects with simulated pointer input and checks what a player would notice:
// where the item goes, its sorting order, the sounds played and the lines logged. Two plain tests
// check the clamp function and the capture box with no scene; the rest build a small scene, feed a
// press, move or release, run frames so the objects react, and then read the result. Capture is
// remembered by each item across drags, while the bowl contact flag is static and shared by all
// ingredients, so several tests drag twice to tell the two apart. The cash tests need a tween
// system as well.
class DragTest : public ::testing::Test, public BakingWorld {
protected:
    // Summed over the three clips, so the count holds whichever of them a miss happens to play.
    int miss_plays() { return plays("tp1") + plays("tp2") + plays("tp3"); }
    Drag& drag_of(const std::string& name) { return *w.get(name).get_component<Drag>(); }
};

TEST(DragModels, LimitingTestsTheLowEndFirst) {
    struct Case {
        float v, a, b, expect;
    };
    // The reversed range shows why the order of the tests matters: with a = 2 and b = 0, the value
    // 1 is both below a and above b. The low end is tested first, so the result is 2; testing the
    // high end first would give 0.
    for (Case c : {Case{1, 0, 2, 1}, Case{-1, 0, 2, 0}, Case{3, 0, 2, 2}, Case{0, 0, 2, 0}, Case{2, 0, 2, 2},
                   // a > b: below a gives a, above b (but not below a) gives b
                   Case{-5, 2, 0, 2}, Case{5, 2, 0, 0}, Case{1, 2, 0, 2}})
        EXPECT_EQ(drag::limit(c.v, c.a, c.b), c.expect) << c.v << " in [" << c.a << ", " << c.b << "]";
}

TEST(DragModels, TheCaptureBoxIsStrict) {
    const drag::CaptureBox& box = Drag::kCaptureBox;
    EXPECT_TRUE(box.contains({-16.99f, 1.19f, 0}));
    // The z of 5 is accepted, so depth plays no part in the capture.
    EXPECT_TRUE(box.contains({-12.01f, -4.99f, 5}));
    // Each point lies exactly on one side, with its other coordinate well inside, so a failure
    // points to the one comparison that lets its edge in.
    for (Vec3 edge : {Vec3{-17, 0, 0}, Vec3{-12, 0, 0}, Vec3{-15, -5, 0}, Vec3{-15, 1.2f, 0}})
        EXPECT_FALSE(box.contains(edge)) << edge.x << ", " << edge.y;
}

TEST_F(DragTest, ReleasingOutsideTheBowlSpringsBackWithOneMissSound) {
    scene(bowl_scene(ingredient("flour", -20, 2.5f)));
    // At x = -21 the pointer is left of the capture box, which starts at -17, so the item stays
    // free and the release counts as a miss.
    drag_and_hold("flour", {-21, -3});
    Object& flour = w.get("flour");
    EXPECT_NEAR(flour.position().x, -21, 0.01f) << "its centre follows the pointer";
    EXPECT_NEAR(flour.position().z, -9, 1e-4f) << "one unit in front of the camera";
    EXPECT_EQ(flour.get_component<Sprite>()->order, Drag::kHeldOrder);
    EXPECT_EQ(plays("ItemDown"), 1);
    release();
    w.frames(1);
    // The comparison is exact and includes z: the item must leave the held depth of -9 and return
    // to 0.
    EXPECT_EQ(flour.position(), Vec3(-20, 2.5f, 0));
    EXPECT_EQ(flour.get_component<Sprite>()->order, 5);
    EXPECT_EQ(w.log().count("RandomSounds"), 1u);
    EXPECT_EQ(miss_plays(), 1);
    EXPECT_FALSE(drag_of("flour").captured());
}

TEST_F(DragTest, EnteringTheCaptureBoxHoldsTheItemInTheClampFromThenOn) {
    scene(bowl_scene(ingredient("sugar", -20, 2.5f)));
    drag_and_hold("sugar", {-14, 0.5f});  // inside the box, above the clamp's top
    Object& sugar = w.get("sugar");
    EXPECT_TRUE(drag_of("sugar").captured());
    EXPECT_TRUE(w.log().contains("true"));
    EXPECT_NEAR(sugar.position().x, -14, 0.01f);
    // The pointer is at y = 0.5, but the captured item stops at the clamp's top, -0.3.
    EXPECT_FLOAT_EQ(sugar.position().y, -0.3f);
    // A captured item lies at z 0, unlike a free one, which is held just in front of the camera.
    EXPECT_EQ(sugar.position().z, 0.0f);
    move({-22, 4});  // far outside: still held inside the clamp rectangle
    w.frames(2);
    // The clamp reaches further left than the capture box (-17.5 against -17), so the item now
    // stands outside the box and is still held. Capture is therefore not decided again from the
    // current position.
    EXPECT_FLOAT_EQ(sugar.position().x, -17.5f);
    EXPECT_FLOAT_EQ(sugar.position().y, -0.3f);
    release();
    w.frames(1);
    EXPECT_EQ(sugar.position(), Vec3(-20, 2.5f, 0)) << "the release still puts it back";
    // This point is right of the capture box, so only the capture kept from the first drag can
    // explain the clamping: -9 becomes -13 and -4 becomes -2.9.
    drag_and_hold("sugar", {-9, -4});  // a later drag is clamped from the start
    EXPECT_FLOAT_EQ(sugar.position().x, -13.0f);
    EXPECT_FLOAT_EQ(sugar.position().y, -2.9f);
}

TEST_F(DragTest, AnItemThatNeverEntersTheBoxIsNeverClamped) {
    scene(bowl_scene(ingredient("milk", -20, 2.5f)));
    drag_and_hold("milk", {-21, -4});  // left of the box all the way
    // A y of -4 is below the clamp's bottom of -2.9, so reaching it proves that no clamp was
    // applied.
    EXPECT_NEAR(w.get("milk").position().y, -4, 0.01f);
    EXPECT_FALSE(drag_of("milk").captured());
    EXPECT_FALSE(w.log().contains("true"));
}

TEST_F(DragTest, AHitThenAMissPlaysTheMissSoundOnlyTheSecondTime) {
    scene(bowl_scene(ingredient("flour", -20, 2.5f) + ", " + ingredient("sugar", -22, 2.5f)));
    drag("flour", {-15, -1.5f});
    EXPECT_EQ(miss_plays(), 0);
    EXPECT_TRUE(collisionDetection::checks);
    // The flag is still set from the flour's hit. Unless the sugar's press clears it, this release
    // would pass for a hit and stay silent.
    drag("sugar", {-21, -3});
    EXPECT_EQ(miss_plays(), 1) << "the press cleared the contact flag";
    EXPECT_FALSE(collisionDetection::checks);
    // The captured flour is held over the bowl on every later drag, so it always lands there.
    drag("flour", {-21, -3});
    EXPECT_EQ(miss_plays(), 1);
}

TEST_F(DragTest, ThePressHidesTheHintsAndPlaysTheBeaterSound) {
    scene(bowl_scene(R"({"id": "up", "name": "HintUp", "components": [{"type": "Sprite"}]},
        {"id": "down", "name": "HintDown", "components": [{"type": "Sprite"}]},
        {"id": "beat", "name": "BeaterSound", "components": [{"type": "AudioSource", "clip": "beater.wav", "loop": true}]},
        )" + ingredient("beater", -20, 2.5f, R"(, "IndicatorUps": {"ref": "up"}, "IndicatorDowns": {"ref": "down"},
                        "beaterSound": {"ref": "beat"})")));
    press({-20, 2.5f});
    w.frames(1);
    // The hints are read through the component's own references because a lookup by name does not
    // find inactive objects.
    EXPECT_FALSE(w.get("beater").get_component<Drag>()->IndicatorUps->active_self());
    EXPECT_FALSE(w.get("beater").get_component<Drag>()->IndicatorDowns->active_self());
    EXPECT_EQ(w.find("IndicatorHolder"), nullptr);
    EXPECT_TRUE(sound("BeaterSound").is_playing());
    // The press records the place and sorting order the item had before the drag, the same values
    // that a release is seen to bring back.
    EXPECT_EQ(drag_of("beater").pos, Vec3(-20, 2.5f, 0));
    EXPECT_EQ(drag_of("beater").sortOrder, 5);
}

TEST_F(DragTest, TheThreeEventsReachTheirSubscribers) {
    scene(bowl_scene(ingredient("salt", -20, 2.5f)));
    int down = 0, moves = 0, up = 0;
    Drag& d = drag_of("salt");
    d.ActionDownEvent.add([&] { ++down; });
    // Only this subscription keeps its token, since it is the one removed before the second drag.
    auto token = d.ActionMoveEvent.add([&] { ++moves; });
    d.ActionUpEvent.add([&] { ++up; });
    drag("salt", {-21, 0}, 4);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(moves, 5);  // four moves and the frame held before the release
    EXPECT_EQ(up, 1);
    d.ActionMoveEvent.remove(token);
    drag("salt", {-21, 0}, 4);
    EXPECT_EQ(moves, 5);
}

TEST_F(DragTest, WithoutTheItemDownSoundThePressStopsWithAnExceptionLine) {
    scene(R"({"name": "lonely", "components": [{"type": "Sprite"}, {"type": "BoxShape2D"}, {"type": "Drag"}]})");
    w.get("lonely").set_position({-15, 0, 0});
    press({-15, 0});
    w.frames(1);
    // The failure ends up as a log line and does not escape from the frame loop, so the test can
    // carry on and read it.
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "Drag.press: no active object named \"ItemDown\""));
}

TEST(IndicatorHolderTest, StopHidesTheIndicatorEvenWhenHiddenAndStartDoesNothing) {
    BakingWorld b;
    b.scene(R"({"id": "hint", "name": "Hint", "components": [{"type": "Sprite"}]},
               {"name": "Holder", "components": [{"type": "indicatorHolder", "Indicator": {"ref": "hint"}}]})");
    Object& holder = b.w.get("Holder");
    b.w.world().send_message(holder, "StartIndication");
    EXPECT_TRUE(b.w.get("Hint").active_self());
    b.w.world().send_message(holder, "StopIndication");
    // Taken through the holder's reference, which still leads to the hint once it is inactive and
    // a search by name would miss it.
    Object* hint = holder.get_component<indicatorHolder>()->Indicator.get();
    EXPECT_FALSE(hint->active_self());
    b.w.world().send_message(holder, "StopIndication");
    EXPECT_FALSE(hint->active_self());
}

class CashDragTest : public ::testing::Test, public BakingWorld {
protected:
    // The tween system joins the engine before any scene is loaded, so it is there when a coin is
    // pressed and its tweens are to be paused.
    CashDragTest() { w.engine().add_system(std::make_unique<TweenSystem>()); }
    void cash_scene() {
        // The raw string needs its own delimiter: the name "Coin (1)" contains a closing bracket
        // followed by a quote, which would end a plain raw string there.
        scene(R"json({"name": "ClickSound_01", "components": [{"type": "AudioSource", "clip": "click.wav"}]},
                 {"name": "Coin (1)", "position": [-20, 0, 0], "components": [{"type": "Sprite", "color": "#FFFFFF00"}]},
                 {"name": "Coin", "position": [-20, 0, 0], "components": [{"type": "Sprite", "order": 8},
                     {"type": "BoxShape2D", "size": [2, 2]}, {"type": "Cash_Drag"}]})json");
        w.frames(1);
    }
    Sprite& sprite(const std::string& name) { return *w.get(name).get_component<Sprite>(); }
};

TEST_F(CashDragTest, TheGrabPointStaysUnderTheFingerShiftedAndTheTwinShowsMeanwhile) {
    cash_scene();
    Object& coin = w.get("Coin");
    press({-19.5f, 0.5f});  // near a corner
    w.frames(1);
    EXPECT_EQ(sprite("Coin").order, Cash_Drag::kHeldOrder);
    EXPECT_EQ(sprite("Coin (1)").color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(plays("ClickSound_01"), 1);
    move({-15.5f, -1.5f});
    w.frames(1);
    // The press was 0.5 right of and 0.5 above the centre, so the pointer at (-15.5, -1.5) puts
    // the centre at (-16, -2). The fixed shift of (-0.2, +0.5) then gives (-16.2, -1.5).
    EXPECT_NEAR(coin.position().x, -16.0f - 0.2f, 1e-3f);
    EXPECT_NEAR(coin.position().y, -2.0f + 0.5f, 1e-3f);
    EXPECT_EQ(coin.position().z, 0.0f);
    release();
    w.frames(1);
    EXPECT_EQ(coin.position(), Vec3(-20, 0, 0));
    EXPECT_EQ(sprite("Coin").order, 8);
    EXPECT_EQ(sprite("Coin (1)").color, Color(1, 1, 1, 0));
}

TEST_F(CashDragTest, ItsTweensWaitWhileItIsHeldAndItAlwaysReturnsToWhereItFirstStood) {
    cash_scene();
    Object& coin = w.get("Coin");
    // Ten seconds is far longer than the few frames run here, so the tween is still alive when the
    // paused count is read.
    tween::scale_to(coin, {.x = 2.0f, .y = 2.0f, .time = 10.0});
    press({-20, 0});
    w.frames(1);
    EXPECT_EQ(TweenSystem::of(w.engine()).tweens().paused_count(coin), 1u);
    release();
    w.frames(1);
    EXPECT_EQ(TweenSystem::of(w.engine()).tweens().paused_count(coin), 0u);
    coin.set_position({-18, 1, 0});  // moved by something else
    press({-18, 1});
    w.frames(1);
    release();
    w.frames(1);
    // The coin was pressed at (-18, 1) yet goes back to (-20, 0), so its home is not taken afresh
    // at each press.
    EXPECT_EQ(coin.position(), Vec3(-20, 0, 0));
}

TEST_F(CashDragTest, DownArrowMovesTheArrowAndStartsItsBounceAfresh) {
    scene(R"({"name": "Arrow", "position": [-20, 0, 0], "components": [{"type": "Sprite"}, {"type": "LeftArrowEffect"}]},
             {"name": "Coin", "components": [{"type": "Sprite"}, {"type": "Cash_Drag"}]})");
    w.frames(2);
    w.get("Coin").get_component<Cash_Drag>()->downArrow(-14, 2);
    w.frames(2);
    Object& arrow = w.get("Arrow");
    EXPECT_EQ(arrow.get_component_in_children<Sprite>()->color, Color(1, 1, 1, 1));
    // The old effect must be gone, not just joined by the new one, or two effects would be moving
    // the same arrow.
    EXPECT_EQ(arrow.get_component("LeftArrowEffect"), nullptr);
    EXPECT_NE(arrow.get_component("DownArrowEffect"), nullptr);
    EXPECT_NEAR(arrow.position().x, -14, 1e-4f);
    EXPECT_NEAR(arrow.position().y, 2, 0.25f) << "bobbing from its new place";
}

}  // namespace
}  // namespace bakery::testing
