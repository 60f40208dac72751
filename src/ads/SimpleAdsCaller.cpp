/*
 * Enabling the object leads through the preference and connection checks to three remote
 * priorities, which become a table that show_by_priority sorts and walks until one network shows.
 * The first-time flag is shared by all instances and guards only the enable path, so calling
 * CallVideoAd directly skips it.
 */
#include "ads/SimpleAdsCaller.h"

#include <algorithm>

#include "ads/AdMobDef.h"
#include "ads/ad_access.h"
#include "ads/ad_failure.h"
#include "platform/ads/ad_network_b.h"
#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(SimpleAdsCaller)

bool SimpleAdsCaller::isFirst = false;

// Sorts the caller's table in place. With admob 2, netb 1 and applovin 0, applovin is passed over,
// netb is tried, then admob. When all three are 0, the stable sort keeps the order in which the
// table was built.
std::string show_by_priority(Behaviour& from, std::vector<std::pair<std::string, int>>& ids) {
    std::stable_sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [network, priority] : ids) {
        if (network == "admob") {
            AdMobDef& admob = *AdMobDef::_instance;
            if (admob.HasAdmobInterstialAvaible()) {
                admob.ShowInterstialAd();
                return network;
            }
            // Nothing is loaded, so ask for an ad that a later dispatch can use; this walk moves
            // on without waiting.
            admob.RequestInterstitial();
        } else if (network == "netb") {
            AdNetworkB& b = network_b(from);
            if (b.is_ready()) {
                b.show();
                return network;
            }
        }
        // "applovin": a network this game does not carry; the walk goes on.
    }
    return {};
}

void SimpleAdsCaller::on_enable() {
    if (isFirst) CallVideoAd();
    isFirst = true;
}

void SimpleAdsCaller::CallVideoAd() {
    if (preference == Adspref02::ShowAds && network_connected(*this)) AdmobAd(true, nullptr);
}

void SimpleAdsCaller::AdmobAd(bool isAvailable, const void*) {
    if (!isAvailable) return;
    // network_b throws when the run has no ad networks; catching it here turns that into a log
    // line.
    try {
        int admob = remote_int(*this, "admob");
        int netb = remote_int(*this, "netb");
        int applovin = remote_int(*this, "applovin");
        ShowAd(admob, netb, applovin);
    } catch (const std::exception& e) {
        engine().log().log("SimpleAdsCaller: " + full_failure_text(e));
    }
}

void SimpleAdsCaller::ShowAd(int admob, int netb, int applovin) {
    ids_ = {{"admob", admob}, {"netb", netb}, {"applovin", applovin}};
    show_by_priority(*this, ids_);
}

}  // namespace bakery
