// Cutting the cake: the knife follows the finger inside its box; each cut piece it touches pins it to
// the cutting line and limits it on the right; touching the last piece swaps the cake for its halves.

#include <gtest/gtest.h>

#include <string>

#include "baking/Obj_Movement.h"
#include "baking/cutting/knife_drag.h"
#include "baking_world.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"

namespace bakery::testing {
namespace {

// The cake sits at world (-15, 0). Piece k lies on the cutting line at local x = 3.4 - 0.4 k (right to
// left) and limits the knife to its own x + 0.3, so every touched piece pulls the right limit further
// left.
float piece_x(int k) { return 3.4f - 0.4f * static_cast<float>(k); }
float limit(int k) { return piece_x(k) + 0.3f; }

std::string knife_scene(bool pieces_on_line, const std::string& knife_name = "knife1",
                        const std::string& limits_override = "") {
    std::string limits, pieces;
    for (int k = 0; k < 18; ++k) {
        limits += ", \"collision_" + std::to_string(k) + "\": " + std::to_string(limit(k));
        std::string name(knife_drag::kPieceNames[static_cast<std::size_t>(k)]);
        // On the line, or far off to the side (reached only by calling the contact directly).
        std::string at = pieces_on_line ? std::to_string(piece_x(k)) + ", -1.5" : "40, " + std::to_string(k);
        pieces += R"(, {"name": ")" + name + R"(", "position": [)" + at +
                  R"(], "components": [{"type": "BoxShape2D", "size": [0.1, 0.6], "is_trigger": true}]})";
    }
    return R"(
        {"id": "next", "name": "NextButton", "active": false},
        {"name": "FinalParticleOn", "components": [{"type": "ParticleSystem", "play_on_create": false}]},
        {"name": "Cake", "position": [-15, 0], "children": [
            {"id": "full", "name": "full cake", "components": [{"type": "Sprite", "order": 1}]},
            {"id": "bottom", "name": "bottom half", "components": [{"type": "Sprite", "order": 1, "enabled": false}]},
            {"id": "up", "name": "upper half", "components": [
                {"type": "Sprite", "order": 2, "mask_interaction": "visible_outside_mask"},
                {"type": "Obj_Movement", "enabled": false, "transforms": "move", "x": -15, "y": 3, "time": 0.5}]},
            {"name": ")" + knife_name + R"(", "position": [4, 1], "components": [
                {"type": "Sprite", "order": 5}, {"type": "SpriteMask"},
                {"type": "BoxShape2D", "size": [0.2, 0.4], "is_trigger": true},
                {"type": "knife_drag", "full_cake": {"ref": "full"}, "cake_cutt_buttom": {"ref": "bottom"},
                 "cake_cutt_up": {"ref": "up"}, "NextButton": {"ref": "next"},
                 "knife_Pos_left": -4.5, "knife_Pos_right": 4.5, "knife_Pos_down": -2.5, "knife_Pos_up": 2.5)" +
           limits + limits_override + R"(}]})" + pieces + "]}";
}

class KnifeTest : public ::testing::Test, public BakingWorld {
protected:
    Object& knife() { return *w.find("knife1"); }
    knife_drag& cutter(const std::string& name = "knife1") { return *w.get(name).get_component<knife_drag>(); }
    Vec3 local() { return knife().local_position(); }
    void grab() {
        press(knife().position().xy());
        w.frames(1);
    }
    // Moves the pointer to a point of the cake's space; the knife follows one frame later (it moves to
    // the position its per-frame step recorded).
    void move_local(Vec2 to, int frames = 2) {
        move(Vec2{-15, 0} + to);
        w.frames(frames);
    }
    void touch(const std::string& piece, const std::string& name = "knife1") {
        cutter(name).on_trigger_contact(w.get(piece));
    }
};

TEST_F(KnifeTest, BeforeAnyPieceTheKnifeFollowsTheFingerInsideItsBox) {
    scene(knife_scene(false));
    grab();
    move_local({1, 2});
    EXPECT_NEAR(local().x, 1.0f, 1e-4f);
    EXPECT_NEAR(local().y, 2.0f, 1e-4f);
    EXPECT_EQ(local().z, 0.0f);
    move_local({6, -3});
    EXPECT_EQ(local(), (Vec3{4.5f, -2.5f, 0})) << "limited to the box, z 0";
    release();
    w.frames(1);
    move_local({0, 0});
    EXPECT_EQ(local(), (Vec3{4.5f, -2.5f, 0})) << "no drag without a press";
}

TEST_F(KnifeTest, CuttingAlongTheLineTheKnifeCannotGoBackAndTheLastPieceSwapsTheCake) {
    scene(knife_scene(true));
    grab();
    move_local({3.6f, -1.5f});
    // Right to left along the line, a little at a time, until the cut is finished.
    float x = 3.6f;
    while (!w.find("NextButton") && x > -4.0f) {
        x -= 0.05f;
        move_local({x, -1.5f}, 1);
    }
    ASSERT_NE(w.find("NextButton"), nullptr) << "the last piece finished the cut";
    for (std::size_t k = 0; k < knife_drag::kPieces; ++k) EXPECT_TRUE(cutter().touched(k)) << k;
    EXPECT_FALSE(w.get("full cake").get_component<Sprite>()->enabled());
    EXPECT_TRUE(w.get("bottom half").get_component<Sprite>()->enabled());
    EXPECT_EQ(w.get("upper half").get_component<Sprite>()->mask_interaction, MaskInteraction::none);
    EXPECT_FALSE(knife().get_component<SpriteMask>()->enabled());
    EXPECT_TRUE(w.get("upper half").get_component<Obj_Movement>()->enabled());
    EXPECT_TRUE(w.get("FinalParticleOn").get_component<ParticleSystem>()->is_playing());
    EXPECT_TRUE(knife().get_component<Sprite>()->enabled()) << "the knife picture stays until the next drag";

    move_local({3, 1});
    EXPECT_FALSE(knife().get_component<Sprite>()->enabled());
    EXPECT_NEAR(local().x, limit(17), 1e-5f) << "held left of the tightest limit";
    EXPECT_EQ(local().y, -1.5f) << "pinned to the line";
    w.seconds(1);
    EXPECT_NEAR(w.get("upper half").position().y, 3.0f, 1e-4f) << "the upper half moved away";
}

// Which contacts count: the exact piece names, and only for a knife named "knife1".
struct ContactCase {
    const char* label;
    const char* knife;
    const char* piece;
    int flag;  // -1: none
    bool finishes;
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.label; }

class KnifeContactTest : public ::testing::TestWithParam<ContactCase>, public BakingWorld {};

TEST_P(KnifeContactTest, OnlyAnExactPieceNameOnTheKnifeCounts) {
    const ContactCase& c = GetParam();
    scene(knife_scene(false, c.knife) + R"x(, {"name": "coll (2)"}, {"name": "Coll"}, {"name": "coll (18)"})x");
    auto& k = *w.get(c.knife).get_component<knife_drag>();
    k.on_trigger_contact(w.get(c.piece));
    for (std::size_t i = 0; i < knife_drag::kPieces; ++i) EXPECT_EQ(k.touched(i), static_cast<int>(i) == c.flag) << i;
    EXPECT_EQ(w.find("NextButton") != nullptr, c.finishes);
    EXPECT_EQ(w.get("full cake").get_component<Sprite>()->enabled(), !c.finishes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, KnifeContactTest,
    ::testing::Values(ContactCase{"first", "knife1", "coll", 0, false},
                      ContactCase{"double_c", "knife1", "ccoll (2)", 2, false},
                      ContactCase{"single_c_two", "knife1", "coll (2)", -1, false},
                      ContactCase{"letter_case", "knife1", "Coll", -1, false},
                      ContactCase{"no_such_piece", "knife1", "coll (18)", -1, false},
                      ContactCase{"last_first", "knife1", "coll (17)", 17, true},
                      ContactCase{"other_knife", "knife2", "coll (17)", -1, false},
                      ContactCase{"other_knife_piece", "knife2", "coll", -1, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KnifeTest, EveryTouchedPieceAppliesItsLimitInTurn) {
    scene(knife_scene(false));
    touch("coll (5)");
    touch("coll (1)");
    touch("coll (5)");  // twice changes nothing
    grab();
    move_local({4, 2});
    EXPECT_NEAR(local().x, limit(5), 1e-5f) << "the tighter of the two";
    EXPECT_EQ(local().y, -1.5f);
    move_local({-4.4f, 0});
    EXPECT_EQ(local().x, -3.73f) << "never left of the line's end";
    move_local({1, 0});
    EXPECT_NEAR(local().x, 1.0f, 1e-4f) << "between the end and the limit the knife is free";
}

TEST_F(KnifeTest, ALimitLeftOfTheLinesEndWinsExceptLeftOfTheEnd) {
    scene(knife_scene(false, "knife1", R"(, "collision_3": -5)"));
    touch("coll (3)");
    grab();
    move_local({0, 0});
    EXPECT_EQ(local().x, -5.0f) << "v not below -3.73, so it takes the limit";
    move_local({-4.2f, 0});
    EXPECT_EQ(local().x, -3.73f) << "v below -3.73 gives -3.73";
}

}  // namespace
}  // namespace bakery::testing
