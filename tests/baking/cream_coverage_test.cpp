// Coverage counting: a tool's pieces of its own tag count once each; the outside cream completes at the
// 18th piece, the inside cream at the 6th and the butter at the 28th ("greater than", after the
// increment), and each completion hands over to the next objects.

#include <gtest/gtest.h>

#include <string>

#include "baking/decoration/ColliderCheck.h"
#include "baking/mixing/mixing_spoon_drag.h"
#include "baking_world.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"

namespace bakery::testing {
namespace {

// `count` pieces "<tag> piece k" of a tag, in a row from x = -18, each with a mask (off) and a trigger box.
std::string pieces(const std::string& tag, int count, bool with_mask = true) {
    std::string out;
    for (int k = 0; k < count; ++k)
        out += R"(, {"name": ")" + tag + " piece " + std::to_string(k) + R"(", "tag": ")" + tag +
               R"(", "position": [)" + std::to_string(-18.0f + 0.5f * static_cast<float>(k)) +
               R"(, -2], "components": [)" + (with_mask ? R"({"type": "SpriteMask", "enabled": false}, )" : "") +
               R"({"type": "BoxShape2D", "size": [0.2, 0.2], "is_trigger": true}]})";
    return out;
}

// The decoration scene in small: both cream bags, the cream pictures they reveal and hide, the hub
// with its toppings, and pieces of both tags.
constexpr const char* kDecoration = R"(
    {"id": "t1", "name": "topping 1", "active": false}, {"id": "t2", "name": "topping 2", "active": false},
    {"id": "c1", "name": "colour topping", "active": false},
    {"name": "Hub", "components": [{"type": "decorationScript",
        "CakeToppings": [{"ref": "t1"}, {"ref": "t2"}], "ColorToppings": [{"ref": "c1"}]}]},
    {"name": "OutsideCreamOriginal", "components": [{"type": "Sprite", "enabled": false}]},
    {"name": "OutsideCreamChocolate", "components": [{"type": "Sprite"}]},
    {"name": "InsideCreamChocolateOriginal", "components": [{"type": "Sprite", "enabled": false}]},
    {"name": "InsideCreamChocolate", "components": [{"type": "Sprite"}]},
    {"name": "CreamBagDrag", "tag": "Cream", "position": [-20, 2], "components": [
        {"type": "Sprite"}, {"type": "BoxShape2D", "size": [0.3, 0.3], "is_trigger": true}, {"type": "ColliderCheck"}]},
    {"name": "CreamBagDragInside", "tag": "Player", "position": [-20, 3], "components": [
        {"type": "Sprite"}, {"type": "BoxShape2D", "size": [0.3, 0.3], "is_trigger": true}, {"type": "ColliderCheck"}]})";

class Coverage : public BakingWorld {
protected:
    ColliderCheck& tool(const std::string& name) { return *w.get(name).get_component<ColliderCheck>(); }
    // Delivers the contacts of pieces first ... last - 1 of a tag to the tool, as touches would.
    void touch(ColliderCheck& t, const std::string& tag, int first, int last) {
        for (int k = first; k < last; ++k) t.on_trigger_contact(w.get(tag + " piece " + std::to_string(k)));
    }
    bool drawn(const std::string& name) { return w.get(name).get_component<Sprite>()->enabled(); }
};

// Thresholds: one piece short of completion, then the completing piece.
struct CreamCase {
    const char* label;
    const char* tool;
    const char* tag;
    int needed;
    const char* original;
    const char* hidden_cream;
    const char* shown;  // the first topping made active
};
void PrintTo(const CreamCase& c, std::ostream* os) { *os << c.label; }

class CreamThresholdTest : public ::testing::TestWithParam<CreamCase>, public Coverage {};

TEST_P(CreamThresholdTest, CompletesAtTheFirstPieceOverTheThresholdNotBefore) {
    const CreamCase& c = GetParam();
    scene(kDecoration + pieces(c.tag, c.needed));
    ColliderCheck& bag = tool(c.tool);
    touch(bag, c.tag, 0, c.needed - 1);
    EXPECT_EQ(bag.cream_count(), c.needed - 1);
    EXPECT_FALSE(drawn(c.original));
    EXPECT_NE(w.find(c.tool), nullptr);
    EXPECT_EQ(w.find(c.shown), nullptr);
    EXPECT_EQ(w.log().count("Cream Detected"), static_cast<std::size_t>(c.needed - 1));

    touch(bag, c.tag, c.needed - 1, c.needed);
    EXPECT_TRUE(drawn(c.original));
    EXPECT_EQ(w.find(c.tool), nullptr) << "the bag is put away";
    EXPECT_EQ(w.find(c.hidden_cream), nullptr);
    EXPECT_NE(w.find(c.shown), nullptr);
    if (std::string(c.tag) == "Cream") {
        EXPECT_NE(w.find("topping 2"), nullptr) << "every entry";
        EXPECT_EQ(w.find("colour topping"), nullptr) << "not the other list";
    }
}

INSTANTIATE_TEST_SUITE_P(Creams, CreamThresholdTest,
                         ::testing::Values(CreamCase{"outside", "CreamBagDrag", "Cream", 18, "OutsideCreamOriginal",
                                                     "OutsideCreamChocolate", "topping 1"},
                                           CreamCase{"inside", "CreamBagDragInside", "Player", 6,
                                                     "InsideCreamChocolateOriginal", "InsideCreamChocolate",
                                                     "colour topping"}),
                         [](const auto& info) { return std::string(info.param.label); });

