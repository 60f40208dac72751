// The dispatchers: the remote-priority walk, the first-time rule, the selection screen's preference.

#include <gtest/gtest.h>

#include "ads/AdCaller_Selection.h"
#include "ads/AdMobDef.h"
#include "ads_world.h"
#include "platform/remote/remote_settings.h"

namespace bakery::testing {
namespace {

// Network A's controller; with network B, on the kept identifiers object that initialises network B
// (ready 1 s later).
std::string controllers(bool with_network_b) {
    // Without the identifiers object nothing initialises network B, so leaving it out is how a
    // test gets a network B that is not ready.
    if (with_network_b) return R"({"name": "Ids", "components": [{"type": "AdsIdsDef", "netbId": "game"}, {"type": "AdMobDef"}]})";
    return R"({"name": "Controller", "components": [{"type": "AdMobDef"}]})";
}

// One row of the priority table. `a_loaded` decides whether network A's interstitial fills,
// `b_ready` whether the scene holds the object that initialises network B.
struct Walk {
    const char* name;
    const char* remote;  // the kept set of remote settings
    bool a_loaded, b_ready;
    const char* shown;   // "A", "B" or ""
};
// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// raw bytes.
void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class PriorityWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(PriorityWalk, TheFirstReadyNetworkInPriorityOrderShows) {
    const Walk& c = GetParam();
    AdsWorld w(c.a_loaded ? "{}" : R"({"interstitial": {"fill": false}})");
    // Stored before RemoteSettings is created, so the priorities are in place whenever it reads
    // them.
    w.settings().set_text(RemoteSettings::kStoredKey, c.remote);
    w.tw.engine().add_system(std::make_unique<RemoteSettings>(w.tw.engine(), "", &w.settings()));
    // The dispatcher starts inactive so that the test, not the scene load, decides when its first
    // activation happens.
    w.scene("[" + controllers(c.b_ready) +
            R"(, {"name": "Dispatcher", "active": false, "components": [{"type": "SimpleAdsCaller", "preference": "ShowAds"}]}])");
    w.tw.seconds(2.6);  // the controller's interstitial is in (or has failed)
    Object* dispatcher = nullptr;
    // Walking the world's own list reaches the dispatcher while it is still inactive.
    for (Object* o : w.tw.world().objects())
        if (o->name() == "Dispatcher") dispatcher = o;
    dispatcher->set_active(true);  // the first time in the process: nothing
    EXPECT_FALSE(w.ads->showing_full_screen());
    dispatcher->set_active(false);
    // Counted after the silent first activation, so the difference below belongs to the second one
    // alone.
    const std::size_t requests = w.ads->requests().size();
    dispatcher->set_active(true);
    // The full-screen ad is read only while one is showing; otherwise the empty text matches the
    // rows that expect nothing.
    std::string shown = w.ads->showing_full_screen() ? w.ads->full_screen()->network : "";
    EXPECT_EQ(shown, c.shown);
    // Passing over network A without an ad asks it for a new one.
    const bool passed_a = std::string(c.shown) != "A" && !c.a_loaded;
    // NothingReady expects one more request: nothing shows and A has no ad, so the walk passes A.
    // NetworkBPutFirst expects none, because A still holds its loaded ad.
    EXPECT_EQ(w.ads->requests().size(), requests + (passed_a ? 1 : 0));
}

// The lower number goes first: with admob 5 and netb 1, B comes before A. At 0 and 0 the tie goes
// to A, and a third network at -1 leads the walk but leaves the showing to A. The last argument
// turns each row's name into the test's name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, PriorityWalk,
    ::testing::Values(Walk{"NoValuesNetworkAFirst", "{}", true, true, "A"},
                      Walk{"NetworkBPutFirst", R"({"admob": 5, "netb": 1})", true, true, "B"},
                      Walk{"NetworkBFirstButNotReady", R"({"admob": 5, "netb": 1})", true, false, "A"},
                      Walk{"NothingReady", R"({"admob": 5, "netb": 1})", false, false, ""},
                      Walk{"NetworkANotLoadedFallsToB", "{}", false, true, "B"},
                      Walk{"TheThirdNetworkFirstShowsNothingOfItsOwn", R"({"admob": 0, "netb": 0, "applovin": -1})", true, true, "A"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each pass gives one reason for silence: online with another preference, then offline with
// "ShowAds".
TEST(SimpleAdsCaller, WithoutShowAdsOrOfflineItDoesNothing) {
    for (bool offline : {false, true}) {
        AdsWorld w;
        if (offline) w.offline();
        const char* pref = offline ? "ShowAds" : "none";
        w.scene("[" + controllers(true) + R"(, {"name": "Dispatcher", "components": [{"type": "SimpleAdsCaller", "preference": ")" + pref + R"("}]}])");
        // Long enough for both networks to be ready in the online pass, so only the preference can
        // keep the ad away.
        w.tw.seconds(2.6);
        w.tw.world().send_message(w.tw.get("Dispatcher"), "CallVideoAd");
        EXPECT_FALSE(w.ads->showing_full_screen()) << pref;
    }
}

// With no primary controller the walk fails; the caught failure's line names its type, its message and the
// stack where it was caught, for both remote-priority dispatchers.
TEST(SimpleAdsCaller, ACaughtFailureIsLoggedWithItsTypeMessageAndTrace) {
    for (const char* type : {"SimpleAdsCaller", "SimpleAdsCaller2"}) {
        SCOPED_TRACE(type);
        AdsWorld w;
        w.scene(std::string(R"([{"name": "Dispatcher", "components": [{"type": ")") + type +
                R"(", "preference": "ShowAds"}]}])");
        w.tw.frames(1);
        // Drops the lines written while the scene loaded, so the search sees only what the call
        // logs.
        w.tw.log().clear();
        w.tw.world().send_message(w.tw.get("Dispatcher"), "CallVideoAd");
        // The colon and space belong to the prefix; without them a "SimpleAdsCaller2" line would
        // also match "SimpleAdsCaller".
        const LogLine* line = nullptr;
        for (const auto& l : w.tw.log().lines())
            if (l.text.rfind(std::string(type) + ": ", 0) == 0) line = &l;
        ASSERT_NE(line, nullptr);
        EXPECT_NE(line->text.find("bakery::MissingReferenceError: "), std::string::npos) << line->text;
        EXPECT_NE(line->text.find("\n  at "), std::string::npos) << line->text;
        EXPECT_FALSE(w.ads->showing_full_screen());
    }
}

