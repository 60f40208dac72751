// The scene chain on the real content, by the real binary: launch, menu, selection, each cake, home.

#include <gtest/gtest.h>

#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

TEST(ChainScenario, LaunchShowsTheStartSceneUntilFourSecondsThenTheMenu) {
    auto before = run_bakery({"--seconds", "3.95"});
    // An ASSERT, so the test stops here with the run's error text and reads no state from a run
    // that failed.
    ASSERT_EQ(before.exit_status, 0) << before.err;
    EXPECT_EQ(before.state["scene"], "splash");
    auto after = run_bakery({"--seconds", "4.1"});
    ASSERT_EQ(after.exit_status, 0) << after.err;
    EXPECT_EQ(after.state["scene"], "MainMenu");
    EXPECT_EQ(after.state["services"]["screen_kept_awake"], true);
    // 4.1 seconds at 60 frames a second make 246 frames, so this number must change along with the
    // "--seconds" value above.
    EXPECT_EQ(after.state["frame"], 246);
}

TEST(ChainScenario, PlayOpensTheSelectionAndResetsProgress) {
    auto run = run_bakery({}, R"([{"wait": 4.1}, {"click": "ConsentOkButton"}, {"click": "PlayButton"},
                                 {"expect_scene": "Selection"}, {"expect_log": "Value is Set0"}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    // The script's expect_log step only asks for the line; the count also rules out a second reset
    // on the way into "Selection".
    EXPECT_EQ(run.count("[log] Value is Set0"), 1u);
    EXPECT_EQ(run.state["class_fields"]["newItemComes.i"], 0);
}

// Button and scene are listed as a pair because neither name follows from the other:
// "ChocolateButton" opens "Chocolate Cake" with a space, "PinkButton" opens "PinkCake" without
// one.
struct CakeButton {
    const char* button;
    const char* scene;
};
// GoogleTest finds this overload by argument lookup and prints the button's name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const CakeButton& v, std::ostream* os) { *os << v.button; }

class CakeScenario : public ::testing::TestWithParam<CakeButton> {};

TEST_P(CakeScenario, CakeButtonOpensItsSceneAndHomeButtonsLeadBack) {
    // Copied into std::string so that + can join them with the raw literals below; two plain
    // character pointers could not be added.
    std::string b = GetParam().button, s = GetParam().scene;
    // The raw literal closes and reopens around each name, which goes into the JSON unescaped, so
    // a name holding a quote or a backslash would break the script. Each home button is clicked
    // twice before the new scene is expected.
    auto run = run_bakery({"--scene", "Selection"},
                          R"([{"frames": 2}, {"click": ")" + b + R"("}, {"expect_scene": ")" + s + R"("},
                             {"wait": 3.1}, {"click": "HomeButton"}, {"click": "HomeButton"}, {"expect_scene": "Selection"},
                             {"wait": 0.5}, {"click": ")" + b + R"("}, {"wait": 3.1}, {"click": "HomeScreenButton"}, {"click": "HomeScreenButton"},
                             {"expect_scene": "MainMenu"}])");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    // One line for each entry into "Selection": the start there and the return by HomeButton make
    // 2, and the second way out ends in "MainMenu", which adds none.
    EXPECT_EQ(run.count("[log] Value is Set0"), 2u);
}

// The cases are named after the button because GoogleTest allows no spaces in a test name, which
// "Chocolate Cake" would bring.
INSTANTIATE_TEST_SUITE_P(Selection, CakeScenario,
                         ::testing::Values(CakeButton{"ChocolateButton", "Chocolate Cake"},
                                           CakeButton{"PinkButton", "PinkCake"},
                                           CakeButton{"IceCreamButton", "IceCreamCake"},
                                           CakeButton{"CupCakeButton", "CupCake"}),
                         [](const auto& info) { return std::string(info.param.button); });

