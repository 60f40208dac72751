// Pictures checked when a scene loads: an unknown shape or a missing picture is one warning naming the
// scene and the object, before anything is drawn, and only once however often the scene loads.

#include <gtest/gtest.h>

#include "platform/render/scene_art_check.h"
#include "render_fixture.h"

namespace bakery::testing {
namespace {

// A world with the art check but no renderer loads one scene that mixes faulty and sound pictures,
// so the warnings can only come from loading. Their text and order are compared exactly, then the
// same scene is loaded again to see that the log does not grow.
TEST(SceneArtCheckTest, WarnsAtLoadOfEachUnknownShapeAndMissingPictureOnce) {
    TestWorld w;
    const auto art = test_folder();
    // Must exist before the load, which is when pictures are looked for; "here" matches it without
    // the extension.
    std::ofstream(art / "here.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"></svg>)";
    w.engine().add_system(std::make_unique<SceneArtCheck>(art));
    w.add_objects_scene("s", R"([
        {"name": "blob", "components": [{"type": "Sprite", "shape": "blob"}]},
        {"name": "poly", "components": [{"type": "Sprite", "shape": "polygon", "points": [[0, 0], [1, 0], [0, 1]]}]},
        {"name": "gone", "components": [{"type": "Sprite", "image": "nowhere"}]},
        {"name": "here", "components": [{"type": "Sprite", "image": "here"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "flat", "components": [{"type": "UiRect"}, {"type": "UiImage", "shape": "polygon"}]}]}])");
    ASSERT_TRUE(w.load("s"));
    std::vector<std::string> warnings;
    for (const auto& line : w.log().lines())
        if (line.level == LogLevel::warning) warnings.push_back(line.text);
    // "poly" and "here" add nothing. A polygon is accepted for a sprite but not for a UI image,
    // whose list of shapes lacks it.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "scene \"s\": sprite \"blob\": no shape \"blob\" (rectangle, rounded_rect, circle, ellipse, "
                            "polygon); it will be drawn as a rectangle",
                            "scene \"s\": sprite \"gone\": no picture \"nowhere\" in " + art.string() +
                                " (looked for .svg and .png)",
                            "scene \"s\": image \"Canvas/flat\": no shape \"polygon\" (rectangle, rounded_rect, circle, "
                            "ellipse); it will be drawn as a rectangle"}));
    ASSERT_TRUE(w.load("s"));
    // Counts lines of every level, so neither load may log anything besides the three warnings.
    EXPECT_EQ(w.log().lines().size(), 3u);
}

}  // namespace
}  // namespace bakery::testing
