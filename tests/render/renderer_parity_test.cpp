// The software renderer of headless runs draws what the accelerated renderer of windows draws: one scene
// with every kind of drawing the game uses (pictures and shapes, outlines, tints and alpha, turns and
// mirrors, a repeating texture, sprite masks of both sides, particles, UI images and text, pieces reaching
// past the frame's edges), and a picture drawn at twice the frame's size, compared pixel by pixel. The two
// place edges and sample textures a little differently, so edge pixels may differ; areas may not.

#include "render_fixture.h"

namespace bakery::testing {
namespace {

constexpr const char* kArt = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 80">
    <rect width="120" height="80" rx="12" fill="#3c8fe0"/><circle cx="40" cy="40" r="24" fill="#ffd23c"/>
    <path d="M70 20 L110 40 L70 60 Z" fill="#e0407a" fill-opacity="0.7"/></svg>)";

constexpr const char* kScene = R"(
    {"name": "Wall", "components": [{"type": "Sprite", "image": "tile", "size": [22, 12], "order": -5},
                                     {"type": "Material", "texture_scale": [6, 3], "texture_offset": [0.25, 0.1]}]},
    {"name": "Picture", "position": [-4, 1.5, 0], "rotation": 20,
     "components": [{"type": "Sprite", "image": "tile", "size": [4, 3], "color": [1, 0.8, 0.8, 1]}]},
    {"name": "Mirrored", "position": [4.5, 2, 0], "scale": [-1, 1, 1],
     "components": [{"type": "Sprite", "image": "tile", "size": [3, 2]}]},
    {"name": "Ball", "position": [-1, -2, 0],
     "components": [{"type": "Sprite", "shape": "circle", "size": [2.5, 2.5], "color": "#40c060", "outline_width": 6}]},
    {"name": "Glass", "position": [0, -1.5, 0], "rotation": -35,
     "components": [{"type": "Sprite", "shape": "rounded_rect", "size": [4, 1.5], "color": [0.9, 0.2, 0.2, 0.5], "order": 2}]},
    {"name": "Roof", "position": [3, -2.5, 0],
     "components": [{"type": "Sprite", "shape": "polygon", "points": [[-1.5, -1], [1.5, -1], [0, 1.2]],
                     "color": "#8040c0", "outline_width": 4, "outline_color": "#200040"}]},
    {"name": "Beam", "position": [6.5, -3.5, 0], "rotation": 30,
     "components": [{"type": "Sprite", "shape": "rectangle", "size": [9, 1], "color": "#c08020"}]},
    {"name": "Cake", "position": [0, 2, 0],
     "components": [{"type": "Sprite", "shape": "rectangle", "size": [4, 2.5], "color": "#ff8000",
                     "mask_interaction": "visible_inside_mask", "order": 3}]},
    {"name": "Crumbs", "position": [0, 2, 0],
     "components": [{"type": "Sprite", "shape": "rectangle", "size": [5, 0.6], "color": "#ffffff",
                     "mask_interaction": "visible_outside_mask", "order": 4}]},
    {"name": "Mask", "position": [0, 2, 0], "rotation": 15,
     "components": [{"type": "SpriteMask", "shape": "ellipse", "size": [3, 2]}]},
    {"name": "Sparkles", "position": [-5, -2.5, 0],
     "components": [{"type": "ParticleSystem", "order": 6, "burst_count": 12, "start_speed": 1.5, "radius": 0.3,
                     "start_size": 0.35, "start_lifetime": 10, "start_color": "#fff060", "end_color": "#fff060"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "position": [-420, 250, 0],
         "components": [{"type": "UiRect", "size": [300, 120]},
                        {"type": "UiImage", "color": [1, 1, 1, 0.8], "shape": "rounded_rect", "shadow": 20}]},
        {"name": "Label", "position": [-420, 250, 0],
         "components": [{"type": "UiRect", "size": [300, 120]},
                        {"type": "Text", "text": "Cake 42", "font_size": 56, "color": "#202020", "align": "center"}]}]})";

struct Difference {
    int compared = 0;
    int differing = 0;  // by more than a blend's rounding in some channel
    double mean = 0;    // of every channel of every pixel
};

Difference compare(const FramePixels& a, const FramePixels& b) {
    Difference d;
    long long sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            if (most > 40) ++d.differing;
            ++d.compared;
        }
    d.mean = static_cast<double>(sum) / (3.0 * std::max(1, d.compared));
    return d;
}

class RendererParity : public ::testing::Test {
protected:
    struct Drawn {
        FramePixels frame, large;
    };

    static Drawn draw(RendererChoice choice) {
        RenderSettings settings;
        settings.renderer = choice;
        settings.art_folder = test_temp_root() / "parity-art";
        std::filesystem::create_directories(settings.art_folder);
        std::ofstream(settings.art_folder / "tile.svg", std::ios::binary) << kArt;
        TestWorld world;
        RenderSystem& renderer = world.engine().add_system(std::make_unique<RenderSystem>(settings));
        world.engine().set_render_every_frame(false);
        world.engine().set_screen_size(1280, 720);
        world.add_objects_scene("Parity", std::string("[") + kCamera + ", " + kScene + "]");
        EXPECT_TRUE(world.load("Parity"));
        world.frames(20);  // the particles spread out
        Drawn drawn;
        std::string error;
        EXPECT_TRUE(renderer.capture(world.engine(), drawn.frame, error)) << error;
        EXPECT_TRUE(renderer.capture(world.engine(), drawn.large, error, 2)) << error;
        EXPECT_EQ(renderer.backend(), choice == RendererChoice::software ? "software" : "opengl");
        for (const LogLine& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::warning) << line.text;
        return drawn;
    }
    void TearDown() override { std::filesystem::remove_all(test_temp_root() / "parity-art"); }
};

TEST_F(RendererParity, SoftwareRendererDrawsWhatTheAcceleratedOneDraws) {
    const Drawn accelerated = draw(RendererChoice::accelerated);
    const Drawn software = draw(RendererChoice::software);
    for (const auto& [name, a, b] : {std::tuple{"frame", &accelerated.frame, &software.frame},
                                     std::tuple{"twice the size", &accelerated.large, &software.large}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(a->width, b->width);
        ASSERT_EQ(a->height, b->height);
        const Difference d = compare(*a, *b);
        EXPECT_LT(d.mean, 2.5);
        EXPECT_LT(d.differing, d.compared / 50) << d.differing << " of " << d.compared << " pixels differ";
    }
    // The masked pieces: inside the turned ellipse the cake, the crumbs only outside it.
    auto probe = [&](const FramePixels& f, float x, float y) {
        // Camera at the origin, 4.5 units of half-height on 720 rows: 80 pixels a unit.
        return f.at(static_cast<int>(640 + x * 80), static_cast<int>(360 - y * 80));
    };
    for (const FramePixels* f : {&accelerated.frame, &software.frame}) {
        EXPECT_TRUE(near(probe(*f, 0.5f, 2.5f), Rgb{255, 128, 0}));  // the cake, inside the mask
        EXPECT_TRUE(near(probe(*f, 2.3f, 2), Rgb{255, 255, 255}));   // the crumbs, outside it
        EXPECT_FALSE(near(probe(*f, 1.9f, 3.1f), Rgb{255, 128, 0}, 30));  // the cake's corner, outside it
    }
}

}  // namespace
}  // namespace bakery::testing
