// The ad networks' threads under load: 10,000 random events handed over by the test networks' worker
// threads (scheduled from several threads at once) while the main thread runs frames. Every event reaches
// its handlers once, on the main thread, and each of the 100 rewards unlocks its own item exactly once.
// The ThreadSanitizer build (preset "tsan") runs this program.

#include <atomic>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "ads/AdMobDef.h"
#include "platform/ads/ad_event_worker.h"
#include "platform/ads/ad_system.h"
#include "platform/storage/settings.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

constexpr int kItems = 100;
constexpr int kEvents = 10000;
constexpr int kProducers = 4;

TEST(AdThreads, TenThousandRandomEventsArriveOnceEachAndEveryRewardUnlocksOnce) {
    TestWorld tw;
    auto settings = Settings::open_in_memory(tw.engine().log());
    tw.engine().set_settings(settings.get());
    auto& ads = tw.engine().add_system(std::make_unique<AdSystem>(tw.engine(), TestAdSettings{}));
    std::string objects = R"([{"name": "Ids", "components": [{"type": "AdsIdsDef"}, {"type": "AdMobDef"}]})";
    for (int i = 0; i < kItems; ++i)
        objects += R"(, {"name": "Item)" + std::to_string(i) + R"(", "components": [{"type": "BoxShape2D"}],
                        "children": [{"name": "Lock)" + std::to_string(i) + R"(", "components": [{"type": "WatchVideoCaller"}]}]})";
    tw.add_objects_scene("locks", objects + "]");
    ASSERT_TRUE(tw.load("locks"));
    tw.frames(1);
    AdMobDef::_instance->RequestRewardBasedVideo();  // attaches the controller's handlers to the shared video
    auto video = ads.network_a().rewarded_video();
    auto interstitial = ads.network_a().create_interstitial("i");
    auto banner = ads.network_a().create_banner("b", BannerSize::smart, AdPosition::Bottom);

    const std::thread::id main_thread = std::this_thread::get_id();
    int delivered = 0;
    bool off_main = false;
    for (AdEventSource* source : {static_cast<AdEventSource*>(video.get()), static_cast<AdEventSource*>(interstitial.get()),
                                  static_cast<AdEventSource*>(banner.get())})
        for (auto k : {AdEventKind::loaded, AdEventKind::failed_to_load, AdEventKind::opening, AdEventKind::started,
                       AdEventKind::closed, AdEventKind::rewarded, AdEventKind::leaving_application})
            source->on(k, [&](const AdEvent& e) {
                if (e.message != "random") return;  // the networks' own answers to the controller's loads
                ++delivered;
                off_main = off_main || std::this_thread::get_id() != main_thread;
            });

    // Each producer schedules its share on both workers at random due times over the next 5 seconds; the
    // first kItems events of producer 0 are the rewards, one per item.
    const double start = ads.network_time();
    std::atomic<int> scheduled{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            std::mt19937 random(1000u + static_cast<unsigned>(p));
            std::uniform_real_distribution<double> when(0.0, 5.0);
            std::uniform_int_distribution<int> pick(0, 6);
            Settings* store = settings.get();
            for (int n = 0; n < kEvents / kProducers; ++n) {
                const double due = start + when(random);
                const bool reward = p == 0 && n < kItems;
                AdEventKind kind = reward ? AdEventKind::rewarded : static_cast<AdEventKind>(pick(random));
                if (kind == AdEventKind::rewarded && !reward) kind = AdEventKind::closed;
                std::weak_ptr<AdEventSource> target;
                if (reward) target = video;
                else target = n % 3 == 0 ? std::weak_ptr<AdEventSource>(video)
                            : n % 3 == 1 ? std::weak_ptr<AdEventSource>(interstitial) : std::weak_ptr<AdEventSource>(banner);
                std::string lock = reward ? "Lock" + std::to_string(n) : "";
                AdEventWorker& worker = n % 2 ? ads.worker_a() : ads.worker_b();
                worker.schedule(due, [target, kind, lock, store] {
                    if (!lock.empty()) store->set_text("ObjectToFind", lock);
                    if (auto t = target.lock()) t->raise(AdEvent(kind, "random", "coins", 1));
                });
                ++scheduled;
            }
        });
    // The main thread runs frames meanwhile.
    while (scheduled.load() < kEvents) tw.frames(1);
    for (auto& t : producers) t.join();
    tw.seconds(5.2);

    EXPECT_EQ(delivered, kEvents);
    EXPECT_FALSE(off_main);
    EXPECT_EQ(ads.worker_a().pending() + ads.worker_b().pending(), 0u);
    EXPECT_EQ(tw.log().count("HandleRewardBasedVideoRewarded event received for 1 coins"), static_cast<std::size_t>(kItems));
    for (int i = 0; i < kItems; ++i) {
        EXPECT_EQ(settings->get_int("Item" + std::to_string(i)), 1) << i;
        EXPECT_EQ(tw.find("Lock" + std::to_string(i)), nullptr) << i;
    }
    tw.engine().set_settings(nullptr);
}

}  // namespace
}  // namespace bakery::testing
