#pragma once
// On the object named "RewardedVideoCaller": asks the player to confirm a video, shows network A's
// rewarded video if one is loaded, else network B's "rewardedVideo" placement, and passes network B's
// finished result on to the lock named by "ObjectToFind".

#include <string>

#include "platform/ads/ad_network_b.h"
#include "platform/core/registry.h"

namespace bakery {

class WatchRewardVideo : public Behaviour {
public:
    bool DeleteAllPlayerPrefabs = false;
    Ref<Object> videosure;
    Ref<Object> novideo;
    Ref<Object> nonet;
    Vec3 positionOfPanel{};
    std::string canvasName = "none";
    Ref<Object> pausebtn;

    static Vec3 initialCamerPosition;
    static std::string nameOfCanvas;
    static Ref<Object> pause;
    static bool ForMainMenuAdsData;

    void setup() override;
    void ShowRewardedAd();
    void ConformVideo();
    void Paused_Fun();
    void HandleShowResult(ShowResult result);

    static void describe(ClassBuilder<WatchRewardVideo>& c);
};

}  // namespace bakery
