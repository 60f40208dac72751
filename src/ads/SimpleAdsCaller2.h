#pragma once
// The two-network dispatcher: as SimpleAdsCaller with the remote settings "admob" and "netb" only, and a
// first-time flag of its own.

#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace bakery {

class SimpleAdsCaller2 : public Behaviour {
public:
    enum class Adspref3 { none = 0, ShowAds = 1 };
    Adspref3 preference = Adspref3::none;
    static bool isFirst2;

    void on_enable() override;
    void CallVideoAd();

    static void describe(ClassBuilder<SimpleAdsCaller2>& c) {
        c.enum_field("preference", &SimpleAdsCaller2::preference, {"none", "ShowAds"});
        c.op("CallVideoAd", &SimpleAdsCaller2::CallVideoAd);
        c.class_field("isFirst2", &SimpleAdsCaller2::isFirst2);
    }

private:
    void AdmobAd();
    void ShowAd(int admob, int netb);

    std::vector<std::pair<std::string, int>> ids_;
};

}  // namespace bakery
