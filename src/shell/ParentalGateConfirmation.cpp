/*
 * Sends the bin's confirmation to the parental gate when there is an enabled one, and to
 * second_tap_ otherwise. Both ask and waiting choose the route afresh on each call.
 */
#include "shell/ParentalGateConfirmation.h"

#include "platform/services/parental_gate.h"

namespace bakery {

bool ParentalGateConfirmation::gate_on(const Engine& engine) {
    const ParentalGate* gate = ParentalGate::find(engine);
    return gate && gate->enabled();
}

void ParentalGateConfirmation::ask(Engine& engine, std::function<void()> confirmed) {
    if (!gate_on(engine)) {
        second_tap_.ask(engine, std::move(confirmed));
        return;
    }
    ParentalGate::ask(engine, std::move(confirmed));
}

bool ParentalGateConfirmation::waiting(const Engine& engine) const {
    if (!gate_on(engine)) return second_tap_.waiting(engine);
    // gate_on has just found the gate, so this second lookup is not checked for null.
    return ParentalGate::find(engine)->is_open();
}

}  // namespace bakery
