// The tap detector `ClickedDetactorAds`: a touch that begins on its object sends its message, with or
// without the integer, once per touch; mouse presses, touches that slide on, a second finger and an empty
// target send nothing.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/physics_system.h"
#include "platform/physics/shape_2d.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// The detector's object stands at the centre of the view, 2 x 2 units; the receiver is a probe.
std::string scene(const std::string& detector_fields, bool with_box = true) {
    return R"([
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic_size": 5}]},
      {"id": "receiver", "name": "Receiver", "components": [{"type": "Probe", "label": "receiver"}]},
      {"name": "Lock", "components": [)" +
           std::string(with_box ? R"({"type": "BoxShape2D", "size": [2, 2]}, )" : "") +
           R"({"type": "ClickedDetactorAds", )" + detector_fields + R"(}]}])";
}

class TapDetector : public ::testing::Test {
public:  // the table of presses below drives the fixture
    TapDetector() { tw.engine().add_system(std::make_unique<Physics2DSystem>()); }
    void start(const std::string& fields, bool with_box = true) {
        Probe::events().clear();
        tw.add_objects_scene("taps", scene(fields, with_box));
        ASSERT_TRUE(tw.load("taps"));
        tw.frames(1);
    }
    Vec2 centre() const {
        return {static_cast<float>(tw_engine().screen_width()) / 2, static_cast<float>(tw_engine().screen_height()) / 2};
    }
    Vec2 outside() const { return centre() + Vec2{static_cast<float>(tw_engine().screen_height()) / 4, 0}; }
    // A finger: the platform moves the pointer with the primary touch.
    void finger_down(int id, Vec2 at) {
        tw.engine().input().feed_touch_down(id, at);
        if (id == 0) tw.engine().input().feed_pointer_move(at), tw.engine().input().feed_pointer_down(at);
    }
    void finger_move(int id, Vec2 at) {
        tw.engine().input().feed_touch_move(id, at);
        if (id == 0) tw.engine().input().feed_pointer_move(at);
    }
    void finger_up(int id, Vec2 at) {
        tw.engine().input().feed_touch_up(id, at);
        if (id == 0) tw.engine().input().feed_pointer_up(at);
    }
    void tap(Vec2 at) {
        finger_down(0, at);
        tw.frames(1);
        finger_up(0, at);
        tw.frames(1);
    }
    long received(const std::string& hook) const {
        return std::count(Probe::events().begin(), Probe::events().end(), "receiver " + hook);
    }
    const Engine& tw_engine() const { return const_cast<TestWorld&>(tw).engine(); }

    TestWorld tw;
};

TEST_F(TapDetector, ATouchBeginningOnItSendsTheMessageOnceWithOrWithoutTheInteger) {
    struct Case {
        const char* fields;
        const char* hook;  // what the receiver records
    };
    for (const Case& c : {Case{R"("TragetObject": {"ref": "receiver"}, "SendMessageToTraget": "Ping")", "Ping"},
                          Case{R"("TragetObject": {"ref": "receiver"}, "SendMessageToTraget": "Count", "intpar": 0)", "Count"},
                          Case{R"("TragetObject": {"ref": "receiver"}, "SendMessageToTraget": "Count", "intpar": 3)", "Count"}}) {
        SCOPED_TRACE(c.fields);
        start(c.fields);
        finger_down(0, centre());
        tw.frames(4);  // held: only the frame it began counts
        finger_up(0, centre());
        tw.frames(1);
        EXPECT_EQ(received(c.hook), 1);
        tap(centre());
        EXPECT_EQ(received(c.hook), 2);
    }
    // The integer reaches the receiver as it stands: Count adds it to the probe's calls.
    EXPECT_EQ(tw.get("Receiver").get_component<Probe>()->calls, 6);
}

TEST_F(TapDetector, SendsNothingForAMouseASlideOnASecondFingerOrAnEmptyTarget) {
    const std::string fields = R"("TragetObject": {"ref": "receiver"}, "SendMessageToTraget": "Ping")";
    const std::function<void(TapDetector&)> presses[] = {
        // A mouse press over it, no touch.
        [](TapDetector& t) { t.tw.click_at(t.centre()); },
        // A touch that begins beside it and slides onto it.
        [](TapDetector& t) {
            t.finger_down(0, t.outside());
            t.tw.frames(1);
            t.finger_move(0, t.centre());
            t.tw.frames(2);
            t.finger_up(0, t.centre());
            t.tw.frames(1);
        },
        // Two fingers beginning together, the first on it.
        [](TapDetector& t) {
            t.finger_down(0, t.centre());
            t.finger_down(1, t.outside());
            t.tw.frames(1);
            t.finger_up(0, t.centre());
            t.finger_up(1, t.outside());
            t.tw.frames(1);
        },
    };
    for (const auto& press : presses) {
        start(fields);
        press(*this);
        EXPECT_EQ(received("Ping"), 0);
    }
    start(R"("SendMessageToTraget": "Ping")");
    tap(centre());
    EXPECT_EQ(received("Ping"), 0);
}

TEST_F(TapDetector, AnObjectWithoutABoxGetsOneAndIsTappable) {
    start(R"("TragetObject": {"ref": "receiver"}, "SendMessageToTraget": "Ping")", false);
    ASSERT_NE(tw.get("Lock").get_component<BoxShape2D>(), nullptr);
    tap(centre());
    EXPECT_EQ(received("Ping"), 1);
}

}  // namespace
}  // namespace bakery::testing