// Buttons and direct calls on Hub take turns here. Each call is followed by one frame before its
// scene is expected. GotoScene, called in "IceCreamDecoration", must leave the scene as it is.
TEST(ChainScenario, AScriptWalksTheWholeChain) {
    // Nothing here finishes a cake: the whole chain meets no full-screen ad.
    auto run = run_bakery({}, R"([
        {"wait": 4.1}, {"expect_scene": "MainMenu"}, {"click": "ConsentOkButton"},
        {"click": "PlayButton"}, {"expect_scene": "Selection"},
        {"click": "BackButton"}, {"expect_scene": "MainMenu"},
        {"click": "PlayButton"}, {"wait": 0.5}, {"click": "ChocolateButton"}, {"expect_scene": "Chocolate Cake"},
        {"call": {"object": "Hub", "operation": "toDecoration"}}, {"frames": 1}, {"expect_scene": "Decoration"},
        {"click": "HomeButton"}, {"click": "HomeButton"}, {"expect_scene": "Selection"}, {"wait": 0.5},
        {"click": "CupCakeButton"}, {"call": {"object": "Hub", "operation": "toCupCakeDecoration"}}, {"frames": 1},
        {"expect_scene": "CupcakeDecoration"}, {"wait": 0.5},
        {"call": {"object": "Hub", "operation": "IceCream"}}, {"frames": 1}, {"expect_scene": "IceCreamCake"},
        {"call": {"object": "Hub", "operation": "IceCreamDecoration"}}, {"frames": 1}, {"expect_scene": "IceCreamDecoration"},
        {"wait": 0.5}, {"call": {"object": "Hub", "operation": "GotoScene"}}, {"frames": 1}, {"expect_scene": "IceCreamDecoration"},
        {"click": "HomeScreenButton"}, {"click": "HomeScreenButton"}, {"expect_scene": "MainMenu"}])");
    // A failed expect_scene ends the run with status 3, so a 0 here vouches for every scene
    // expected along the way.
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.state["class_fields"]["AdBreak.breaks"], 0);
    EXPECT_FALSE(run.logged("[log] [test ad] network A interstitial closed"));
}

TEST(ChainScenario, ALoadSceneStepReachesScenesNoButtonLeadsTo) {
    // The scene names must stay exactly as spelled here: a load_scene step with an unknown name
    // ends the run with status 2.
    auto run = run_bakery({"--scene", "MainMenu"}, R"([{"load_scene": "cake cutt"}, {"expect_scene": "cake cutt"},
        {"load_scene": "SampleScene 1"}, {"expect_scene": "SampleScene 1"}])");
    EXPECT_EQ(run.exit_status, 0) << run.err;
}

