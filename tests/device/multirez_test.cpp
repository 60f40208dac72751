// The screen fit by aspect ratio: the orthographic size of each band and its edges, the camera move on
// narrow screens, and the forced 16:9 view with the UI scaler and the picture on wide ones.

#include <gtest/gtest.h>

#include "device/MultiRez.h"
#include "effects/TweenScaleHelper.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_system.h"
#include "platform_systems.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Builds a small scene at a given screen size, lets the MultiRez component in it fit the camera,
// the UI scaler and a picture, and compares what it left behind. `fit` does the building and hands
// back pointers into the TestWorld passed to it, so they are good only as long as that world and
// its scene are. The tests read the fitted values at once, or step time first to see whether the
// picture's tween still runs.
struct Fitted {
    Camera* camera;
    Object* picture;
    CanvasScaler* scaler;
};

// A camera, a UI scaler and a picture with a scale tween helper, then the fit, at a screen size.
Fitted fit(TestWorld& w, int width, int height, bool with_picture = true) {
    // The size is set before the scene loads, because the results are read straight after the load
    // with no frame in between.
    install_world_systems(w.engine(), false);
    w.engine().set_screen_size(width, height);
    // The picture object is in the scene either way; just the component's reference to it becomes
    // null. That lets a test look the picture up and see that it was left alone.
    std::string picture_ref = with_picture ? R"({"ref": "pic"})" : "null";
    w.add_objects_scene("s", R"([
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic_size": 4.5}]},
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "match": 0}]},
        {"id": "pic", "name": "Picture", "position": [3, 4, 0], "components": [
            {"type": "TweenScaleHelper", "EndPoint": [1.2, 1.2, 1], "time": 2, "loopType": "pingPong"}]},
        {"name": "Fit", "components": [{"type": "MultiRez", "canvasObj1": {"ref": "canvas"}, "posImg": )" + picture_ref + "}]}]");
    EXPECT_TRUE(w.load("s")) << (w.log().lines().empty() ? "" : w.log().lines().back().text);
    return {Camera::main(w.engine()), &w.get("Picture"), w.get("Canvas").get_component<CanvasScaler>()};
}

