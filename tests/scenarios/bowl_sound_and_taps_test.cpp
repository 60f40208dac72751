// Sound across scenes, the objects tapped through their 2D shapes, and the cracks and liquid scene,
// on the real content.

#include <gtest/gtest.h>

#include "bowl_scene_helpers.h"

namespace bakery::testing {
namespace {

// Counts the objects of the end state with exactly this name, wherever they sit in the scene. Zero
// is an ordinary answer here, whereas `dumped` fails the test on a missing object, so this is the
// one to use for proving that something is gone or that there is just one of it.
int count_named(const BakeryRun& run, const std::string& name) {
    int n = 0;
    for (const auto& o : run.state["objects"]) n += o["name"] == name ? 1 : 0;
    return n;
}

TEST(SoundScenario, SoundOffOnTheMenuLastsIntoTheNextScene) {
    auto run = run_bakery({}, R"([{"wait": 4.1}, {"expect_scene": "MainMenu"}, {"click": "ConsentOkButton"},
                                  {"click": "SoundOffButton"},
                                  {"click": "PlayButton"}, {"expect_scene": "Selection"}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.count("[log] Sound Off"), 1u);
    // Read in Selection, one scene after the click, so the volume has to outlast the scene change.
    // The switch acts on the listener: the music source below goes on playing while nothing is
    // heard.
    EXPECT_EQ(run.state["audio"]["listener_volume"], 0.0);
    EXPECT_EQ(component(dumped(run, "BgMusic"), "AudioSource")["playing"], true) << "silent, not stopped";
}

// The two sound buttons show which one is on: the lit one in its own colour at full size, the other greyed
// and smaller, on every visit to the menu, as the switch was left.
TEST(SoundScenario, TheSoundButtonsShowWhichOneIsOn) {
    // The three dumps catch the menu before any switch, just after Off, and after a round trip
    // through Selection. The last two clicks come after the final dump, so their effect shows only
    // in the run's end state.
    auto run = run_bakery({"--scene", "MainMenu"}, R"([{"frames": 2}, {"click": "ConsentOkButton"}, {"dump": "on.json"},
        {"click": "SoundOffButton"}, {"frames": 1}, {"dump": "off.json"}, {"click": "PlayButton"},
        {"expect_scene": "Selection"}, {"click": "BackButton"}, {"expect_scene": "MainMenu"}, {"frames": 2},
        {"dump": "off again.json"}, {"click": "SoundOffButton"}, {"click": "SoundOnButton"}, {"frames": 1}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    struct Look {
        const char* dump;
        bool sound_on;
    };
    for (const Look look : {Look{"on.json", true}, Look{"off.json", false}, Look{"off again.json", false}}) {
        SCOPED_TRACE(look.dump);
        const nlohmann::json d = read_dump(run, look.dump);
        EXPECT_EQ(d["audio"]["listener_volume"], look.sound_on ? 1.0 : 0.0);
        for (const char* button : {"Canvas/SoundOnButton", "Canvas/SoundOffButton"}) {
            // A button is lit when being the On button agrees with the sound being on. With the
            // sound off, the On button gives true == false, so it is greyed, and the Off button
            // gives false == false, so it is lit.
            const bool lit = (std::string(button) == "Canvas/SoundOnButton") == look.sound_on;
            const nlohmann::json o = at(d, button);
            EXPECT_EQ(component(o, "SoundSwitchLook")["selected"], lit) << button;
            EXPECT_NEAR(o["scale"][0].get<double>(), lit ? 1.0 : 0.8, 1e-6) << button;
            const double alpha = component(o, "UiImage")["fields"]["color"][3];
            EXPECT_NEAR(alpha, lit ? 1.0 : 0.8, 1e-3) << button << ": the other is greyed";
        }
    }
    EXPECT_EQ(component(dumped(run, "Canvas/SoundOnButton"), "SoundSwitchLook")["selected"], true);
    // Off is clicked once with the sound on and once after the return, when it is already off.
    // Both clicks log, and the last click, on the On button, adds nothing to the count.
    EXPECT_EQ(run.count("[log] Sound Off"), 2u) << "pressing the lit button again is the same switch";
}

TEST(SoundScenario, SoundOnBringsItBack) {
    auto run = run_bakery({"--scene", "MainMenu"},
                          R"([{"frames": 2}, {"click": "SoundOffButton"}, {"click": "SoundOnButton"}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.state["audio"]["listener_volume"], 1.0);
}

TEST(SoundScenario, TheMusicObjectIsOneAfterGoingBackToItsSceneAndPlaysOnUninterrupted) {
    // The run starts at launch, not in a named scene, so the play count covers the music's first
    // start. The menu is then entered again twice, by Back and from the cake scene, and either
    // return could leave a second music object or restart the tune. Home is clicked twice because
    // the first click only asks.
    auto run = run_bakery({}, R"([{"wait": 4.1}, {"click": "ConsentOkButton"}, {"click": "PlayButton"}, {"expect_scene": "Selection"},
                                  {"click": "BackButton"}, {"expect_scene": "MainMenu"},
                                  {"click": "PlayButton"}, {"wait": 0.5}, {"click": "ChocolateButton"},
                                  {"expect_scene": "Chocolate Cake"}, {"wait": 3.1}, {"click": "HomeScreenButton"}, {"click": "HomeScreenButton"},
                                  {"expect_scene": "MainMenu"}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(count_named(run, "BgMusic"), 1);
    const auto& music = dumped(run, "BgMusic");
    EXPECT_EQ(music["kept"], true);
    // Without an AudioSource this would be null, and the lookups below would then give null and
    // fail their expectations.
    auto source = component(music, "AudioSource");
    EXPECT_EQ(source["playing"], true);
    EXPECT_EQ(source["play_count"], 1) << "started once, at launch";
    EXPECT_EQ(run.state["class_fields"]["BgSoundController.instance"], "BgMusic");
}

TEST(TapScenario, TheBackObjectOpensSampleSceneWhenTapped) {
    // The script's last step is the whole check: a wrong scene has to show in the exit status, so
    // nothing is read from the state.
    auto run = run_bakery({"--scene", "Selection"},
                          R"([{"frames": 2}, {"tap": "EggPractice"}, {"expect_scene": "SampleScene"}])");
    EXPECT_EQ(run.exit_status, 0) << run.err;
}

TEST(TapScenario, TheReloadObjectStartsTheCuttingSceneAfresh) {
    // The scene expected after the tap is the one it started in, so that step alone can't tell a
    // fresh start from no change. The counts below check that no second copy was stacked on the
    // first.
    auto run = run_bakery({"--scene", "cake cutt"},
                          R"([{"frames": 2}, {"tap": "ReloadButton"}, {"expect_scene": "cake cutt"}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_LT(run.state["objects"].size(), 100u);
    EXPECT_EQ(count_named(run, "ReloadButton"), 1);
}

TEST(CracksScenario, TheSpoonDraggedOverACrackBurstsItAndTheLiquidEndsInItsCatcher) {
    // The frames and the long wait after the drag give the burst, the spoon's return and the
    // falling drops time to finish, since everything below reads the end of the run.
    auto run = run_bakery({"--scene", "SampleScene"},
                          R"([{"frames": 2}, {"drag": {"from": "Spoon", "to": "crack6", "seconds": 0.4}},
                              {"frames": 3}, {"wait": 3}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.logged("[log] Trigger Spoon"));
    EXPECT_TRUE(run.logged("[log] Trigger crack6"));
    // The burst crack must be missing from the dump altogether, not just inactive, as an inactive
    // object would still be counted.
    EXPECT_EQ(count_named(run, "crack6"), 0);
    EXPECT_EQ(count_named(run, "crack1"), 1) << "off the spoon's path";
    EXPECT_EQ(plays(run, "ClickSound_01"), 1);
    // The second spoon object serves as the mark for the home place, and only the x coordinate is
    // compared.
    EXPECT_EQ(dumped(run, "Spoon")["position"][0], dumped(run, "Spoon (1)")["position"][0]) << "back home";
    EXPECT_EQ(run.count("[log] CollideWith"), 40u) << "every drop caught";
    EXPECT_EQ(count_named(run, "LiquidDrop1"), 0);
}

}  // namespace
}  // namespace bakery::testing
