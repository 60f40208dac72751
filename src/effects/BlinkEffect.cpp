#include "effects/BlinkEffect.h"

#include "effects/effect_sprite.h"

namespace bakery {

BAKERY_CLASS(BlinkEffect)

namespace {
constexpr int wait_steps = 1 << 24;
}

// A real number from 0 to 1, both ends possible, from the engine's random source.
float BlinkEffect::draw_wait() const {
    return static_cast<float>(random_int(0, wait_steps)) / static_cast<float>(wait_steps);
}

void BlinkEffect::setup() { start_sequence(blink(), "blink"); }

Sequence BlinkEffect::blink() {
    // Each round is what a fresh copy of the sequence would do; it ends with the object.
    for (;;) {
        tint_sprite(object(), {1, 1, 1, 0});
        time = draw_wait();
        co_await wait_seconds(time);
        tint_sprite(object(), {1, 1, 1, 1});
        time = draw_wait();
        co_await wait_seconds(time);
    }
}

}  // namespace bakery
