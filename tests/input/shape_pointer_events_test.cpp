// Pointer events over 2D shapes: press, drag and release to one object, the topmost shape, and the UI
// taking a press first.

#include <gtest/gtest.h>

#include "platform/input/shape_pointer_events.h"
#include "platform/render/camera.h"
#include "platform_systems.h"
#include "support/test_world.h"

namespace bakery::testing {

// Writes each handler call down as object name, event and frame number, for example "item press
// 1", so a test can compare order and timing in a single list.
class PointerProbe : public Behaviour {
public:
    // The list belongs to the class and not to an instance, so it can still be read after the
    // probed object has been destroyed.
    static std::vector<std::string>& events() {
        static std::vector<std::string> list;
        return list;
    }
    void on_press() override { record("press"); }
    void on_drag() override { record("drag"); }
    void on_release() override { record("release"); }
    static void describe(ClassBuilder<PointerProbe>&) {}

private:
    void record(const char* what) {
        events().push_back(object().name() + " " + what + " " + std::to_string(engine().clock().frame()));
    }
};
BAKERY_CLASS(PointerProbe)

namespace {

constexpr const char* kCamera =
    R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographic_size": 4.5}]})";

class PointerEventsTest : public ::testing::Test {
protected:
    // The systems are installed before a test loads its scene. The event list outlives each test
    // in the process, so it is emptied here or the last test's entries would be compared too.
    PointerEventsTest() {
        install_world_systems(w.engine(), false);
        PointerProbe::events().clear();
    }
    // Puts the camera in front of the given objects and runs one frame, which is why a press fed
    // right afterwards is recorded with frame number 1. A failed ASSERT here leaves this helper
    // only, not the calling test.
    void scene(const std::string& objects) {
        w.add_objects_scene("s", std::string("[") + kCamera + ", " + objects + "]");
        ASSERT_TRUE(w.load("s"));
        w.frames(1);
    }
    // Needs a loaded scene with an active main camera, because the result of Camera::main is used
    // unchecked. The answer depends on where the camera stands at the time of the call.
    Vec2 screen(Vec2 world) {
        Vec3 s = Camera::main(w.engine())->world_to_screen({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // The pointer is moved to the place before it goes down there, as a real mouse would do.
    void press(Vec2 world) {
        w.engine().input().feed_pointer_move(screen(world));
        w.engine().input().feed_pointer_down(screen(world));
    }
    void move(Vec2 world) { w.engine().input().feed_pointer_move(screen(world)); }
    void release(Vec2 world) { w.engine().input().feed_pointer_up(screen(world)); }
    std::vector<std::string>& events() { return PointerProbe::events(); }

    TestWorld w;
};

constexpr const char* kItem =
    R"({"name": "item", "position": [2, 1, 0], "components": [{"type": "BoxShape2D"}, {"type": "PointerProbe"}]})";

TEST_F(PointerEventsTest, APressOnAShapeIsFollowedByDragsWhereverThePointerGoesThenARelease) {
    scene(kItem);
    press({2.2f, 1.1f});
    w.frames(1);  // frame 2
    move({-3, -3});  // far off the shape
    // One move is fed but two frames run, and both record a drag: drags come with each frame the
    // press is held, not with each movement. The release frame, 4, has no drag of its own.
    w.frames(2);
    release({-3, -3});
    w.frames(2);
    EXPECT_EQ(events(), (std::vector<std::string>{"item press 1", "item drag 2", "item drag 3", "item release 4"}));
    EXPECT_EQ(w.engine().system<ShapePointerEvents>()->pressed(), nullptr);
}

TEST_F(PointerEventsTest, APressBesideEveryShapeGoesNowhereEvenIfThePointerMovesOntoOne) {
    scene(kItem);
    // The target is chosen when the pointer goes down. This press finds no shape, so moving onto
    // the item while held picks up nothing.
    press({-2, -2});
    w.frames(1);
    move({2, 1});
    w.frames(2);
    release({2, 1});
    w.frames(1);
    EXPECT_TRUE(events().empty());
}

TEST_F(PointerEventsTest, WhereShapesOverlapTheOneNearestTheCameraIsPressed) {
    // The camera looks from z -10, so "front" at z -1 is nearer than the boxes at z 0. Between the
    // boxes, which share a z, the later one counts as the topmost.
    scene(R"({"name": "back", "position": [0, 0, 0], "components": [{"type": "BoxShape2D", "size": [3, 3]}, {"type": "PointerProbe"}]},
             {"name": "front", "position": [0, 0, -1], "components": [{"type": "CircleShape2D"}, {"type": "PointerProbe"}]},
             {"name": "later", "position": [0, 0, 0], "components": [{"type": "BoxShape2D", "size": [3, 3]}]})");
    press({0, 0});
    w.frames(1);
    release({0, 0});
    w.frames(1);
    // (1.2, 1.2) is about 1.7 from the centre but inside both boxes, which reach 1.5 each way. The
    // press stops at "later" and is not handed down to "back", or "back press 3" would be
    // recorded.
    press({1.2f, 1.2f});  // outside the circle: the later of the two boxes, which has no handler
    w.frames(1);
    release({1.2f, 1.2f});
    w.frames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"front press 1", "front release 2"}));
}

TEST_F(PointerEventsTest, APressTheUiTakesReachesNoShapeBelow) {
    scene(std::string(kItem) + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
             "children": [{"name": "Button", "components": [
                {"type": "UiRect", "anchor": [0.5, 0.5], "size": [1920, 1080]}, {"type": "UiImage"}, {"type": "Button"}]}]})");
    press({2, 1});
    w.frames(1);
    release({2, 1});
    w.frames(1);
    EXPECT_TRUE(events().empty());
    // The same press with the button gone does reach the item, on frame 3 after the two used
    // above, which shows that the UI and not the position kept the first one away.
    w.get("Button").set_active(false);
    press({2, 1});
    w.frames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"item press 3"}));
}

