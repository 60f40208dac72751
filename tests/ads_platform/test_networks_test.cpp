// The desktop test networks: answers on the fixed clock, from their worker threads, through the queue;
// full-screen ads pause the game; network B's placements; the test ad settings.

#include <gtest/gtest.h>

#include "platform/ads/ad_event_worker.h"
#include "platform/ads/ad_system.h"
#include "platform/ads/test_ad_network_a.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// A load is scheduled on a worker with its due time, the worker posts the answer to the engine's
// queue when the clock gets there, and a frame of the main loop delivers it. This helper sets up a
// world with the ad system, and the tests count frames to check exactly when answers come. While a
// full-screen ad shows, the game clock stands still but frames still move the ad along. The last
// tests use the worker and the settings reader on their own.
struct AdsWorld {
    // The settings are read from under the key "test_ads", so the text given here is wrapped in
    // it. The engine owns the system; `ads` only points to it and is good as long as `tw` lives.
    explicit AdsWorld(const std::string& test_ads = "{}") {
        auto settings = TestAdSettings::from_json(nlohmann::json{{"test_ads", nlohmann::json::parse(test_ads)}}, "test");
        ads = &tw.engine().add_system(std::make_unique<AdSystem>(tw.engine(), settings));
        tw.add_objects_scene("empty", R"([{"name": "thing"}])");
        tw.load("empty");
    }
    // Frames until `done` holds, at most `limit`; the number run.
    int frames_until(const std::function<bool()>& done, int limit = 2000) {
        // A condition that already holds gives 0. Reaching the limit is not an error here, so the
        // caller checks the count or the state; 2000 frames are about 33 s.
        int n = 0;
        while (!done() && n < limit) tw.frames(1), ++n;
        return n;
    }
    TestWorld tw;
    AdSystem* ads = nullptr;
};

// Writes each event as one line into `into`, for example "rewarded coins 10" or "failed_to_load
// Nothing today". The handlers hold `into` by reference, so it has to outlive the last event. The
// amount is cut to a whole number: 2.5 would read 2.
std::vector<std::string> record(AdEventSource& source, std::vector<std::string>& into) {
    for (auto k : {AdEventKind::loaded, AdEventKind::failed_to_load, AdEventKind::opening, AdEventKind::started,
                   AdEventKind::closed, AdEventKind::rewarded, AdEventKind::leaving_application})
        source.on(k, [&into](const AdEvent& e) {
            std::string line = ad_event_name(e.kind);
            if (!e.message.empty()) line += " " + e.message;
            if (e.kind == AdEventKind::rewarded) line += " " + e.reward_type + " " + std::to_string(static_cast<int>(e.reward_amount));
            into.push_back(line);
        });
    return into;
}

TEST(TestNetworks, ALoadAnswersOnTheFrameItsLatencyFixesAndTheRequestIsRecorded) {
    AdsWorld w(R"({"banner": {"latency": 0.5}})");
    // Moves the clock off zero, so that the latency is seen to count from the request and not from
    // the start.
    w.tw.frames(3);
    auto banner = w.ads->network_a().create_banner("unit-b", BannerSize::smart, AdPosition::Bottom);
    std::vector<std::string> events;
    record(*banner, events);
    banner->load(AdRequestBuilder().tag_for_child_directed_treatment(true).build());
    const double asked = w.ads->network_time();
    int frames = w.frames_until([&] { return !events.empty(); });
    EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames a second, to the frame
    // Thirty frames move the game clock by 0.5 s. The sum comes out when the network time read at
    // the request was one frame, 1/60 s, behind the game clock, hence the 1/60 taken off.
    EXPECT_NEAR(w.tw.engine().clock().time() - 1.0 / 60 - asked, 0.5, 1e-9);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    ASSERT_EQ(w.ads->requests().size(), 1u);
    EXPECT_EQ(w.ads->requests()[0].kind, "banner");
    EXPECT_TRUE(w.ads->requests()[0].child_directed);
    // The loaded banner shows itself as a strip on the ads' canvas.
    w.tw.frames(1);
    EXPECT_NE(w.tw.find("TestAdBanner"), nullptr);
    banner->hide();
    w.tw.frames(1);
    EXPECT_EQ(w.tw.find("TestAdBanner"), nullptr);
}

