/*
 * Each enabling reads the stored acceptance again, so the choice of set is as fresh as the last
 * opening. The banner is hidden on enabling and shown again on disabling.
 */
#include "shell/PrivacyPolicy_Vendrel.h"

#include "ads/ad_access.h"
#include "ads/AdMobDef.h"
#include "platform/core/engine.h"
#include "platform/storage/settings.h"

namespace bakery {

BAKERY_CLASS(PrivacyPolicy_Vendrel)

void PrivacyPolicy_Vendrel::on_enable() {
    // A missing value falls back to 0, which counts as not accepted.
    const bool accepted = stored_settings(*this).get_int("PrivacyPolicy_Accept", 0) == 1;
    Set_01->set_active(!accepted);
    Set_02->set_active(accepted);
    AdMobDef::_instance->HideBanner();
}

void PrivacyPolicy_Vendrel::on_disable() {
    if (object().destroying()) return;  // the scene is going, not the panel closing
    AdMobDef::_instance->ShowBanner();
}

}  // namespace bakery