TEST(AdCaller_Selection, TheFirstInTheProcessShowsNothingAndLaterOnesFollowTheirPreference) {
    struct Case {
        const char* preference;
        const char* shown;
    };
    for (const Case& c : {Case{"admob", "A"}, Case{"netb", "B"}, Case{"lovin", ""}, Case{"iron", ""}}) {
        AdsWorld w;
        // The flag is static and outlives each AdsWorld, so without this reset every case after
        // the first would begin as a later visit.
        AdCaller_Selection::isfirst_Selection = false;
        w.scene("[" + controllers(true) + "]", "menu");
        // The controllers live in the menu scene and are kept across the loads below, so the ads
        // fetched here are still there for the selection screen.
        w.tw.seconds(2.6);
        const std::string selection = std::string(R"([{"name": "Pick", "components": [{"type": "AdCaller_Selection", "preference": ")") +
                                      c.preference + R"("}]}])";
        w.tw.add_objects_scene("selection", selection);
        w.tw.world().load_scene_now("selection");
        w.tw.frames(1);
        EXPECT_FALSE(w.ads->showing_full_screen()) << "the first visit";
        // Loading the same scene again creates a new AdCaller_Selection, which now finds the first
        // visit already used up.
        w.tw.world().load_scene_now("selection");
        w.tw.frames(1);
        std::string shown = w.ads->showing_full_screen() ? w.ads->full_screen()->network : "";
        EXPECT_EQ(shown, c.shown) << c.preference;
    }
}

}  // namespace
}  // namespace bakery::testing