class CoverageTest : public ::testing::Test, public Coverage {};

TEST_F(CoverageTest, APieceRevealedByTheMovingBagCountsOnceAndOtherTagsNotAtAll) {
    scene(kDecoration + pieces("Cream", 3) + pieces("Player", 3));
    Object& bag = w.get("CreamBagDrag");
    // Along the row of outside pieces, back, and over the inside pieces, moved by code frame by frame.
    auto sweep = [&](float y) {
        for (float x : {-18.5f, -18.0f, -17.5f, -17.0f, -16.5f, -17.0f, -17.5f, -18.0f, -18.5f}) {
            bag.set_position({x, y, 0});
            w.frames(1);
        }
    };
    sweep(-2);
    EXPECT_EQ(tool("CreamBagDrag").cream_count(), 3) << "there and back: each piece once";
    for (int k = 0; k < 3; ++k) {
        Object& piece = w.get("Cream piece " + std::to_string(k));
        EXPECT_TRUE(piece.get_component<SpriteMask>()->enabled());
        EXPECT_FALSE(piece.get_component<BoxShape2D>()->enabled());
    }
    tool("CreamBagDrag").on_trigger_contact(w.get("Player piece 0"));
    tool("CreamBagDragInside").on_trigger_contact(w.get("Cream piece 0"));
    EXPECT_EQ(tool("CreamBagDrag").cream_count(), 3) << "an inside piece does not count for the outside bag";
    EXPECT_EQ(tool("CreamBagDragInside").cream_count(), 0) << "nor the other way";
    EXPECT_FALSE(w.get("Player piece 0").get_component<SpriteMask>()->enabled());
}

// The butter on the pan: its pieces are cleared, and the 28th puts the bowl by the pan, ready to pour.
class ButterTest : public ::testing::Test, public Coverage {
protected:
    void butter_scene(int count, bool with_mask = true, const std::string& tag = "ButterPan") {
        scene(R"({"id": "hint", "name": "IndicatorHolder", "active": false},
                 {"name": "Pan", "position": [-10, 0], "children": [
                     {"name": "Bowl", "position": [4, 4], "components": [
                         {"type": "BoxShape2D", "enabled": false}, {"type": "mixing_spoon_drag", "enabled": false}]}]},
                 {"name": "Butter", "tag": ")" + tag + R"(", "position": [-20, 2, -3], "components": [
                     {"type": "ColliderCheck", "IndicatorHolder": {"ref": "hint"}}]})" +
              pieces("ButterPan", count, with_mask));
    }
};

TEST_F(ButterTest, TheTwentyEighthPieceFinishesTheButterAndReadiesTheBowl) {
    butter_scene(28);
    ColliderCheck& butter = tool("Butter");
    touch(butter, "ButterPan", 0, 27);
    EXPECT_EQ(butter.butter_count(), 27);
    EXPECT_TRUE(w.log().contains("PanCount27"));
    EXPECT_EQ(w.log().count("On Trigger Enter"), 27u);
    EXPECT_FALSE(w.log().contains("Its Done"));
    Object& piece = w.get("ButterPan piece 3");
    EXPECT_FALSE(piece.get_component<BoxShape2D>()->enabled());
    EXPECT_FALSE(piece.get_component<SpriteMask>()->enabled());
    EXPECT_EQ(w.find("IndicatorHolder"), nullptr);

    touch(butter, "ButterPan", 27, 28);
    EXPECT_TRUE(w.log().contains("PanCount28"));
    EXPECT_TRUE(w.log().contains("Its Done"));
    EXPECT_EQ(w.log().count("On Trigger Enter"), 28u);
    EXPECT_EQ(w.find("Butter"), nullptr) << "the butter puts itself away";
    Object& bowl = w.get("Bowl");
    EXPECT_EQ(bowl.local_position(), (Vec3{1.17f, -0.5f, -3.0f})) << "z: the butter's world z";
    EXPECT_TRUE(bowl.get_component<BoxShape2D>()->enabled());
    EXPECT_TRUE(bowl.get_component<mixing_spoon_drag>()->enabled());
    EXPECT_NE(w.find("IndicatorHolder"), nullptr);
    EXPECT_FALSE(w.log().contains(LogLevel::exception, "ColliderCheck"));
}

TEST_F(ButterTest, APieceWithoutAMaskStillCounts) {
    butter_scene(1, false);
    tool("Butter").on_trigger_contact(w.get("ButterPan piece 0"));
    EXPECT_EQ(tool("Butter").butter_count(), 1);
    EXPECT_FALSE(w.get("ButterPan piece 0").get_component<BoxShape2D>()->enabled());
    EXPECT_FALSE(w.log().contains(LogLevel::exception, "ColliderCheck"));
}

TEST_F(ButterTest, ABowlTouchingAButterPieceOnlyWritesAnError) {
    butter_scene(1, true, "Bowl");
    tool("Butter").on_trigger_contact(w.get("ButterPan piece 0"));
    EXPECT_TRUE(w.log().contains(LogLevel::error, "Ho gya h Collide"));
    EXPECT_EQ(tool("Butter").butter_count(), 0);
    EXPECT_EQ(tool("Butter").cream_count(), 0);
    EXPECT_TRUE(w.get("ButterPan piece 0").get_component<BoxShape2D>()->enabled());
    EXPECT_FALSE(w.log().contains("On Trigger Enter"));
}

}  // namespace
}  // namespace bakery::testing
