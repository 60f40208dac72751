#pragma once
// A dispatcher that fires before its object's first frame: network A's interstitial if one is loaded,
// otherwise network B's default placement (`AdMobOrsk`); `showAdOrsk` tries network B first. Either asks
// the primary controller for a new interstitial.

#include "platform/core/registry.h"

namespace bakery {

class AdCaller : public Behaviour {
public:
    enum class Adspref_02 { none = 0, ShowAds = 1 };
    Adspref_02 preference = Adspref_02::none;
    static Ref<AdCaller> instance;
    static bool secondtime;
    static bool thirdtime;

    void setup() override;
    void AdMobOrsk();
    void showAdOrsk();

    static void describe(ClassBuilder<AdCaller>& c) {
        c.enum_field("preference", &AdCaller::preference, {"none", "ShowAds"});
        c.op("AdMobOrsk", &AdCaller::AdMobOrsk);
        c.op("showAdOrsk", &AdCaller::showAdOrsk);
        c.class_field("instance", &AdCaller::instance);
        c.class_field("secondtime", &AdCaller::secondtime);
        c.class_field("thirdtime", &AdCaller::thirdtime);
    }
};

}  // namespace bakery
