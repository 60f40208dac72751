// Every input a fuzzer once crashed on, kept in fuzz/regressions/<target>/, fed again to its target in the
// normal build: a crash, a sanitizer report or a bad error line fails the test.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fuzz_targets.h"

namespace bakery::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kRegressions = fs::path(BAKERY_TEST_SOURCE_DIR) / ".." / "fuzz" / "regressions";

class FuzzRegressions : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegressions, EveryKeptCaseIsReadWithoutACrash) {
    const fs::path folder = kRegressions / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int cases = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string input = bytes.str();
        SCOPED_TRACE(entry.path().filename().string());
        GetParam().run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ++cases;
    }
    EXPECT_GT(cases, 0) << "no kept cases in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, ::testing::ValuesIn(targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bakery::fuzz
