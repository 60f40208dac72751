#include "effects/BlinkEffect.h"

#include <random>

#include "effects/effect_sprite.h"

namespace bakery {

BAKERY_CLASS(BlinkEffect)

namespace {
// A real number from 0 to 1, both ends possible. The generator starts alike in every run, so a
// headless run blinks the same way each time.
float draw_wait() {
    static std::mt19937 generator{20240601u};
    constexpr int steps = 1 << 24;
    return static_cast<float>(std::uniform_int_distribution<int>(0, steps)(generator)) / static_cast<float>(steps);
}
}  // namespace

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
