// The gallery badge: the kept photo flies from its place over the cake into the badge, shrinking on the way,
// and the badge then shows the picture and sparkles for a moment; it takes no tap.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/ui.h"
#include "shell/GalleryBadge.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Runs one badge through two flights in a scene built from JSON. The test calls Receive, lets
// simulated time pass, and compares snapshots of screen positions with the badge's own flags and
// the objects that can be found. Picture and Sparkles start inactive, while Photo starts active,
// so hiding it is left to the badge. The steps share one world and depend on their order, since
// each wait carries on from the time already spent.
constexpr const char* kTopBar = R"([
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic_size": 4.5}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "reference_resolution": [1280, 720]}], "children": [
        {"id": "badge", "name": "Badge", "components": [
            {"type": "UiRect", "anchor": [1, 0], "offset": [-200, 90], "size": [100, 100]},
            {"type": "UiImage", "icon": "icons/gallery", "raycast_target": false},
            {"type": "GalleryBadge", "photo": {"ref": "photo"}, "picture": {"ref": "picture"}, "sparkles": {"ref": "sparkles"}}],
         "children": [
            {"id": "picture", "name": "Picture", "active": false, "components": [{"type": "UiRect", "size": [80, 70]}, {"type": "UiImage", "raycast_target": false}]},
            {"id": "sparkles", "name": "Sparkles", "active": false, "components": [{"type": "UiRect", "size": [160, 160]}, {"type": "UiImage", "raycast_target": false}]}]},
        {"id": "photo", "name": "Photo", "components": [{"type": "UiRect", "anchor": [0.5, 0.5], "size": [400, 350]}, {"type": "UiImage", "raycast_target": false}]}]}])";

struct Centre {
    float x, y, width;
};
// Returns plain numbers, so a snapshot taken earlier stays comparable after the object has moved.
// Centres are compared because a corner also shifts when the size changes.
Centre centre_of(TestWorld& w, const std::string& name) {
    const ScreenRect r = ui_screen_rect(w.engine(), w.get(name));
    return {r.x + r.w / 2, r.y + r.h / 2, r.w};
}

TEST(GalleryBadge, TheKeptPhotoFliesIntoTheBadgeWhichShowsItAndSparkles) {
    TestWorld w;
    w.add_objects_scene("s", kTopBar);
    ASSERT_TRUE(w.load("s"));
    w.frames(1);
    auto* badge = w.get("Badge").get_component<GalleryBadge>();
    EXPECT_EQ(w.find("Photo"), nullptr) << "the photo waits hidden";

    badge->Receive("kept/cake_7");
    w.frames(1);
    // Taken one frame into the flight; the second flight below is measured at the same point so
    // the two can match.
    const Centre start = centre_of(w, "Photo");
    const Centre goal = centre_of(w, "Badge");
    EXPECT_EQ(w.get("Photo").get_component<UiImage>()->image, "kept/cake_7");
    EXPECT_TRUE(badge->flying);

    w.seconds(GalleryBadge::kFlightSeconds / 2);
    const Centre middle = centre_of(w, "Photo");
    // In the 1280x720 layout the centres run from about x 640 to 1080, so the photo must be past
    // about 728. A fifth, not half, leaves room for uneven speed.
    EXPECT_GT(middle.x, start.x + 0.2f * (goal.x - start.x)) << "on its way right, to the badge";
    EXPECT_LT(middle.x, goal.x);
    EXPECT_LT(middle.y, start.y) << "and up";
    EXPECT_LT(middle.width, start.width) << "shrinking";

    // The extra 0.05 s carries the flight past its end, yet the sparkles must still be showing.
    w.seconds(GalleryBadge::kFlightSeconds / 2 + 0.05);
    EXPECT_FALSE(badge->flying);
    EXPECT_EQ(badge->arrived, 1);
    EXPECT_EQ(w.find("Photo"), nullptr) << "the photo is in the badge now";
    ASSERT_NE(w.find("Picture"), nullptr);
    EXPECT_EQ(w.get("Picture").get_component<UiImage>()->image, "kept/cake_7");
    EXPECT_NE(w.find("Sparkles"), nullptr);
    EXPECT_TRUE(w.log().contains("The kept picture reached the gallery badge"));

    w.seconds(GalleryBadge::kSparkleSeconds);
    EXPECT_EQ(w.find("Sparkles"), nullptr) << "calm again";
    // Compared exactly, so any scaling of the badge must end at 1, not merely near it.
    EXPECT_EQ(w.get("Badge").local_scale().x, 1.0f);

    // A second cake flies in the same way, from the same place.
    badge->Receive("kept/cake_8");
    w.frames(1);
    // Fails if the first flight leaves the photo small or at the badge.
    const Centre again = centre_of(w, "Photo");
    EXPECT_NEAR(again.x, start.x, 1.0f);
    EXPECT_NEAR(again.width, start.width, 1.0f);
    w.seconds(GalleryBadge::kFlightSeconds + 0.05);
    EXPECT_EQ(badge->arrived, 2);
    EXPECT_EQ(w.get("Picture").get_component<UiImage>()->image, "kept/cake_8");
}

}  // namespace
}  // namespace bakery::testing
