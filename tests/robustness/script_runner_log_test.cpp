// A script's expectations on the log over a long run: the runner keeps only the texts its expect_log
// steps look for, so a line logged every frame does not grow it, and a pass played again starts afresh.

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "script_runner.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Checks how a ScriptRunner matches expect_log steps against the engine log, with lines logged
// before the first tick counting too. Both tests build a script on a TestWorld's engine, write to
// the shared engine_log() and drive the script to its end. The helper ticks first and runs one
// world frame after each tick that leaves the script running, for at most 100 frames by default,
// so a stuck script cannot hang the test.
ScriptRunner::Status run_to_end(ScriptRunner& script, TestWorld& w, int most_frames = 100) {
    for (int i = 0; i < most_frames && script.tick() == ScriptRunner::Status::running; ++i) w.frames(1);
    return script.status();
}

TEST(ScriptRunnerLog, KeepsOnlyTheTextsItsExpectationsLookFor) {
    TestWorld w;
    auto script = ScriptRunner::from_json(
        nlohmann::json::parse(R"([{"frames": 2}, {"expect_log": "Value is Set"}, {"expect_log": "done"}])"), "s.json",
        w.engine());
    for (int i = 0; i < 20000; ++i) engine_log().log("Count value : " + std::to_string(i));
    // The lines come in the opposite order to the steps and one comes twice, yet the script
    // finishes and two texts are kept.
    engine_log().log("done");
    engine_log().log("Value is Set");
    engine_log().log("Value is Set");
    EXPECT_EQ(run_to_end(*script, w), ScriptRunner::Status::finished) << script->failure();
    EXPECT_EQ(script->kept_log_texts(), 2u);

    auto missing = ScriptRunner::from_json(nlohmann::json::parse(R"([{"expect_log": "okkkk"}])"), "m.json", w.engine());
    // One k short of the expected text, so it neither meets the step nor is kept.
    engine_log().log("okkk");
    EXPECT_EQ(run_to_end(*missing, w), ScriptRunner::Status::failed);
    EXPECT_EQ(missing->failure(), "m.json: step 1: expected a log line \"okkkk\", but none was written");
    EXPECT_EQ(missing->kept_log_texts(), 0u);
}

TEST(ScriptRunnerLog, APassPlayedAgainWaitsAgainAndForgetsWhatWasLogged) {
    TestWorld w;
    auto script =
        ScriptRunner::from_json(nlohmann::json::parse(R"([{"frames": 3}, {"expect_log": "done"}])"), "s.json", w.engine());
    engine_log().log("done");
    EXPECT_EQ(run_to_end(*script, w), ScriptRunner::Status::finished);

    script->restart();
    EXPECT_EQ(script->status(), ScriptRunner::Status::running);
    // Three ticks replay the wait; the fourth reaches expect_log and fails, since "done" was
    // logged only before the restart.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(script->tick(), ScriptRunner::Status::running) << "the wait was not played again, frame " << frame;
        w.frames(1);
    }
    EXPECT_EQ(script->tick(), ScriptRunner::Status::failed);
    EXPECT_NE(script->failure().find("expected a log line \"done\""), std::string::npos) << script->failure();
}

}  // namespace
}  // namespace bakery::testing
