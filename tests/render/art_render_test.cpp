// Pictures from the art folder: SVG files rasterised at the size drawn, tinted, fitted, repeated and
// scrolled by a material; bad picture names and missing files.

#include "render_fixture.h"

#include <fstream>

#include "platform/render/art_library.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"

namespace bakery::testing {
namespace {

// Left half red, right half blue, 2:1.
constexpr const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
  <rect x="0" y="0" width="100" height="100" fill="#ff0000"/><rect x="100" y="0" width="100" height="100" fill="#0000ff"/></svg>)";
// White, so that multiplying by a tint gives exactly the tint; the corners outside the circle stay
// transparent.
constexpr const char* kWhiteDisc = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="50" fill="#ffffff"/></svg>)";

class ArtRender : public RenderTest {};

TEST_F(ArtRender, SvgPictureIsDrawnFittedInsideTheSpriteSize) {
    write_art("halves.svg", kHalves);
    // A 4×4 box: the 2:1 picture is 4 wide and 2 tall, centred.
    scene(R"({"name": "P", "components": [{"type": "Sprite", "image": "halves", "size": [4, 4]}]})");
    FramePixels f = frame();
    // The picture fills y -1 to 1 of a box that reaches 2. The point at 0.9 is just inside the
    // picture; the one at 1.5 is inside the sprite's box but above the picture, so the background
    // must show there.
    Vec2 left = screen(-1, 0), right = screen(1, 0), above = screen(0, 1.5f), inside_top = screen(-1, 0.9f);
    EXPECT_PIXEL(f, left.x, left.y, kRed);
    EXPECT_PIXEL(f, right.x, right.y, kBlue);
    EXPECT_PIXEL(f, inside_top.x, inside_top.y, kRed);
    EXPECT_PIXEL(f, above.x, above.y, kGrey);
}

TEST_F(ArtRender, PictureInASubfolderIsTintedByTheSpriteColour) {
    std::filesystem::create_directories(art_dir() / "shapes");
    write_art("shapes/disc.svg", kWhiteDisc);
    scene(R"({"name": "P", "components": [{"type": "Sprite", "image": "shapes/disc", "size": [2, 2], "color": "#ff9200"}]})");
    FramePixels f = frame();
    // The middle of the disc: white times #ff9200 is 255, 146, 0.
    EXPECT_PIXEL(f, 640, 360, (Rgb{255, 146, 0}));
    // About 1.34 from the centre: inside the 2 × 2 box but outside the disc of radius 1, so the
    // tint must not colour transparent parts.
    Vec2 corner = screen(-0.95f, 0.95f);
    EXPECT_PIXEL(f, corner.x, corner.y, kGrey);
}

TEST_F(ArtRender, LargeAndSmallDrawsOfOnePictureStaySharp) {
    // The same picture at two sizes: each is rasterised for its own size, so the edge between the halves
    // stays within a pixel or two at both.
    write_art("halves.svg", kHalves);
    scene(R"({"name": "Big", "position": [0, 1, 0], "components": [{"type": "Sprite", "image": "halves", "size": [8, 4]}]},
             {"name": "Small", "position": [0, -3, 0], "components": [{"type": "Sprite", "image": "halves", "size": [1, 0.5]}]})");
    FramePixels f = frame();
    for (float y : {1.0f, -3.0f}) {
        // Both sprites are centred on x 0, so the edge between red and blue falls there in each. A
        // raster made for the 1-wide sprite and stretched to 8 would spread each of its pixels
        // over 8 on screen, more than the 3 allowed on either side.
        Vec2 c = screen(0, y);
        EXPECT_PIXEL(f, c.x - 3, c.y, kRed);
        EXPECT_PIXEL(f, c.x + 3, c.y, kBlue);
    }
}

TEST_F(ArtRender, MaterialOffsetScrollsThePictureRoundInsideTheSprite) {
    write_art("halves.svg", kHalves);
    scene(R"({"name": "Bg", "components": [{"type": "Sprite", "image": "halves", "size": [8, 4]},
                                            {"type": "Material", "texture_offset": [0.5, 0]}]})");
    FramePixels f = frame();
    // Across the 8-wide sprite the picture position is (x + 4) / 8 plus the offset. At x -2 that
    // is 0.75, in the blue half; at x 2 it is 1.25, which wraps to 0.25, in the red half.
    Vec2 left = screen(-2, 0), right = screen(2, 0);
    EXPECT_PIXEL(f, left.x, left.y, kBlue);
    EXPECT_PIXEL(f, right.x, right.y, kRed);
    // A quarter turn: the box shows [0.25, 1.25): red, blue, red.
    world.get("Bg").get_component<Material>()->texture_offset = {0.25f, 0};
    f = frame();
    // With the offset at 0.25 the three points fall at 0.3125, 0.75 and 1.1875, the last wrapping
    // to 0.1875. The component was changed between frames without reloading, so the next frame
    // must read it afresh.
    for (auto [x, c] : {std::pair{-3.5f, kRed}, std::pair{0.0f, kBlue}, std::pair{3.5f, kRed}}) {
        Vec2 p = screen(x, 0);
        EXPECT_PIXEL(f, p.x, p.y, c);
    }
    // The sprite's box is all that is covered.
    Vec2 out = screen(4.2f, 0);
    EXPECT_PIXEL(f, out.x, out.y, kGrey);
}

