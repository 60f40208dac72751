// The monkey in a small world: what covers the scene (a full-screen ad, the grown-ups' check) is answered
// some of the time and tapped around the rest; a button that led back to a menu is mostly left alone in a
// scene with things to play with.

#include <map>

#include <gtest/gtest.h>

#include "monkey_player.h"
#include "platform/ads/ad_system.h"
#include "platform/input/ui_clicks.h"
#include "platform/services/parental_gate.h"
#include "support/test_world.h"

namespace bakery::testing {

// A button's way to another scene, counted by scene.
class GoTo : public Behaviour {
public:
    std::string scene;
    // The counts live in a function's static, not in the component, so they are shared by the GoTo
    // objects of both scenes and last as long as the process. The key is the scene gone to, not
    // the one left.
    static std::map<std::string, int>& taken() {
        static std::map<std::string, int> counts;
        return counts;
    }
    void Go() {
        ++taken()[scene];
        load_scene(scene);
    }
    // Scene files reach the class by these names: "scene" is the key in the component's JSON and
    // "Go" the operation in a button's on_click. Renaming one means changing the scenes built
    // below.
    static void describe(ClassBuilder<GoTo>& c) {
        c.field("scene", &GoTo::scene);
        c.op("Go", &GoTo::Go);
    }
};
BAKERY_CLASS(GoTo)

// Presses of a button that stays in its scene (and, on a shape, something to play with).
class Tally : public Behaviour {
public:
    static int& hits() {
        static int n = 0;
        return n;
    }
    void Hit() { ++hits(); }
    static void describe(ClassBuilder<Tally>& c) { c.op("Hit", &Tally::Hit); }
};
BAKERY_CLASS(Tally)

namespace {

// The engine inside tw takes over both systems; ads is a plain pointer to one of them, good while
// tw lives. The gate has to be added here because the tests use what ParentalGate::find returns
// without checking it for null.
struct CoveredWorld {
    CoveredWorld() {
        ads = &tw.engine().add_system(std::make_unique<AdSystem>(tw.engine(), TestAdSettings{}));
        tw.engine().add_system(std::make_unique<ParentalGate>(true, 5));
        tw.add_objects_scene("empty", R"([{"name": "thing"}])");
        tw.load("empty");
    }
    TestWorld tw;
    AdSystem* ads = nullptr;
};

// A kind that never happened is not in the map and counts as 0, so a misspelt kind also reads as
// 0.
long long played(const MonkeyPlayer& monkey, const std::string& kind) {
    auto it = monkey.events().find(kind);
    return it == monkey.events().end() ? 0 : it->second;
}

TEST(MonkeyPlayer, PassesTheGrownUpsCheckSometimesAndTapsAroundItOtherwise) {
    CoveredWorld w;
    MonkeyPlayer monkey(w.tw.engine(), 3);
    int asked = 0, passed = 0;
    long long covered_events = 0;
    // Stops early once there are three passes and more than 20 covered events; 20000 frames is the
    // limit for a monkey that never gets there.
    for (int frame = 0; frame < 20000 && (passed < 3 || covered_events <= 20); ++frame) {
        ParentalGate* gate = ParentalGate::find(w.tw.engine());
        if (!gate->is_open()) {
            ++asked;
            ParentalGate::ask(w.tw.engine(), [&passed] { ++passed; });
        }
        // Events that are not the gate's own, before the tick. With 50 events, 6 answers and 1
        // close this is 43; a random tap makes it 51 - 7 = 44 and adds 1 below, while an answer
        // makes it 51 - 8 = 43 and adds 0.
        const long long before = monkey.event_count() - played(monkey, "gate answer") - played(monkey, "gate close");
        monkey.tick();
        covered_events += monkey.event_count() - played(monkey, "gate answer") - played(monkey, "gate close") - before;
        w.tw.frames(1);
    }
    EXPECT_GE(passed, 3) << "asked " << asked << " times";
    // The gate is asked again whenever it is found closed, so asks that never passed show as the
    // difference. Three asks with three passes would fail here.
    EXPECT_GT(asked, passed) << "the gate was never given up or failed";
    // Every pass tallied, as typed by the monkey or got by its random taps.
    const auto met = [&monkey](const std::string& what) {
        auto it = monkey.met().find(what);
        return it == monkey.met().end() ? 0 : it->second;
    };
    // The two tallies must add up to the callback's count, so a pass may be neither missed nor
    // tallied twice.
    EXPECT_EQ(met("grown-ups' check answered") + met("grown-ups' check passed by chance"), passed);
    EXPECT_GT(played(monkey, "gate answer"), 0);
    EXPECT_GT(covered_events, 20) << "no random play around the open gate";
    EXPECT_EQ(played(monkey, "scene jump"), 0) << "jumped away from under the gate";
}

TEST(MonkeyPlayer, WatchesSomeFullScreenAdsClosesOthersByTheirButtonAndTapsAroundThem) {
    CoveredWorld w;
    MonkeyPlayer monkey(w.tw.engine(), 4);
    std::map<AdViewOutcome, int> ended;
    long long covered_events = 0;
    const auto answers = [&monkey] { return played(monkey, "ad watched") + played(monkey, "ad close"); };
    // operator[] adds a missing outcome as 0. Ads that end as closed don't count towards the 12;
    // they are checked after the loop.
    for (int frame = 0; frame < 40000 && ended[AdViewOutcome::watched] + ended[AdViewOutcome::skipped] < 12; ++frame) {
        if (!w.ads->showing_full_screen() && !ParentalGate::find(w.tw.engine())->is_open()) {
            FullScreenAd ad;
            ad.network = "A";
            ad.kind = "rewarded";
            ad.length = 8;  // longer than the wait for the close button: a tap on it skips the rest
            ad.ended = [&ended](AdViewOutcome outcome) { ++ended[outcome]; };
            ASSERT_TRUE(w.ads->show_full_screen(std::move(ad)));
        }
        const long long before = monkey.event_count() - answers();
        monkey.tick();
        // Asked again after the tick, so a tick that ended the ad adds nothing.
        if (w.ads->showing_full_screen()) covered_events += monkey.event_count() - answers() - before;
        w.tw.frames(1);
    }
    EXPECT_GT(ended[AdViewOutcome::watched], 0);
    EXPECT_GT(ended[AdViewOutcome::skipped], 0) << "the close button was never tapped";
    EXPECT_EQ(ended[AdViewOutcome::closed], 0) << "an ad was closed without a touch";
    EXPECT_GT(played(monkey, "ad close"), 0);
    EXPECT_GT(monkey.met().count("aimed at ad close button"), 0u);
    EXPECT_GT(covered_events, 5) << "no random play over the ad";
}

TEST(MonkeyPlayer, LeavesAButtonThatLedBackToAMenuMostlyAloneWhereThereIsSomethingToPlayWith) {
    TestWorld tw;
    tw.engine().add_system(std::make_unique<UiClickSystem>());
    const std::string camera = R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                                    "components": [{"type": "Camera", "orthographic_size": 4.5}]})";
    // The name serves as the id too, so on_click targets the button's own object, where extra puts
    // the GoTo or Tally that has the operation. anchor and extra are pasted in as raw JSON; name
    // and click get their quotes here.
    const auto button = [](const std::string& name, const std::string& anchor, const std::string& click,
                           const std::string& extra) {
        return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "components": [
                   {"type": "UiRect", "anchor": )" + anchor + R"(, "size": [200, 200]}, {"type": "UiImage"},
                   {"type": "Button", "on_click": [{"target": ")" + name + R"(", "operation": ")" + click + R"("}]}, )" +
               extra + "]}";
    };
    // A menu of one button into the field; the field has a toy, a way home and a button that stays.
    tw.add_objects_scene("menu", "[" + camera + R"(, {"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler"}], "children": [)" +
                                     button("Play", "[0.5, 0.5]", "Go", R"({"type": "GoTo", "scene": "field"})") + "]}]");
    // Home and Stay sit near opposite corners. The toy has a Tally but no on_click; Stay's
    // on_click is what names Hit.
    tw.add_objects_scene("field", "[" + camera + R"(, {"name": "Toy", "position": [3, 0, 0],
        "components": [{"type": "BoxShape2D", "size": [2, 2]}, {"type": "Tally"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [)" +
                                      button("Home", "[0.1, 0.15]", "Go", R"({"type": "GoTo", "scene": "menu"})") + ", " +
                                      button("Stay", "[0.9, 0.85]", "Hit", R"({"type": "Tally"})") + "]}]");
    ASSERT_TRUE(tw.load("field"));
    // Both counters outlive a test, so they start again from zero here.
    GoTo::taken().clear();
    Tally::hits() = 0;
    MonkeyPlayer monkey(tw.engine(), 9);
    for (int frame = 0; frame < 30000; ++frame) {
        monkey.tick();
        tw.frames(1);
    }
    const int home = GoTo::taken()["menu"];
    EXPECT_GE(home, 1) << "the way home was never found";
    // Five trips home would need at least 41 hits on the other button. The check above rules out
    // zero trips, where a single hit would be enough.
    EXPECT_GT(Tally::hits(), 8 * home) << "home " << home << " times, the other button " << Tally::hits() << " times";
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
    // Both long lines are cut to the same text and share a group, so the exceptions are 1 + 3 + 2
    // = 6 lines in 3 groups.
    log.write(LogLevel::exception, std::string(6000, 'x'));  // the same once cut
    const std::string summary = monkey.summary();
    // The heading and the 3x line are matched as one piece, so the largest group has to come first
    // although the Bowl line was written before it.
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