TEST(TestNetworks, NoFillAndOfflineLoadsFailWithTheirMessage) {
    struct Case {
        const char* settings;
        bool online;
        const char* want;
    };
    // No fill gives the message from the settings, no connection gives the network's own, and with
    // neither in the way the default settings load.
    for (const Case& c : {Case{R"({"interstitial": {"fill": false, "failure": "Nothing today"}})", true, "failed_to_load Nothing today"},
                          Case{"{}", false, "failed_to_load Network error"}, Case{"{}", true, "loaded"}}) {
        AdsWorld w(c.settings);
        BuildSettings build = BuildSettings::from_json({{"start_scene", "empty"}, {"application_identifier", "com.test.app"}}, "t");
        AppServices services(build, w.tw.engine().log());
        services.set_internet_reachable(c.online);
        w.tw.engine().set_services(&services);
        auto ad = w.ads->network_a().create_interstitial("unit-i");
        std::vector<std::string> events;
        record(*ad, events);
        ad->load(AdRequest{});
        w.frames_until([&] { return !events.empty(); });
        EXPECT_EQ(events, std::vector<std::string>{c.want}) << c.settings;
        EXPECT_EQ(ad->is_loaded(), std::string(c.want) == "loaded");
        // `services` is destroyed before `w`, being declared after it, so the engine has to let go
        // of the pointer while it is still good.
        w.tw.engine().set_services(nullptr);
    }
}

// The word that is parsed into the viewer's answer, and the complete list of events it must give,
// in order.
struct ViewerCase {
    const char* answer;
    std::vector<std::string> events;
};

TEST(TestNetworks, ARewardedVideoPausesTheGameAndRewardsOnlyWhenWatched) {
    for (const ViewerCase& c : {ViewerCase{"watch", {"loaded", "opening", "started", "rewarded coins 10", "closed"}},
                                ViewerCase{"skip", {"loaded", "opening", "started", "closed"}},
                                ViewerCase{"close", {"loaded", "opening", "started", "closed"}}}) {
        AdsWorld w(R"({"rewarded": {"latency": 0.2, "video_seconds": 8}})");
        auto video = w.ads->network_a().rewarded_video();
        EXPECT_EQ(video, w.ads->network_a().rewarded_video());  // one per process
        std::vector<std::string> events;
        record(*video, events);
        video->load(AdRequest{true}, "unit-r");
        w.frames_until([&] { return video->is_loaded(); });
        video->show();
        ASSERT_TRUE(w.ads->showing_full_screen());
        const double game_time = w.tw.engine().clock().time();
        // One second of the ad, well before the close button comes at 5 s.
        w.tw.frames(60);
        // Paused: the game clock stands still, yet the queue drains.
        EXPECT_EQ(w.tw.engine().clock().time(), game_time);
        bool drained = false;
        // Answers from the networks come by this same queue, so if it stood still with the game,
        // the ad's own events would never arrive.
        w.tw.engine().post([&] { drained = true; });
        w.tw.frames(1);
        EXPECT_TRUE(drained);
        EXPECT_NE(w.tw.find("TestAdLabel"), nullptr);
        EXPECT_FALSE(w.ads->close_button_shown());
        AdViewer viewer;
        parse_ad_viewer(c.answer, viewer);
        w.ads->answer(viewer);
        // Since the show, 60 + 1 frames have run already. Watching takes the other 480 - 61 = 419
        // frames of the video, skipping or closing the 300 - 61 = 239 left until the button.
        int frames = w.frames_until([&] { return !w.ads->showing_full_screen(); });
        // Skipping waits for the close button (5 s); watching, for the end of the 8 s video.
        EXPECT_EQ(frames, std::string(c.answer) == "watch" ? 8 * 60 - 61 : 5 * 60 - 61) << c.answer;
        // Lets the last events through the queue and the game clock move on again, both of which
        // are checked next.
        w.tw.frames(2);
        EXPECT_EQ(events, c.events) << c.answer;
        EXPECT_EQ(w.tw.find("TestAdLabel"), nullptr);
        EXPECT_GT(w.tw.engine().clock().time(), game_time);
    }
}

