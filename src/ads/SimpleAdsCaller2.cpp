/*
 * Runs the same enable, check and dispatch sequence with two priorities, handing its table to the
 * walk shared with SimpleAdsCaller. Because isFirst2 is separate, the first enable here is skipped
 * even if the other dispatcher has already run.
 */
#include "ads/SimpleAdsCaller2.h"

#include "ads/SimpleAdsCaller.h"
#include "ads/ad_access.h"
#include "ads/ad_failure.h"
#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(SimpleAdsCaller2)

bool SimpleAdsCaller2::isFirst2 = false;

void SimpleAdsCaller2::on_enable() {
    if (isFirst2) CallVideoAd();
    isFirst2 = true;
}

void SimpleAdsCaller2::CallVideoAd() {
    if (preference == Adspref3::ShowAds && network_connected(*this)) AdmobAd();
}

void SimpleAdsCaller2::AdmobAd() {
    try {
        int admob = remote_int(*this, "admob");
        int netb = remote_int(*this, "netb");
        ShowAd(admob, netb);
    } catch (const std::exception& e) {
        engine().log().log("SimpleAdsCaller2: " + full_failure_text(e));
    }
}

void SimpleAdsCaller2::ShowAd(int admob, int netb) {
    // Rebuilt on each dispatch, so equal priorities try admob first whatever the last sort left.
    ids_ = {{"admob", admob}, {"netb", netb}};
    show_by_priority(*this, ids_);
}

}  // namespace bakery
