// Screenshots: the drawn frame written as a PNG; failures reported, never half a file.

#include "render_fixture.h"

#include <unistd.h>

#include <SDL_image.h>

namespace bakery::testing {
namespace {

class Screenshot : public RenderTest {
protected:
    std::filesystem::path folder() {
        return test_temp_root() / "shots";
    }
    void TearDown() override { std::filesystem::remove_all(folder()); }
};

TEST_F(Screenshot, PngHoldsTheFrameAndItsFolderIsMade) {
    scene(R"({"name": "S", "position": [-3, 0, 0], "components": [{"type": "Sprite", "size": [2, 2], "color": "#ff0000"}]})",
          800, 600);
    auto file = folder() / "deep" / "shot.png";
    std::string error;
    ASSERT_TRUE(renderer_->save_png(world.engine(), file, error)) << error;
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 800);
    EXPECT_EQ(rgba->h, 600);
    auto pixel = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        return FramePixels::Pixel{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    Vec2 s = screen(-3, 0);
    EXPECT_TRUE(near(pixel(static_cast<int>(s.x), static_cast<int>(s.y)), kRed));
    EXPECT_TRUE(near(pixel(700, 300), kGrey));
    EXPECT_EQ(pixel(700, 300).a, 255);
    SDL_FreeSurface(rgba);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
}

TEST_F(Screenshot, UnwritablePlaceIsAnErrorWithItsReasonAndLeavesNoFile) {
    scene("");
    std::filesystem::create_directories(folder());
    std::ofstream(folder() / "plain-file") << "x";
    std::string error;
    EXPECT_FALSE(renderer_->save_png(world.engine(), folder() / "plain-file" / "shot.png", error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
    // A folder where the file should be.
    std::filesystem::create_directories(folder() / "taken.png");
    error.clear();
    EXPECT_FALSE(renderer_->save_png(world.engine(), folder() / "taken.png", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder() / "taken.png.partial"));
}

TEST_F(Screenshot, HeadlessRunsDrawOnlyWhenAFrameIsAskedFor) {
    scene(R"({"name": "S", "components": [{"type": "Sprite", "size": [2, 2]}]})");
    world.frames(30);
    EXPECT_EQ(renderer_->frames_drawn(), 0u);
    frame();
    EXPECT_EQ(renderer_->frames_drawn(), 1u);
    EXPECT_EQ(renderer_->backend(), "opengl");
}

TEST_F(Screenshot, SceneWithoutACameraStillShowsItsUi) {
    world.engine().set_screen_size(640, 480);
    world.add_objects_scene("NoCamera", R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Box", "components": [{"type": "UiRect", "size": [100, 100]}, {"type": "UiImage", "color": "#0000ff", "shape": "rectangle"}]}]}])");
    ASSERT_TRUE(world.load("NoCamera"));
    FramePixels f = frame();
    EXPECT_PIXEL(f, 320, 240, kBlue);
    EXPECT_PIXEL(f, 5, 5, (Rgb{255, 243, 224}));
}

RenderSettings software() {
    RenderSettings s;
    s.renderer = RendererChoice::software;
    return s;
}

class SoftwareFallback : public RenderTest {
protected:
    SoftwareFallback() : RenderTest(software()) {}
};

TEST_F(SoftwareFallback, WarnsAndStillDraws) {
    scene(R"({"name": "S", "components": [{"type": "Sprite", "shape": "circle", "size": [2, 2], "color": "#00ff00"}]})");
    FramePixels f = frame();
    EXPECT_PIXEL(f, 640, 360, kGreen);
    EXPECT_EQ(renderer_->backend(), "software");
    EXPECT_EQ(world.log().count("no opengl renderer: drawing with the software renderer, which is slow and cannot apply "
                                "sprite masks"),
              1u);
}

}  // namespace
}  // namespace bakery::testing
