#pragma once
// The ad networks of a running game, as a platform system. On the desktop it holds the two test
// networks (test_ad_network_a.h, test_ad_network_b.h), each with a worker thread of its own that hands
// its events to the main thread through the engine's queue; the frame waits at its start for what is due
// (AdEventWorker). It draws what the networks show: banner strips at their positions and a full-screen ad
// that reads plainly as an ad ("Test ad", a countdown, a close button after at most 5 seconds). While a
// full-screen ad shows, the engine is paused (no behaviour runs, the game clock stands still) and muted;
// the queue still drains. It keeps every ad request made, for the state dump. A bottom banner stands in a
// band of its own below the game's view (Engine::set_bottom_band), which the system keeps for it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_network_a.h"
#include "platform/ads/ad_network_b.h"
#include "platform/ads/test_ad_settings.h"
#include "platform/core/engine.h"

namespace bakery {

class AdEventWorker;
class TestAdNetworkA;
class TestAdNetworkB;
class TestAdScreen;

enum class AdViewOutcome { watched, skipped, closed };

// One full-screen ad on the screen.
struct FullScreenAd {
    std::string network;  // "A" or "B"
    std::string kind;     // "interstitial", "rewarded", or network B's placement name
    double length = 5;    // seconds of video
    AdViewer viewer = AdViewer::wait;
    std::function<void(AdViewOutcome)> ended;  // main thread, once
    double shown_for = 0;
    AdViewer answer = AdViewer::wait;  // what the viewer has decided so far
};

struct AdRequestRecord {
    std::string network;
    std::string kind;
    std::string ad_unit;
    bool child_directed = false;
    double time = 0;
};

class AdSystem : public EngineSystem {
public:
    // The band of a smart banner at the bottom of the window, as a share of its height (about 100 pixels of
    // 1080); the game's view ends above it.
    static constexpr float kBannerBandShare = 0.09f;

    AdSystem(Engine& engine, TestAdSettings settings);
    ~AdSystem() override;

    // The engine's ad system, or nullptr; of() throws std::logic_error when there is none.
    static AdSystem* find(const Engine& engine);
    static AdSystem& of(const Engine& engine);

    AdNetworkA& network_a();
    AdNetworkB& network_b();
    PlacementContentNetwork& placement_content();
    const TestAdSettings& settings() const { return settings_; }
    Engine& engine() const { return engine_; }

    // The networks' own time: it runs on while the game is paused under a full-screen ad.
    double network_time() const { return network_time_; }
    // Whether the device reports a network connection (the application services' reachability).
    bool online() const;

    // Full-screen ads.
    bool showing_full_screen() const { return showing_ != nullptr; }
    const FullScreenAd* full_screen() const { return showing_.get(); }
    // False (and nothing shows) while another full-screen ad is on the screen.
    bool show_full_screen(FullScreenAd ad);
    // The viewer's answer to the ad on the screen (a touch or a script step); false when none shows.
    bool answer(AdViewer action);
    bool close_button_shown() const;
    void close_pressed();
    // A tap on a test ad that would take the player out of the app: it passes the leave guard first (the
    // grown-ups' check), then `leaving` runs and the click address opens.
    void ad_tapped(std::function<void()> leaving);
    void set_leave_guard(std::function<void(std::function<void()>)> guard) { leave_guard_ = std::move(guard); }

    // Used by the test networks.
    void record_request(AdRequestRecord record);
    const std::vector<AdRequestRecord>& requests() const { return requests_; }
    AdEventWorker& worker_a() { return *worker_a_; }
    AdEventWorker& worker_b() { return *worker_b_; }
    const std::shared_ptr<void>& token() const { return token_; }

    nlohmann::json dump() const;

    void before_queue(Engine& engine) override;
    void paused_frame(Engine& engine) override;
    void animate(Engine& engine) override;

private:
    void end_full_screen(AdViewOutcome outcome);

    Engine& engine_;
    TestAdSettings settings_;
    std::shared_ptr<void> token_;  // test ad objects outlive the system in class-wide fields: they check this
    std::unique_ptr<AdEventWorker> worker_a_;
    std::unique_ptr<AdEventWorker> worker_b_;
    std::unique_ptr<TestAdNetworkA> network_a_;
    std::unique_ptr<TestAdNetworkB> network_b_;
    std::unique_ptr<TestAdScreen> screen_;
    std::unique_ptr<FullScreenAd> showing_;
    std::vector<AdRequestRecord> requests_;
    std::function<void(std::function<void()>)> leave_guard_;
    double network_time_ = 0;
    double frame_seconds_ = 1.0 / 60.0;
    bool started_ = false;
    float volume_before_ = 1;
    std::uint64_t last_counter_ = 0;
};

}  // namespace bakery
