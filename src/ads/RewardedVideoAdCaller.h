#pragma once
// The simplest lock button: its operations only read the network connection; nothing calls its private
// VideoWatches (which would log and remove the button).

#include "platform/core/registry.h"

namespace bakery {

class RewardedVideoAdCaller : public Behaviour {
public:
    static bool isRewardAd;

    void WatchRewardedVideo();
    void RewardedVideoFailed() {}

    static void describe(ClassBuilder<RewardedVideoAdCaller>& c) {
        c.op("WatchRewardedVideo", &RewardedVideoAdCaller::WatchRewardedVideo);
        c.op("RewardedVideoFailed", &RewardedVideoAdCaller::RewardedVideoFailed);
        c.class_field("isRewardAd", &RewardedVideoAdCaller::isRewardAd);
    }

private:
    void VideoWatches();
};

}  // namespace bakery
