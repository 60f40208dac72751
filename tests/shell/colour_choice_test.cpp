// The cake colour choice: the panel's six flags, the separate brown choice, the mix buttons and the
// colour-mix scene that shows the chosen mix.

#include <gtest/gtest.h>

#include "baking/baking_world.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite.h"
#include "shell/Brown.h"
#include "shell/ColorCheck.h"
#include "shell/blue.h"
#include "shell/green.h"
#include "shell/orange.h"

namespace bakery::testing {
namespace {

constexpr const char* kPanel = R"(
    {"id": "next", "name": "Next", "active": false},
    {"name": "Panel", "components": [{"type": "ColorCheck", "nextButton": {"ref": "next"}}]})";

struct ColourButton {
    const char* operation;
    bool* flag;
    const char* line;
};
void PrintTo(const ColourButton& c, std::ostream* os) { *os << c.operation; }

const ColourButton kColourButtons[] = {
    {"brownCakeSelect", &ColorCheck::browncake, "Brown Orsk"},
    {"greenCakeSelect", &ColorCheck::Greencake, "Green Orsk"},
    {"RedCakeSelect", &ColorCheck::Redcake, "Red Orsk"},
    {"YellowCakeSelect", &ColorCheck::yellowCake, "Yellow Orsk"},
    {"purpleCakeSelect", &ColorCheck::PurpleCake, "Purple Orsk"},
    {"PinkCakeSelect", &ColorCheck::PinkCake, "Pink Orsk"},
};

class ColourPanelTest : public ::testing::TestWithParam<ColourButton>, public BakingWorld {};

TEST_P(ColourPanelTest, EachButtonSetsItsOwnFlagOnlyAndSaysSo) {
    scene(kPanel);
    w.world().send_message(w.get("Panel"), GetParam().operation);
    EXPECT_TRUE(w.log().contains(GetParam().line));
    for (const ColourButton& other : kColourButtons)
        EXPECT_EQ(*other.flag, other.flag == GetParam().flag) << other.operation;
    EXPECT_FALSE(Brown::browncake) << "the panel's brown is not the separate brown choice";
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourPanelTest, ::testing::ValuesIn(kColourButtons),
                         [](const auto& info) { return std::string(info.param.operation); });

class ColourChoiceTest : public ::testing::Test, public BakingWorld {};

TEST_F(ColourChoiceTest, ChoicesAccumulateAndTheSelectionScreenClearsOnlyThePanelsFlags) {
    scene(kPanel);
    ASSERT_TRUE(ColorCheck::scene) << "set at setup";
    ASSERT_EQ(ColorCheck::instance.get(), w.get("Panel").get_component<ColorCheck>());
    w.world().send_message(w.get("Panel"), "PinkCakeSelect");
    w.world().send_message(w.get("Panel"), "greenCakeSelect");
    EXPECT_TRUE(ColorCheck::PinkCake);
    EXPECT_TRUE(ColorCheck::Greencake) << "a later choice clears no earlier one";
    Brown::browncake = true;
    blue::blue_var = true;

    w.add_objects_scene("Selection", R"([{"name": "Reset", "components": [{"type": "SelectionScript"}]}])");
    ASSERT_TRUE(w.load("Selection"));
    for (const ColourButton& c : kColourButtons) EXPECT_FALSE(*c.flag) << c.operation;
    EXPECT_TRUE(Brown::browncake);
    EXPECT_TRUE(blue::blue_var);
}

TEST_F(ColourChoiceTest, NextShowsTheButtonWithOrWithoutAColour) {
    scene(kPanel);
    w.world().send_message(w.get("Panel"), "nextButtonOn");
    EXPECT_NE(w.find("Next"), nullptr);
}

TEST_F(ColourChoiceTest, TheSeparateBrownChoiceSendsTheHubToTheChocolateCakeEveryTime) {
    w.add_objects_scene("Chocolate Cake", R"([{"name": "Hub", "components": [{"type": "ChocolateScript"}]},
                                              {"name": "Brown button", "components": [{"type": "Brown"}]}])");
    scene(R"({"name": "Hub", "components": [{"type": "ChocolateScript"}]},
             {"name": "Brown button", "components": [{"type": "Brown"}]})");
    w.world().send_message(w.get("Hub"), "GotoScene");
    w.frames(1);
    EXPECT_EQ(w.world().scene_name(), "s") << "no brown choice yet";
    w.world().send_message(w.get("Brown button"), "selectCake");
    EXPECT_TRUE(Brown::browncake);
    EXPECT_FALSE(ColorCheck::browncake);
    for (int visit = 0; visit < 2; ++visit) {
        w.frames(1);
        w.world().send_message(w.get("Hub"), "GotoScene");
        w.frames(1);
        EXPECT_EQ(w.world().scene_name(), "Chocolate Cake");
    }
}

