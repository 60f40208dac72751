// Input as a frame sees it, and UI clicks on buttons.

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/render/ui.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

TEST(InputTest, PressAndReleaseFedTogetherSpreadOverTwoFrames) {
    Input in;
    // Both events arrive before any frame. Handling them together would make a quick tap look like
    // nothing, so the release waits for the second frame.
    in.feed_pointer_down({10, 20});
    in.feed_pointer_up({10, 20});
    in.begin_frame();
    EXPECT_TRUE(in.pointer_went_down());
    EXPECT_TRUE(in.pointer_held());
    EXPECT_FALSE(in.pointer_came_up());
    in.begin_frame();
    EXPECT_FALSE(in.pointer_went_down());
    EXPECT_FALSE(in.pointer_held());
    EXPECT_TRUE(in.pointer_came_up());
    // The went-down and came-up flags last a single frame, while the position stays until a new
    // one is fed.
    in.begin_frame();
    EXPECT_FALSE(in.pointer_came_up());
    EXPECT_EQ(in.pointer_position(), Vec2(10, 20));
}

TEST(InputTest, TouchPhasesFollowAFinger) {
    Input in;
    in.feed_touch_down(7, {0, 0});
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::began);
    // No event was fed for this finger, so a touch that stays down turns from began to stationary
    // by itself.
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::stationary);
    in.feed_touch_move(7, {5, 0});
    in.feed_touch_down(8, {50, 50});  // a second finger
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 2u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::moved);
    EXPECT_EQ(in.touches()[0].delta, Vec2(5, 0));
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::began);
    // The index is the place in the list, not the id of the finger, which is 8 here.
    EXPECT_EQ(in.touches()[1].index, 1);
    in.feed_touch_up(7, {5, 0});
    in.feed_touch_cancel(8);
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::ended);
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::cancelled);
    // An ended or cancelled touch stays listed for one frame so that it can be seen, and leaves
    // with the next.
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 0u);
}

TEST(InputTest, KeysGoDownAndComeUpOnSeparateFrames) {
    Input in;
    in.feed_key_down(Key::escape);
    // As with the pointer, the release is held back, so the key counts as held for one full frame.
    in.feed_key_up(Key::escape);
    in.begin_frame();
    EXPECT_TRUE(in.key_went_down(Key::escape));
    EXPECT_TRUE(in.key_held(Key::escape));
    EXPECT_FALSE(in.key_went_down(Key::space));
    in.begin_frame();
    EXPECT_TRUE(in.key_came_up(Key::escape));
    EXPECT_FALSE(in.key_held(Key::escape));
}

class UiClickTest : public ::testing::Test {
protected:
    TestWorld w;
    Probe* probe = nullptr;
    // The button calls Count with the argument 2, so each click is expected to raise calls by 2,
    // which also shows that the argument arrives.
    void SetUp() override {
        // 1280x720 screen, reference 1920x1080: scale 2/3. The button is 300x150 reference px at the centre.
        w.add_objects_scene("s", R"([
            {"id": "logic", "name": "logic", "components": [{"type": "Probe"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
                {"id": "b", "name": "Go", "components": [{"type": "UiRect", "size": [300, 150]}, {"type": "UiImage"},
                    {"type": "Button", "on_click": [{"target": "logic", "operation": "Count", "arg": 2}]}]},
                {"name": "Cover", "active": false, "components": [{"type": "UiRect", "size": [1920, 1080]}, {"type": "UiImage"}]}]}])");
        ASSERT_TRUE(w.load("s"));
        // Belongs to the loaded scene, so it is valid only as long as that scene and its object
        // exist.
        probe = w.get("logic").get_component<Probe>();
        w.frames(1);
    }
};

TEST_F(UiClickTest, PressAndReleaseInsideClicksOnce) {
    w.click_at({640, 360});
    EXPECT_EQ(probe->calls, 2);
    // The button spans 540 to 740 across and 310 to 410 down. The point (739, 409) is inside it,
    // while (741, 360) below is just outside and must leave calls at 4.
    w.click_at({640 + 99, 360 + 49});  // just inside the 200x100 px rectangle
    EXPECT_EQ(probe->calls, 4);
    w.click_at({640 + 101, 360});
    EXPECT_EQ(probe->calls, 4);
}

TEST_F(UiClickTest, ReleaseOutsideOrNotInteractableDoesNothing) {
    auto& in = w.engine().input();
    in.feed_pointer_down({640, 360});
    w.frames(1);
    // The press began on the button, but the pointer has left it by the release, and both ends
    // must be on the button for a click.
    in.feed_pointer_move({10, 10});
    in.feed_pointer_up({10, 10});
    w.frames(2);
    EXPECT_EQ(probe->calls, 0);
    w.get("Go").get_component<Button>()->interactable = false;
    // The same point clicks in the test above, so only the interactable flag can prevent it here.
    w.click_at({640, 360});
    EXPECT_EQ(probe->calls, 0);
}

TEST_F(UiClickTest, AnImageDrawnOnTopHidesTheButton) {
    // The cover is last in the scene text and so last in the world's list. It is inactive, so a
    // lookup by name would not find it. It has no Button, yet its image takes the click.
    w.world().objects().back()->set_active(true);  // the cover
    w.click_at({640, 360});
    EXPECT_EQ(probe->calls, 0);
}

}  // namespace
}  // namespace bakery::testing
