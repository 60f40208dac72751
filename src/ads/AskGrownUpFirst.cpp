#include "ads/AskGrownUpFirst.h"

#include "platform/core/engine.h"
#include "platform/services/parental_gate.h"

namespace bakery {

BAKERY_CLASS(AskGrownUpFirst)

void AskGrownUpFirst::Ask() {
    if (!target || operation.empty()) return;
    // The answer may come after a scene change: the target is held weakly and asked for by then.
    Ref<Object> to = target;
    std::string op = operation;
    World* world = &this->world();
    ParentalGate::ask(engine(), [to, op, world] {
        if (to) world->send_message(*to, op);
    });
}

}  // namespace bakery
