/*
 * Picks between two ad networks at call time and keeps no ad state of its own: readiness is asked
 * afresh of the primary controller and of network B. `AdMobOrsk` stops early without that
 * controller, while `showAdOrsk` looks for it only when network B has nothing ready.
 */
#include "ads/AdCaller.h"

#include "ads/AdMobDef.h"
#include "ads/ad_access.h"
#include "platform/ads/ad_network_b.h"
#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(AdCaller)

Ref<AdCaller> AdCaller::instance;
bool AdCaller::secondtime = false;
bool AdCaller::thirdtime = false;

void AdCaller::setup() {
    instance = Ref<AdCaller>(this);
    AdMobOrsk();
}

void AdCaller::AdMobOrsk() {
    AdMobDef* admob = AdMobDef::_instance.get();
    if (!admob) return;  // no primary controller: nothing to show or request
    if (admob->HasAdmobInterstialAvaible()) {
        engine().log().log("Admob Show");
        admob->ShowInterstialAd();
        // Must follow the show: the request replaces the shared interstitial, so asking first
        // would drop the loaded one.
        admob->RequestInterstitial();
        return;
    }
    admob->RequestInterstitial();
    AdNetworkB& b = network_b(*this);
    if (b.is_ready()) b.show();
}

void AdCaller::showAdOrsk() {
    AdNetworkB& b = network_b(*this);
    if (b.is_ready()) {
        b.show();
        return;
    }
    AdMobDef* admob = AdMobDef::_instance.get();
    if (!admob) return;
    if (admob->HasAdmobInterstialAvaible()) admob->ShowInterstialAd();
    admob->RequestInterstitial();
}

}  // namespace bakery
