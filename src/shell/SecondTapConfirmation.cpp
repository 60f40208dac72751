/*
 * Arms on one ask and confirms on another inside the wait, both timed by the engine's clock.
 */
#include "shell/SecondTapConfirmation.h"

#include "platform/core/engine.h"

namespace bakery {

bool SecondTapConfirmation::waiting(const Engine& engine) const {
    return armed_ && engine.clock().time() - armed_at_ <= wait_seconds_;
}

void SecondTapConfirmation::ask(Engine& engine, std::function<void()> confirmed) {
    if (waiting(engine)) {
        // Disarmed before the callback runs, so a callback that asks again starts a fresh
        // question.
        armed_ = false;
        if (confirmed) confirmed();
        return;
    }
    armed_ = true;
    armed_at_ = engine.clock().time();
}

}  // namespace bakery
