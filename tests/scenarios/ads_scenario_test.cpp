// Ads, panels and locks on the real binary: the consent panel on the first launch only, the back key's
// panels, the locked electric beater of "CupCake" and the locked sprinkles of "CupcakeDecoration" opened by a
// watched video for good (a skipped one opens nothing), a run bound that an unanswered ad does not outlast,
// and a dispatcher showing the network the remote settings served by a local HTTP server put first.

#include <fstream>

#include <gtest/gtest.h>

#include "bowl_scene_helpers.h"
#include "support/local_http_server.h"
#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

bool active(const BakeryRun& run, const std::string& path) {
    const nlohmann::json* o = run.object(path);
    return o && (*o)["active"].get<bool>();
}

TEST(AdsScenario, TheConsentPanelShowsOnTheFirstLaunchOnly) {
    auto first = run_bakery({"--scene", "MainMenu"}, R"([{"frames": 2}, {"click": "ConsentOkButton"}, {"frames": 1}])");
    ASSERT_EQ(first.exit_status, 0) << first.err;
    EXPECT_EQ(first.state["settings"]["privacy"], 1);
    EXPECT_FALSE(active(first, "MenuPanels/ConsentPanel"));
    // The menu's banner and every other request of the run are child-directed; network B was told so too.
    ASSERT_FALSE(first.state["ads"]["requests"].empty());
    for (const auto& r : first.state["ads"]["requests"]) EXPECT_TRUE(r["child_directed"]) << r;
    EXPECT_EQ(first.state["ads"]["network_b"]["child_directed"], true);
    auto fresh = run_bakery({"--scene", "MainMenu", "--frames", "3"});
    EXPECT_TRUE(active(fresh, "MenuPanels/ConsentPanel"));
    auto again = run_bakery({"--scene", "MainMenu", "--frames", "3", "--data-dir", first.data_dir.string()});
    ASSERT_EQ(again.exit_status, 0) << again.err;
    EXPECT_FALSE(active(again, "MenuPanels/ConsentPanel"));
}

