// The toppings of a decoration scene, put where the child drops them: a sweet dragged from the tray onto
// the cake stays there (a child of the surface it lies on, so part of the cake), one let go anywhere else is
// simply back in the tray, the cake holds at most forty; a placed one wiggles at a tap, moves when dragged
// and goes when dragged off; a candle lights and goes out at a tap; each cupcake keeps its own.

#include <gtest/gtest.h>

#include "baking/decoration/PlacedTopping.h"
#include "baking/decoration/ToppingTray.h"
#include "baking_world.h"
#include "platform/render/sprite.h"

namespace bakery::testing {
namespace {

// The cake's root with two surfaces side by side (a layer cake's front, or two cupcakes), and the tray at the
// right with a heart and a candle. The camera looks at x = -15.
const char* const kToppingScene = R"(
    {"name": "CakeForPicture", "children": [
        {"name": "LeftSurface", "id": "left", "position": [-16.5, 0, 0],
         "components": [{"type": "BoxShape2D", "size": [2.5, 3], "enabled": false}]},
        {"name": "RightSurface", "id": "right", "position": [-13.5, 0, 0],
         "components": [{"type": "BoxShape2D", "size": [2.5, 3], "enabled": false}]}]},
    {"name": "Tray", "id": "tray", "position": [-11, 0, 0],
     "components": [{"type": "AudioSource", "clip": "pop.wav"},
                    {"type": "ToppingTray", "surfaces": [{"ref": "left"}, {"ref": "right"}], "place_sound": {"ref": "tray"},
                     "light_sound": {"ref": "light"}}],
     "children": [
        {"name": "Light", "id": "light", "components": [{"type": "AudioSource", "clip": "sparkle.wav"}]},
        {"name": "HeartButton", "position": [0, 1, 0],
         "components": [{"type": "Sprite", "image": "toppings/candy_heart", "color": "#F06292", "size": [0.75, 0.75], "order": 16},
                        {"type": "CircleShape2D", "radius": 0.4}, {"type": "ToppingSource", "size": [0.5, 0.5]}]},
        {"name": "CandleButton", "position": [0, -1, 0],
         "components": [{"type": "Sprite", "image": "toppings/candle", "size": [0.4, 0.8], "order": 16},
                        {"type": "CircleShape2D", "radius": 0.42},
                        {"type": "ToppingSource", "size": [0.3, 0.7], "flame": "toppings/flame", "flame_at": [0, 0.47]}]}]})";

class ToppingPlacement : public ::testing::Test, public BakingWorld {
protected:
    void SetUp() override { scene(kToppingScene); }
    ToppingTray& tray() { return *w.get("Tray").get_component<ToppingTray>(); }
    Object* placed(const std::string& name) { return w.find(name); }
    void tap(Vec2 at) {
        press(at);
        w.frames(1);
        release();
        w.frames(2);
    }
};

TEST_F(ToppingPlacement, DroppedOnTheCakeItStaysWhereDroppedAsPartOfTheCake) {
    drag("HeartButton", {-16.2f, 0.7f});
    Object* heart = placed("HeartButton (1)");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->parent(), &w.get("LeftSurface")) << "under the cake's root, so in its picture";
    EXPECT_NEAR(heart->position().x, -16.2f, 1e-3f);
    EXPECT_NEAR(heart->position().y, 0.7f, 1e-3f);
    const Sprite& look = *heart->get_component<Sprite>();
    EXPECT_EQ(look.image, "toppings/candy_heart");
    EXPECT_EQ(look.color, w.get("HeartButton").get_component<Sprite>()->color);
    EXPECT_EQ(look.size, Vec2(0.5f, 0.5f));
    EXPECT_EQ(w.get("HeartButton").position(), Vec3(-11, 1, 0)) << "the tray keeps its sweet";
    EXPECT_EQ(w.get("HeartButton").get_component<Sprite>()->order, 16);
    EXPECT_EQ(tray().placed(), 1);
    EXPECT_EQ(plays("Tray"), 1);

    w.frames(30);
    EXPECT_NEAR(heart->position().x, -16.2f, 1e-3f) << "it stays";
}

