// Script steps on the real binary: a timed pointer move that drags an ingredient over its seconds, state dumps
// written mid-run into the data folder (and refused outside it), and touches refused outside the window.

#include <fstream>
#include <map>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bowl_scene_helpers.h"
#include "script_step_kind.h"
#include "support/temp_folder.h"

namespace bakery::testing {
namespace {

nlohmann::json read_json(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        ADD_FAILURE() << "no file " << file;
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(in);
}

const nlohmann::json* object_in(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// The flour is at (-18.5, 1.4) in the bowl scenes; held, it follows the pointer.
constexpr const char* kTimedDrag = R"([{"wait": 3.1}, {"press_at": [-18.5, 1.4]}, {"dump": "before.json"},
    {"move_to": [-20.5, 3.4], "seconds": 1}, {"dump": "steps/after.json"},
    {"move_to": [-18.5, 1.4], "seconds": 0.5}, {"dump": "back.json"}, {"release": true}])";

TEST(ScriptSteps, ATimedMoveDragsOverItsSecondsAndDumpsShowEachMoment) {
    auto run = run_bakery({"--scene", "Chocolate Cake"}, kTimedDrag);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    nlohmann::json before = read_json(run.data_dir / "before.json");
    nlohmann::json after = read_json(run.data_dir / "steps" / "after.json");
    nlohmann::json back = read_json(run.data_dir / "back.json");
    EXPECT_EQ(before["scene"], "Chocolate Cake") << "the same form as --dump-state";
    EXPECT_EQ(after["frame"].get<int>() - before["frame"].get<int>(), 60) << "one second of frames";
    EXPECT_EQ(back["frame"].get<int>() - after["frame"].get<int>(), 30);
    // The held flour trails the pointer by at most one frame's move (1/60 of the way).
    const auto* flour = object_in(after, "flour");
    ASSERT_NE(flour, nullptr);
    EXPECT_NEAR((*flour)["position"][0].get<double>(), -20.5, 0.04);
    EXPECT_NEAR((*flour)["position"][1].get<double>(), 3.4, 0.04);
    const auto* flour_back = object_in(back, "flour");
    ASSERT_NE(flour_back, nullptr);
    EXPECT_NEAR((*flour_back)["position"][0].get<double>(), -18.5, 0.07);

    // Cut off half way through the first move: the flour is half way too.
    int half = before["frame"].get<int>() + 30;
    auto cut = run_bakery({"--scene", "Chocolate Cake", "--frames", std::to_string(half)}, kTimedDrag);
    ASSERT_EQ(cut.exit_status, 0) << cut.err;
    const auto& halfway = dumped(cut, "flour");
    EXPECT_NEAR(halfway["position"][0].get<double>(), -19.5, 0.05);
    EXPECT_NEAR(halfway["position"][1].get<double>(), 2.4, 0.05);
}

TEST(ScriptSteps, ADumpOutsideTheDataFolderIsRefusedBeforeTheScriptRuns) {
    for (const char* name : {"../escape.json", "/tmp/escape.json", "sub/../../escape.json", ""}) {
        SCOPED_TRACE(name);
        auto run = run_bakery({"--scene", "MainMenu"}, std::string(R"([{"dump": ")") + name + R"("}])");
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_NE(run.err.find("step 1"), std::string::npos) << run.err;
        if (*name) {
            EXPECT_NE(run.err.find("is not inside the data folder"), std::string::npos) << run.err;
        }
        EXPECT_FALSE(std::filesystem::exists(run.data_dir.parent_path() / "escape.json"));
    }
    auto bad = run_bakery({"--scene", "MainMenu"}, R"([{"move_to": [0, 0], "seconds": -1}])");
    EXPECT_EQ(bad.exit_status, 2);
    EXPECT_NE(bad.err.find("seconds: expected a number of seconds"), std::string::npos) << bad.err;
}

// A finger touches only the window: a step aimed outside it fails at once and names the point and the window.
// In "Chocolate Cake" at 1280 x 720 the view is about x -21.4 to -8.6, y -3.6 to 3.6; the oven side is at x 25.
TEST(ScriptSteps, APressOrMoveOutsideTheWindowFailsTheStep) {
    struct Case {
        const char* steps;
        const char* names;
    };
    const Case cases[] = {
        {R"({"press_at": [-5, 0]})", "the point [-5,0] is at ("},
        {R"({"tap_at": [-15, 4]})", "the point [-15,4] is at ("},
        {R"({"press_at": [-18.5, 1.4]}, {"move_to": [-15, -4], "seconds": 0.5})", "the point [-15,-4] is at ("},
        {R"({"drag": {"from": "flour", "to": [-30, 0]}})", "the drag's end, the point [-30,0] is at ("},
        {R"({"drag": {"from": "OvenPlace", "to": [-15, 0]}})", "\"OvenPlace\" is at ("},
        {R"({"tap": "OvenPlace"})", "\"OvenPlace\" is at ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        auto run = run_bakery({"--scene", "Chocolate Cake"}, std::string(R"([{"wait": 3.1}, )") + c.steps + "]");
        EXPECT_EQ(run.exit_status, 3);
        EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("outside the 1280 x 655 view of the game above the banner"), std::string::npos) << run.err;
    }
    // Beyond the right edge of a 1280 x 720 window, but inside a 2:1 one, whose sides show more of the kitchen.
    auto wide = run_bakery({"--scene", "Chocolate Cake", "--width", "1440", "--height", "720"},
                           R"([{"wait": 3.1}, {"press_at": [-8.2, 0]}, {"release": true}])");
    EXPECT_EQ(wide.exit_status, 0) << wide.err;
}

// Answering the grown-ups' check (the gallery's scenario answers it) needs the check on the screen.
TEST(ScriptSteps, TheGrownUpsCheckStepFailsWithoutTheCheckAndRefusesOtherAnswers) {
    auto none = run_bakery({"--scene", "MainMenu"}, R"([{"frames": 2}, {"parental_gate": "answer"}])");
    EXPECT_EQ(none.exit_status, 3);
    EXPECT_NE(none.err.find("the grown-ups' check is not showing"), std::string::npos) << none.err;
    auto bad = run_bakery({"--scene", "MainMenu"}, R"([{"parental_gate": "guess"}])");
    EXPECT_EQ(bad.exit_status, 2);
    EXPECT_NE(bad.err.find("expected \"answer\""), std::string::npos) << bad.err;
}

// The check by touch in the real game: a tap beside its panel closes it, three wrong answers rest it, and the
// step asked during the rest waits it out before typing the number.
TEST(ScriptSteps, TheGrownUpsCheckStepWaitsOutTheRestThatWrongAnswersBring) {
    std::string steps = R"([{"set_int": {"key": "privacy", "value": 1}}, {"frames": 2},
        {"click": "RateButton"}, {"frames": 1}, {"tap_at": [-7.8, -3.5]}, {"expect_log": "Parental gate closed"})";
    const std::string wrong = R"(, {"click": "RateButton"}, {"frames": 1}, {"click": "GateDigit1"}, {"click": "GateDigit1"},
        {"click": "GateDigit1"}, {"click": "GateDigit1"})";
    for (int i = 0; i < 3; ++i) steps += wrong;
    auto run = run_bakery({"--scene", "MainMenu"}, steps + R"(, {"click": "RateButton"}, {"frames": 1},
        {"parental_gate": "answer"}, {"expect_log": "Parental gate passed"}, {"frames": 1}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.count("[log] Parental gate: wrong answer"), 3u) << "the fixed clock's tasks are not 1111";
    EXPECT_EQ(run.count("[log] Parental gate rested; its task shows"), 1u);
    EXPECT_GE(run.state["time"].get<double>(), 30.0);
    EXPECT_EQ(run.state["services"]["opened_urls"],
              nlohmann::json::array({"https://play.google.com/store/apps/details?id=com.bakery.cakemaker"}));
}

