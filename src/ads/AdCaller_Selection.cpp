/*
 * Shows at most one interstitial per setup, decided by the preference and then by which network is
 * ready. The first run while the class-wide flag is unset only sets that flag.
 */
#include "ads/AdCaller_Selection.h"

#include "ads/AdMobDef.h"
#include "ads/ad_access.h"
#include "ads/ad_failure.h"
#include "platform/ads/ad_network_b.h"

namespace bakery {

BAKERY_CLASS(AdCaller_Selection)

bool AdCaller_Selection::isfirst_Selection = false;

void AdCaller_Selection::setup() { ShowAd(); }

void AdCaller_Selection::ShowAd() {
    guarded(*this, "ShowAd", [&] {
        if (!isfirst_Selection) {
            // With none, neither branch below runs, so this pass ends without an ad.
            preference = Adspref1::none;
            isfirst_Selection = true;
        }
        auto admob_ready = [] { return AdMobDef::_instance->HasAdmobInterstialAvaible(); };
        // The values lovin and iron match neither branch, so they show nothing.
        if (preference == Adspref1::admob) {
            guarded(*this, "ShowAd", [&] {
                if (admob_ready()) AdMobDef::_instance->ShowInterstialAd();
                else if (network_b(*this).is_ready()) network_b(*this).show();
            });
        } else if (preference == Adspref1::netb) {
            guarded(*this, "ShowAd", [&] {
                if (network_b(*this).is_ready()) network_b(*this).show();
                else if (admob_ready()) AdMobDef::_instance->ShowInterstialAd();
            });
        }
    });
}

}  // namespace bakery