TEST_F(ToppingPlacement, LetGoOffTheCakeOrTappedItIsBackInTheTrayAndNothingIsPlaced) {
    drag("HeartButton", {-15, 3.5f});  // above the cake
    drag("HeartButton", {-11.05f, 1});  // hardly moved: a tap
    EXPECT_EQ(w.get("HeartButton").position(), Vec3(-11, 1, 0));
    EXPECT_EQ(tray().placed(), 0);
    EXPECT_EQ(placed("HeartButton (1)"), nullptr);
    EXPECT_EQ(plays("Tray"), 0);
}

TEST_F(ToppingPlacement, TheCakeHoldsFortyAndTheFortyFirstGoesBackToTheTray) {
    for (int i = 0; i < ToppingTray::kMostToppings; ++i)
        drag("HeartButton", {-17.5f + 0.1f * static_cast<float>(i % 20), i < 20 ? 0.5f : -0.5f}, 3);
    EXPECT_EQ(tray().placed(), 40);
    drag("HeartButton", {-14, -1}, 3);
    EXPECT_EQ(tray().placed(), 40);
    EXPECT_EQ(placed("HeartButton (41)"), nullptr);
    EXPECT_EQ(w.get("HeartButton").position(), Vec3(-11, 1, 0));

    // One dragged off the cake makes room again.
    drag("HeartButton (40)", {-10, -3.5f}, 3);
    w.frames(1);
    EXPECT_EQ(tray().placed(), 39);
    drag("HeartButton", {-14, -1}, 3);
    EXPECT_EQ(tray().placed(), 40);
    EXPECT_NE(placed("HeartButton (41)"), nullptr);
}

TEST_F(ToppingPlacement, APlacedToppingWigglesAtATapAndMovesWhereItIsDraggedOnTheCake) {
    drag("HeartButton", {-16.2f, 0.7f});
    Object& heart = *placed("HeartButton (1)");
    tap({-16.2f, 0.7f});
    const PlacedTopping& topping = *heart.get_component<PlacedTopping>();
    EXPECT_TRUE(topping.wiggling());
    EXPECT_NEAR(heart.position().x, -16.2f, 1e-3f) << "a tap does not move it";
    w.frames(60);
    EXPECT_FALSE(topping.wiggling());
    EXPECT_FLOAT_EQ(heart.local_rotation().z, 0.0f) << "upright again";

    // Grabbed off its centre and dragged onto the other surface: the grabbed point stays under the finger.
    press({-16.1f, 0.7f});
    w.frames(1);
    for (int i = 1; i <= 5; ++i) {
        move({-16.1f + 0.5f * static_cast<float>(i), 0.7f - 0.1f * static_cast<float>(i)});
        w.frames(1);
    }
    release();
    w.frames(2);
    EXPECT_NEAR(heart.position().x, -13.7f, 1e-3f);
    EXPECT_NEAR(heart.position().y, 0.2f, 1e-3f);
    EXPECT_EQ(heart.parent(), &w.get("RightSurface")) << "now part of the other one";
    EXPECT_FALSE(topping.wiggling());
    EXPECT_EQ(tray().placed(), 1);
}

TEST_F(ToppingPlacement, EachCupcakeKeepsItsOwn) {
    drag("HeartButton", {-16.5f, 0});
    drag("CandleButton", {-13.5f, 0});
    EXPECT_EQ(placed("HeartButton (1)")->parent(), &w.get("LeftSurface"));
    EXPECT_EQ(placed("CandleButton (2)")->parent(), &w.get("RightSurface"));
}

TEST_F(ToppingPlacement, ACandleIsPlacedUnlitATapLightsItAndTheNextBlowsItOut) {
    drag("CandleButton", {-15.5f, 0});
    Object& candle = *placed("CandleButton (1)");
    const PlacedTopping& topping = *candle.get_component<PlacedTopping>();
    ASSERT_NE(topping.flame.get(), nullptr);
    EXPECT_EQ(topping.flame->parent(), &candle);
    EXPECT_EQ(topping.flame->get_component<Sprite>()->image, "toppings/flame");
    EXPECT_FALSE(topping.lit());
    tap({-15.5f, 0});
    EXPECT_TRUE(topping.lit());
    EXPECT_TRUE(topping.flame->active());
    EXPECT_EQ(plays("Light"), 1);
    tap({-15.5f, 0});
    EXPECT_FALSE(topping.lit());
    EXPECT_EQ(plays("Light"), 1) << "blown out with the soft pop, not the sparkle";
    EXPECT_EQ(plays("Tray"), 2);
}

}  // namespace
}  // namespace bakery::testing
