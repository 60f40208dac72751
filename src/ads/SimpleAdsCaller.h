#pragma once
// A dispatcher: each time its object becomes active (except the very first time in the process for this
// class) it shows an interstitial from the first network, in the order the remote settings "admob", "netb"
// and "applovin" give (lower first, ties in that order), that has one ready.

#include <map>
#include <string>

#include "platform/core/registry.h"

namespace bakery {

class SimpleAdsCaller : public Behaviour {
public:
    enum class Adspref02 { none = 0, ShowAds = 1 };
    Adspref02 preference = Adspref02::none;
    static bool isFirst;

    void on_enable() override;
    void CallVideoAd();

    const std::vector<std::pair<std::string, int>>& ids() const { return ids_; }

    static void describe(ClassBuilder<SimpleAdsCaller>& c) {
        c.enum_field("preference", &SimpleAdsCaller::preference, {"none", "ShowAds"});
        c.op("CallVideoAd", &SimpleAdsCaller::CallVideoAd);
        c.class_field("isFirst", &SimpleAdsCaller::isFirst);
    }

private:
    void AdmobAd(bool isAvailable, const void* ping);
    void ShowAd(int admob, int netb, int applovin);

    std::vector<std::pair<std::string, int>> ids_;  // the priority table of the last dispatch
};

// The priority walk shared by the remote-priority dispatchers: order the entries by value (stable), then
// try each network until one shows. Returns the network that showed, or empty.
std::string show_by_priority(Behaviour& from, std::vector<std::pair<std::string, int>>& ids);

}  // namespace bakery
