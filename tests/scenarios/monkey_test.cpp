// A short monkey on the real binary and content: random play over the scenes ends cleanly (no crash, no
// sanitizer report in the sanitizer build), reaches the locks, their panels and videos, the full-screen ads
// and the grown-ups' check, prints its summary, and plays the same for the same seed.

#include <regex>

#include <gtest/gtest.h>

#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

long long summary_figure(const std::string& out, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(pattern))) return -1;
    return std::stoll(m[1].str());
}

// How often the summary's "met" line says something came up: "[monkey] met: a=1, b (c)=2, ...".
long long times_met(const std::string& out, const std::string& sight) {
    const std::string head = "[monkey] met: ";
    const std::size_t line = out.find(head);
    if (line == std::string::npos) return -1;
    const std::string list = ", " + out.substr(line + head.size(), out.find('\n', line) - line - head.size());
    const std::size_t at = list.find(", " + sight + "=");
    return at == std::string::npos ? 0 : std::stoll(list.substr(at + sight.size() + 3));
}

// Everything the monkey printed, which is what a seed decides.
std::string summary_of(const std::string& out) {
    std::string summary;
    std::size_t at = 0;
    while ((at = out.find("[monkey]", at)) != std::string::npos) {
        std::size_t end = out.find('\n', at);
        summary += out.substr(at, end - at) + "\n";
        at = end;
    }
    return summary;
}

void expect_clean_end(const BakeryRun& run) {
    EXPECT_EQ(run.exit_status, 0) << run.err.substr(0, 4000);
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer", "terminate called"})
        EXPECT_EQ(run.err.find(report), std::string::npos) << run.err.substr(0, 4000);
}

TEST(MonkeyScenario, PlaysThousandsOfEventsOverTheScenesAndEndsCleanly) {
    // A seed whose ten minutes of play meet every sight below: full-screen ads come only at a break after a
    // finished cake, and a video only after the grown-ups' check, so a random player meets few of them.
    auto run = run_bakery({"--monkey", "1", "--seconds", "600"});
    expect_clean_end(run);
    const long long events = summary_figure(run.out, R"(\[monkey\] seed 1: (\d+) events over \d+ frames)");
    EXPECT_GE(events, 2000) << summary_of(run.out);
    EXPECT_GE(summary_figure(run.out, R"(\[monkey\] scenes visited: (\d+) of)"), 10) << summary_of(run.out);
    for (const char* kind : {" tap=", " drag=", " button=", " shape tap=", " shape drag=", " shape tour=", " fingers=",
                             " fast taps=", " back=", " scene jump=", " ad watched=", " ad close="})
        EXPECT_NE(run.out.find(kind), std::string::npos) << kind << " never played\n" << summary_of(run.out);
    // What sits behind the bowl chain and the cream: the beater's lock and its question, the rewarded video,
    // an item unlocked; the sprinkles' lock and its popup; and on the way the ads' close button and the check.
    for (const char* sight : {"beater lock", "video question", "full-screen ad (network A rewarded)", "item unlocked",
                              "topping lock", "reward popup", "full-screen ad (network A interstitial)",
                              "ad close button", "grown-ups' check"})
        EXPECT_GE(times_met(run.out, sight), 1) << sight << " never met\n" << summary_of(run.out);
    EXPECT_NE(run.out.find("[monkey] exception lines: "), std::string::npos);
    EXPECT_NE(run.out.find("[monkey] error lines: "), std::string::npos);
}

TEST(MonkeyScenario, ASeedPlaysTheSameEveryTimeAndAnotherSeedDiffers) {
    auto first = run_bakery({"--monkey", "11", "--seconds", "40"});
    auto again = run_bakery({"--monkey", "11", "--seconds", "40"});
    auto other = run_bakery({"--monkey", "12", "--seconds", "40"});
    expect_clean_end(first);
    ASSERT_FALSE(summary_of(first.out).empty());
    EXPECT_EQ(summary_of(first.out), summary_of(again.out));
    EXPECT_EQ(first.state["scene"], again.state["scene"]);
    EXPECT_NE(summary_of(first.out), summary_of(other.out));
}

TEST(MonkeyScenario, RefusesABadSeedAndAScriptBesideIt) {
    auto bad_seed = run_bakery({"--monkey", "many", "--seconds", "1"});
    EXPECT_EQ(bad_seed.exit_status, 2) << bad_seed.err;
    EXPECT_NE(bad_seed.err.find("--monkey"), std::string::npos) << bad_seed.err;
    auto with_script = run_bakery({"--monkey", "1", "--seconds", "1"}, R"([{"wait": 1}])");
    EXPECT_EQ(with_script.exit_status, 2) << with_script.err;
    EXPECT_NE(with_script.err.find("excludes"), std::string::npos) << with_script.err;
}

}  // namespace
}  // namespace bakery::testing