TEST(MultiRez, EachRatioGetsItsSizeFirstBandWins) {
    struct Case {
        int width, height;
        float size;
        bool moved;
        bool wide;
    };
    // The edges do not all fall the same way: 1.5 and 1.6 keep the size of the band below them
    // (4.2 and 4.0), while 1.7 and 1.8 already have that of the band above (3.6 and 3.5).
    const Case cases[] = {
        {1290, 1000, 4.7f, true, false},   // 1.29
        {1024, 768, 4.7f, false, false},   // 4:3, 1.33
        {1400, 1000, 4.2f, false, false},  // 1.4
        {1500, 1000, 4.2f, false, false},  // exactly 1.5
        {1510, 1000, 4.0f, false, false},  // 1.51
        {1600, 1000, 4.0f, false, false},  // exactly 1.6 (16:10)
        {1650, 1000, 3.8f, false, false},
        {1700, 1000, 3.6f, false, false},  // exactly 1.7
        {1920, 1080, 3.6f, false, false},  // 16:9, 1.78
        {1800, 1000, 3.5f, false, false},  // exactly 1.8
        {1894, 1000, 3.5f, false, false},  // 1.894 rounds to 1.89
        {1896, 1000, 3.6f, false, true},   // 1.896 rounds to 1.9
        {2000, 1000, 3.6f, false, true},   // 2:1
        {2400, 1080, 3.6f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TestWorld w;
        Fitted f = fit(w, c.width, c.height);
        ASSERT_NE(f.camera, nullptr);
        EXPECT_FLOAT_EQ(f.camera->orthographic_size, c.size);
        EXPECT_EQ(f.camera->object().position(), c.moved ? (Vec3{0.65f, 0, -10}) : (Vec3{0, 0, -10}));
        EXPECT_EQ(f.camera->aspect_forced(), c.wide);
        // The scene itself starts with match 0 and the picture at (3, 4, 0), so on the other
        // screens these two lines check that nothing was changed.
        EXPECT_FLOAT_EQ(f.scaler->match, c.wide ? 1.0f : 0.0f);
        EXPECT_EQ(f.picture->local_position(), c.wide ? (Vec3{-172.6f, -66.2f, 0}) : (Vec3{3, 4, 0}));
    }
}

// Eighths are exact in binary, so these are true ties. Rounding halves up would give 1.13 and
// 1.63; 11/8 gives 1.38 that way too, but 1.37 if the third digit were cut off.
TEST(MultiRez, RoundingIsToTwoPlacesWithHalvesToEven) {
    EXPECT_FLOAT_EQ(MultiRez::rounded_aspect(9, 8), 1.12f) << "1.125 goes to the even 1.12";
    EXPECT_FLOAT_EQ(MultiRez::rounded_aspect(13, 8), 1.62f) << "1.625 goes to the even 1.62";
    EXPECT_FLOAT_EQ(MultiRez::rounded_aspect(11, 8), 1.38f) << "1.375 goes to the even 1.38";
    EXPECT_FLOAT_EQ(MultiRez::rounded_aspect(1920, 1080), 1.78f);
    // Compared exactly, since a double 1.3 would not equal 1.3f.
    EXPECT_EQ(MultiRez::rounded_aspect(1300, 1000), 1.3f) << "a single-precision value";
}

TEST(MultiRez, OnAWideScreenThePictureIsMovedPausedScaledAndRetargetedWithoutStretching) {
    TestWorld w;
    Fitted f = fit(w, 2000, 1000);
    EXPECT_FLOAT_EQ(f.camera->aspect(), 1.7777778f);
    EXPECT_EQ(f.picture->local_scale(), (Vec3{1, 1.1f, 1}));
    EXPECT_EQ(f.picture->get_component<TweenScaleHelper>()->EndPoint, (Vec3{0.9f, 1, 1}));
    // One second is half of the tween's time of 2, so a tween still running would show in the
    // scale.
    w.seconds(1);
    EXPECT_EQ(f.picture->local_scale(), (Vec3{1, 1.1f, 1})) << "its running tween is paused";

    // The 16:9 view is centred and the sides show more; a world unit stays square.
    Camera::WorldRect view = f.camera->view_rect(), screen = f.camera->screen_rect();
    // The orthographic size is half the height, so the view is 12.8 units wide and the whole
    // screen 14.4, which leaves 0.8 on each side.
    EXPECT_NEAR(view.max.x - view.min.x, 2 * 3.6f * 1.7777778f, 1e-4);
    EXPECT_NEAR(screen.max.x - screen.min.x, 2 * 3.6f * 2.0f, 1e-4);
    EXPECT_NEAR(view.min.x + view.max.x, 0.0f, 1e-4);
    Vec3 a = f.camera->world_to_screen({0, 0, 0}), b = f.camera->world_to_screen({1, 1, 0});
    // Screen y grows downwards, so the step up from a to b is a.y - b.y.
    EXPECT_NEAR(b.x - a.x, a.y - b.y, 1e-3) << "as many pixels across as up";
    Vec3 edge = f.camera->screen_to_world({2000, 500, 0});
    EXPECT_NEAR(edge.x, screen.max.x, 1e-3);
}

TEST(MultiRez, WithoutAPictureOnlyTheCameraAndTheScalerChange) {
    TestWorld w;
    Fitted f = fit(w, 2000, 1000, false);
    EXPECT_TRUE(f.camera->aspect_forced());
    EXPECT_FLOAT_EQ(f.scaler->match, 1.0f);
    EXPECT_EQ(f.picture->local_position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(f.picture->get_component<TweenScaleHelper>()->EndPoint, (Vec3{1.2f, 1.2f, 1}));
    w.seconds(0.5);
    EXPECT_NE(f.picture->local_scale(), (Vec3{1, 1, 1})) << "its tween goes on";
}

TEST(MultiRez, WithoutACameraItSaysSo) {
    TestWorld w;
    w.add_objects_scene("s", R"([{"name": "Fit", "components": [{"type": "MultiRez"}]}])");
    ASSERT_TRUE(w.load("s"));
    EXPECT_TRUE(w.log().contains(LogLevel::error, "MultiRez on \"Fit\": the scene has no main camera to fit"));
}

}  // namespace
}  // namespace bakery::testing
