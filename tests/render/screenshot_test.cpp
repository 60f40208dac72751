// Screenshots: the drawn frame written as a PNG; failures reported, never half a file.

#include "render_fixture.h"

#include <unistd.h>

#include <SDL_image.h>

#include "platform/render/png_encoder.h"
#include "platform/storage/data_folder.h"

namespace bakery::testing {
namespace {

// A PNG (which `rw` reads and closes) as RGBA pixels; none, with the reason, when it cannot be read.
FramePixels read_png(SDL_RWops* rw) {
    FramePixels out;
    SDL_Surface* png = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // Closed here because IMG_LoadPNG_RW leaves its source open, and before any check so that a
    // failed read closes it too.
    if (rw) SDL_RWclose(rw);
    // RGBA32 means the bytes R, G, B, A in memory on any machine, so rows can be copied as they
    // are whatever format the PNG decoded to.
    SDL_Surface* rgba = png ? SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (png) SDL_FreeSurface(png);
    // ASSERT_NE would not compile in a function that returns a value, hence the separate return of
    // an empty picture.
    EXPECT_NE(rgba, nullptr) << IMG_GetError();
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one since pitch may be longer than w * 4 bytes; the padding must
        // not get into the pixels.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.rgba.insert(out.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

class Screenshot : public RenderTest {
protected:
    std::filesystem::path folder() {
        return test_temp_root() / "shots";
    }
    // Each test uses the same folder, so what one leaves would be found by the next.
    void TearDown() override { std::filesystem::remove_all(folder()); }
    // The frame written as the game writes its screenshots: to a name in its data folder.
    bool save(const std::string& name, std::string& error) {
        std::vector<std::uint8_t> png;
        // A frame that fails to draw or encode stops at the &&: nothing is written and `error`
        // keeps that reason.
        return renderer_->frame_png(world.engine(), 1, png, error) &&
               DataFolder(folder()).write_file(name, {reinterpret_cast<const char*>(png.data()), png.size()}, error);
    }
};

TEST_F(Screenshot, PngHoldsTheFrameAndItsFolderIsMade) {
    scene(R"({"name": "S", "position": [-3, 0, 0], "components": [{"type": "Sprite", "size": [2, 2], "color": "#ff0000"}]})",
          800, 600);
    // Nothing here makes "deep" or the folder above it; the save has to.
    auto file = folder() / "deep" / "shot.png";
    std::string error;
    ASSERT_TRUE(save("deep/shot.png", error)) << error;
    const FramePixels read = read_png(SDL_RWFromFile(file.string().c_str(), "rb"));
    EXPECT_EQ(read.width, 800);
    EXPECT_EQ(read.height, 600);
    Vec2 s = screen(-3, 0);
    EXPECT_TRUE(near(read.at(static_cast<int>(s.x), static_cast<int>(s.y)), kRed));
    EXPECT_TRUE(near(read.at(700, 300), kGrey));
    EXPECT_EQ(read.at(700, 300).a, 255);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
}

TEST_F(Screenshot, UnwritablePlaceIsAnErrorWithItsReasonAndLeavesNoFile) {
    scene("");
    // Without this the stream below could not create its file, and the save would find nothing in
    // its way.
    std::filesystem::create_directories(folder());
    std::ofstream(folder() / "plain-file") << "x";
    std::string error;
    EXPECT_FALSE(save("plain-file/shot.png", error));
    EXPECT_NE(error.find("cannot make the folder " + (folder() / "plain-file").string() +
                         ": something that is not a folder is there"), std::string::npos) << error;
    // A folder where the file should be.
    std::filesystem::create_directories(folder() / "taken.png");
    // Cleared so that the text checked next can only come from the second save.
    error.clear();
    EXPECT_FALSE(save("taken.png", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder() / "taken.png.partial"));
}

TEST_F(Screenshot, HeadlessRunsDrawOnlyWhenAFrameIsAskedForOnTheSoftwareRenderer) {
    scene(R"({"name": "S", "components": [{"type": "Sprite", "size": [2, 2]}]})");
    // The world advances 30 frames, yet the renderer has drawn nothing and has not even picked a
    // backend.
    world.frames(30);
    EXPECT_EQ(renderer_->frames_drawn(), 0u);
    EXPECT_EQ(renderer_->backend(), "");
    frame();
    EXPECT_EQ(renderer_->frames_drawn(), 1u);
    // No graphics driver for the few frames of a headless run.
    EXPECT_EQ(renderer_->backend(), "software");
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    // One warning or error in the log fails the test and shows its text.
    for (const LogLine& line : world.log().lines()) EXPECT_EQ(line.level, LogLevel::log) << line.text;
}

TEST_F(Screenshot, SceneWithoutACameraStillShowsItsUi) {
    world.engine().set_screen_size(640, 480);
    world.add_objects_scene("NoCamera", R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Box", "components": [{"type": "UiRect", "size": [100, 100]}, {"type": "UiImage", "color": "#0000ff", "shape": "rectangle"}]}]}])");
    ASSERT_TRUE(world.load("NoCamera"));
    FramePixels f = frame();
    EXPECT_PIXEL(f, 320, 240, kBlue);
    // The extra parentheses keep the macro from splitting the colour at its commas.
    EXPECT_PIXEL(f, 5, 5, (Rgb{255, 243, 224}));
}

TEST_F(Screenshot, PngOfAFrameWithClearPixelsKeepsTheirAlpha) {
    // A kept picture is opaque; a frame read back with clear pixels (drawn into a clear target) keeps them.
    FramePixels frame;
    frame.width = 3;
    frame.height = 2;
    // Six pixels of 4 bytes with alphas 255, 128, 0, 255, 255, 255. The third is blue at alpha 0:
    // multiplying colour by alpha on the way would turn it black.
    frame.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255};
    std::string error;
    std::vector<std::uint8_t> png = encode_png(frame.rgba.data(), frame.width, frame.height, error);
    ASSERT_FALSE(png.empty()) << error;
    // The stream reads `png` in place without copying it, so the vector must outlive the call.
    const FramePixels read = read_png(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())));
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    // PNG loses nothing, so all 24 bytes must match exactly, with no tolerance.
    EXPECT_EQ(read.rgba, frame.rgba);
}

}  // namespace
}  // namespace bakery::testing
