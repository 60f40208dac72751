/*
 * Settles the lock's fate each time the object is enabled, by reading the setting named after it.
 * The two ad operations leave both the lock and the setting as they are. Each body runs inside
 * guarded() under its own label.
 */
#include "ads/DestroyRewardedVideoAdCaller.h"

#include "ads/ad_access.h"
#include "ads/ad_failure.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"
#include "platform/storage/settings.h"

namespace bakery {

BAKERY_CLASS(DestroyRewardedVideoAdCaller)

bool DestroyRewardedVideoAdCaller::isRewardAd = false;

void DestroyRewardedVideoAdCaller::on_enable() {
    guarded(*this, "OnEnable", [&] {
        // Renaming the object changes the key, so an unlock stored under the old name is no longer
        // found.
        if (stored_settings(*this).get_int(object().name()) == 1) {
            engine().log().log("Rewarded Ad Showed Give Reward");
            destroy(object());
        } else if (auto* b = object().get_component<Button>()) {
            b->set_enabled(false);
        }
    });
}

void DestroyRewardedVideoAdCaller::WatchRewardedVideo() {
    guarded(*this, "WatchRewardedVideo", [&] { (void)network_connected(*this); });
}

void DestroyRewardedVideoAdCaller::RewardedVideoFailed() {
    guarded(*this, "RewardedVideoFailed", [] {});
}

}  // namespace bakery
