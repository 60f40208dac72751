#pragma once
// The selection screen's dispatcher: before its object's first frame (except the very first time in the
// process for this class) it shows an interstitial from the network its editor-set preference puts first,
// falling back to the other.

#include "platform/core/registry.h"

namespace bakery {

class AdCaller_Selection : public Behaviour {
public:
    enum class Adspref1 { none = 0, admob = 1, netb = 2, lovin = 3, iron = 4 };
    Adspref1 preference = Adspref1::none;
    static bool isfirst_Selection;

    void setup() override;

    static void describe(ClassBuilder<AdCaller_Selection>& c) {
        c.enum_field("preference", &AdCaller_Selection::preference, {"none", "admob", "netb", "lovin", "iron"});
        c.class_field("isfirst_Selection", &AdCaller_Selection::isfirst_Selection);
    }

private:
    void ShowAd();
};

}  // namespace bakery
