// The two practice scenes of the play shelf, played by touch alone on the real content: the colour mix
// ("SampleScene 1") shows the mix of the button pressed, the cutting practice ("cake cutt") is cut along its
// line and started afresh by its reload button. Both are entered from "CupcakeDecoration", whose shelf shows
// once the cupcakes are creamed (the quickest way a child reaches a shelf).

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bowl_scene_helpers.h"

namespace bakery::testing {
namespace {

using nlohmann::json;

bool sprite_on(const json& dump, const std::string& path) { return component(at(dump, path), "Sprite")["enabled"]; }

// The bag along the three rows of cream spots over the cupcakes: the play shelf shows.
const char* const kCreamTheCupcakes = R"({"wait": 1.0}, {"press_at": [4.6, 1.3]}, {"move_to": [2.3, 0.0], "seconds": 0.4},
    {"move_to": [-2.3, 0.0], "seconds": 0.6}, {"move_to": [-2.3, 0.4], "seconds": 0.3},
    {"move_to": [2.3, 0.4], "seconds": 0.6}, {"move_to": [2.3, 0.8], "seconds": 0.3},
    {"move_to": [-2.3, 0.8], "seconds": 0.6}, {"release": true}, {"wait": 0.6})";

// A finger pressed at `from`, moved through `points` (each over `seconds`), lifted.
std::string sweep(const std::string& from, const std::vector<std::string>& points, double seconds) {
    std::string s = R"({"press_at": )" + from + "}";
    for (const auto& p : points) s += R"(, {"move_to": )" + p + R"(, "seconds": )" + std::to_string(seconds) + "}";
    return s + R"(, {"release": true}, {"frames": 2})";
}

// From "SampleScene 1" home to "Selection" (the process's first visit there: no interstitial), and the cupcakes
// baked by touch up to their decoration (the second of the process: its interstitial watched), along the finger
// paths of the cupcake bake.
std::string cupcakes_again() {
    std::string s = R"({"click": "HomeButton"}, {"expect_scene": "Selection"}, {"wait": 0.5},
        {"click": "CupCakeButton"}, {"expect_scene": "CupCake"}, {"wait": 3.1})";
    for (const char* name : {"BakingPowder", "flour", "sugar", "milk", "salt"}) s += ", " + drag_step(name, kIntoTheBowl);
    s += R"(, {"wait": 1.2}, )" + drag_step("butter", kIntoTheBowl) + ", " + drag_step("Egg", kIntoTheBowl);
    const std::vector<std::string> stir_a{"[-13.3, -0.5]", "[-17.2, -0.5]", "[-13.3, -0.5]", "[-17.2, -0.5]",
                                          "[-13.3, -0.5]", "[-17.2, -0.5]", "[-13.3, -0.5]", "[-17.2, -0.5]",
                                          "[-13.3, -0.5]", "[-17.2, -0.5]", "[-13.3, -0.5]"};
    const std::vector<std::string> stir_b{"[27.2, 0.3]", "[23.4, 0.3]", "[27.2, 0.3]", "[23.4, 0.3]",
                                          "[27.2, 0.3]", "[23.4, 0.3]", "[27.2, 0.3]", "[23.4, 0.3]",
                                          "[27.2, 0.3]", "[23.4, 0.3]", "[27.2, 0.3]"};
    s += R"(, {"wait": 2.0}, )" + sweep("[-12.2, 0.9]", stir_a, 0.4);
    s += R"(, {"wait": 1.5}, {"click": "Pot_pink"}, {"wait": 0.5}, {"click": "ColorNext"}, {"wait": 1.5}, )";
    s += sweep("[29.6, 1.0]", stir_b, 0.4) + R"(, {"wait": 2.0}, )";
    s += sweep("[25, 1.85]", {"[27.8, -0.6]"}, 0.4) + R"(, {"wait": 0.5}, )";
    s += sweep("[25, 1.85]", {"[26.7, 0.75]", "[29.3, 0.75]", "[26.7, 0.85]", "[29.3, 0.95]", "[26.7, 1.05]",
                             "[29.3, 1.15]", "[26.7, 1.25]"},
               0.5);
    s += R"(, {"wait": 0.6}, )" + drag_step("Bowl", "[25.5, 0.0]") + R"(, {"wait": 3.0}, )" +
         drag_step("PanTOBake", "[21.7, 0.0]");
    s += R"(, {"wait": 0.6}, {"tap": "btnOven"}, {"wait": 5.5}, {"click": "NextButton"}, {"frames": 2},
        {"expect_scene": "CupcakeDecoration"}, {"ad": "watch"}, )";
    return s + kCreamTheCupcakes;
}