TEST(AdsScenario, TheBackKeyOpensTheRatingPanelWhichClosesByTouch) {
    auto run = run_bakery({"--scene", "MainMenu"}, R"([{"set_int": {"key": "privacy", "value": 1}}, {"frames": 2},
        {"key": "escape"}, {"frames": 1}, {"click": "RateCloseButton"}, {"frames": 1},
        {"key": "escape"}, {"frames": 1}, {"key": "escape"}, {"frames": 1},
        {"key": "escape"}, {"frames": 1}, {"click": "RateNowButton"}, {"frames": 1}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(active(run, "MenuPanels/RatePanel"));
    // The rating page waits for the grown-ups' check.
    EXPECT_TRUE(run.state["parental_gate"]["open"]);
    EXPECT_TRUE(run.state["services"]["opened_urls"].empty());
}

TEST(AdsScenario, TheRatingLinkOpensOnceTheGrownUpAnswers) {
    const std::string to_gate = R"([{"set_int": {"key": "privacy", "value": 1}}, {"frames": 2}, {"click": "RateButton"}, {"frames": 1})";
    auto ask = run_bakery({"--scene", "MainMenu"}, to_gate + "]");
    ASSERT_TRUE(ask.state["parental_gate"]["open"]);
    // The same run on the fixed clock sets the same task: answer it by touch.
    const std::string answer = std::to_string(ask.state["parental_gate"]["number"].get<int>());
    ASSERT_EQ(answer.size(), 4u) << ask.state["parental_gate"];
    std::string steps = to_gate;
    for (char c : answer) steps += std::string(R"(, {"click": "GateDigit)") + c + R"("})";
    auto run = run_bakery({"--scene", "MainMenu"}, steps + R"(, {"frames": 1}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.state["services"]["opened_urls"],
              nlohmann::json::array({"https://play.google.com/store/apps/details?id=com.bakery.cakemaker"}));
}

// "CupCake" by touch up to its first beaters: five ingredients, then the butter and the egg. The hand beater
// stands at (-12.2, 0.9), the locked electric one at (-18.2, 0.9).
std::string to_the_beaters() {
    std::string s = R"([{"wait": 3.1})";
    for (const char* name : {"BakingPowder", "flour", "sugar", "milk", "salt"}) s += ", " + drag_step(name, kIntoTheBowl);
    return s + R"(, {"wait": 1.2}, )" + drag_step("butter", kIntoTheBowl) + ", " + drag_step("Egg", kIntoTheBowl) +
           R"(, {"wait": 2.0})";
}

// Tap the electric beater's lock, accept, and close the video by touch after `seconds` (the video lasts 6).
std::string watch_for(double seconds) {
    return R"(, {"tap": "ElectricBeaterLock"}, {"frames": 1}, {"click": "ConfirmVideoButton"}, {"frames": 1}, {"parental_gate": "answer"},
        {"frames": 1}, {"wait": )" +
           std::to_string(seconds) + R"(}, {"click": "TestAdClose"}, {"frames": 3})";
}

// The beater picked up at `at`, swept five times back and forth over the bowl; then the colour panel's time.
std::string beat_with(const std::string& at) {
    std::string s = R"(, {"press_at": )" + at + "}";
    for (int i = 0; i < 5; ++i) s += R"(, {"move_to": [-13.3, -0.5], "seconds": 0.4}, {"move_to": [-17.2, -0.5], "seconds": 0.4})";
    return s + R"(, {"release": true}, {"wait": 1.5})";
}

const char* const kElectric = "BeaterPlace1/beaterElectric";
const char* const kSecondElectric = "BeaterPlace1/SecondBeaters/beaterElectric";

nlohmann::json tool_of(const BakeryRun& run, const std::string& beater) { return component(dumped(run, beater), "mixing_spoon_drag"); }

// The offer's "yes" opens the grown-ups' check and nothing plays until it is answered; closed, it plays
// nothing and the beater stays locked.
TEST(AdsScenario, TheVideoWaitsForTheGrownUpsCheck) {
    const std::string asked = to_the_beaters() + R"(, {"tap": "ElectricBeaterLock"}, {"frames": 1},
        {"click": "ConfirmVideoButton"}, {"frames": 2})";
    auto waiting = run_bakery({"--scene", "CupCake"}, asked + "]");
    ASSERT_EQ(waiting.exit_status, 0) << waiting.err;
    EXPECT_TRUE(waiting.state["parental_gate"]["open"]);
    EXPECT_TRUE(waiting.state["ads"]["full_screen"].is_null());
    auto closed = run_bakery({"--scene", "CupCake"}, asked + R"(, {"click": "GateClose"}, {"wait": 7}])");
    ASSERT_EQ(closed.exit_status, 0) << closed.err;
    EXPECT_FALSE(closed.state["parental_gate"]["open"]);
    EXPECT_FALSE(closed.logged("[log] [test ad] network A rewarded watched"));
    EXPECT_FALSE(closed.logged("[log] [test ad] network A rewarded skipped"));
    EXPECT_NE(closed.object(std::string(kElectric) + "/ElectricBeaterLock"), nullptr);
}

TEST(AdsScenario, AWatchedVideoUnlocksTheElectricBeaterForGood) {
    auto run = run_bakery({"--scene", "CupCake"}, to_the_beaters() + watch_for(6.1) + "]");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.logged("[log] [test ad] network A rewarded watched"));
    EXPECT_EQ(run.state["settings"]["beaterElectric"], 1);
    EXPECT_EQ(run.object(std::string(kElectric) + "/ElectricBeaterLock"), nullptr);
    EXPECT_TRUE(tool_of(run, kElectric)["enabled"]);
    for (const auto& r : run.state["ads"]["requests"]) EXPECT_TRUE(r["child_directed"]) << r;

    // After a restart both electric beaters come unlocked, and the first one beats the batter.
    auto again = run_bakery({"--scene", "CupCake", "--data-dir", run.data_dir.string()},
                            to_the_beaters() + beat_with("[-18.2, 0.9]") +
                                R"(, {"click": "Pot_pink"}, {"wait": 0.5}, {"click": "ColorNext"}, {"wait": 1.5}])");
    ASSERT_EQ(again.exit_status, 0) << again.err;
    EXPECT_EQ(again.object(std::string(kElectric) + "/ElectricBeaterLock"), nullptr);
    EXPECT_GE(tool_of(again, kElectric)["strokes"].get<int>(), 15);
    EXPECT_EQ(again.object(std::string(kSecondElectric) + "/ElectricBeaterLock"), nullptr);
    EXPECT_TRUE(tool_of(again, kSecondElectric)["enabled"]);
}

