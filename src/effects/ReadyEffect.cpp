#include "effects/ReadyEffect.h"

#include "effects/effect_sprite.h"

namespace bakery {

BAKERY_CLASS(ReadyEffect)

void ReadyEffect::setup() { start_sequence(ready(), "ready"); }

Sequence ReadyEffect::ready() {
    co_await wait_seconds(0.2);
    tint_sprite(object(), {1, 1, 1, 1});
    co_await wait_seconds(0.2);
    tint_sprite(object(), {1, 1, 1, 0});
    start_sequence(ready(), "ready");
}

}  // namespace bakery
