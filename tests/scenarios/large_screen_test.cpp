// The real game on a 4K screen, headless (SDL's software renderer): the demo through every scene with its
// screenshots, and the gallery showing a kept picture larger than the renderer's own stepping through a
// texture holds. Each frame is the picture a smaller screen shows, only sharper.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <SDL_image.h>

#include "platform/render/png_encoder.h"
#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

constexpr int kWidth = 3840, kHeight = 2160;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
    }
};

Picture read_picture(const std::filesystem::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        ADD_FAILURE() << "cannot read " << file << ": " << IMG_GetError();
        return p;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    p.width = s->w;
    p.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        p.rgb.insert(p.rgb.end(), row, row + s->w * 3);
    }
    SDL_FreeSurface(s);
    return p;
}

// How far apart two pictures of one frame at different sizes are: the larger averaged down to the smaller's
// pixels, the mean difference of a colour channel (0 to 255).
double mean_difference(const Picture& large, const Picture& small) {
    const int k = large.width / small.width;
    double sum = 0;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int c = 0; c < 3; ++c) {
                int total = 0;
                for (int dy = 0; dy < k; ++dy)
                    for (int dx = 0; dx < k; ++dx) total += large.at(x * k + dx, y * k + dy)[c];
                sum += std::abs(static_cast<double>(total) / (k * k) - small.at(x, y)[c]);
            }
    return sum / (static_cast<double>(small.width) * small.height * 3);
}

void expect_clean(const BakeryRun& run) {
    EXPECT_EQ(run.exit_status, 0) << run.err.substr(0, 4000);
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer"})
        EXPECT_EQ(run.err.find(report), std::string::npos) << run.err.substr(0, 4000);
    EXPECT_EQ(run.out.find("[error]"), std::string::npos);
    EXPECT_EQ(run.out.find("[exception]"), std::string::npos);
}

TEST(LargeScreen, TheDemoShootsEverySceneAt4KAsASmallerScreenShowsIt) {
    const BakeryRun large = run_bakery({"--demo", "--width", std::to_string(kWidth), "--height", std::to_string(kHeight)});
    expect_clean(large);
    const BakeryRun small = run_bakery({"--demo"});
    ASSERT_EQ(small.exit_status, 0) << small.err;
    std::size_t shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(small.data_dir)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++shots;
        const Picture big = read_picture(large.data_dir / entry.path().filename());
        ASSERT_EQ(big.width, kWidth);
        ASSERT_EQ(big.height, kHeight);
        // Edges and letters fall a pixel apart at another size; a picture read from the wrong place is far off.
        // (On this content the mean is 0.6 to 1.3.)
        EXPECT_LT(mean_difference(big, read_picture(entry.path())), 3.0);
    }
    EXPECT_GE(shots, 10u);
}

TEST(LargeScreen, TheGalleryShowsAKeptPictureOf2560PixelsAt4K) {
    // Green above, orange below, 2560 × 2560 pixels: a few kB as a file. A row read from the wrong place
    // shows the other colour, or whatever lies outside the picture.
    const std::filesystem::path data = test_folder() / "data";
    std::filesystem::create_directories(data / "kept_cakes");
    constexpr int kSide = 2560;
    constexpr std::uint8_t kTop[3] = {40, 160, 90}, kBottom[3] = {240, 140, 30};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        std::copy_n(i < rgba.size() / 2 ? kTop : kBottom, 3, &rgba[i]);
    std::string error;
    const std::vector<std::uint8_t> png = encode_png(rgba.data(), kSide, kSide, error);
    ASSERT_FALSE(png.empty()) << error;
    std::ofstream(data / "kept_cakes" / "cake_1.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    const BakeryRun run = run_bakery({"--data-dir", data.string(), "--scene", "Gallery", "--width", std::to_string(kWidth),
                                      "--height", std::to_string(kHeight), "--seconds", "1", "--screenshot", "1", "gallery.png"});
    expect_clean(run);
    const Picture shot = read_picture(data / "gallery.png");
    ASSERT_EQ(shot.width, kWidth);
    auto is = [](const std::uint8_t* p, const std::uint8_t (&c)[3]) {
        return std::abs(p[0] - c[0]) <= 3 && std::abs(p[1] - c[1]) <= 3 && std::abs(p[2] - c[2]) <= 3;
    };
    // Where the picture is: the rows and columns its colours reach down the middle of the screen.
    int top = kHeight, bottom = -1, left = kWidth, right = -1;
    for (int y = 0; y < kHeight; ++y)
        if (is(shot.at(kWidth / 2, y), kTop) || is(shot.at(kWidth / 2, y), kBottom)) top = std::min(top, y), bottom = y;
    // Across, on a row just above the picture's middle (the game's view ends above the banner's band, so the
    // picture's middle is not the screen's).
    const int above_middle = (top + bottom) / 2 - 4;
    for (int x = 0; x < kWidth; ++x)
        if (is(shot.at(x, above_middle), kTop)) left = std::min(left, x), right = x;
    ASSERT_GT(bottom - top, kHeight / 2) << "the picture is the largest thing on the screen";
    EXPECT_NEAR(right - left, bottom - top, 4) << "square";
    // Inside it, away from its smooth edges and its middle: the top half green, the bottom half orange.
    std::size_t wrong = 0;
    const int middle = (top + bottom) / 2;
    for (int y = top + 3; y <= bottom - 3; ++y)
        for (int x = left + 3; x <= right - 3; ++x)
            if (std::abs(y - middle) > 3) wrong += !is(shot.at(x, y), y < middle ? kTop : kBottom);
    EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace bakery::testing