TEST(TestNetworks, TheCloseButtonDoesNothingBeforeItShows) {
    // The video is far longer than the 310 frames run below, so its end can't be what closes the
    // ad.
    AdsWorld w(R"({"interstitial": {"latency": 0, "video_seconds": 30}})");
    auto ad = w.ads->network_a().create_interstitial("i");
    ad->load(AdRequest{true});
    w.tw.frames(2);
    ad->show();
    w.tw.frames(10);
    w.ads->close_pressed();
    EXPECT_TRUE(w.ads->showing_full_screen());
    // With the 10 frames before, 310 in all, just past the 300 after which the button shows.
    w.tw.frames(5 * 60);
    ASSERT_TRUE(w.ads->close_button_shown());
    Object* close = w.tw.find("TestAdClose");
    ASSERT_NE(close, nullptr);
    w.ads->close_pressed();
    // No frame has run since the press: once the button shows, pressing it ends the ad within the
    // call.
    EXPECT_FALSE(w.ads->showing_full_screen());
    EXPECT_FALSE(ad->is_loaded());  // an interstitial shows once
}

TEST(TestNetworks, NetworkBPlacementsBecomeReadyAndReportTheirResult) {
    AdsWorld w(R"({"placement_video": {"latency": 1}, "placement_rewarded": {"latency": 0.5, "viewer": "watch"}})");
    AdNetworkB& b = w.ads->network_b();
    EXPECT_FALSE(b.is_ready());  // not initialised
    // Has to come before initialize(), which starts the first load at once; a load without the
    // setting is refused.
    b.set_child_directed(true);
    b.initialize("game-1", false);
    // At 60 frames a second, 59 frames are about 0.98 s and still short of the 1 s latency; the
    // two after them make 61, about 1.02 s.
    w.tw.frames(59);
    EXPECT_FALSE(b.is_ready());
    w.tw.frames(2);
    EXPECT_TRUE(b.is_ready());
    EXPECT_TRUE(b.is_ready("video"));
    EXPECT_FALSE(b.is_ready("rewardedVideo"));  // starts loading when first asked about
    // The load began with the question just above. Its 0.5 s are 30 frames, and one more is run to
    // be past them.
    w.tw.frames(31);
    ASSERT_TRUE(b.is_ready("rewardedVideo"));
    std::vector<ShowResult> results;
    auto content = w.ads->placement_content().get_placement_content("rewardedVideo");
    ASSERT_TRUE(content && content->is_show_ad());
    content->show([&](ShowResult r) { results.push_back(r); });
    // Showing uses up the loaded ad at once, before the viewer has finished with it.
    EXPECT_FALSE(b.is_ready("rewardedVideo"));
    // Nothing calls answer() here: the settings give this placement the viewer "watch", so the
    // video runs to its end by itself.
    w.frames_until([&] { return !results.empty(); });
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    // The callback is still called when there is nothing to show, with Failed, so a caller waiting
    // for a result does get one.
    b.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });  // not ready again yet
    w.tw.frames(2);
    EXPECT_EQ(results.back(), ShowResult::Failed);
}

