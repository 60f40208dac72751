#pragma once
// A lock button keyed by its own object's name: once that key is 1 it removes itself; until then its
// button is off.

#include "platform/core/registry.h"

namespace bakery {

class DestroyRewardedVideoAdCaller : public Behaviour {
public:
    static bool isRewardAd;

    void on_enable() override;
    void WatchRewardedVideo();
    void RewardedVideoFailed();

    static void describe(ClassBuilder<DestroyRewardedVideoAdCaller>& c) {
        c.op("WatchRewardedVideo", &DestroyRewardedVideoAdCaller::WatchRewardedVideo);
        c.op("RewardedVideoFailed", &DestroyRewardedVideoAdCaller::RewardedVideoFailed);
        c.class_field("isRewardAd", &DestroyRewardedVideoAdCaller::isRewardAd);
    }
};

}  // namespace bakery
