// Ads, panels and locks on the real binary: the consent panel on the first launch only, the back key's
// panels, a locked beater opened by a watched video for good, and a dispatcher showing the network the
// remote settings served by a local HTTP server put first.

#include <fstream>

#include <gtest/gtest.h>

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
    std::string answer = std::to_string(ask.state["parental_gate"]["first"].get<int>() + ask.state["parental_gate"]["second"].get<int>());
    std::string steps = to_gate;
    for (char c : answer) steps += std::string(R"(, {"click": "GateDigit)") + c + R"("})";
    auto run = run_bakery({"--scene", "MainMenu"}, steps + R"(, {"frames": 1}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.state["services"]["opened_urls"],
              nlohmann::json::array({"https://play.google.com/store/apps/details?id=com.bakery.cakemaker"}));
}

const std::string kScenes = std::string(BAKERY_TEST_SOURCE_DIR) + "/scenarios/scenes";

// Tap the lock, accept, and close the video by touch after `seconds` (the video lasts 6).
std::string watch_for(double seconds) {
    return R"([{"wait": 3}, {"tap": "ElectricBeaterLock"}, {"frames": 1}, {"click": "ConfirmVideoButton"}, {"frames": 1},
               {"wait": )" + std::to_string(seconds) + R"(}, {"click": "TestAdClose"}, {"frames": 3}])";
}

TEST(AdsScenario, AWatchedVideoUnlocksTheBeaterForGood) {
    auto run = run_bakery({"--scenes", kScenes, "--scene", "LockedBeater"}, watch_for(6.1));
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.logged("[log] [test ad] network A rewarded watched"));
    EXPECT_EQ(run.state["settings"]["ElectricBeater"], 1);
    EXPECT_EQ(run.object("ElectricBeater/ElectricBeaterLock"), nullptr);
    auto again = run_bakery({"--scenes", kScenes, "--scene", "LockedBeater", "--frames", "3", "--data-dir", run.data_dir.string()});
    ASSERT_EQ(again.exit_status, 0) << again.err;
    EXPECT_EQ(again.object("ElectricBeater/ElectricBeaterLock"), nullptr);
    for (const auto& r : run.state["ads"]["requests"]) EXPECT_TRUE(r["child_directed"]) << r;
}

TEST(AdsScenario, ASkippedVideoLeavesTheBeaterLocked) {
    auto run = run_bakery({"--scenes", kScenes, "--scene", "LockedBeater"}, watch_for(5.1));
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.logged("[log] [test ad] network A rewarded skipped"));
    EXPECT_FALSE(run.state["settings"].contains("ElectricBeater"));
    EXPECT_NE(run.object("ElectricBeater/ElectricBeaterLock"), nullptr);
}

TEST(AdsScenario, TheDispatcherShowsTheNetworkTheServedSettingsPutFirst) {
    auto folder = test_folder();
    LocalHttpServer server(folder / "www");
    server.put("remote.json", R"({"admob": 5, "netb": 1})");
    nlohmann::json config{{"start_scene", "splash"}, {"application_identifier", "com.bakery.cakemaker"},
                          {"remote_settings_address", server.address("remote.json")}, {"reachability", "online"}};
    std::ofstream(folder / "config.json") << config.dump();
    const std::string visit_twice = R"([{"frames": 2}, {"wait": 3}, {"click": "BackButton"}, {"frames": 1}, {"click": "ConsentOkButton"},
                                     {"click": "PlayButton"}, {"frames": 2}])";
    auto run = run_bakery({"--config", (folder / "config.json").string(), "--scene", "Selection"}, visit_twice);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.logged("[log] remote settings fetched: 2 values"));
    ASSERT_TRUE(run.state["ads"]["full_screen"].is_object()) << run.state["ads"];
    EXPECT_EQ(run.state["ads"]["full_screen"]["network"], "B");
    // Without the served settings every priority is 0: network A first.
    auto plain = run_bakery({"--scene", "Selection"}, visit_twice);
    ASSERT_TRUE(plain.state["ads"]["full_screen"].is_object());
    EXPECT_EQ(plain.state["ads"]["full_screen"]["network"], "A");
    std::filesystem::remove_all(folder);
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
