// The motion effects on the real content, run by the real binary: what moves on the main menu, the
// selection screen and in a bowl scene, read from the state dump after a given number of frames.

#include <gtest/gtest.h>

#include <string>

#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

float at(const nlohmann::json& object, const char* what, int axis) { return object[what][axis].get<float>(); }

const nlohmann::json& component(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error(object["path"].get<std::string>() + " has no " + type);
}

BakeryRun run_scene(const std::string& scene, int frames) {
    BakeryRun run = run_bakery({"--scene", scene, "--frames", std::to_string(frames)});
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("[exception]"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
    return run;
}

TEST(MotionContentTest, TheMainMenuPulsesBobsAndSendsItsStarsOut) {
    // A third of a second in: the Play button grown to about 1.1, the arrow most of the way down, the stars
    // on their way in.
    BakeryRun run = run_scene("MainMenu", 20);
    const auto* play = run.object("Canvas/PlayButton");
    const auto* hint = run.object("PlayHint");
    const auto* left = run.object("StarLeft");
    const auto* right = run.object("StarRight");
    ASSERT_TRUE(play && hint && left && right);
    EXPECT_NEAR(at(*play, "scale", 0), 1.1f, 0.01f);
    EXPECT_NEAR(at(*play, "scale", 1), 1.1f, 0.01f);
    EXPECT_LT(at(*hint, "position", 1), 1.1f);  // it bobs 0.2 down from 1.1
    EXPECT_GT(at(*hint, "position", 1), 0.9f);
    EXPECT_GT(at(*left, "position", 0), -6.2f);  // going right, towards -3.6
    EXPECT_LT(at(*right, "position", 0), 6.2f);  // going left, towards 3.6
}

TEST(MotionContentTest, TheSelectionButtonsRockOverADriftingWall) {
    BakeryRun run = run_scene("Selection", 40);
    for (const char* button : {"Canvas/ChocolateButton", "Canvas/PinkButton", "Canvas/IceCreamButton", "Canvas/CupCakeButton"}) {
        SCOPED_TRACE(button);
        const auto* b = run.object(button);
        ASSERT_TRUE(b);
        EXPECT_GE(at(*b, "rotation", 2), -5.0f);
        EXPECT_LE(at(*b, "rotation", 2), 5.0f);
        EXPECT_NE(at(*b, "rotation", 2), 0.0f);
    }
    const auto* wall = run.object("KitchenWall");
    ASSERT_TRUE(wall);
    EXPECT_GT(component(*wall, "Material")["fields"]["texture_offset"][0].get<float>(), 0.0f);
    for (const char* sparkles : {"collision", "partical1"}) {
        SCOPED_TRACE(sparkles);
        ASSERT_TRUE(run.object(sparkles));
        EXPECT_TRUE(component(*run.object(sparkles), "ParticleSystem")["playing"].get<bool>());
    }
}

TEST(MotionContentTest, TheBowlHintBobsAboveTheBowl) {
    BakeryRun run = run_scene("CupCake", 30);  // half a second: the bottom of its bob
    const auto* hint = run.object("IndicatorHolder");
    ASSERT_TRUE(hint);
    EXPECT_NEAR(at(*hint, "position", 1), 0.9f, 1e-3f);
}

}  // namespace
}  // namespace bakery::testing
