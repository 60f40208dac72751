// The first task of every bowl scene, by touch alone, on the real content: the five first ingredients
// dragged into the bowl, a miss, and the baking powder that pours itself in. (The rest of each bake:
// chocolate_cake_test.cpp, coloured_cake_bake_test.cpp and cupcake_scenario_test.cpp play it through.)

#include <gtest/gtest.h>

#include "bowl_scene_helpers.h"

namespace bakery::testing {
namespace {

// The first group, with their pictures in the bowl and their particles.
struct FirstIngredient {
    const char* name;
    // The pile and the particles are child names under Chocolate/Bowl, so the test puts that path
    // in front of them; the name above is the object that is dragged.
    const char* pile;
    const char* particles;
};
constexpr FirstIngredient kFirstGroup[] = {{"BakingPowder", "baking-powder1", "BakingPowderParticles"},
                                           {"flour", "flour1", "flourParticles"},
                                           {"sugar", "sugar1", "sugarParticles"},
                                           {"milk", "milk1", "milkParticles"},
                                           {"salt", "salt1", "saltParticles"}};

// The parameter is the scene name handed to --scene, so the one test body below holds four scenes
// to the same object names, sounds and counts.
class BowlSceneTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BowlSceneTest, EachOfTheFiveFirstIngredientsDraggedIntoTheBowlLandsAndCountsThenButterAndEggCome) {
    std::string script = R"([{"wait": 3.1})";
    // The script opens its JSON array and leaves it open; drag_step adds no leading comma, so the
    // loop must, and the last wait closes the array.
    for (const auto& item : kFirstGroup) script += ", " + drag_step(item.name, kIntoTheBowl);
    script += R"(, {"wait": 1.5}])";
    auto run = run_bakery({"--scene", GetParam()}, script);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_GE(plays(run, "Chocolate/Bowl"), 5) << "the drop sound, at least once for each";
    // A missing AudioSource counts as -1 in plays, so if all three miss sources were gone the sum
    // would be -3 and not pass as silence.
    EXPECT_EQ(miss_plays(run), 0);
    EXPECT_FALSE(run.logged("[log] RandomSounds"));
    EXPECT_TRUE(run.logged("[log] true")) << "the capture box was entered";
    // One ItemDown for each of the five drags, an exact count, while the bowl's drop sound above
    // has only a lower bound.
    EXPECT_EQ(plays(run, "ItemDown"), 5);
    for (const auto& item : kFirstGroup) {
        EXPECT_EQ(dumped(run, std::string("Chocolate/Bowl/") + item.pile)["active"], true) << item.name;
        EXPECT_EQ(dumped(run, std::string("Chocolate/Bowl/") + item.particles)["active"], true) << item.name;
    }
    // The fifth ingredient brings the count to 5, and the butter and the egg must be active by
    // then.
    EXPECT_TRUE(run.logged("[log] Count value : 5"));
    EXPECT_EQ(dumped(run, "butter")["active"], true);
    EXPECT_EQ(dumped(run, "Egg")["active"], true);
    // True after drops that landed; the miss test below expects the same field to be false.
    EXPECT_EQ(run.state["class_fields"]["collisionDetection.checks"], true);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BowlSceneTest,
                         ::testing::Values("Chocolate Cake", "PinkCake", "IceCreamCake", "CupCake"),
                         [](const auto& info) {
                             std::string n = info.param;
                             // GoogleTest does not accept spaces in a parameter's test name, so
                             // "Chocolate Cake" becomes "ChocolateCake".
                             std::erase(n, ' ');
                             return n;
                         });

TEST(BowlScenario, FlourInTheBowlShowsItsPictureAndParticlesWithTheDropSoundAndNoMissSound) {
    auto run = run_bakery({"--scene", "PinkCake"},
                          std::string(R"([{"wait": 3.1}, )") + drag_step("flour", kIntoTheBowl) + "]");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(dumped(run, "Chocolate/Bowl/flour1")["active"], true);
    EXPECT_EQ(dumped(run, "Chocolate/Bowl/flourParticles")["active"], true);
    // Nothing but the flour was dragged, so the sugar's picture must stay hidden; this catches a
    // drop that shows the wrong pile.
    EXPECT_EQ(dumped(run, "Chocolate/Bowl/sugar1")["active"], false);
    EXPECT_GE(plays(run, "Chocolate/Bowl"), 1);
    EXPECT_EQ(miss_plays(run), 0);
    const auto& flour = dumped(run, "flour");  // pouring itself out over the bowl
    // The script ends two frames after the drag, while the flour still hangs over the bowl: it was
    // dropped at y -1.6 and is held at 0.6, which is 2.2 higher, at the same x.
    EXPECT_NEAR(flour["position"][0].get<double>(), -15.25, 1e-4);
    EXPECT_NEAR(flour["position"][1].get<double>(), 0.6, 1e-4);
}

TEST(BowlScenario, MissingTheBowlSpringsBackAndPlaysOneMissSound) {
    // The drop point (-21, -3.3) lies 5.75 to the left of the bowl's middle and 1.7 below it.
    auto run = run_bakery({"--scene", "PinkCake"},
                          std::string(R"([{"wait": 3.1}, )") + drag_step("sugar", "[-21, -3.3]") + "]");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.count("[log] RandomSounds"), 1u);
    // The sum over the three miss sources accepts whichever one played, but not two of them.
    EXPECT_EQ(miss_plays(run), 1);
    EXPECT_EQ(plays(run, "Chocolate/Bowl"), 0);
    const auto& sugar = dumped(run, "sugar");
    // Back at (-20, -1.4), not left where it was dropped.
    EXPECT_NEAR(sugar["position"][0].get<double>(), -20.0, 1e-4);
    EXPECT_NEAR(sugar["position"][1].get<double>(), -1.4, 1e-4);
    EXPECT_EQ(dumped(run, "Chocolate/Bowl/sugar1")["active"], false);
    EXPECT_EQ(run.state["class_fields"]["collisionDetection.checks"], false);
}

