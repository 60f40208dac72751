#pragma once
// The second ad controller, on the facade's object (QuillonAds): its own network A interstitial (reloaded
// a second after each show and five seconds after a failed load while online), a banner at eight
// placements, network A's shared rewarded video, and network B's "video" placement through the
// placement-content interface. The first one created survives scene loads; later copies destroy their
// object at once. Every request it builds is child-directed.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_network_a.h"
#include "platform/core/registry.h"

namespace bakery {

class AdsManager : public Behaviour {
public:
    std::string placementId = "video";

    static std::shared_ptr<RewardedVideoAd> rewardBasedVideo;
    static Ref<AdsManager> instance;

    void on_created() override;
    void setup() override;
    void on_destroyed() override;

    void Load_Interstitial();
    void Show_Admob_Interstatial();
    void ShowMediationInterstatial();
    void Banner_Default();
    void Banner_Top_Smart();
    void Banner_Bottom_Smart();
    void Banner_Top_Left();
    void Banner_Top_Right();
    void Banner_Top_Center();
    void Banner_Bottom_Left();
    void Banner_Bottom_Center();
    void Banner_Bottom_Right();
    void Hide_Banner();
    void Load_RewardBasedVideo();
    void Show_Rewarded_Video();
    bool is_reward_loaded();
    void Show_Netb_Video_Ad();

    void HandleOnAdLoaded(const AdEvent& e);
    void HandleOnAdFailedToLoad(const AdEvent& e);
    void HandleOnAdOpened(const AdEvent& e);
    void HandleOnAdClosed(const AdEvent& e);
    void HandleOnAdLeavingApplication(const AdEvent& e);
    void HandleRewardBasedVideoLoaded(const AdEvent& e);
    void HandleRewardBasedVideoFailedToLoad(const AdEvent& e);
    void HandleRewardBasedVideoOpened(const AdEvent& e);
    void HandleRewardBasedVideoStarted(const AdEvent& e);
    void HandleRewardBasedVideoClosed(const AdEvent& e);
    void HandleRewardBasedVideoRewarded(const AdEvent& e);
    void HandleRewardBasedVideoLeftApplication(const AdEvent& e);

    // What the manager holds, for tests and the state dump.
    static const std::shared_ptr<BannerView>& banner() { return bannerView; }
    static const std::shared_ptr<InterstitialAd>& current_interstitial() { return interstitial; }

    static void describe(ClassBuilder<AdsManager>& c);

private:
    void ShowAdWhenReady();
    void positioned_banner(BannerSize size, AdPosition position);
    template <class Source>
    int attach(Source& source, AdEventKind kind, void (AdsManager::*handler)(const AdEvent&));

    static std::shared_ptr<BannerView> bannerView;
    static std::shared_ptr<InterstitialAd> interstitial;
    bool rewarded_handlers_attached_ = false;
    std::vector<int> rewarded_handler_ids_;
};

}  // namespace bakery
