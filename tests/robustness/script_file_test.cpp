// Script files that are broken in ways a hand-written or generated script can be: each is refused before
// it runs, with one error naming the file and the place, and no value is wrapped or overflows.

#include <fstream>

#include <gtest/gtest.h>

#include "script_runner.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

struct BrokenScript {
    const char* name;
    std::string text;
    std::string message;  // the start of the error, after the file's path
};
void PrintTo(const BrokenScript& v, std::ostream* os) { *os << v.name; }

class BrokenScriptTest : public ::testing::TestWithParam<BrokenScript> {};

TEST_P(BrokenScriptTest, IsRefusedNamingFileAndPlace) {
    TempFolder temp;
    const auto file = temp.path() / "script.json";
    std::ofstream(file, std::ios::binary) << GetParam().text;
    TestWorld w;
    try {
        ScriptRunner::from_file(file, w.engine());
        FAIL() << "the script was accepted";
    } catch (const ScriptError& e) {
        const std::string message = e.what();
        EXPECT_LT(message.size(), 400u);
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BrokenScriptTest,
    ::testing::Values(
        BrokenScript{"DeepLists", std::string(100000, '[') + std::string(100000, ']'),
                     "script.json: malformed JSON: at line 1, column 101: lists and objects nest deeper than 100"},
        BrokenScript{"DeepObjects", [] {
                         std::string s;
                         for (int i = 0; i < 20000; ++i) s += "{\"a\":";
                         return s + "1" + std::string(20000, '}');
                     }(),
                     "script.json: malformed JSON: at line 1, column 501: lists and objects nest deeper than 100"},
        BrokenScript{"HugeNumber", "[{\"wait\": 1},\n {\"wait\": 1e999}]",
                     "script.json: malformed JSON: at line 2, column 11: the number 1e999 is too large"},
        BrokenScript{"WaitTooLong", R"([{"wait": 2e17}])",
                     "script.json: step 1: expected a number of seconds from 0 to 10000000, got the number"},
        BrokenScript{"SetIntTooLarge", R"([{"set_int": {"key": "privacy", "value": 9999999999}}])",
                     "script.json: step 1: value: expected an integer from -2147483648 to 2147483647, got the "
                     "number 9999999999"},
        BrokenScript{"CallArgTooLarge", R"([{"call": {"object": "a", "operation": "b", "arg": -2147483649}}])",
                     "script.json: step 1: arg: expected an integer from -2147483648 to 2147483647"},
        // A control character from the file is shown as an escape, so the error stays one line.
        BrokenScript{"StepNameWithANewline", R"([{"expect_sc\ne": "Selection"}])",
                     "script.json: step 1: unknown step \"expect_sc\\ne\""},
        // Names from the file are cut, so the error stays short.
        BrokenScript{"LongStepName", "[{\"" + std::string(3000, 's') + "\": 1}]",
                     "script.json: step 1: unknown step \"" + std::string(80, 's') + "... (3000 characters)\""},
        BrokenScript{"LongKey", R"([{"drag": {"from": "a", "to": "b", ")" + std::string(3000, 'k') + R"(": 1}}])",
                     "script.json: step 1: unknown key \"" + std::string(80, 'k') + "... (3000 characters)\""},
        BrokenScript{"NotAList", R"({"wait": 1})", "script.json: at /: expected a list of steps, got the object"},
        BrokenScript{"TruncatedJson", R"([{"wait": )", "script.json: malformed JSON: parse error at line 1, column 11"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFileTest, AFolderOrADeviceIsNotAScript) {
    TempFolder temp;
    TestWorld w;
    for (const auto& path : {temp.path(), std::filesystem::path("/dev/null")}) {
        try {
            ScriptRunner::from_file(path, w.engine());
            ADD_FAILURE() << path << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), path.string() + ": not a script file (it is not a regular file)");
        }
    }
}

}  // namespace
}  // namespace bakery::testing