TEST(ChainScenario, TheStateDumpDescribesObjectsSettingsAndClassFields) {
    auto run = run_bakery({"--scene", "Chocolate Cake"}, R"([{"set_int": {"key": "privacy", "value": 1}},
        {"set_text": {"key": "ObjectToFind", "value": "Knife"}}, {"frames": 3}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto& st = run.state;
    EXPECT_EQ(st["scene"], "Chocolate Cake");
    // The two set steps take no frame of their own, which is why only the three from the "frames"
    // step are added.
    EXPECT_EQ(st["frame"], 4);  // the start scene's frame, then three
    EXPECT_EQ(st["settings"]["privacy"], 1);
    EXPECT_EQ(st["settings"]["ObjectToFind"], "Knife");
    // Only the presence of the field is checked, not its value.
    EXPECT_TRUE(st["class_fields"].contains("ColorCheck.PinkCake"));
    EXPECT_EQ(st["class_fields"]["ChocolateScript.instance"], "Hub");
    const auto* hub = run.object("Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ((*hub)["active"], true);
    EXPECT_EQ((*hub)["kept"], false);
    // Without this flag the test would pass unnoticed if Hub had no ChocolateScript at all, since
    // the check inside the loop would simply not run.
    bool found = false;
    for (const auto& c : (*hub)["components"])
        if (c["type"] == "ChocolateScript") {
            found = true;
            // The field is called nextButton but holds the object CutHint; the real
            // Canvas/NextButton is looked up separately below.
            EXPECT_EQ(c["fields"]["nextButton"], "CutHint") << "the cut hint shows when the cake is out";
        }
    EXPECT_TRUE(found);
    const auto* next = run.object("Canvas/NextButton");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ((*next)["active_self"], false);
}

TEST(ChainScenario, SettingsSurviveARestartInTheSameDataFolder) {
    auto first = run_bakery({"--scene", "MainMenu"}, R"([{"set_int": {"key": "PrivacyPolicy_Accept", "value": 1}}])");
    ASSERT_EQ(first.exit_status, 0) << first.err;
    // This run is given the first run's folder and sets nothing itself, so the 1 read below can
    // only have come from what was stored there.
    auto second = run_bakery({"--scene", "MainMenu", "--frames", "1", "--data-dir", first.data_dir.string()});
    ASSERT_EQ(second.exit_status, 0) << second.err;
    EXPECT_EQ(second.state["settings"]["PrivacyPolicy_Accept"], 1);
}

// One failing run and how it must end. Status 2 stands for a script or argument that is refused, 3
// for a script step whose expectation or click fails, 1 for a start scene that cannot be loaded.
// The missing scene "Kitchen" therefore gives 2 from a load_scene step but 1 from "--scene".
struct BadRun {
    const char* name;
    std::vector<std::string> args;
    const char* script;
    int status;
    // A part of the expected output, not the whole of it.
    const char* says;
};
void PrintTo(const BadRun& v, std::ostream* os) { *os << v.name; }

class BadRunScenario : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadRunScenario, ExitsWithItsStatusAndSaysWhy) {
    auto run = run_bakery(GetParam().args, GetParam().script);
    EXPECT_EQ(run.exit_status, GetParam().status) << run.out << run.err;
    // Both streams are joined before the search, so a case need not say which of them carries its
    // message.
    EXPECT_NE((run.err + run.out).find(GetParam().says), std::string::npos) << run.err << run.out;
}

// Steps, lines and columns are counted from 1 in these messages. In [{"wait": 1e999}] ten
// characters come before the number, hence column 11; 1e999 itself is beyond the range of a
// double, which ends near 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadRunScenario,
    ::testing::Values(
        BadRun{"UnknownStep", {}, R"([{"jump": 1}])", 2, "script.json: step 1: unknown step \"jump\""},
        BadRun{"UnknownSceneToLoad", {}, R"([{"load_scene": "Kitchen"}])", 2,
               "script.json: step 1: there is no scene \"Kitchen\""},
        BadRun{"MalformedScript", {}, R"([{"wait": )", 2, "script.json: malformed JSON"},
        BadRun{"NumberTooLargeInScript", {}, R"([{"wait": 1e999}])", 2,
               "script.json: malformed JSON: at line 1, column 11: the number 1e999 is too large"},
        BadRun{"BadArgument", {"--seconds", "soon"}, "", 2, "--seconds"},
        BadRun{"FailedExpectation", {"--scene", "MainMenu"}, R"([{"expect_scene": "Selection"}])", 3,
               "step 1: expected scene \"Selection\", but the scene is \"MainMenu\""},
        BadRun{"MissingLog", {"--scene", "MainMenu"}, R"([{"frames": 1}, {"expect_log": "done"}])", 3,
               "expected a log line \"done\""},
        BadRun{"ClickOnNothing", {"--scene", "MainMenu"}, R"([{"click": "Nowhere"}])", 3,
               "no active object named \"Nowhere\""},
        BadRun{"UnknownStartScene", {"--scene", "Kitchen"}, "", 1,
               "[error] cannot load scene \"Kitchen\": there is no scene of that name"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bakery::testing
