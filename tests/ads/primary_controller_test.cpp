// The ad identifiers and the primary controller: class-wide copies, the 2-second requests, the banner,
// child-directed requests, and the reward passed to the item named by "ObjectToFind".

#include <gtest/gtest.h>

#include "ads/AdMobDef.h"
#include "ads/AdsIdsDef.h"
#include "ads_world.h"
#include "platform/ads/test_ad_network_a.h"

namespace bakery::testing {
namespace {

// The identifiers component copies its scene fields into class-wide members, and the controller's
// requests carry them as their ad units. The tests load both on one object, take the controller
// from AdMobDef::_instance after a frame, and call it directly. An ad goes through a request, its
// latency, a show, the viewer's answer and the close, with frames run in between so that each
// event can arrive. The saved text "ObjectToFind" links a show to the object that gets the reward,
// so it is set before the show.
const char* kIds = R"({"name": "Ads", "components": [
    {"type": "AdsIdsDef", "admobBanner": "test-banner", "admobInterstial": "test-inter", "admobRewarded": "test-reward",
     "adsPosition": 1, "netbId": "test-game", "moreGames": "https://more.example", "ratesusIOS": "https://ios.example",
     "ratesusAndroid": "https://rate.example", "privacypolicy": "https://privacy.example"},
    {"type": "AdMobDef"}]})";

// A locked item: its overlay unlocks it when told "VideoWatched".
const char* kItem = R"({"name": "Beater", "components": [{"type": "BoxShape2D"}],
                       "children": [{"name": "BeaterLock", "components": [{"type": "WatchVideoCaller"}]}]})";

TEST(AdsIdsDef, CopiesItsFieldsKeepsItsObjectAndInitialisesNetworkB) {
    AdsWorld w;
    // Class-wide members are not tied to a scene, so their empty state is checked first: the
    // values below can then only come from this one.
    EXPECT_EQ(AdsIdsDef::admobBan, "");
    EXPECT_EQ(AdsIdsDef::_adsposition, 0);
    w.scene(std::string("[") + kIds + "]");
    EXPECT_EQ(AdsIdsDef::admobBan, "test-banner");
    EXPECT_EQ(AdsIdsDef::admobInter, "test-inter");
    EXPECT_EQ(AdsIdsDef::admobReward, "test-reward");
    EXPECT_EQ(AdsIdsDef::_adsposition, 1);
    EXPECT_EQ(AdsIdsDef::rates_us, "https://rate.example");  // never the other platform's page
    EXPECT_EQ(AdsIdsDef::more_games, "https://more.example");
    EXPECT_EQ(AdsIdsDef::privacy_policy, "https://privacy.example");
    EXPECT_TRUE(w.tw.get("Ads").kept());
    EXPECT_EQ(w.ads->dump()["network_b"]["game_id"], "test-game");
    // Loaded again: a second kept object, network B initialised once more, the later values win.
    w.tw.add_objects_scene("again", R"([{"name": "Ads2", "components": [{"type": "AdsIdsDef", "admobBanner": "second"}]}])");
    w.tw.world().load_scene_now("again");
    EXPECT_EQ(AdsIdsDef::admobBan, "second");
    EXPECT_EQ(w.ads->dump()["network_b"]["initialisations"], 2);
    // The first object was kept, so it is still there after the change of scene, beside the
    // second.
    EXPECT_NE(w.tw.find("Ads"), nullptr);
}

