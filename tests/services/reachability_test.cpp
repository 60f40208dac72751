// Reachability: the build setting, and the system's default route as "auto" reads it.

#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

TEST(Reachability, TheBuildSettingFixesItAndAutoAsksForADefaultRoute) {
    Log log;
    for (auto [setting, reachable] : {std::pair{"online", true}, {"offline", false}}) {
        auto build = BuildSettings::from_json({{"start_scene", "s"}, {"application_identifier", "com.a.b"}, {"reachability", setting}}, "t");
        EXPECT_EQ(AppServices(build, log).internet_reachable(), reachable) << setting;
    }
    auto folder = test_folder();
    const std::string header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n";
    struct Case {
        const char* rows;
        bool route;
    };
    for (const Case& c : {Case{"eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n", true},
                          Case{"eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n", false},  // a local net only
                          Case{"eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\n", false},  // default route, down
                          Case{"", false}}) {
        std::ofstream(folder / "route") << header << c.rows;
        EXPECT_EQ(AppServices::system_has_default_route((folder / "route").string()), c.route) << c.rows;
    }
    EXPECT_FALSE(AppServices::system_has_default_route((folder / "missing").string()));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bakery::testing
