// --develop on the real binary: refused by a build for players, and --watch only with it.

#include <gtest/gtest.h>

#include <fstream>

#include "support/run_bakery.h"
#include "support/temp_folder.h"

namespace bakery::testing {
namespace {

// Runs the binary three times and checks its exit status: 2 with a message on the error stream for
// each refused combination of options, 0 when both options are allowed together.
TEST(DevelopOption, ABuildForPlayersRefusesItAndWatchNeedsIt) {
    TempFolder folder;
    const auto settings = folder.path() / "players.json";
    // The unnamed stream closes at the end of this statement, so the settings are fully on disk
    // before the binary reads them.
    std::ofstream(settings) << R"({"start_scene": "splash", "application_identifier": "com.bakery.cakemaker",
                                   "developer_tools": false})";
    auto refused = run_bakery({"--headless", "--develop", "--frames", "2", "--config", settings.string()});
    EXPECT_EQ(refused.exit_status, 2);
    EXPECT_NE(refused.err.find("--develop: this build has no developer tools (build settings \"developer_tools\": false)"),
              std::string::npos)
        << refused.err;

    auto alone = run_bakery({"--headless", "--watch", "--frames", "2"});
    EXPECT_EQ(alone.exit_status, 2);
    EXPECT_NE(alone.err.find("--watch requires --develop"), std::string::npos) << alone.err;

    // The same two options succeed here because the run does not use the players' settings file.
    auto developing = run_bakery({"--headless", "--develop", "--watch", "--frames", "2"});
    EXPECT_EQ(developing.exit_status, 0) << developing.err;
}

}  // namespace
}  // namespace bakery::testing