TEST(AdMobDef, AsksForAVideoAndAnInterstitialTwoSecondsAfterItStarts) {
    AdsWorld w(R"({"interstitial": {"latency": 0.5}})");
    w.scene(std::string("[") + kIds + "]");
    w.tw.frames(1);
    ASSERT_TRUE(AdMobDef::_instance);
    AdMobDef& admob = *AdMobDef::_instance;
    // One frame and 1.9 s stay just short of the two seconds. The 0.2 s further down passes them,
    // but not the 0.5 s latency that follows.
    w.tw.seconds(1.9);
    EXPECT_FALSE(admob.HasAdmobInterstialAvaible());
    EXPECT_FALSE(admob.HasRewardedAvaiable());
    // With nothing loaded, a show opens nothing and makes no request of its own.
    admob.ShowInterstialAd();
    EXPECT_FALSE(w.ads->showing_full_screen());
    EXPECT_TRUE(w.ads->requests().empty());
    w.tw.seconds(0.2);
    // Stops the test here if a request is missing, since the two entries are read by index below.
    ASSERT_EQ(w.ads->requests().size(), 2u);
    EXPECT_EQ(w.ads->requests()[0].kind, "rewarded");
    EXPECT_EQ(w.ads->requests()[0].ad_unit, "test-reward");
    EXPECT_EQ(w.ads->requests()[1].kind, "interstitial");
    // Longer than the 0.5 s latency, counted from the request and not from the start.
    w.tw.seconds(0.6);
    EXPECT_TRUE(admob.HasAdmobInterstialAvaible());
    EXPECT_TRUE(w.tw.log().contains("HandleAdLoaded event received"));
    // Asking again right after a show: not available until the new one has loaded.
    admob.ShowInterstialAd();
    w.ads->answer(AdViewer::close);
    w.frames_until([&] { return !w.ads->showing_full_screen(); });
    admob.RequestInterstitial();
    EXPECT_FALSE(admob.HasAdmobInterstialAvaible());
    w.tw.seconds(0.6);
    EXPECT_TRUE(admob.HasAdmobInterstialAvaible());
    for (const auto& r : w.ads->requests()) EXPECT_TRUE(r.child_directed) << r.kind;
}

TEST(AdMobDef, TheBannerAskedForAgainReplacesTheOldOneOnTheScreen) {
    AdsWorld w;
    w.scene(std::string("[") + kIds + "]");
    w.tw.frames(1);
    AdMobDef& admob = *AdMobDef::_instance;
    admob.HideBanner();  // before any request: nothing happens
    admob.ShowBanner();
    admob.DestoryBanner();
    admob.RequestBanner();
    w.tw.seconds(0.6);
    auto first = AdMobDef::bannerView;
    admob.RequestBanner();  // a second visit to the menu
    w.tw.seconds(0.6);
    auto banners = w.ads->dump()["network_a"]["banners"];
    ASSERT_EQ(banners.size(), 2u);
    // The old banner is destroyed, not only hidden, so it can't come back under the new one.
    EXPECT_TRUE(banners[0]["destroyed"]);
    // The identifiers ask for adsPosition 1, and the banner comes out at the bottom.
    EXPECT_EQ(banners[1]["position"], "bottom");
    EXPECT_EQ(banners[1]["size"], "smart");
    EXPECT_TRUE(banners[1]["showing"]);
    admob.HideBanner();
    w.tw.frames(1);
    EXPECT_EQ(w.tw.find("TestAdBanner"), nullptr);  // no banner left where nothing can reach it
    admob.ShowBanner();
    w.tw.frames(1);
    EXPECT_NE(w.tw.find("TestAdBanner"), nullptr);
    admob.DestoryBanner();
    EXPECT_EQ(AdMobDef::bannerView, nullptr);
    // After the destruction there is no banner to show, and ShowBanner does not ask for a new one.
    admob.ShowBanner();
    w.tw.frames(1);
    EXPECT_EQ(w.tw.find("TestAdBanner"), nullptr);
    int banner_requests = 0;
    for (const auto& r : w.ads->requests()) {
        banner_requests += r.kind == "banner";
        EXPECT_TRUE(r.child_directed) << r.kind;
    }
    // Only the two calls of RequestBanner count: showing, hiding and destroying send no request.
    EXPECT_EQ(banner_requests, 2);
}

