// The multi-network manager and its facade: one manager per process, the banner placements, the
// interstitial cycle, the fallback to network B, and the rewarded reload.

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/QuillonAds.h"
#include "ads_world.h"
#include "platform/ads/test_ad_network_a.h"

namespace bakery::testing {
namespace {

// Every test here loads one object that carries both the identifiers and the manager, then drives
// it by name through messages, as a button in a scene would. Results are read back from class-wide
// accessors, the ad system's dump, its list of requests and the log. start() has to come first,
// because the messages need a living "AdsManager" object. Time passes only by frames and seconds
// run on the world, so loads, shows and reloads happen at fixed points.
const char* kManager = R"([{"name": "AdsManager", "components": [
    {"type": "QuillonAds", "AndroidAppID": "app", "AndroidBannerID": "ban", "AndroidInterstatialID": "int",
     "AndroidRewardedID": "rew", "NetbAndroidID": "game"}, {"type": "AdsManager"}]}])";

class Manager : public ::testing::Test {
protected:
    explicit Manager(const char* ads = "{}") : w(ads) {}
    void start() {
        w.tw.add_objects_scene("first", kManager);
        ASSERT_TRUE(w.tw.load("first"));
        w.tw.frames(1);
    }
    void facade(const char* op, OpArg arg = {}) { w.tw.world().send_message(w.tw.get("AdsManager"), op, arg); }
    // The dump is a temporary, so the entry is returned by value. The list is in order of
    // creation, and back() needs at least one banner in it, which start() provides.
    nlohmann::json newest_banner() { return w.ads->dump()["network_a"]["banners"].back(); }
    AdsWorld w;
};

struct Placement {
    int value;
    const char* size;
    const char* position;
};

TEST_F(Manager, EachFacadePositionGivesItsBannerAndHidesTheLastOne) {
    start();
    EXPECT_EQ(newest_banner()["position"], "top-left");  // the default one, hidden at once
    EXPECT_TRUE(newest_banner()["hidden"]);
    for (const Placement& p : {Placement{0, "smart", "top"}, Placement{1, "smart", "bottom"}, Placement{2, "standard", "top-left"},
                               Placement{3, "standard", "top"}, Placement{4, "standard", "top-right"},
                               Placement{5, "standard", "bottom-left"}, Placement{6, "standard", "bottom-right"},
                               Placement{7, "standard", "bottom"}}) {
        auto before = std::static_pointer_cast<TestBannerView>(AdsManager::banner());
        // The default banner starts hidden, so it is shown first. Otherwise the hidden check below
        // would pass in the first round even if ShowBanner left the old banner alone.
        before->show();
        facade("ShowBanner", p.value);
        auto now = std::static_pointer_cast<TestBannerView>(AdsManager::banner());
        ASSERT_NE(now, before) << p.value;
        EXPECT_TRUE(before->hidden) << p.value;
        EXPECT_EQ(banner_size_name(now->size), std::string(p.size)) << p.value;
        EXPECT_EQ(ad_position_name(now->position), std::string(p.position)) << p.value;
    }
    EXPECT_EQ(static_cast<int>(QuillonAds::BannerPosition::TopCcenter), 3);
    auto before = AdsManager::banner();
    // One past the last placement, 7: the log gets its line, and the current banner is neither
    // replaced nor asked for again.
    facade("ShowBanner", 8);
    EXPECT_TRUE(w.tw.log().contains("Default Banner"));
    EXPECT_EQ(AdsManager::banner(), before);
    facade("Hide_Banner");
    EXPECT_TRUE(newest_banner()["hidden"]);
    // A children's game: every banner asked for, the hidden default one included, is child-directed.
    int banners = 0;
    for (const auto& r : w.ads->requests()) {
        banners += r.kind == "banner";
        EXPECT_TRUE(r.child_directed) << r.kind;
    }
    // One default banner at the start plus eight placements; the value 8 adds no request.
    EXPECT_EQ(banners, 9);
}

