// The practice scenes, played by touch alone on the real content, each entered from its place on "Selection"
// (away from any cake) and left by its way back there: the colour mix ("SampleScene 1") shows the mix of the
// pot pressed, the cutting practice ("cake cutt") is cut along its line and started afresh by its reload
// button, and the egg ("SampleScene") is there to play with.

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

// The shapes the places are checked at, from a 5:4 tablet to a 2:1 phone.
const Screen kPlaceScreens[] = {{1250, 1000, "5x4"}, {1024, 768, "4x3"}, {1280, 720, "16x9"}, {1440, 720, "2x1"}};

// Back on "Selection" from a practice scene: no cake was finished, so no full-screen ad comes.
const char* const kBackOnTheSelection = R"({"expect_scene": "Selection"}, {"wait": 0.5}, {"frames": 2})";

// Each place of "Selection" opens its practice, and each practice has its way back there: the corner's back
// button for the cutting and the egg, the big back button beside the bowl for the colour mix.
class PracticePlaces : public ::testing::TestWithParam<Screen> {};

TEST_P(PracticePlaces, EachPlaceOpensItsPracticeAndEachPracticeLeadsBack) {
    const std::string back = std::string(", ") + kBackOnTheSelection;
    const std::string script = std::string(R"([{"frames": 2}, {"dump": "selection.json"},
        {"tap": "KnifePractice"}, {"expect_scene": "cake cutt"}, {"wait": 1.0}, {"click": "HomeButton"})") + back +
        R"(, {"tap": "EggPractice"}, {"expect_scene": "SampleScene"}, {"wait": 1.0}, {"click": "HomeButton"})" + back +
        R"(, {"tap": "OrangeMix"}, {"expect_scene": "SampleScene 1"}, {"wait": 1.0}, {"tap": "BackToSelection"})" + back +
        "]";
    auto run = run_bakery(run_args("Selection", GetParam()), script);
    ASSERT_EQ(run.exit_status, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    EXPECT_EQ(run.out.find("[exception]"), std::string::npos);
    EXPECT_EQ(run.out.find("[error]"), std::string::npos);
    EXPECT_EQ(run.state["scene"], "Selection");
    // The places are on the wall above the cake cards, away from every cake.
    const json d = read_dump(run, "selection.json");
    for (const char* place : {"PlayCorners/KnifePractice", "PlayCorners/EggPractice", "PlayCorners/MixCorner/OrangeMix",
                              "PlayCorners/MixCorner/BlueMix", "PlayCorners/MixCorner/GreenMix"})
        EXPECT_TRUE(active(d, place)) << place;
}

INSTANTIATE_TEST_SUITE_P(Screens, PracticePlaces, ::testing::ValuesIn(kPlaceScreens),
                         [](const auto& info) { return std::string(info.param.aspect); });

struct MixCase {
    const char* name;
    std::vector<const char*> buttons;  // pressed in turn, each on a visit to "Selection"
    const char* shown;
};

void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class ColourMix : public ::testing::TestWithParam<MixCase> {};

TEST_P(ColourMix, TheMixSceneShowsTheMixOfThePotPressedAndLeadsBackToTheSelection) {
    const MixCase& c = GetParam();
    std::string script = R"([{"frames": 2})";
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
        if (i > 0) script += R"(, {"tap": "BackToSelection"}, )" + std::string(kBackOnTheSelection);
        script += R"(, {"tap": ")" + std::string(c.buttons[i]) + R"("}, {"expect_scene": "SampleScene 1"}, {"frames": 2},
            {"dump": "opened.json"}, {"wait": 1.0})";
    }
    script += R"(, {"dump": "settled.json"}, {"tap": "BackToSelection"}, {"expect_scene": "Selection"}])";
    auto run = run_bakery({"--scene", "Selection"}, script);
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

TEST_P(CuttingPractice, TheKnifeCutsTheCakeAlongItsLineReloadStartsAfreshAndBackLeadsToTheSelection) {
    const std::string script = std::string(R"([{"frames": 2}, {"tap": "KnifePractice"}, {"expect_scene": "cake cutt"},
        {"wait": 0.5}, {"dump": "fresh.json"}, )") + kCutTheCake + R"(, {"dump": "held.json"}, {"release": true},
        {"wait": 1.0}, {"dump": "cut.json"}, {"tap": "ReloadButton"}, {"expect_scene": "cake cutt"}, {"frames": 2},
        {"dump": "reloaded.json"}, {"click": "HomeButton"}, )" + kBackOnTheSelection + "]";
    auto run = run_bakery(run_args("Selection", GetParam()), script);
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
    d = read_dump(run, "reloaded.json");
    EXPECT_EQ(d["scene"], "cake cutt");
    EXPECT_TRUE(sprite_on(d, cake + "CakeWhole"));
    EXPECT_FALSE(sprite_on(d, cake + "CakeBottom"));
    EXPECT_TRUE(sprite_on(d, knife));
    EXPECT_TRUE(component(at(d, knife), "knife_drag")["touched"].empty());
    EXPECT_TRUE(at(d, knife + "/KnifeHint")["active"]);
    EXPECT_FALSE(at(d, "CutDone")["active"]);
}

INSTANTIATE_TEST_SUITE_P(Screens, CuttingPractice, ::testing::ValuesIn(kPlaceScreens),
                         [](const auto& info) { return std::string(info.param.aspect); });

}  // namespace
}  // namespace bakery::testing
