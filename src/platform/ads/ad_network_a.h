#pragma once
// Ad network A as the game sees it: initialisation, banner views at a size and position, interstitial ads,
// the one process-wide rewarded-video ad, and ad requests with the child-directed tag. Every ad object
// raises its events (loaded, failed to load, opening, started, closed, rewarded, leaving the application)
// on the main thread. The desktop test network (test_ad_network_a.h) implements it; a device build puts
// the real network behind the same classes (docs/android.md).

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_events.h"
#include "platform/ads/ad_request.h"

namespace bakery {

enum class BannerSize { smart, standard };
const char* banner_size_name(BannerSize size);

// Network A's banner positions, by the numbers the scenes store.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
const char* ad_position_name(AdPosition position);
// A stored number as a position; numbers outside 0 to 6 read as the top.
AdPosition ad_position_from(int value);

struct InitStatus {
    bool ready = true;
};

class BannerView : public AdEventSource {
public:
    ~BannerView() override = default;
    // The banner shows itself at its position once loaded, unless hidden.
    virtual void load(const AdRequest& request) = 0;
    virtual void hide() = 0;
    virtual void show() = 0;
    // Takes the banner off the screen for good; the view is not used again.
    virtual void destroy() = 0;
};

class InterstitialAd : public AdEventSource {
public:
    ~InterstitialAd() override = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
};

class RewardedVideoAd : public AdEventSource {
public:
    ~RewardedVideoAd() override = default;
    virtual void load(const AdRequest& request, const std::string& ad_unit) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
};

class AdNetworkA {
public:
    virtual ~AdNetworkA() = default;
    virtual void initialize(std::function<void(const InitStatus&)> completed) = 0;
    virtual void initialize(const std::string& application_id) = 0;
    virtual std::shared_ptr<BannerView> create_banner(const std::string& ad_unit, BannerSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> create_interstitial(const std::string& ad_unit) = 0;
    // The same object on every call.
    virtual std::shared_ptr<RewardedVideoAd> rewarded_video() = 0;
};

}  // namespace bakery
