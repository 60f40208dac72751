// Screenshots: the drawn frame written as a PNG; failures reported, never half a file.

#include "render_fixture.h"

#include <unistd.h>

#include <SDL_image.h>

#include "platform/render/png_encoder.h"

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

TEST_F(Screenshot, HeadlessRunsDrawOnlyWhenAFrameIsAskedForOnTheSoftwareRenderer) {
    scene(R"({"name": "S", "components": [{"type": "Sprite", "size": [2, 2]}]})");
    world.frames(30);
    EXPECT_EQ(renderer_->frames_drawn(), 0u);
    EXPECT_EQ(renderer_->backend(), "");
    frame();
    EXPECT_EQ(renderer_->frames_drawn(), 1u);
    // No graphics driver for the few frames of a headless run.
    EXPECT_EQ(renderer_->backend(), "software");
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    for (const LogLine& line : world.log().lines()) EXPECT_EQ(line.level, LogLevel::log) << line.text;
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

TEST_F(Screenshot, PngOfAFrameWithClearPixelsKeepsTheirAlpha) {
    // A kept picture is opaque; a frame read back with clear pixels (drawn into a clear target) keeps them.
    FramePixels frame;
    frame.width = 3;
    frame.height = 2;
    frame.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255};
    std::string error;
    std::vector<std::uint8_t> png = encode_png(frame.rgba.data(), frame.width, frame.height, error);
    ASSERT_FALSE(png.empty()) << error;
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* read = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(read, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, 3);
    ASSERT_EQ(rgba->h, 2);
    for (int y = 0; y < 2; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        EXPECT_TRUE(std::equal(row, row + 12, frame.rgba.begin() + y * 12)) << "row " << y;
    }
    SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace bakery::testing
