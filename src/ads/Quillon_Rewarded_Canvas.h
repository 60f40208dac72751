#pragma once
// A self-contained rewarded lock: a UI button in front of a locked item, dimmed and not pressable until a
// rewarded video is ready on either network. Pressing it opens the confirmation popup (which carries
// ObjectRef); accepting shows network A's video, else network B's "rewardedVideo" placement. A network A
// reward removes the lock for good (stored under the lock's own name); a finished network B video removes
// it for this visit. Every request it builds is child-directed.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_network_a.h"
#include "platform/ads/ad_network_b.h"
#include "platform/core/registry.h"

namespace bakery {

class Quillon_Rewarded_Canvas : public Behaviour {
public:
    Ref<Object> rew_confirmation_popup;

    void setup() override;
    void step() override;
    void on_destroyed() override;

    void SHOW_REW_CONF_POPUP();
    void SHOW_REW_VIDEO();
    void afterReward();

    void HandleRewardBasedVideoLoaded(const AdEvent& e);
    void HandleRewardBasedVideoFailedToLoad(const AdEvent& e);
    void HandleRewardBasedVideoOpened(const AdEvent& e);
    void HandleRewardBasedVideoStarted(const AdEvent& e);
    void HandleRewardBasedVideoClosed(const AdEvent& e);
    void HandleRewardBasedVideoRewarded(const AdEvent& e);
    void HandleRewardBasedVideoLeftApplication(const AdEvent& e);

    bool video_ready();

    static void describe(ClassBuilder<Quillon_Rewarded_Canvas>& c);

private:
    void Initialize_Things();
    void RequestRewardBasedVideo();
    Sequence WaitForAd();
    void AdFinished(ShowResult result);

    std::shared_ptr<RewardedVideoAd> rewardBasedVideo;
    bool admob_reward = false;
    std::string placementId = "rewardedVideo";
    bool has_requested = false;
    bool is_initialzed = false;
    std::vector<int> handler_ids_;
};

}  // namespace bakery
