// Sprite masks: the three interactions, masks that overlap, masks over several sprites in sorting order,
// order ranges, masks made from pictures; and particles drawn with the sprites. Each on the accelerated
// renderer (windows) and on the software one (headless runs), which composes masks in memory.

#include "render_fixture.h"

#include "platform/render/particle_system.h"
#include "platform/render/sprite_mask.h"

namespace bakery::testing {
namespace {

RenderSettings drawn_with(RendererChoice choice) {
    RenderSettings s;
    s.renderer = choice;
    return s;
}

class MaskRender : public RenderTest, public ::testing::WithParamInterface<RendererChoice> {
protected:
    MaskRender() : RenderTest(drawn_with(GetParam())) {}
    // A red 8×6 sprite with the given interaction, under a circle mask of diameter 2 at the origin.
    void masked(const std::string& interaction, const std::string& extra = "") {
        scene(R"({"name": "Cake", "components": [{"type": "Sprite", "size": [8, 6], "color": "#ff0000",
                   "mask_interaction": ")" +
              interaction + R"("}]},
                 {"name": "Mask", "components": [{"type": "SpriteMask", "shape": "circle", "size": [2, 2]}]})" +
              extra);
    }
    Rgb at(const FramePixels& f, float x, float y) {
        Vec2 s = screen(x, y);
        auto p = f.at(static_cast<int>(s.x), static_cast<int>(s.y));
        return {p.r, p.g, p.b};
    }
};

TEST_P(MaskRender, EachInteractionShowsTheSpriteWhereItSays) {
    struct Case {
        const char* interaction;
        Rgb centre, corner;
    };
    for (Case c : {Case{"none", kRed, kRed}, Case{"visible_inside_mask", kRed, kGrey},
                   Case{"visible_outside_mask", kGrey, kRed}}) {
        SCOPED_TRACE(c.interaction);
        masked(c.interaction);
        FramePixels f = frame();
        EXPECT_EQ(at(f, 0, 0), c.centre);
        EXPECT_EQ(at(f, 0.8f, 0), c.centre);
        EXPECT_EQ(at(f, 1.3f, 0), c.corner);
        EXPECT_EQ(at(f, 3.5f, 2.5f), c.corner);
        // The mask's own picture is never drawn.
        EXPECT_EQ(at(f, 5, 0), kGrey);
    }
}

TEST_P(MaskRender, OverlappingMasksCoverTheirUnion) {
    const std::string second =
        R"(, {"name": "Mask2", "position": [1, 0, 0], "components": [{"type": "SpriteMask", "shape": "circle", "size": [2, 2]}]})";
    masked("visible_inside_mask", second);
    FramePixels f = frame();
    for (float x : {-0.7f, 0.5f, 1.7f}) EXPECT_EQ(at(f, x, 0), kRed) << x;  // first only, both, second only
    EXPECT_EQ(at(f, 2.3f, 0), kGrey);
    masked("visible_outside_mask", second);
    f = frame();
    for (float x : {-0.7f, 0.5f, 1.7f}) EXPECT_EQ(at(f, x, 0), kGrey) << x;
    EXPECT_EQ(at(f, 2.3f, 0), kRed);
}

TEST_P(MaskRender, MaskedAndUnmaskedSpritesKeepTheirSortingOrder) {
    // Order 1 red masked, 2 green unmasked (a bar across), 3 blue masked (the right half).
    scene(R"({"name": "Top", "position": [1, 0, 0], "components": [{"type": "Sprite", "order": 3, "size": [2, 6],
               "color": "#0000ff", "mask_interaction": "visible_inside_mask"}]},
             {"name": "Bar", "components": [{"type": "Sprite", "order": 2, "size": [8, 0.4], "color": "#00ff00"}]},
             {"name": "Base", "components": [{"type": "Sprite", "order": 1, "size": [8, 6], "color": "#ff0000",
               "mask_interaction": "visible_inside_mask"}]},
             {"name": "Mask", "components": [{"type": "SpriteMask", "shape": "rectangle", "size": [3, 3]}]})");
    FramePixels f = frame();
    EXPECT_EQ(at(f, -1, 1), kRed);    // base, inside the mask
    EXPECT_EQ(at(f, 1, 1), kBlue);    // top, inside the mask
    EXPECT_EQ(at(f, -1, 0), kGreen);  // the bar over the base
    EXPECT_EQ(at(f, 1, 0), kBlue);    // the top over the bar
    EXPECT_EQ(at(f, 3, 0), kGreen);   // the bar outside the mask
    EXPECT_EQ(at(f, -3, 2), kGrey);   // the base outside the mask
    EXPECT_EQ(at(f, 1, 2), kGrey);    // the top outside the mask
}

