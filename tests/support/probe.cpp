/*
 * Implements the hooks that do more than record, plus a timed sequence; each one records its entry
 * before acting, so a step that throws still leaves its trace.
 */
#include "support/probe.h"

#include <stdexcept>

namespace bakery::testing {

BAKERY_CLASS(Probe)

int Probe::class_counter = 7;

std::vector<std::string>& Probe::events() {
    static std::vector<std::string> list;
    return list;
}

void Probe::setup() {
    record("setup");
    if (use_target_in_setup) target->set_active(false);
}

void Probe::step() {
    record("step");
    if (throw_in_step) throw std::runtime_error("probe failed on purpose");
    if (Object* o = activate_on_step.get()) {
        o->set_active(true);
        // Cleared after use, so later steps do not activate the object again.
        activate_on_step.reset();
    }
}

Sequence Probe::Countdown() {
    record("count 3");
    co_await wait_seconds(1.0);
    record("count 2");
    co_await next_frame();
    record("count 1");
    co_await wait_seconds(0.5);
    record("count 0");
}

}  // namespace bakery::testing