TEST_F(ArtRender, MaterialScaleRepeatsThePicture) {
    write_art("halves.svg", kHalves);
    scene(R"({"name": "Bg", "components": [{"type": "Sprite", "image": "halves", "size": [8, 4]},
                                            {"type": "Material", "texture_scale": [2, 1]}]})");
    FramePixels f = frame();
    // A scale of 2 doubles the position: x -3, -1, 1 and 3 fall at 0.25, 0.75, 1.25 and 1.75, so
    // the colours alternate twice across the sprite.
    for (auto [x, c] : {std::pair{-3.0f, kRed}, std::pair{-1.0f, kBlue}, std::pair{1.0f, kRed}, std::pair{3.0f, kBlue}}) {
        Vec2 p = screen(x, 0);
        EXPECT_PIXEL(f, p.x, p.y, c);
    }
}

// A repeated picture is not fitted to its proportions as a single one is; it is stretched so that
// the repeats leave no gaps.
TEST_F(ArtRender, RepeatedPictureFillsTheWholeSpriteWhateverItsProportions) {
    write_art("halves.svg", kHalves);
    // A 2:1 picture, 4 × 2 times over a 16 × 2 sprite: each repeat is 4 × 1, stretched, side by side.
    scene(R"({"name": "Strip", "components": [{"type": "Sprite", "image": "halves", "size": [16, 2]},
                                               {"type": "Material", "texture_scale": [4, 2]}]})");
    FramePixels f = frame();
    // Each repeat is 4 wide, red in its first 2 units and blue in the next 2. The points at -7.5
    // and 7.5 lie near the ends of the strip, and the two heights test one row of repeats each.
    for (auto [x, c] : {std::pair{-7.5f, kRed}, std::pair{-4.5f, kBlue}, std::pair{0.5f, kRed}, std::pair{7.5f, kBlue}})
        for (float y : {0.5f, -0.5f}) {
            Vec2 p = screen(x, y);
            EXPECT_PIXEL(f, p.x, p.y, c);
        }
    // The strip's top edge is at 1, so the repeats must not spill over it.
    Vec2 above = screen(0, 1.2f);
    EXPECT_PIXEL(f, above.x, above.y, kGrey);
}

