// The kept cakes on the real content, by the real binary and by touch: the camera button of a decoration
// scene keeps the cake, the main menu's gallery button shows it, a swipe flips, the bin throws one away once
// the grown-ups' check is answered by touch (its close button keeps it), and what is left stays. A sweet dragged
// onto the cake is in its picture where it was dropped, and gone from it once dragged off.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_file.h"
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

// The pixels where two pictures of one size differ clearly, and the middle of them.
struct Difference {
    int pixels = 0;
    double x = 0, y = 0;  // the middle, as fractions of the picture's width and height
};
Difference difference(const Png& a, const Png& b) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) <= 90) continue;
            ++d.pixels;
            d.x += x;
            d.y += y;
        }
    if (d.pixels) {
        d.x /= d.pixels * static_cast<double>(a.width);
        d.y /= d.pixels * static_cast<double>(a.height);
    }
    return d;
}

TEST(KeptCakesScenario, ASweetDroppedOnTheCakeIsInItsPictureWhereItWasDroppedAndGoneOnceDraggedOff) {
    auto run = run_bakery({"--scene", "Decoration"}, R"script([
        {"wait": 0.5}, {"press_at": [4.8, 1.2]}, {"move_to": [2.3, 0.11], "seconds": 0.3},
        {"move_to": [-2.3, 0.11], "seconds": 0.3}, {"release": true}, {"wait": 0.6},
        {"press_at": [4.8, 1.2]}, {"move_to": [2.3, -0.355], "seconds": 0.3}, {"move_to": [-2.3, -0.355], "seconds": 0.3},
        {"move_to": [-2.3, 0.545], "seconds": 0.3}, {"move_to": [2.3, 0.545], "seconds": 0.3},
        {"move_to": [2.3, 1.495], "seconds": 0.3}, {"move_to": [-2.3, 1.495], "seconds": 0.3}, {"release": true},
        {"wait": 1.0}, {"click": "KeepCakeButton"}, {"expect_log": "Kept the cake as cake_1"}, {"wait": 2},
        {"drag": {"from": "CherryButton", "to": [-1.0, -1.2], "seconds": 0.5}}, {"wait": 1},
        {"click": "KeepCakeButton"}, {"expect_log": "Kept the cake as cake_2"}, {"wait": 2},
        {"drag": {"from": "CherryButton (1)", "to": [3.0, -2.3], "seconds": 0.5}}, {"wait": 1},
        {"click": "KeepCakeButton"}, {"expect_log": "Kept the cake as cake_3"}, {"wait": 0.5}
    ])script");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const auto kept = run.data_dir / "kept_cakes";
    const Png bare = read_png(kept / "cake_1.png"), with = read_png(kept / "cake_2.png"), without = read_png(kept / "cake_3.png");
    ASSERT_GT(bare.width, 100);
    ASSERT_EQ(with.width, bare.width);
    ASSERT_EQ(with.height, bare.height);
    ASSERT_EQ(without.width, bare.width);
    ASSERT_EQ(without.height, bare.height);

    // The picture spans the stand's width (x -2.7 to 2.7) and the cake's height (y 1.42 down to -3.45).
    const Difference cherry = difference(bare, with);
    EXPECT_GT(cherry.pixels, 400) << "the cherry shows";
    EXPECT_LT(cherry.pixels, bare.width * bare.height / 20) << "and nothing else changed";
    EXPECT_NEAR(cherry.x, (-1.0 + 2.7) / 5.4, 0.03);
    EXPECT_NEAR(cherry.y, (1.42 + 1.2) / 4.87, 0.03);
    EXPECT_EQ(difference(bare, without).pixels, 0) << "dragged off the cake, it is back in the tray";
    EXPECT_FALSE(run.object("CakeForPicture/CakeSurface/CherryButton (1)"));
}

}  // namespace
}  // namespace bakery::testing