struct MixCase {
    const char* name;
    std::vector<const char*> buttons;  // pressed in turn, each on a visit to the play shelf
    const char* shown;
};

void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class ColourMix : public ::testing::TestWithParam<MixCase> {};

TEST_P(ColourMix, TheMixSceneShowsTheMixOfTheButtonPressed) {
    const MixCase& c = GetParam();
    std::string script = std::string("[") + kCreamTheCupcakes;
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
        if (i > 0) script += ", " + cupcakes_again();
        script += R"(, {"tap": ")" + std::string(c.buttons[i]) + R"("}, {"expect_scene": "SampleScene 1"}, {"frames": 2},
            {"dump": "opened.json"}, {"wait": 1.0})";
    }
    script += R"(, {"dump": "settled.json"}, {"tap": "BackToSample"}, {"expect_scene": "SampleScene"}])";
    auto run = run_bakery({"--scene", "CupcakeDecoration"}, script);
    ASSERT_EQ(run.exit_status, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    EXPECT_EQ(run.out.find("[exception]"), std::string::npos);
    EXPECT_EQ(run.out.find("[error]"), std::string::npos);

    const json d = read_dump(run, "settled.json");
    for (const char* picture : {"green_mix1", "blue_mix1", "orange_mix1"}) {
        EXPECT_TRUE(at(d, "MixShow/" + std::string(picture))["active"]) << picture << ": hidden by its sprite only";
        EXPECT_EQ(sprite_on(d, "MixShow/" + std::string(picture)), std::string(picture) == c.shown) << picture;
    }
    // The bowl pops in from small to its size, with a pop and sparkles.
    const double opening = at(read_dump(run, "opened.json"), "MixShow")["scale"][0];
    EXPECT_LT(opening, 0.6);
    EXPECT_NEAR(at(d, "MixShow")["scale"][0].get<double>(), 1.0, 1e-4);
    for (const char* sound : {"MixShow", "MixShow/MixSparkles"})
        EXPECT_EQ(component(at(d, sound), "AudioSource")["play_count"], 1) << sound;
}