// A key held for N frames is down in exactly N frames: the screenshot behaviour writes one picture for each
// frame in which space is held.
TEST(ScriptSteps, AHeldKeyIsDownForExactlyItsFrames) {
    TempFolder scenes;
    std::ofstream(scenes.path() / "KeyShots.json") << R"({"format": 1, "scene": "KeyShots", "objects": [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic_size": 4.5, "background": "#FFF3E0"}]},
        {"id": "shots", "name": "Shots", "components": [{"type": "screenshot"}]}]})";
    for (int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        auto run = run_bakery({"--scenes", scenes.path().string(), "--scene", "KeyShots"},
                              R"([{"frames": 2}, {"hold_key": {"key": "space", "frames": )" +
                                  std::to_string(frames) + R"(}}, {"frames": 3}])");
        ASSERT_EQ(run.exit_status, 0) << run.err;
        int shots = 0;
        for (const auto& entry : std::filesystem::directory_iterator(run.data_dir))
            if (entry.path().filename().string().rfind("shot_", 0) == 0) ++shots;
        EXPECT_EQ(shots, frames) << run.out;
    }
}


// The step table of docs/command-line.md and the runner's table of step kinds are the same list: every kind
// has its row, with its usage and its help word for word, and every step a row shows is a kind.
TEST(ScriptSteps, TheDocsStepTableIsTheRunnersTable) {
    std::ifstream in(std::filesystem::path(BAKERY_TEST_SOURCE_DIR) / ".." / "docs" / "command-line.md");
    ASSERT_TRUE(in);
    struct Row {
        std::string usage, help;
    };
    std::vector<Row> rows;
    bool in_scripts = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) in_scripts = line == "## Scripts";
        if (!in_scripts || line.rfind("| `{", 0) != 0) continue;
        const std::size_t split = line.find(" | ");
        ASSERT_NE(split, std::string::npos) << line;
        ASSERT_GE(line.size(), split + 5) << line;
        rows.push_back({line.substr(2, split - 2), line.substr(split + 3, line.size() - split - 5)});
    }
    ASSERT_FALSE(rows.empty()) << "no step table under \"## Scripts\"";

    std::map<std::string, const Row*> row_of_key;
    const std::regex step_key(R"re(`\{"([a-z_]+)")re");
    for (const Row& row : rows)
        for (std::sregex_iterator it(row.usage.begin(), row.usage.end(), step_key), end; it != end; ++it)
            row_of_key[(*it)[1]] = &row;
    for (const auto& [key, row] : row_of_key) {
        SCOPED_TRACE(key);
        EXPECT_NE(find_script_step_kind(key), nullptr) << "the docs show a step the runner does not know";
    }
    for (const ScriptStepKind& kind : script_step_kinds()) {
        const std::string key(kind.key);
        SCOPED_TRACE(key);
        auto at = row_of_key.find(key);
        if (at == row_of_key.end()) {
            ADD_FAILURE() << "the docs' step table has no row for this step";
            continue;
        }
        EXPECT_NE(at->second->usage.find("`" + std::string(kind.usage) + "`"), std::string::npos) << at->second->usage;
        EXPECT_EQ(at->second->help, kind.help);
    }
}

}  // namespace
}  // namespace bakery::testing