TEST(AdsScenario, ASkippedVideoLeavesTheElectricBeaterLockedAndTheHandBeaterFinishes) {
    auto run = run_bakery({"--scene", "CupCake"}, to_the_beaters() + watch_for(5.1) + beat_with("[-12.2, 0.9]") + "]");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.logged("[log] [test ad] network A rewarded skipped"));
    EXPECT_FALSE(run.state["settings"].contains("beaterElectric"));
    EXPECT_NE(run.object(std::string(kElectric) + "/ElectricBeaterLock"), nullptr);
    EXPECT_FALSE(tool_of(run, kElectric)["enabled"]);
    // No child must watch: the free hand beater mixed the batter and the colour panel came.
    EXPECT_GE(tool_of(run, "BeaterPlace1/beater1")["strokes"].get<int>(), 15);
    EXPECT_TRUE(active(run, "Canvas/ColorPanel"));
}

// "CupcakeDecoration" by touch up to its toppings: the bag along the three rows over the cupcakes.
const std::string kCreamTheCupcakes = R"([{"wait": 1.0},
    {"press_at": [4.6, 1.3]}, {"move_to": [2.3, 0.0], "seconds": 0.4}, {"move_to": [-2.3, 0.0], "seconds": 0.6},
    {"move_to": [-2.3, 0.4], "seconds": 0.3}, {"move_to": [2.3, 0.4], "seconds": 0.6},
    {"move_to": [2.3, 0.8], "seconds": 0.3}, {"move_to": [-2.3, 0.8], "seconds": 0.6}, {"release": true}, {"wait": 2.0})";

TEST(AdsScenario, TheSprinklesOpenForGoodOnlyForAWatchedVideo) {
    struct Case {
        double close_after;  // the video lasts 6 s
        bool opened;
    };
    for (const Case& c : {Case{6.1, true}, Case{5.1, false}}) {
        SCOPED_TRACE(c.close_after);
        auto run = run_bakery({"--scene", "CupcakeDecoration"},
                              kCreamTheCupcakes + R"(, {"click": "SprinklesLock"}, {"frames": 1}, {"click": "RewardAccept"},
                                  {"frames": 1}, {"parental_gate": "answer"}, {"frames": 1}, {"wait": )" + std::to_string(c.close_after) +
                                  R"(}, {"click": "TestAdClose"}, {"frames": 3}])");
        ASSERT_EQ(run.exit_status, 0) << run.err;
        EXPECT_FALSE(active(run, "Canvas/RewardPopup"));
        EXPECT_EQ(run.state["settings"].value("SprinklesLock", 0), c.opened ? 1 : 0);
        EXPECT_EQ(run.object("Canvas/LockedTopping/SprinklesLock") == nullptr, c.opened);
        if (!c.opened) continue;
        // After a restart the lock has gone as soon as the toppings come, and the sprinkles go on the cakes.
        auto again = run_bakery({"--scene", "CupcakeDecoration", "--data-dir", run.data_dir.string()},
                                kCreamTheCupcakes + R"(, {"click": "SprinklesButton"}, {"wait": 0.5}])");
        ASSERT_EQ(again.exit_status, 0) << again.err;
        EXPECT_EQ(again.object("Canvas/LockedTopping/SprinklesLock"), nullptr);
        EXPECT_TRUE(active(again, "CakeForPicture/SprinklesRing"));
    }
}

// A finished cupcake (its camera button shown and tapped), home to "Selection" (the launch's first visit: the
// dispatcher's first use, nothing shows), back and Play again: the break, whose ad comes from the network the
// served settings put first.
std::string finished_cake_then_selection_twice() {
    return kCreamTheCupcakes + R"(, {"click": "KeepCakeButton"}, {"wait": 0.5}, {"click": "HomeButton"}, {"click": "HomeButton"},
        {"expect_scene": "Selection"},
        {"frames": 2}, {"dump": "first visit.json"}, {"click": "BackButton"}, {"frames": 1}, {"click": "ConsentOkButton"},
        {"click": "PlayButton"}, {"frames": 2}])";
}

