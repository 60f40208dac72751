/*
 * Handles the panel's ad buttons. Interstitials and rewarded ads are shown only if their network
 * reports one ready, so otherwise a press does nothing; the banner is requested without that
 * check. Only the rewarded video of network b reports back: its result goes through a callback to
 * AdCallbackhanler, which logs it and, for a finished video, announces the reward.
 */
#include "ads/test.h"

#include "ads/AdMobDef.h"
#include "ads/ad_access.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/toast_service.h"
#include "platform/storage/settings.h"

namespace bakery {

BAKERY_CLASS(test)

void test::interadmob() {
    if (AdMobDef::_instance->HasAdmobInterstialAvaible()) AdMobDef::_instance->ShowInterstialAd();
}

void test::rewardAdmob() {
    if (AdMobDef::_instance->HasRewardedAvaiable()) AdMobDef::_instance->ShowRewardedAds();
}

void test::CallBaner() { AdMobDef::_instance->ShowBanner(); }

void test::netbAds() {
    if (network_b(*this).is_ready()) network_b(*this).show();
}

void test::netbReard() {
    if (!network_b(*this).is_ready("rewardedVideo")) return;
    // The callback holds a Ref instead of `this`, since the result comes through the network; if
    // the Ref is empty by then, the result is dropped.
    Ref<test> self(this);
    network_b(*this).show("rewardedVideo", [self](ShowResult r) {
        if (test* me = self.get()) me->AdCallbackhanler(r);
    });
}

// The short toast through the device's toasts; the log line stays, and is all a desktop shows.
void test::show_toast(const std::string& text) {
    engine().log().log(text);
    const AppServices* services = engine().services();
    if (ToastService* toasts = services ? services->toasts() : nullptr) toasts->show_short_toast(text);
}

void test::AdCallbackhanler(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: engine().log().log("Ad failed"); break;
        case ShowResult::Skipped: engine().log().log("Ad Skipped"); break;
        case ShowResult::Finished:
            engine().log().log("Ad Finished. Rewarding player...");
            show_toast("Rewarded Ad Showed Give Reward");
            // The receiver's name comes from the stored setting "ObjectToFind". When no such
            // object is found, nothing is sent, though the toast has already been shown.
            if (Object* lock = find(stored_settings(*this).get_text("ObjectToFind"))) send_message(*lock, "VideoWatched");
            break;
    }
}

}  // namespace bakery
