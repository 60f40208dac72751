// The kept cakes on the real content, by the real binary and by touch: the camera button of a decoration
// scene keeps the cake, the main menu's gallery button shows it, a swipe flips, the bin throws one away once
// the grown-ups' check is answered by touch (its close button keeps it), and what is left stays.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

TEST(KeptCakesScenario, KeepTwoCakesFlipToTheOlderAndThrowItAwayAfterTheGrownUpsCheck) {
    // The camera button shows once the cake is creamed: the filling and the coat piped first.
    auto run = run_bakery({"--scene", "Decoration"}, R"([
        {"wait": 0.5}, {"press_at": [4.8, 1.2]}, {"move_to": [2.3, 0.11], "seconds": 0.3},
        {"move_to": [-2.3, 0.11], "seconds": 0.3}, {"release": true}, {"wait": 0.6},
        {"press_at": [4.8, 1.2]}, {"move_to": [2.3, -0.355], "seconds": 0.3}, {"move_to": [-2.3, -0.355], "seconds": 0.3},
        {"move_to": [-2.3, 0.545], "seconds": 0.3}, {"move_to": [2.3, 0.545], "seconds": 0.3},
        {"move_to": [2.3, 1.495], "seconds": 0.3}, {"move_to": [-2.3, 1.495], "seconds": 0.3}, {"release": true},
        {"wait": 0.5}, {"click": "KeepCakeButton"}, {"expect_log": "Kept the cake as cake_1"},
        {"wait": 2}, {"click": "KeepCakeButton"}, {"expect_log": "Kept the cake as cake_2"}, {"wait": 0.5},
        {"click": "HomeScreenButton"}, {"click": "HomeScreenButton"}, {"expect_scene": "MainMenu"}, {"frames": 1}, {"click": "ConsentOkButton"},
        {"click": "GalleryButton"}, {"expect_scene": "Gallery"}, {"wait": 0.2}, {"screenshot": "gallery_newest.png"},
        {"press_at": [3, 0]}, {"frames": 2}, {"move_to": [0, 0]}, {"frames": 2}, {"move_to": [-3, 0]}, {"frames": 2},
        {"release": true}, {"wait": 0.2}, {"screenshot": "gallery_older.png"},
        {"click": "BinButton"}, {"expect_log": "Parental gate shown"}, {"click": "GateClose"},
        {"expect_log": "Parental gate closed"}, {"wait": 0.2},
        {"click": "BinButton"}, {"wait": 0.3}, {"screenshot": "gallery_bin_waiting.png"},
        {"parental_gate": "answer"}, {"expect_log": "Parental gate passed"},
        {"expect_log": "Threw away the kept cake cake_1"}, {"wait": 0.2}
    ])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto* gallery = run.object("Gallery");
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ((*gallery)["components"][0]["pictures"], nlohmann::json::array({"cake_2"}));
    EXPECT_EQ((*gallery)["components"][0]["shown"], "cake_2");
    const auto kept = run.data_dir / "kept_cakes";
    EXPECT_FALSE(std::filesystem::exists(kept / "cake_1.png"));
    EXPECT_TRUE(std::filesystem::exists(kept / "cake_2.png"));
    for (const char* shot : {"gallery_newest.png", "gallery_older.png", "gallery_bin_waiting.png"})
        EXPECT_TRUE(std::filesystem::exists(run.data_dir / shot)) << shot;
    EXPECT_EQ(run.count("[log] Threw away the kept cake cake_1"), 1u);
    EXPECT_EQ(run.count("[log] Parental gate shown"), 2u) << "closing the check threw nothing away";
}

TEST(KeptCakesScenario, AnEmptyGalleryShowsItsEmptyFrameAndNoBin) {
    auto run = run_bakery({"--scene", "MainMenu"},
                          R"([{"frames": 2}, {"click": "ConsentOkButton"}, {"click": "GalleryButton"}, {"expect_scene": "Gallery"},
                              {"frames": 2}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto* empty = run.object("Canvas/PictureFrame/NothingKeptYet");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ((*empty)["active"], true);
    EXPECT_EQ((*run.object("Canvas/BinButton"))["active"], false);
}

}  // namespace
}  // namespace bakery::testing
