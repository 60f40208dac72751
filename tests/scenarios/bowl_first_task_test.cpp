// The first task of every bowl scene, by touch alone, on the real content: each ingredient dragged
// into the bowl, a miss, and the baking powder that pours itself in. (The chocolate cake and the cupcakes
// bring butter, egg and cocoa in turn: chocolate_cake_test.cpp and cupcake_scenario_test.cpp play them through.)

#include <gtest/gtest.h>

#include "bowl_scene_helpers.h"

namespace bakery::testing {
namespace {

constexpr const char* kIngredients[] = {"BakingPowder", "flour", "sugar", "milk", "salt", "coco", "Egg", "butter"};
constexpr const char* kShown[] = {"BakingPowder", "flour", "sugar", "milk", "salt", "coco"};  // slots 0 to 5

class BowlSceneTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BowlSceneTest, EachOfTheEightIngredientsDraggedIntoTheBowlDoesWhatItShould) {
    std::string script = R"([{"wait": 3.1})";
    for (const char* name : kIngredients) script += ", " + drag_step(name, kIntoTheBowl);
    script += "]";
    auto run = run_bakery({"--scene", GetParam()}, script);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(plays(run, "Bowl"), 8) << "the drop sound, once for each";
    EXPECT_EQ(miss_plays(run), 0);
    EXPECT_FALSE(run.logged("[log] RandomSounds"));
    EXPECT_TRUE(run.logged("[log] true")) << "the capture box was entered";
    EXPECT_EQ(plays(run, "ItemDown"), 8);
    for (const char* name : kShown) {
        std::string n = name;
        EXPECT_EQ(dumped(run, "Bowl/" + n + "InBowl")["active"], true) << n;
        EXPECT_EQ(dumped(run, "Bowl/" + n + "Particles")["active"], true) << n;
    }
    for (const char* name : kIngredients) {
        const auto& o = dumped(run, name);
        EXPECT_EQ(component(o, "Animator")["enabled"], true) << name << "'s animation started";
        if (std::string(name) != "BakingPowder") {
            EXPECT_EQ(o["position"][2], 0.0) << name << " went back to where it was picked up";
            EXPECT_EQ(component(o, "Drag")["captured"], true) << name;
        }
    }
    EXPECT_EQ(run.state["class_fields"]["collisionDetection.checks"], true);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BowlSceneTest,
                         ::testing::Values("PinkCake", "IceCreamCake"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::erase(n, ' ');
                             return n;
                         });

TEST(BowlScenario, FlourInTheBowlShowsItsPictureAndParticlesWithTheDropSoundAndNoMissSound) {
    auto run = run_bakery({"--scene", "PinkCake"},
                          std::string(R"([{"wait": 3.1}, )") + drag_step("flour", kIntoTheBowl) + "]");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(dumped(run, "Bowl/flourInBowl")["active"], true);
    EXPECT_EQ(dumped(run, "Bowl/flourParticles")["active"], true);
    EXPECT_EQ(dumped(run, "Bowl/sugarInBowl")["active"], false);
    EXPECT_EQ(plays(run, "Bowl"), 1);
    EXPECT_EQ(miss_plays(run), 0);
    const auto& flour = dumped(run, "flour");
    EXPECT_NEAR(flour["position"][0].get<double>(), -18.5, 1e-4);
    EXPECT_NEAR(flour["position"][1].get<double>(), 1.4, 1e-4);
}

TEST(BowlScenario, MissingTheBowlSpringsBackAndPlaysOneMissSound) {
    auto run = run_bakery({"--scene", "PinkCake"},
                          std::string(R"([{"wait": 3.1}, )") + drag_step("sugar", "[-21, -3.8]") + "]");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.count("[log] RandomSounds"), 1u);
    EXPECT_EQ(miss_plays(run), 1);
    EXPECT_EQ(plays(run, "Bowl"), 0);
    const auto& sugar = dumped(run, "sugar");
    EXPECT_NEAR(sugar["position"][0].get<double>(), -20.0, 1e-4);
    EXPECT_NEAR(sugar["position"][1].get<double>(), -1.4, 1e-4);
    EXPECT_EQ(dumped(run, "Bowl/sugarInBowl")["active"], false);
    EXPECT_EQ(run.state["class_fields"]["collisionDetection.checks"], false);
}

TEST(BowlScenario, TheBakingPowderPouredIntoTheBowlCanNoLongerBeDragged) {
    auto run = run_bakery({"--scene", "CupCake"}, std::string(R"([{"wait": 3.1}, )") +
                                                      drag_step("BakingPowder", kIntoTheBowl) + R"(, {"wait": 1.5}, )" +
                                                      drag_step("BakingPowder", "[-21, 3]") + "]");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto& powder = dumped(run, "BakingPowder");
    EXPECT_TRUE(component(powder, "Drag").is_null()) << "its drag behaviour is gone";
    EXPECT_EQ(component(powder, "Sprite")["enabled"], false) << "it has poured itself out and gone";
    EXPECT_EQ(dumped(run, "Chocolate/Bowl/baking-powder1")["active"], true);
    EXPECT_TRUE(run.logged("[log] Count value : 1"));
    EXPECT_FALSE(run.logged("[log] Count value : 2"));
    EXPECT_EQ(miss_plays(run), 0);
    EXPECT_EQ(plays(run, "Chocolate/Bowl"), 1);
    EXPECT_EQ(plays(run, "ItemDown"), 1) << "the second press found nothing to drag";
}

}  // namespace
}  // namespace bakery::testing
