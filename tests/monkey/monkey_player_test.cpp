// The monkey in a small world: what covers the scene (a full-screen ad, the grown-ups' check) is answered
// some of the time and tapped around the rest.

#include <gtest/gtest.h>

#include "monkey_player.h"
#include "platform/ads/ad_system.h"
#include "platform/input/ui_clicks.h"
#include "platform/services/parental_gate.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

struct CoveredWorld {
    CoveredWorld() {
        tw.engine().add_system(std::make_unique<UiClickSystem>());
        ads = &tw.engine().add_system(std::make_unique<AdSystem>(tw.engine(), TestAdSettings{}));
        tw.engine().add_system(std::make_unique<ParentalGate>(true, 5));
        tw.add_objects_scene("empty", R"([{"name": "thing"}])");
        tw.load("empty");
    }
    TestWorld tw;
    AdSystem* ads = nullptr;
};

long long played(const MonkeyPlayer& monkey, const std::string& kind) {
    auto it = monkey.events().find(kind);
    return it == monkey.events().end() ? 0 : it->second;
}

TEST(MonkeyPlayer, PassesTheGrownUpsCheckSometimesAndTapsAroundItOtherwise) {
    CoveredWorld w;
    MonkeyPlayer monkey(w.tw.engine(), 3);
    int asked = 0, passed = 0;
    long long covered_events = 0;
    for (int frame = 0; frame < 20000 && passed < 3; ++frame) {
        ParentalGate* gate = ParentalGate::find(w.tw.engine());
        if (!gate->is_open()) {
            ++asked;
            ParentalGate::ask(w.tw.engine(), [&passed] { ++passed; });
        }
        const long long before = monkey.event_count() - played(monkey, "gate answer") - played(monkey, "gate close");
        monkey.tick();
        covered_events += monkey.event_count() - played(monkey, "gate answer") - played(monkey, "gate close") - before;
        w.tw.frames(1);
    }
    EXPECT_EQ(passed, 3) << "asked " << asked << " times";
    EXPECT_GT(asked, passed) << "the gate was never given up or failed";
    EXPECT_GT(played(monkey, "gate answer"), 0);
    EXPECT_GT(covered_events, 20) << "no random play around the open gate";
    EXPECT_EQ(played(monkey, "scene jump"), 0) << "jumped away from under the gate";
}

TEST(MonkeyPlayer, AnswersFullScreenAdsSometimesAndTapsAroundThemOtherwise) {
    CoveredWorld w;
    MonkeyPlayer monkey(w.tw.engine(), 4);
    int ended = 0;
    long long covered_events = 0;
    for (int frame = 0; frame < 20000 && ended < 5; ++frame) {
        if (!w.ads->showing_full_screen() && !ParentalGate::find(w.tw.engine())->is_open()) {
            FullScreenAd ad;
            ad.network = "A";
            ad.kind = "interstitial";
            ad.ended = [&ended](AdViewOutcome) { ++ended; };
            ASSERT_TRUE(w.ads->show_full_screen(std::move(ad)));
        }
        const long long before = monkey.event_count() - played(monkey, "ad answer");
        monkey.tick();
        if (w.ads->showing_full_screen()) covered_events += monkey.event_count() - played(monkey, "ad answer") - before;
        w.tw.frames(1);
    }
    EXPECT_EQ(ended, 5);
    EXPECT_GT(played(monkey, "ad answer"), 0);
    EXPECT_GT(covered_events, 5) << "no random play over the ad";
}

TEST(MonkeyPlayer, GroupsExceptionAndErrorLinesByTextMostFirst) {
    CoveredWorld w;
    MonkeyPlayer monkey(w.tw.engine(), 1);
    Log& log = engine_log();
    log.write(LogLevel::exception, "Bowl.step: no such ingredient");
    for (int i = 0; i < 3; ++i) log.write(LogLevel::exception, "Oven.press: no tray");
    log.error("scene \"Nowhere\": there is no scene of that name");
    log.warning("not grouped");
    log.write(LogLevel::exception, std::string(5000, 'x'));
    log.write(LogLevel::exception, std::string(6000, 'x'));  // the same once cut
    const std::string summary = monkey.summary();
    EXPECT_NE(summary.find("[monkey] exception lines: 6 in 3 groups\n"
                           "[monkey]   3x [exception] Oven.press: no tray\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("[monkey]   1x [exception] Bowl.step: no such ingredient\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("[monkey] error lines: 1 in 1 groups\n"
                           "[monkey]   1x [error] scene \"Nowhere\": there is no scene of that name\n"),
              std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("not grouped"), std::string::npos);
    EXPECT_LT(summary.size(), 2000u) << "a long line was not cut";
}

}  // namespace
}  // namespace bakery::testing
