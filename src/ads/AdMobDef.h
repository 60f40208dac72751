#pragma once
// The game's primary ad controller for network A: one banner, one interstitial at a time and the
// network's one shared rewarded video. It initialises network A, asks for a rewarded video and an
// interstitial 2 seconds after it starts, creates the banner when the main menu asks, and tells the item
// named by the stored "ObjectToFind" that its video was watched. Every request it builds is
// child-directed. Its state is class-wide, so other behaviours reach it through `_instance`.

#include <memory>

#include "platform/ads/ad_network_a.h"
#include "platform/core/registry.h"

namespace bakery {

class AdMobDef : public Behaviour {
public:
    static std::shared_ptr<BannerView> bannerView;
    static std::shared_ptr<InterstitialAd> interstitial;
    static std::shared_ptr<RewardedVideoAd> rewardBasedVideo;
    static Ref<AdMobDef> _instance;

    void setup() override;
    void on_destroyed() override;

    void Requeste_Star();
    void RequestRewardBasedVideo();
    void ShowRewardedAds();
    bool HasRewardedAvaiable();
    void RequestInterstitial();
    void ShowInterstialAd();
    bool HasAdmobInterstialAvaible();
    void RequestBanner();
    void DestoryBanner();
    void HideBanner();
    void ShowBanner();

    // Banner events.
    void HandleOnAdLoaded(const AdEvent& e);
    void HandleOnAdFailedToLoad(const AdEvent& e);
    void HandleOnAdOpened(const AdEvent& e);
    void HandleOnAdClosed(const AdEvent& e);
    void HandleOnAdLeavingApplication(const AdEvent& e);
    // Interstitial events.
    void HandleOnAdLoadedIntersital(const AdEvent& e);
    void HandleOnAdFailedToLoadIntersital(const AdEvent& e);
    void HandleOnAdOpenedIntersital(const AdEvent& e);
    void HandleOnAdClosedIntersital(const AdEvent& e);
    void HandleOnAdLeavingApplicationIntersital(const AdEvent& e);
    // Rewarded-video events.
    void HandleRewardBasedVideoLoaded(const AdEvent& e);
    void HandleRewardBasedVideoFailedToLoad(const AdEvent& e);
    void HandleRewardBasedVideoOpened(const AdEvent& e);
    void HandleRewardBasedVideoStarted(const AdEvent& e);
    void HandleRewardBasedVideoClosed(const AdEvent& e);
    void HandleRewardBasedVideoRewarded(const AdEvent& e);
    void HandleRewardBasedVideoLeftApplication(const AdEvent& e);

    static void describe(ClassBuilder<AdMobDef>& c);

private:
    template <class Source>
    void attach(Source& source, AdEventKind kind, void (AdMobDef::*handler)(const AdEvent&));

    bool rewarded_handlers_attached_ = false;
    std::vector<int> rewarded_handler_ids_;
};

// A reward's amount as a plain decimal number without trailing zeros (10, 2.5).
std::string plain_amount(double amount);

}  // namespace bakery
