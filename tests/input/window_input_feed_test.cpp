// Window events to Input: fingers, the mouse, and the copies SDL makes of each, which are dropped.

#include <gtest/gtest.h>

#include "platform/input/window_input_feed.h"

namespace bakery::testing {
namespace {

// Finger events carry fractions of the window and are scaled by this size, so (0.5, 0.5) becomes
// (500, 250). Mouse events are in pixels already.
constexpr Vec2 kScreen{1000, 500};

// The default device stands for a real touch screen. SDL_MOUSE_TOUCHID in its place marks a touch
// that SDL made out of a mouse event.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A which of 0 is a real mouse, while SDL_TOUCH_MOUSEID marks a mouse event that SDL made out of a
// finger.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

class WindowInputFeedTest : public ::testing::Test {
protected:
    // Expects true even for events that are recognised and then dropped, such as SDL's copies, so
    // events that must return false are passed to handle directly.
    void feed(const SDL_Event& e) { EXPECT_TRUE(feed_.handle(e, in, kScreen)); }
    WindowInputFeed feed_;
    Input in;
};

TEST_F(WindowInputFeedTest, AFingerIsATouchAndTheFirstFingerDrivesThePointer) {
    feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_TOUCH_MOUSEID));  // SDL's copy
    // What has been fed shows in Input from the next begin_frame on. Had the copy been accepted
    // too, there would be two touches here.
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1u);
    EXPECT_EQ(in.touches()[0].position, Vec2(500, 250));
    EXPECT_TRUE(in.pointer_went_down());
    EXPECT_EQ(in.pointer_position(), Vec2(500, 250));

    // The second finger lands at (100, 50), yet the pointer stays with finger 77 and follows it to
    // x 600.
    feed(finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));  // a second finger: a touch only
    feed(finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f));
    feed(mouse_motion(600, 250, SDL_TOUCH_MOUSEID));
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 2u);
    EXPECT_EQ(in.pointer_position(), Vec2(600, 250));
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::moved);

    feed(finger(SDL_FINGERUP, 78, 0.1f, 0.1f));
    in.begin_frame();
    EXPECT_TRUE(in.pointer_held()) << "the second finger does not lift the pointer";
    feed(finger(SDL_FINGERUP, 77, 0.6f, 0.5f));
    feed(mouse_button(SDL_MOUSEBUTTONUP, 600, 250, SDL_TOUCH_MOUSEID));
    in.begin_frame();
    EXPECT_TRUE(in.pointer_came_up());
    // A touch that has ended stays listed for the frame in which it ended, so the list is empty
    // only after one more begin_frame.
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 0u);
}

TEST_F(WindowInputFeedTest, ALeftClickIsThePointerAndAOneFingerTouch) {
    feed(mouse_motion(10, 20));
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20));
    // On this screen (0.01, 0.04) is (10, 20), the very place of the click, so counting it would
    // give two touches for one press.
    feed(finger(SDL_FINGERDOWN, 0, 0.01f, 0.04f, SDL_MOUSE_TOUCHID));  // SDL's copy
    in.begin_frame();
    EXPECT_TRUE(in.pointer_went_down());
    ASSERT_EQ(in.touch_count(), 1u);
    // The mouse has no finger id, so its touch carries a fixed one of its own.
    EXPECT_EQ(in.touches()[0].id, WindowInputFeed::kMouseTouchId);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::began);
    feed(mouse_motion(30, 20));
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].position, Vec2(30, 20));
    feed(mouse_button(SDL_MOUSEBUTTONUP, 30, 20));
    in.begin_frame();
    EXPECT_TRUE(in.pointer_came_up());
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::ended);
}

TEST_F(WindowInputFeedTest, OtherButtonsAndOtherEventsFeedNothing) {
    // A right press is recognised, so handle returns true, but it must reach neither the pointer
    // nor the touches. The key event below returns false instead.
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(feed_.handle(key, in, kScreen));
    in.begin_frame();
    EXPECT_FALSE(in.pointer_went_down());
    EXPECT_EQ(in.touch_count(), 0u);
}

TEST_F(WindowInputFeedTest, TheMouseWaitsWhileAFingerHasThePointer) {
    feed(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // A real mouse press, not a copy, while finger 5 is down: it adds no touch and does not pull
    // the pointer away to (1, 1).
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 1, 1));
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 1u);
    EXPECT_EQ(in.pointer_position(), Vec2(500, 250));
}

}  // namespace
}  // namespace bakery::testing