// A game that never says its users are children gets no ad from network B, with a line that says why; the
// setting given before the initialisation is what every load carries, and the dump shows it.
TEST(TestNetworks, NetworkBFillsNothingLoadedBeforeTheChildDirectedSetting) {
    AdsWorld late(R"({"placement_video": {"latency": 0.1}})");
    AdNetworkB& b = late.ads->network_b();
    b.initialize("game-1", false);
    b.set_child_directed(true);  // too late for the load the initialisation started
    // Half a second against a latency of 0.1 s, so an ad that is not ready has been refused and is
    // not merely late.
    late.tw.frames(30);
    EXPECT_FALSE(b.is_ready());
    bool said_why = false;
    for (const auto& l : late.tw.log().lines())
        said_why |= l.level == LogLevel::warning && l.text.find("no child-directed setting before the load") != std::string::npos;
    EXPECT_TRUE(said_why);
    EXPECT_EQ(late.ads->dump()["network_b"]["refused_loads"], 1);

    AdsWorld first(R"({"placement_video": {"latency": 0.1}})");
    AdNetworkB& b2 = first.ads->network_b();
    b2.set_child_directed(true);
    // The same two calls in the other order, with the same latency and frames, so the order alone
    // makes the difference.
    b2.initialize("game-1", false);
    first.tw.frames(30);
    EXPECT_TRUE(b2.is_ready());
    EXPECT_EQ(first.ads->dump()["network_b"]["child_directed"], true);
    EXPECT_EQ(first.ads->dump()["network_b"]["refused_loads"], 0);
}

TEST(TestNetworks, TheWorkerPostsInDueOrderAndNothingBeforeItsTime) {
    std::vector<int> posted;
    std::mutex m;
    // Stands in for the engine's queue and runs the work at once. The worker calls it from its own
    // thread, hence the lock.
    AdEventWorker worker([&](std::function<void()> w) {
        std::lock_guard lock(m);
        w();
    });
    // Scheduled first but due last. The two at 1.0 share a due time and must keep the order in
    // which they were scheduled.
    worker.schedule(2.0, [&] { posted.push_back(3); });
    worker.schedule(1.0, [&] { posted.push_back(1); });
    worker.schedule(1.0, [&] { posted.push_back(2); });
    worker.advance_to(0.999);
    EXPECT_TRUE(posted.empty());
    // The list is read straight after each call, so advance_to() has to return only when
    // everything due has been posted. A due time equal to the new time counts as due.
    worker.advance_to(1.0);
    EXPECT_EQ(posted, (std::vector<int>{1, 2}));
    // The clock may jump well past a due time; the work is posted late but not lost.
    worker.advance_to(5);
    EXPECT_EQ(posted, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(worker.pending(), 0u);
}

TEST(TestAdSettingsFile, BadValuesNameTheKey) {
    struct Case {
        const char* json;
        const char* key;
    };
    // A wrong type, a negative latency, an unknown word, an unknown key and a number that is not
    // accepted. The key is given as a full path, so the entry can be found in the file.
    for (const Case& c : {Case{R"({"banner": {"fill": "yes"}})", "test_ads.banner.fill"},
                          Case{R"({"rewarded": {"latency": -1}})", "test_ads.rewarded.latency"},
                          Case{R"({"viewer": "maybe"})", "test_ads.viewer"},
                          Case{R"({"interstitial": {"colour": 1}})", "test_ads.interstitial.colour"},
                          Case{R"({"close_after": 9})", "test_ads.close_after"}}) {
        try {
            TestAdSettings::from_json({{"test_ads", nlohmann::json::parse(c.json)}}, "f.json");
            // Reached only when the bad value was accepted without an exception.
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
    // The outer "viewer" holds for every kind of ad that has none of its own: the interstitial
    // takes "watch", while the rewarded video keeps its "skip". The JSON library reads a list of
    // pairs that each begin with a string as an object, hence the doubled braces.
    auto s = TestAdSettings::from_json({{"test_ads", {{"viewer", "watch"}, {"rewarded", {{"viewer", "skip"}}}}}}, "f");
    EXPECT_EQ(s.interstitial.viewer, AdViewer::watch);
    EXPECT_EQ(s.rewarded.viewer, AdViewer::skip);
}

}  // namespace
}  // namespace bakery::testing
