/*
 * Queries the connection and discards the answer, so the result changes nothing on the button.
 */
#include "ads/RewardedVideoAdCaller.h"

#include "ads/ad_access.h"
#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(RewardedVideoAdCaller)

bool RewardedVideoAdCaller::isRewardAd = false;

void RewardedVideoAdCaller::WatchRewardedVideo() {
    // A standard exception from the query ends here and does not reach the caller.
    try {
        (void)network_connected(*this);
    } catch (const std::exception&) {
    }
}

void RewardedVideoAdCaller::VideoWatches() {
    engine().log().log("Rewarded Ad Showed Give Reward");
    destroy(object());
}

}  // namespace bakery