INSTANTIATE_TEST_SUITE_P(Buttons, ColourMix,
                         ::testing::Values(MixCase{"orange", {"OrangeMix"}, "orange_mix1"},
                                           MixCase{"blue", {"BlueMix"}, "blue_mix1"},
                                           MixCase{"green", {"GreenMix"}, "green_mix1"},
                                           MixCase{"blue_then_green", {"BlueMix", "GreenMix"}, "blue_mix1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColourMixScenario, WithNoMixChosenThePicturesStayAsTheSceneHasThem) {
    auto run = run_bakery({"--scene", "SampleScene 1"}, R"([{"wait": 1.0}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    for (const char* picture : {"green_mix1", "blue_mix1", "orange_mix1"})
        EXPECT_TRUE(sprite_on(run.state, "MixShow/" + std::string(picture))) << picture;
}

// The knife pressed where it stands, lowered onto the line and drawn from right to left through the cake.
const char* const kCutTheCake = R"({"press_at": [3.9, 0.26]}, {"move_to": [3.4, -0.3], "seconds": 0.3},
    {"move_to": [-4.5, -0.3], "seconds": 1.2}, {"frames": 2})";

class CuttingPractice : public ::testing::TestWithParam<Screen> {};

TEST_P(CuttingPractice, TheKnifeCutsTheCakeAlongItsLineAndReloadStartsAfresh) {
    const std::string script = std::string("[") + kCreamTheCupcakes +
                               R"(, {"tap": "KnifePractice"}, {"expect_scene": "cake cutt"}, {"wait": 0.5},
        {"dump": "fresh.json"}, )" + kCutTheCake + R"(, {"dump": "held.json"}, {"release": true}, {"wait": 1.0},
        {"dump": "cut.json"}, {"tap": "ReloadButton"}, {"expect_scene": "cake cutt"}, {"frames": 2}])";
    auto run = run_bakery(run_args("CupcakeDecoration", GetParam()), script);
    ASSERT_EQ(run.exit_status, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    EXPECT_EQ(run.out.find("[exception]"), std::string::npos);
    EXPECT_EQ(run.out.find("[error]"), std::string::npos);
    const std::string cake = "CutPractice/CakeOnStand/", knife = "CutPractice/KnifePlace/knife1";

    // Ready from the start: the knife with its hint, the pieces, the cut line's hint; nothing to bring them.
    json d = read_dump(run, "fresh.json");
    for (const std::string& shown : {knife, knife + "/KnifeHint", std::string("CutPractice/KnifePlace/CutPieces"),
                                     std::string("CutPractice/CutHint")})
        EXPECT_TRUE(at(d, shown)["active"]) << shown;
    EXPECT_FALSE(at(d, "CutDone")["active"]);

    // The first touch of the knife takes the hints away; the last piece finishes the cut while the knife is held.
    d = read_dump(run, "held.json");
    EXPECT_FALSE(at(d, knife + "/KnifeHint")["active"]);
    EXPECT_FALSE(at(d, "CutPractice/CutHint")["active"]);
    EXPECT_EQ(component(at(d, knife), "knife_drag")["touched"].size(), 18u) << "every piece along the line";
    EXPECT_NEAR(at(d, knife)["local_position"][1].get<double>(), -1.5, 1e-4) << "pinned to the line";
    EXPECT_TRUE(component(at(d, "CutPractice/KnifePlace/FinalParticleOn"), "ParticleSystem")["playing"]) << "confetti";

    // Cut: the halves, the top lifted, the knife gone, and the reload button pointed at.
    d = read_dump(run, "cut.json");
    EXPECT_FALSE(sprite_on(d, cake + "CakeWhole"));
    EXPECT_TRUE(sprite_on(d, cake + "CakeBottom"));
    EXPECT_NEAR(at(d, cake + "CakeTop")["local_position"][1].get<double>(), 1.45, 1e-3);
    EXPECT_FALSE(sprite_on(d, knife));
    EXPECT_TRUE(at(d, "CutDone")["active"]);
    EXPECT_EQ(component(at(d, "CutDone"), "AudioSource")["play_count"], 1) << "the cut's sound";

    // Reloaded: the whole cake again, the knife back where it stands with its hint, no piece touched.
    EXPECT_EQ(run.state["scene"], "cake cutt");
    EXPECT_TRUE(sprite_on(run.state, cake + "CakeWhole"));
    EXPECT_FALSE(sprite_on(run.state, cake + "CakeBottom"));
    EXPECT_TRUE(sprite_on(run.state, knife));
    EXPECT_TRUE(component(dumped(run, knife), "knife_drag")["touched"].empty());
    EXPECT_TRUE(dumped(run, knife + "/KnifeHint")["active"]);
    EXPECT_FALSE(dumped(run, "CutDone")["active"]);
}

INSTANTIATE_TEST_SUITE_P(Screens, CuttingPractice, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.aspect); });

}  // namespace
}  // namespace bakery::testing
