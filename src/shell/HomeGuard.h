#pragma once
// A Home button in the middle of a cake asks before it leaves, so a stray tap never throws the cake away.
// The first tap shows `question` (a ring pulsing round the button, drawn just under it: it covers nothing
// else and takes no tap of its own) and waits; a second tap on the button within kWaitSeconds runs `on_confirm` (the hub's
// Home or HomeScreen, unchanged). Otherwise the ring goes again and nothing else happens. Asking on one
// guard drops the question of every other guard in the scene, so only one button asks at a time.

#include <vector>

#include "platform/core/registry.h"
#include "platform/render/ui.h"
#include "shell/SecondTapConfirmation.h"

namespace bakery {

class HomeGuard : public Behaviour {
public:
    static constexpr double kWaitSeconds = 3.0;

    Ref<Object> question;                 // inactive until the first tap
    std::vector<ClickBinding> on_confirm; // what the second tap runs

    // Bound to the button.
    void Ask();
    // Drops the question: the picture goes, the next tap asks again.
    void Forget();
    bool asking() const;

    void step() override;
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<HomeGuard>& c) {
        c.field("question", &HomeGuard::question);
        c.field("on_confirm", &HomeGuard::on_confirm);
        c.op("Ask", &HomeGuard::Ask);
        c.op("Forget", &HomeGuard::Forget);
    }

private:
    void forget_the_others();

    SecondTapConfirmation second_tap_{kWaitSeconds};
};

}  // namespace bakery
