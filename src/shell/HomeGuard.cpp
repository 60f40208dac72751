/*
 * Puts a two-tap question in front of a button's bindings: second_tap_ holds the waiting state,
 * and the ring and the other guards are kept in step with it.
 */
#include "shell/HomeGuard.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(HomeGuard)

bool HomeGuard::asking() const { return second_tap_.waiting(engine()); }

void HomeGuard::Ask() {
    second_tap_.ask(engine(), [this] {
        if (question) question->set_active(false);
        run_bindings(*this, on_confirm, "home guard \"" + object().name() + "\"");
    });
    if (!asking()) return;  // this tap was the confirmation
    forget_the_others();
    if (question) question->set_active(true);
}

void HomeGuard::Forget() {
    second_tap_.cancel();
    if (question) question->set_active(false);
}

void HomeGuard::forget_the_others() {
    world().for_each_object([this](Object& o) {
        // Skips this guard, whose own wait has just begun and would be cancelled.
        if (&o == &object()) return;
        if (auto* other = o.get_component<HomeGuard>(); other && other->asking()) other->Forget();
    });
}

void HomeGuard::step() {
    // A wait that runs out makes no call here, so the ring is checked at each step.
    if (question && question->active_self() && !asking()) Forget();
}

void HomeGuard::dump_state(nlohmann::json& out) const { out["asking"] = asking(); }

}  // namespace bakery
