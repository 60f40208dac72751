// The short soak: the demo played three times in one process, the memory written at every scene load.
// Each pass must play as at a launch (the same scenes in the same order), the run must end cleanly (in
// the sanitizer build the leak check runs at exit and fails the run), and the heap may not grow much
// from the end of the second pass to the end of the third. scripts/soak plays the long one (docs/reliability.md).

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

struct Load {
    int pass;
    long long resident_kb;
    long long heap_kb;
    std::string scene;
};

std::vector<Load> read_memory_log(const std::filesystem::path& file) {
    std::vector<Load> loads;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        long long number = 0;
        Load load;
        fields >> number >> load.pass >> load.resident_kb >> load.heap_kb;
        fields.ignore(1);
        std::getline(fields, load.scene);
        EXPECT_EQ(number, static_cast<long long>(loads.size()) + 1) << line;
        loads.push_back(load);
    }
    return loads;
}

TEST(Soak, TheDemoPlaysThreeTimesInOneProcessWithoutGrowing) {
    const auto log_file = test_folder() / "memory.tsv";
    auto run = run_bakery({"--demo", "--repeat", "3", "--memory-log", log_file.string()});
    ASSERT_EQ(run.exit_status, 0) << run.err.substr(0, 4000);
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err.substr(0, 4000);

    const std::vector<Load> loads = read_memory_log(log_file);
    ASSERT_FALSE(loads.empty());
    ASSERT_EQ(loads.size() % 3, 0u) << "the passes loaded different numbers of scenes";
    const std::size_t per_pass = loads.size() / 3;
    ASSERT_GT(per_pass, 5u);
    for (std::size_t i = 0; i < loads.size(); ++i) {
        EXPECT_EQ(loads[i].pass, static_cast<int>(i / per_pass) + 1) << "load " << i + 1;
        EXPECT_EQ(loads[i].scene, loads[i % per_pass].scene) << "load " << i + 1 << " differs from the first pass";
        EXPECT_GT(loads[i].resident_kb, 0);
    }
    // The same moment of two passes (the heap swings by a quarter within one): what a pass may keep (a kept
    // cake's picture, caches filling up) is well under a per cent; the bound is loose.
    const Load& end_of_second = loads[2 * per_pass - 1];
    EXPECT_LT(loads.back().heap_kb, end_of_second.heap_kb + end_of_second.heap_kb / 10)
        << "the heap grew from " << end_of_second.heap_kb << " kB to " << loads.back().heap_kb << " kB in a pass";
}

}  // namespace
}  // namespace bakery::testing