TEST_F(ArtRender, MissingOrBadPictureIsReportedOnceAndNothingIsDrawn) {
    scene(R"({"name": "Missing", "components": [{"type": "Sprite", "image": "nowhere", "size": [2, 2], "color": "#ff0000"}]},
             {"name": "Escape", "position": [3, 0, 0], "components": [{"type": "Sprite", "image": "../secret", "size": [2, 2]}]})");
    // Drawn twice, so that a count of 1 shows the complaint is not repeated with each frame.
    frame();
    FramePixels f = frame();
    // The missing picture's sprite has a red colour, so grey here shows that no plain coloured box
    // is drawn in its place.
    EXPECT_PIXEL(f, 640, 360, kGrey);
    EXPECT_EQ(world.log().count("no picture \"nowhere\" in " + art_dir().string() + " (looked for .svg and .png)"), 1u);
    // Refused for its name alone, with a message of its own and no mention of a folder searched.
    EXPECT_EQ(world.log().count("\"../secret\" is not a picture name (letters, digits, _ and -, parts joined by /)"), 1u);
}

TEST_F(ArtRender, BrokenSvgIsReported) {
    write_art("broken.svg", "this is not a drawing");
    scene(R"({"name": "B", "components": [{"type": "Sprite", "image": "broken", "size": [2, 2]}]})");
    frame();
    bool reported = false;
    // Checks the level and the file's name but not the rest of the wording.
    for (const auto& line : world.log().lines())
        reported = reported || (line.level == LogLevel::warning && line.text.find("broken.svg") != std::string::npos);
    EXPECT_TRUE(reported);
    EXPECT_PIXEL(frame(), 640, 360, kGrey);
}

// The pictures kept in the data folder grow with play; the library must not hold every one it has read.
TEST(ArtKeptPictures, OnlyTheLastFewReadAreHeld) {
    const std::filesystem::path kept = test_folder();
    auto write = [&](const std::string& name, int width) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the library reads it.
        std::ofstream(kept / (name + ".svg")) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << width
                                              << " 100\"><rect width=\"10\" height=\"10\"/></svg>";
    };
    ArtLibrary art(test_folder());
    // Pictures in this folder are then asked for with "kept/" before their name.
    art.add_folder("kept", kept);
    // Must exceed the number of pictures the library holds, or the first would still be held at
    // the end.
    constexpr int kPictures = 40;
    std::string error;
    for (int i = 1; i <= kPictures; ++i) {
        write("cake_" + std::to_string(i), 100);
        // Aspect is width over height: a 100 × 100 view box gives 1, and the rewritten 200 × 100
        // gives 2. The value therefore tells whether the file was read again.
        ASSERT_EQ(art.aspect("kept/cake_" + std::to_string(i), error), 1.0f) << error;
    }
    // Changed on disk: the oldest is read again, the newest is still the one held.
    write("cake_1", 200);
    write("cake_" + std::to_string(kPictures), 200);
    // Reading the oldest again takes up a place, which must not push out the newest; that one
    // still answers 1 although its file now says 2.
    EXPECT_EQ(art.aspect("kept/cake_1", error), 2.0f);
    EXPECT_EQ(art.aspect("kept/cake_" + std::to_string(kPictures), error), 1.0f);
}

TEST(ArtNames, OnlyPlainNamesReachTheArtFolder) {
    struct Case {
        const char* name;
        bool valid;
    };
    // A name is made of parts joined by single slashes, with .svg or .png allowed at the end. An
    // empty part, a leading or trailing slash, a space, a backslash or a part made of dots is
    // refused, and so is an ending with nothing before it.
    const Case cases[] = {{"bowl", true},       {"icons/home", true}, {"egg_2", true},    {"cake-base.svg", true},
                          {"photo.png", true},  {"", false},          {"../x", false},    {"/etc/passwd", false},
                          {"a//b", false},      {"a/", false},        {"a b", false},     {"a\\b", false},
                          {".svg", false},      {"x.jpg", false},     {"..", false},      {"icons/./home", false}};
    for (const Case& c : cases) EXPECT_EQ(ArtLibrary::valid_name(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace bakery::testing