// The mix buttons, pressed by pointer on their shapes.
struct MixButton {
    const char* type;
    bool* flag;
};
void PrintTo(const MixButton& c, std::ostream* os) { *os << c.type; }

class MixButtonTest : public ::testing::TestWithParam<MixButton>, public BakingWorld {};

TEST_P(MixButtonTest, APressSetsItsMixAndOpensTheMixScene) {
    w.add_objects_scene("SampleScene 1", R"([{"name": "marker"}])");
    scene(R"({"name": "Mix", "position": [-15, 0, 0], "components": [
                 {"type": "Sprite"}, {"type": "BoxShape2D", "size": [1, 1]}, {"type": ")" +
          std::string(GetParam().type) + R"("}]})");
    press({-15, 0});
    w.frames(2);
    EXPECT_TRUE(*GetParam().flag);
    EXPECT_EQ(w.world().scene_name(), "SampleScene 1");
    EXPECT_EQ(orange::orange_var + blue::blue_var + green::green_var, 1) << "the other mixes stay unset";
}

INSTANTIATE_TEST_SUITE_P(Mixes, MixButtonTest,
                         ::testing::Values(MixButton{"orange", &orange::orange_var}, MixButton{"blue", &blue::blue_var},
                                           MixButton{"green", &green::green_var}),
                         [](const auto& info) { return std::string(info.param.type); });

// Which mix picture the colour-mix scene draws for a set of mix flags: blue over orange over green.
struct MixCase {
    const char* label;
    bool green, orange, blue;
    const char* shown;  // nullptr: as the scene has them (green and blue drawn, orange not)
};
void PrintTo(const MixCase& c, std::ostream* os) { *os << c.label; }

class MixSceneTest : public ::testing::TestWithParam<MixCase>, public BakingWorld {};

TEST_P(MixSceneTest, TheLatestApplicableMixWins) {
    const MixCase& c = GetParam();
    green::green_var = c.green;
    orange::orange_var = c.orange;
    blue::blue_var = c.blue;
    scene(R"({"name": "green_mix1", "components": [{"type": "Sprite"}]},
             {"name": "blue_mix1", "components": [{"type": "Sprite"}]},
             {"name": "orange_mix1", "components": [{"type": "Sprite", "enabled": false}]},
             {"name": "Mix logic", "components": [{"type": "bool_test"}]})");
    for (const char* name : {"green_mix1", "blue_mix1", "orange_mix1"}) {
        Object& picture = w.get(name);
        EXPECT_TRUE(picture.active()) << name;
        bool drawn = c.shown ? std::string(name) == c.shown : std::string(name) != "orange_mix1";
        EXPECT_EQ(picture.get_component<Sprite>()->enabled(), drawn) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Precedence, MixSceneTest,
                         ::testing::Values(MixCase{"none", false, false, false, nullptr},
                                           MixCase{"green", true, false, false, "green_mix1"},
                                           MixCase{"orange", false, true, false, "orange_mix1"},
                                           MixCase{"blue", false, false, true, "blue_mix1"},
                                           MixCase{"green_orange", true, true, false, "orange_mix1"},
                                           MixCase{"blue_then_green", true, false, true, "blue_mix1"},
                                           MixCase{"all", true, true, true, "blue_mix1"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ColourChoiceTest, AnimatorOffStopsTheAnimatorOfItsOwnObject) {
    scene(R"({"name": "Title", "components": [{"type": "Animator"}, {"type": "selectionAnimat"}]})");
    w.world().send_message(w.get("Title"), "animatorOff");
    EXPECT_FALSE(w.get("Title").get_component<Animator>()->enabled());
}

}  // namespace
}  // namespace bakery::testing