TEST_F(Manager, TheMediationBannerOnlyHides) {
    start();
    facade("ShowBanner", 6);
    facade("Show_Mediation_Banner", 0);
    EXPECT_TRUE(newest_banner()["hidden"]);
    // Checked before the next message, because the log keeps its lines: after the value 2 the text
    // is there for good.
    EXPECT_FALSE(w.tw.log().contains("Default Mediation Banner"));
    facade("Show_Mediation_Banner", 2);
    EXPECT_TRUE(w.tw.log().contains("Default Mediation Banner"));
}

TEST_F(Manager, ASecondCopyGoesAtOnceButLeavesItsIdentifiers) {
    start();
    auto banner = AdsManager::banner();
    w.tw.add_objects_scene("second", R"([{"name": "AdsManager", "components": [
        {"type": "QuillonAds", "AndroidBannerID": "second-ban"}, {"type": "AdsManager"}]}])");
    w.tw.world().load_scene_now("second");
    int managers = 0;
    // An object marked for destruction can still be in the list, so only those that will stay are
    // counted.
    for (Object* o : w.tw.world().objects())
        if (o->name() == "AdsManager" && !o->destroying()) ++managers;
    EXPECT_EQ(managers, 1);
    // The identifiers are class-wide, so the second copy overwrites them, while the first manager
    // and its banner stay as they were.
    EXPECT_EQ(QuillonAds::banner_id, "second-ban");
    EXPECT_EQ(AdsManager::banner(), banner);
}

TEST_F(Manager, TheInterstitialReloadsASecondAfterItsShowAndMediationFallsBackToNetworkB) {
    start();
    w.tw.seconds(0.6);
    auto first = AdsManager::current_interstitial();
    ASSERT_TRUE(first->is_loaded());
    facade("Show_Interstatial");
    w.ads->answer(AdViewer::close);
    w.frames_until([&] { return !w.ads->showing_full_screen(); });
    // Just past the one-second wait: the reload has been asked for, but about 0.05 s is too short
    // for it to finish loading.
    w.tw.seconds(1.05);
    EXPECT_NE(AdsManager::current_interstitial(), first);
    // The new one is still loading and network B's "video" is ready: the fallback shows B.
    EXPECT_FALSE(AdsManager::current_interstitial()->is_loaded());
    facade("Show_Mediation_Interstatial");
    ASSERT_TRUE(w.ads->showing_full_screen());
    EXPECT_EQ(w.ads->full_screen()->network, "B");
}

class OfflineManager : public Manager {
protected:
    OfflineManager() : Manager(R"({"rewarded": {"latency": 0.1}, "interstitial": {"latency": 0.1}})") {}
};

TEST_F(OfflineManager, AFailingRewardedLoadIsRetriedOnceEveryFiveSecondsNeverFaster) {
    // The connection goes before the start, so that the very first loads already fail.
    w.offline();
    start();
    facade("Show_Rewarded_Video");  // nothing loaded: nothing happens
    w.tw.world().send_message(w.tw.get("AdsManager"), "Load_RewardBasedVideo");
    // Four steps of 5 s make 20 s; the extra 0.05 s keeps the step due at 20 s inside the run.
    w.tw.seconds(20.05);
    std::size_t rewarded = 0, interstitial = 0;
    for (const auto& r : w.ads->requests()) (r.kind == "rewarded" ? rewarded : r.kind == "interstitial" ? interstitial : rewarded += 0)++;
    EXPECT_EQ(rewarded, 5u);  // the first load, then one every 5 s
    EXPECT_EQ(w.log_count("HandleRewardBasedVideoFailedToLoad event received with message: Network error"), 4u);
    EXPECT_EQ(interstitial, 1u);  // offline, a failed interstitial is not retried
}

}  // namespace
}  // namespace bakery::testing