BakeryRun run_with_served(const std::string& answer, const std::string& script) {
    auto folder = test_folder();
    LocalHttpServer server(folder / "www");
    server.put("remote.json", answer);
    nlohmann::json config{{"start_scene", "splash"}, {"application_identifier", "com.bakery.cakemaker"},
                          {"remote_settings_address", server.address("remote.json")}, {"reachability", "online"}};
    std::ofstream(folder / "config.json") << config.dump();
    auto run = run_bakery({"--config", (folder / "config.json").string(), "--scene", "CupcakeDecoration"}, script);
    std::filesystem::remove_all(folder);
    return run;
}

TEST(AdsScenario, TheDispatcherShowsTheNetworkTheServedSettingsPutFirst) {
    auto run = run_with_served(R"({"admob": 5, "netb": 1, "ad_break_seconds": 0})", finished_cake_then_selection_twice());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.logged("[log] remote settings fetched: 3 values"));
    EXPECT_TRUE(read_dump(run, "first visit.json")["ads"]["full_screen"].is_null());
    ASSERT_TRUE(run.state["ads"]["full_screen"].is_object()) << run.state["ads"];
    EXPECT_EQ(run.state["ads"]["full_screen"]["network"], "B");
    EXPECT_EQ(run.state["ads"]["network_b"]["child_directed"], true);
    // Every priority 0: network A first.
    auto plain = run_with_served(R"({"ad_break_seconds": 0})", finished_cake_then_selection_twice());
    ASSERT_TRUE(plain.state["ads"]["full_screen"].is_object());
    EXPECT_EQ(plain.state["ads"]["full_screen"]["network"], "A");
    // The served interval not yet over (the default, 180 s of play): no ad at this break.
    auto soon = run_with_served(R"({"admob": 5})", finished_cake_then_selection_twice());
    ASSERT_EQ(soon.exit_status, 0) << soon.err;
    EXPECT_TRUE(soon.state["ads"]["full_screen"].is_null());
}

// A full-screen ad that nothing answers stops the game clock; --seconds and --frames still end the run, by
// the frames it ran.
TEST(AdsScenario, AnUnansweredAdDoesNotOutlastTheRunsBound) {
    auto folder = test_folder();
    nlohmann::json config{{"start_scene", "splash"}, {"application_identifier", "com.bakery.cakemaker"},
                          {"developer_scenes", true}, {"test_ads", {{"viewer", "wait"}}}};
    std::ofstream(folder / "config.json") << config.dump();
    const std::string show_one = R"([{"wait": 3}, {"click": "InterstitialAButton"}, {"frames": 2}])";
    struct Case {
        std::vector<std::string> bound;
        int frames_run;
    };
    for (const Case& c : {Case{{"--seconds", "12"}, 720}, Case{{"--frames", "500"}, 500}}) {
        std::vector<std::string> args{"--config", (folder / "config.json").string(), "--scene", "AdTest"};
        args.insert(args.end(), c.bound.begin(), c.bound.end());
        auto run = run_bakery(args, show_one);
        ASSERT_EQ(run.exit_status, 0) << c.bound[0] << "\n" << run.err;
        EXPECT_TRUE(run.state["ads"]["full_screen"].is_object()) << c.bound[0];
        EXPECT_EQ(run.state["frames_run"], c.frames_run) << c.bound[0];
        // The game clock stood still under the ad since it showed, a little after 3 s.
        EXPECT_LT(run.state["time"].get<double>(), 3.5) << c.bound[0];
    }
    std::filesystem::remove_all(folder);
}

TEST(AdsScenario, TheAdTestPanelIsReachedOnlyByABuildSetting) {
    auto shipped = run_bakery({"--scene", "AdTest", "--frames", "1"});
    EXPECT_EQ(shipped.exit_status, 1);
    auto folder = test_folder();
    nlohmann::json config{{"start_scene", "splash"}, {"application_identifier", "com.bakery.cakemaker"}, {"developer_scenes", true}};
    std::ofstream(folder / "config.json") << config.dump();
    auto dev = run_bakery({"--config", (folder / "config.json").string(), "--scene", "AdTest"},
                          R"([{"wait": 3}, {"click": "InterstitialAButton"}, {"frames": 2}])");
    ASSERT_EQ(dev.exit_status, 0) << dev.err;
    ASSERT_TRUE(dev.state["ads"]["full_screen"].is_object());
    EXPECT_EQ(dev.state["ads"]["full_screen"]["kind"], "interstitial");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bakery::testing
