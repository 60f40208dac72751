#include "effects/ReadyEffect.h"

#include "effects/effect_sprite.h"

namespace bakery {

BAKERY_CLASS(ReadyEffect)

void ReadyEffect::setup() { start_sequence(ready(), "ready"); }

Sequence ReadyEffect::ready() {
    // Each round is what a fresh copy of the sequence would do; it ends with the object.
    for (;;) {
        co_await wait_seconds(0.2);
        tint_sprite(object(), {1, 1, 1, 1});
        co_await wait_seconds(0.2);
        tint_sprite(object(), {1, 1, 1, 0});
    }
}

}  // namespace bakery