TEST_P(MaskRender, MaskActsOnlyOnSortingOrdersInItsRange) {
    scene(R"({"name": "In", "position": [-2, 0, 0], "components": [{"type": "Sprite", "order": 5, "size": [3, 3],
               "color": "#ff0000", "mask_interaction": "visible_inside_mask"}]},
             {"name": "Out", "position": [2, 0, 0], "components": [{"type": "Sprite", "order": 9, "size": [3, 3],
               "color": "#0000ff", "mask_interaction": "visible_outside_mask"}]},
             {"name": "Mask", "components": [{"type": "SpriteMask", "size": [8, 1], "back_order": 0, "front_order": 6}]})");
    FramePixels f = frame();
    EXPECT_EQ(at(f, -2, 0), kRed);
    EXPECT_EQ(at(f, -2, 1), kGrey);
    // No mask acts on order 9: visible outside, so everywhere.
    EXPECT_EQ(at(f, 2, 0), kBlue);
    EXPECT_EQ(at(f, 2, 1), kBlue);
    // No mask at all for a sprite that must be inside one: it is hidden.
    world.get("Mask").get_component<SpriteMask>()->set_enabled(false);
    f = frame();
    EXPECT_EQ(at(f, -2, 0), kGrey);
    EXPECT_EQ(at(f, 2, 0), kBlue);
}

TEST_P(MaskRender, MaskFollowsItsObjectAndKeepsTheSpritesAlpha) {
    scene(R"({"name": "Glass", "components": [{"type": "Sprite", "size": [8, 6], "color": [1, 0, 0, 0.5],
               "mask_interaction": "visible_inside_mask"}]},
             {"name": "Mask", "position": [2, 1, 0], "rotation": 45,
              "components": [{"type": "SpriteMask", "shape": "rectangle", "size": [1, 1]}]})");
    FramePixels f = frame();
    EXPECT_EQ(at(f, 2, 1), (Rgb{192, 64, 64}));
    // Turned 45°: the point 0.6 along x from its centre is inside the diamond's corner, 0.45 up-right is not.
    EXPECT_EQ(at(f, 2.6f, 1), (Rgb{192, 64, 64}));
    EXPECT_EQ(at(f, 2.45f, 1.45f), kGrey);
    EXPECT_EQ(at(f, 0, 0), kGrey);
}

TEST_P(MaskRender, MaskFromAPictureTakesItsPixelsAboveTheCutoff) {
    // Left half fully opaque, right half 10% opaque.
    write_art("stencil.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
        <rect width="100" height="100" fill="#000"/><rect x="100" width="100" height="100" fill="#000" fill-opacity="0.1"/></svg>)");
    scene(R"({"name": "Cake", "components": [{"type": "Sprite", "size": [8, 6], "color": "#ff0000",
               "mask_interaction": "visible_inside_mask"}]},
             {"name": "Mask", "components": [{"type": "SpriteMask", "image": "stencil", "size": [4, 2], "alpha_cutoff": 0.2}]})");
    FramePixels f = frame();
    EXPECT_EQ(at(f, -1, 0), kRed);
    EXPECT_EQ(at(f, 1, 0), kGrey);
    world.get("Mask").get_component<SpriteMask>()->alpha_cutoff = 0.05f;
    f = frame();
    EXPECT_EQ(at(f, 1, 0), kRed);
    EXPECT_EQ(at(f, 3, 0), kGrey);
}

TEST_P(MaskRender, ParticlesAreDrawnAtTheirPlacesInTheirColourAndOrder) {
    // Still particles (no speed) at the emitter, over a sprite of a lower order, under one of a higher.
    scene(R"({"name": "Under", "components": [{"type": "Sprite", "order": 1, "size": [8, 1], "color": "#0000ff"}]},
             {"name": "Over", "position": [2, 0, 0], "components": [{"type": "Sprite", "order": 9, "size": [1, 1], "color": "#ff0000"}]},
             {"name": "Sparkles", "components": [{"type": "ParticleSystem", "order": 5, "burst_count": 5, "start_speed": 0,
               "radius": 0, "start_size": 0.5, "start_lifetime": 10, "start_color": "#00ff00", "end_color": "#00ff00"}]},
             {"name": "Far", "position": [2, 0, 0], "components": [{"type": "ParticleSystem", "order": 5, "burst_count": 1,
               "start_speed": 0, "radius": 0, "start_size": 0.5, "start_lifetime": 10, "start_color": "#00ff00"}]})");
    FramePixels f = frame();
    EXPECT_EQ(at(f, 0, 0), kGreen);
    EXPECT_EQ(at(f, 0.4f, 0), kBlue);  // just past the particle's radius
    EXPECT_EQ(at(f, 2, 0), kRed);
    // Gone when they die.
    world.seconds(11);
    f = frame();
    EXPECT_EQ(at(f, 0, 0), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Renderers, MaskRender,
                         ::testing::Values(RendererChoice::accelerated, RendererChoice::software),
                         [](const auto& info) { return info.param == RendererChoice::software ? "software" : "accelerated"; });

}  // namespace
}  // namespace bakery::testing