TEST_F(PointerEventsTest, DisabledBehavioursHearNothingAndInactiveObjectsCannotBePressed) {
    scene(kItem);
    // First the behaviour alone is off while its object stays active, then the whole object is
    // off. The list is checked once at the end for both.
    w.get("item").get_component<PointerProbe>()->set_enabled(false);
    press({2, 1});
    w.frames(1);
    release({2, 1});
    w.frames(1);
    w.get("item").set_active(false);
    press({2, 1});
    w.frames(1);
    release({2, 1});
    w.frames(1);
    EXPECT_TRUE(events().empty());
}

TEST_F(PointerEventsTest, AnObjectDestroyedWhilePressedHearsNoMore) {
    scene(kItem);
    press({2, 1});
    w.frames(1);
    // The object still hears the drag of frame 2, so destroying takes effect after that frame's
    // events. By frame 3 it is gone, and the later release has no one to go to.
    w.world().destroy(w.get("item"));
    w.frames(2);
    release({2, 1});
    w.frames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"item press 1", "item drag 2"}));
}

TEST_F(PointerEventsTest, ThePressFollowsTheMainCameraAndNeedsOne) {
    scene(kItem);
    Object& camera = w.get("Main Camera");
    // Worked out before the camera moves and kept. The same screen point then shows world (4, 2),
    // beside the item, so press(), which converts anew at each call, cannot be used here.
    Vec2 on_item = screen({2, 1});
    camera.set_position({2, 1, -10});  // the item is now at the screen's centre
    w.engine().input().feed_pointer_down(on_item);
    w.frames(1);
    w.engine().input().feed_pointer_up(on_item);
    w.frames(1);
    EXPECT_TRUE(events().empty());
    Vec2 centre{w.engine().screen_width() / 2.0f, w.engine().screen_height() / 2.0f};
    w.engine().input().feed_pointer_down(centre);
    w.frames(1);
    w.engine().input().feed_pointer_up(centre);
    w.frames(1);
    EXPECT_EQ(events().size(), 2u);
    // Without an active main camera a screen point has no place in the world, so the lookup gives
    // null although the item is still there.
    camera.set_active(false);
    EXPECT_EQ(ShapePointerEvents::object_at(w.engine(), centre), nullptr);
}

}  // namespace
}  // namespace bakery::testing
