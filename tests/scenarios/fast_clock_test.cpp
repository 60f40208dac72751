// --fast: a run with a window on the fixed clock, several game frames for each one shown (the browser tests
// play the demo this way). It must play exactly as a headless run does, only drawing fewer frames.
#include <sstream>

#include <gtest/gtest.h>

#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

std::vector<std::string> lines_without_the_drivers(const std::string& log) {
    // The window's run names its video driver and renderer; the rest of the log is the game's.
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("driver") == std::string::npos && line.find("renderer") == std::string::npos) out.push_back(line);
    return out;
}

TEST(FastClock, TheDemoInAWindowPlaysFrameForFrameAsHeadless) {
    const std::vector<std::string> size{"--width", "480", "--height", "270"};
    std::vector<std::string> fast{"--demo", "--fast", "60"};
    fast.insert(fast.end(), size.begin(), size.end());
    std::vector<std::string> plain{"--demo"};
    plain.insert(plain.end(), size.begin(), size.end());
    const BakeryRun window = run_bakery_in_window(fast);
    const BakeryRun headless = run_bakery(plain);
    ASSERT_EQ(window.exit_status, 0) << window.err;
    ASSERT_EQ(headless.exit_status, 0) << headless.err;
    EXPECT_EQ(window.state["frames_run"], headless.state["frames_run"]);
    EXPECT_EQ(window.state["time"], headless.state["time"]);  // the fixed clock: not the wall's
    EXPECT_EQ(window.state["scene"], headless.state["scene"]);
    EXPECT_EQ(window.state["settings"], headless.state["settings"]);
    EXPECT_EQ(lines_without_the_drivers(window.out), lines_without_the_drivers(headless.out));
    EXPECT_TRUE(window.logged("[log] Kept the cake as cake_1"));
}

TEST(FastClock, SecondsCountFixedFramesAndTheOptionIsCheckedAtTheStart) {
    // On the fixed clock --seconds is frames (12 s = 720), not wall time.
    const BakeryRun window = run_bakery_in_window({"--fast", "4", "--seconds", "12", "--width", "320", "--height", "180"});
    ASSERT_EQ(window.exit_status, 0) << window.err;
    EXPECT_EQ(window.state["frames_run"], 720);

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--fast", "0"}, {"--fast", "61"}, {"--fast", "two"}}) {
        const BakeryRun run = run_bakery_in_window(bad);
        EXPECT_EQ(run.exit_status, 2) << bad[1];
        EXPECT_NE(run.err.find("--fast"), std::string::npos) << run.err;
    }
    const BakeryRun both = run_bakery({"--fast", "2"});  // headless already has the fixed clock
    EXPECT_EQ(both.exit_status, 2);
    EXPECT_NE(both.err.find("--headless"), std::string::npos) << both.err;
}

}  // namespace
}  // namespace bakery::testing
