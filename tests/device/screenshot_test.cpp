// Screenshots while the space key is held: one file per frame, named by the game time, at twice the
// screen's resolution, in the data folder; and the frame drawn at twice the size is the same picture.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include "device/screenshot.h"
#include "platform/render/render_system.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Checks how a screenshot is named, when it is written and what it shows. The naming test calls
// the function directly. The others share a fixture that draws a red square on grey at 320 by 180
// and saves into a temporary folder: one holds the space key over stepped frames and reads the
// folder back, the other asks the renderer for pictures and compares their pixels.
TEST(ScreenshotName, IsTheShortestTimeThatReadsBackSoNoTwoFramesShareOne) {
    EXPECT_EQ(screenshot::file_name(0.0), "shot_0.png");
    EXPECT_EQ(screenshot::file_name(12.5), "shot_12.5.png");
    EXPECT_EQ(screenshot::file_name(1.0 / 60.0), "shot_0.016666666666666666.png");
    // After a day of play adjacent frames still get names of their own.
    EXPECT_NE(screenshot::file_name(5184000.0 / 60.0), screenshot::file_name(5184001.0 / 60.0));
}

// The order of the members matters: `services` is built from `build`, and `w` comes last so that
// its engine is destroyed before the services it points to.
class ScreenshotTest : public ::testing::Test {
protected:
    TempFolder data;
    BuildSettings build = BuildSettings::from_json({{"start_scene", "s"}, {"application_identifier", "com.bakery.test"}}, "test");
    AppServices services{build, engine_log()};
    TestWorld w;
    // The engine owns the render system; this pointer is good as long as `w` is.
    RenderSystem* renderer = nullptr;

    void SetUp() override {
        services.set_data_folder(data.path());
        w.engine().set_services(&services);
        renderer = &w.engine().add_system(std::make_unique<RenderSystem>());
        w.engine().set_render_every_frame(false);
        // Nine units of height on 180 pixels make 20 pixels a unit, so the red square covers x
        // from 120 to 200 and y from 50 to 130.
        w.engine().set_screen_size(320, 180);
        w.add_objects_scene("shots", R"([
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographic_size": 4.5, "background": "#808080"}]},
            {"name": "Red", "components": [{"type": "Sprite", "shape": "rect", "size": [4, 4], "color": "#ff0000"}]},
            {"name": "Shooter", "components": [{"type": "screenshot"}]}])");
        ASSERT_TRUE(w.load("shots"));
        w.frames(1);
    }
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(data.path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ScreenshotTest, ThreeHeldFramesWriteThreeFilesAtTwiceTheResolution) {
    w.frames(2);
    EXPECT_TRUE(files().empty());  // not held: nothing
    w.engine().input().feed_key_down(Key::space);
    const double frame = static_cast<double>(w.engine().clock().frame());  // the next frame starts at frame / 60
    w.frames(3);
    w.engine().input().feed_key_up(Key::space);
    // Two more frames after the release: if the key still counted as held, there would be five
    // files instead of three.
    w.frames(2);
    const std::vector<std::string> expected = {screenshot::file_name(frame / 60.0),
                                               screenshot::file_name((frame + 1) / 60.0),
                                               screenshot::file_name((frame + 2) / 60.0)};
    // Text order is not time order, as "shot_10.png" sorts before "shot_9.5.png". The sorted copy
    // is for comparing, and `expected` keeps the time order so that its first entry is the first
    // held frame.
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(files(), sorted);
    SDL_Surface* picture = IMG_Load((data.path() / expected[0]).c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 360);
    SDL_FreeSurface(picture);
}

TEST_F(ScreenshotTest, TheDoubleSizeFrameIsTheSamePictureAndTheNextFrameIsNormalAgain) {
    FramePixels normal, doubled, after;
    std::string error;
    // No frame is stepped between the three captures, so they show the same moment. The last one,
    // again without a scale, would come out too wide if the doubling stayed in force.
    ASSERT_TRUE(renderer->capture(w.engine(), normal, error)) << error;
    ASSERT_TRUE(renderer->capture(w.engine(), doubled, error, 2)) << error;
    ASSERT_TRUE(renderer->capture(w.engine(), after, error)) << error;
    ASSERT_EQ(doubled.width, 2 * normal.width);
    ASSERT_EQ(after.width, normal.width);
    // A pixel at (x, y) has its counterpart at (2x, 2y). The points are the square's middle, the
    // background, and x = 200 right at the square's edge, where a picture drawn slightly shifted
    // or scaled would differ.
    for (auto [x, y] : {std::pair{160, 90}, std::pair{10, 10}, std::pair{200, 60}}) {
        const auto a = normal.at(x, y), b = doubled.at(2 * x, 2 * y);
        EXPECT_EQ(std::tie(a.r, a.g, a.b), std::tie(b.r, b.g, b.b)) << x << "," << y;
    }
    EXPECT_EQ(normal.at(160, 90).r, 255);  // the red square in the middle
    EXPECT_EQ(normal.at(10, 10).r, 128);   // the grey background at the corner
}

}  // namespace
}  // namespace bakery::testing
