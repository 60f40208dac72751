#pragma once
// The privacy-policy panel: shows `Set_01` until the policy is accepted and `Set_02` after, and hides the
// banner while it is open.

#include "platform/core/registry.h"

namespace bakery {

class PrivacyPolicy_Vendrel : public Behaviour {
public:
    Ref<Object> Set_01;
    Ref<Object> Set_02;

    void on_enable() override;
    void on_disable() override;

    static void describe(ClassBuilder<PrivacyPolicy_Vendrel>& c) {
        c.field("Set_01", &PrivacyPolicy_Vendrel::Set_01);
        c.field("Set_02", &PrivacyPolicy_Vendrel::Set_02);
    }
};

}  // namespace bakery