TEST(AdMobDef, AWatchedVideoTellsTheNamedItemOnceAndAMissingItemGoesToTheReporter) {
    // An amount with a fraction, so that the log line also shows how the number is written.
    AdsWorld w(R"({"rewarded": {"latency": 0.2, "video_seconds": 3, "reward_amount": 2.5}})");
    w.scene(std::string("[") + kIds + "," + kItem + "]");
    w.tw.frames(1);
    AdMobDef& admob = *AdMobDef::_instance;
    // The rewarded video is one shared object, so handlers added at each request would pile up.
    // Three requests before one show would then give three reward lines where one is expected.
    admob.RequestRewardBasedVideo();
    admob.RequestRewardBasedVideo();
    admob.RequestRewardBasedVideo();
    w.tw.seconds(0.3);
    ASSERT_TRUE(admob.HasRewardedAvaiable());
    w.settings().set_text("ObjectToFind", "BeaterLock");
    admob.ShowRewardedAds();
    w.ads->answer(AdViewer::watch);
    w.frames_until([&] { return !w.ads->showing_full_screen(); });
    // The reward travels through the queue, so it may arrive a little after the ad has left the
    // screen.
    w.tw.frames(2);
    // The overlay "BeaterLock" is told, but what gets saved is the name of its parent, "Beater";
    // the overlay itself is then gone.
    EXPECT_EQ(w.settings().get_int("Beater"), 1);
    EXPECT_EQ(w.tw.find("BeaterLock"), nullptr);
    EXPECT_EQ(w.log_count("HandleRewardBasedVideoRewarded event received for 2.5 coins"), 1u);
    // A reward for an object that is not there: nothing unlocked, no reward line, the failure reported.
    w.settings().set_text("ObjectToFind", "Gone");
    admob.RequestRewardBasedVideo();
    w.tw.seconds(0.3);
    admob.ShowRewardedAds();
    w.ads->answer(AdViewer::watch);
    w.frames_until([&] { return !w.ads->showing_full_screen(); });
    w.tw.frames(2);
    // The log still holds the line from the first video, so a count of 1 means that the second
    // video added none.
    EXPECT_EQ(w.log_count("HandleRewardBasedVideoRewarded event received for 2.5 coins"), 1u);
    bool reported = false;
    // This scene has no GeneralScript, so the failure is found in the log, at exception level,
    // with both the handler and the missing object named.
    for (const auto& l : w.tw.log().lines())
        reported = reported || (l.level == LogLevel::exception && l.text.find("HandleRewardBasedVideoRewarded") != std::string::npos &&
                                l.text.find("Gone") != std::string::npos);
    EXPECT_TRUE(reported);
}

TEST(AdMobDef, ACaughtFailureGoesToTheErrorReporterWhenThereIsOne) {
    AdsWorld w(R"({"rewarded": {"latency": 0.1, "video_seconds": 1}})");
    w.scene(std::string("[") + kIds + R"(, {"name": "Reporter", "components": [{"type": "GeneralScript"}]}])");
    w.tw.frames(1);
    AdMobDef& admob = *AdMobDef::_instance;
    admob.RequestRewardBasedVideo();
    w.tw.seconds(0.2);
    w.settings().set_text("ObjectToFind", "Gone");
    admob.ShowRewardedAds();
    w.ads->answer(AdViewer::watch);
    w.frames_until([&] { return !w.ads->showing_full_screen(); });
    w.tw.frames(2);
    // Shows that the video really was watched. Without this, the two checks below would also pass
    // if no ad had run at all.
    EXPECT_TRUE(w.tw.log().contains("[test ad] network A rewarded watched"));
    for (const auto& l : w.tw.log().lines()) EXPECT_NE(l.level, LogLevel::exception) << l.text;  // the reporter took it
    // The settings give no amount, so the default of 10 applies. The line is absent because the
    // missing object stops the handler before it is written.
    EXPECT_EQ(w.log_count("HandleRewardBasedVideoRewarded event received for 10 coins"), 0u);
}

// No trailing zeros and no bare decimal point: std::to_string would give "10.000000" for the
// first. The other two values are exact in binary, so no rounding enters into it.
TEST(AdMobDef, PlainAmounts) {
    EXPECT_EQ(plain_amount(10), "10");
    EXPECT_EQ(plain_amount(2.5), "2.5");
    EXPECT_EQ(plain_amount(0.125), "0.125");
}

}  // namespace
}  // namespace bakery::testing