TEST(BowlScenario, TheBakingPowderPouredIntoTheBowlCanNoLongerBeDragged) {
    // The 1.5 s wait lets the powder finish pouring before the second press; without it the press
    // would test an item still in use.
    auto run = run_bakery({"--scene", "CupCake"}, std::string(R"([{"wait": 3.1}, )") +
                                                      drag_step("BakingPowder", kIntoTheBowl) + R"(, {"wait": 1.5}, )" +
                                                      // pressed where it stood on the shelf: it is gone
                                                      R"({"press_at": [-20, 1.4]}, {"move_to": [-21, 3], "seconds": 0.5},
                                                      {"release": true}, {"frames": 2}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto& powder = dumped(run, "BakingPowder");
    EXPECT_TRUE(component(powder, "Drag").is_null()) << "its drag behaviour is gone";
    EXPECT_EQ(component(powder, "Sprite")["enabled"], false) << "it has poured itself out and gone";
    EXPECT_EQ(dumped(run, "Chocolate/Bowl/baking-powder1")["active"], true);
    EXPECT_TRUE(run.logged("[log] Count value : 1"));
    // A count of 2 would mean that the same powder had been counted again.
    EXPECT_FALSE(run.logged("[log] Count value : 2"));
    EXPECT_EQ(miss_plays(run), 0);
    EXPECT_EQ(plays(run, "Chocolate/Bowl"), 1);
    EXPECT_EQ(plays(run, "ItemDown"), 1) << "the second press found nothing to drag";
}

// A child holds an ingredient over the bowl a while before letting go: it goes in all the same, and what
// its going in leaves (the cracked egg, the butter pieces) ends where a quick drop leaves it, not back on
// its board beside the bowl.
TEST(BowlScenario, AnIngredientHeldOverTheBowlBeforeTheFingerLetsGoEndsAsAQuickDropLeavesIt) {
    const auto bake = [](double held_seconds) {
        std::string script = R"([{"wait": 3.1})";
        for (const auto& item : kFirstGroup) script += ", " + drag_step(item.name, kIntoTheBowl);
        script += R"(, {"wait": 1.5})";
        for (const char* board : {"[-10, -1.4]", "[-11.5, -1.4]"})  // the butter, then the egg
            script += std::string(R"(, {"press_at": )") + board + R"(}, {"move_to": )" + kIntoTheBowl +
                      R"(, "seconds": 0.4}, {"wait": )" + std::to_string(held_seconds) +
                      R"(}, {"release": true}, {"wait": 1.0})";
        return run_bakery({"--scene", "CupCake"}, script + R"(, {"wait": 3}])");
    };
    const BakeryRun quick = bake(0.0);
    const BakeryRun held = bake(1.5);
    ASSERT_EQ(quick.exit_status, 0) << quick.err;
    ASSERT_EQ(held.exit_status, 0) << held.err;
    EXPECT_EQ(held.state["class_fields"]["Beater.f"], 2) << "the butter and the egg went in";
    EXPECT_EQ(quick.state["class_fields"]["Beater.f"], 2);
    for (const char* path : {"butter", "Egg", "Egg/egg"}) {
        EXPECT_EQ(dumped(held, path)["position"], dumped(quick, path)["position"]) << path;
        EXPECT_EQ(dumped(held, path)["active"], dumped(quick, path)["active"]) << path;
    }
}

}  // namespace
}  // namespace bakery::testing
