#pragma once
// A small world with the renderer drawing offscreen, and pixel probes on the frames it draws.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace bakery::testing {

struct Rgb {
    int r, g, b;
};

// Equal within the rounding of blending.
inline bool operator==(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}
inline std::ostream& operator<<(std::ostream& o, Rgb c) { return o << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

inline bool near(FramePixels::Pixel p, Rgb c, int tolerance = 6) {
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}

inline std::string describe(FramePixels::Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
           std::to_string(p.a) + ")";
}

#define EXPECT_PIXEL(frame, x, y, rgb)                                                                       \
    do {                                                                                                     \
        auto px_ = (frame).at(static_cast<int>(x), static_cast<int>(y));                                     \
        EXPECT_TRUE(::bakery::testing::near(px_, rgb))                                                       \
            << "pixel (" << static_cast<int>(x) << ", " << static_cast<int>(y) << ") is "                  \
            << ::bakery::testing::describe(px_) << ", expected " << (rgb).r << ", " << (rgb).g << ", "       \
            << (rgb).b;                                                                                      \
    } while (0)

// A camera at the origin with 4.5 world units of half-height over a plain grey background.
inline constexpr const char* kCamera =
    R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographic_size": 4.5, "background": "#808080"}]})";

inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};

class RenderTest : public ::testing::Test {
protected:
    explicit RenderTest(RenderSettings settings = {}) {
        settings.offscreen = true;
        if (settings.art_folder.empty()) settings.art_folder = art_dir();
        renderer_ = &world.engine().add_system(std::make_unique<RenderSystem>(settings));
        world.engine().set_render_every_frame(false);
    }

    // A scene of the camera and the given objects (a JSON list without its brackets), loaded.
    void scene(const std::string& objects, int width = 1280, int height = 720) {
        world.engine().set_screen_size(width, height);
        world.add_objects_scene("Test", std::string("[") + kCamera + (objects.empty() ? "" : ", ") + objects + "]");
        ASSERT_TRUE(world.load("Test"));
        world.frames(1);
    }

    FramePixels frame() {
        FramePixels f;
        std::string error;
        EXPECT_TRUE(renderer_->capture(world.engine(), f, error)) << error;
        return f;
    }

    // Screen pixel of a world point, as the main camera sees it.
    Vec2 screen(float x, float y) {
        Vec3 s = Camera::main(world.engine())->world_to_screen({x, y, 0});
        return {s.x, s.y};
    }

    // A folder of pictures for this test.
    static std::filesystem::path art_dir() {
        auto dir = test_temp_root() /
                   ("art-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        return dir;
    }
    void write_art(const std::string& name, const std::string& svg) {
        std::ofstream(art_dir() / name, std::ios::binary) << svg;
    }

    TestWorld world;
    RenderSystem* renderer_ = nullptr;
};

}  // namespace bakery::testing
