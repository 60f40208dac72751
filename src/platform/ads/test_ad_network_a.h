#pragma once
// The desktop test network behind ad network A's interface. Loads answer after the configured latency,
// from the network's worker thread: loaded when the kind fills and the device is online, otherwise failed
// to load with the configured message (or "Network error" offline). Shows go to the AdSystem's screen.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_network_a.h"
#include "platform/ads/test_ad_settings.h"

namespace bakery {

class AdSystem;

// What every test ad object of network A shares: its system, checked before use.
class TestAdObjectA {
protected:
    TestAdObjectA(AdSystem& system, std::string ad_unit);
    AdSystem* system() const;  // nullptr once the system is gone
    // Raises `event` on `source` from the worker after `delay` seconds, if `source` still exists.
    template <class Source>
    void deliver(const std::shared_ptr<Source>& source, double delay, AdEvent event);

    AdSystem* system_;
    std::weak_ptr<void> token_;

public:
    std::string ad_unit;
    int loads = 0;
};

class TestBannerView : public BannerView, public TestAdObjectA, public std::enable_shared_from_this<TestBannerView> {
public:
    TestBannerView(AdSystem& system, std::string ad_unit, BannerSize size, AdPosition position);
    void load(const AdRequest& request) override;
    void hide() override { hidden = true; }
    void show() override { hidden = false; }
    void destroy() override { destroyed = true; }
    bool visible() const { return loaded && !hidden && !destroyed; }

    BannerSize size;
    AdPosition position;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
};

class TestInterstitialAd : public InterstitialAd, public TestAdObjectA, public std::enable_shared_from_this<TestInterstitialAd> {
public:
    TestInterstitialAd(AdSystem& system, std::string ad_unit);
    void load(const AdRequest& request) override;
    bool is_loaded() const override { return loaded; }
    void show() override;

    bool loaded = false;
    int shows = 0;
};

class TestRewardedVideoAd : public RewardedVideoAd, public TestAdObjectA, public std::enable_shared_from_this<TestRewardedVideoAd> {
public:
    explicit TestRewardedVideoAd(AdSystem& system);
    void load(const AdRequest& request, const std::string& unit) override;
    bool is_loaded() const override { return loaded; }
    void show() override;

    bool loaded = false;
    int shows = 0;
};

class TestAdNetworkA : public AdNetworkA {
public:
    explicit TestAdNetworkA(AdSystem& system);
    void initialize(std::function<void(const InitStatus&)> completed) override;
    void initialize(const std::string& application_id) override;
    std::shared_ptr<BannerView> create_banner(const std::string& ad_unit, BannerSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& ad_unit) override;
    std::shared_ptr<RewardedVideoAd> rewarded_video() override;

    // The banners that can still show, newest last.
    std::vector<std::shared_ptr<TestBannerView>> live_banners();
    nlohmann::json dump() const;

private:
    AdSystem& system_;
    int initialisations_ = 0;
    std::string application_id_;
    std::vector<std::weak_ptr<TestBannerView>> banners_;
    std::weak_ptr<TestInterstitialAd> last_interstitial_;
    std::shared_ptr<TestRewardedVideoAd> rewarded_;
};

}  // namespace bakery
