/*
 * Counts calls in a class-wide number and shows two beaters when it reaches the second one. A
 * separate operation hides a plate's picture.
 */
#include "baking/sequence/Beater.h"

#include <string>

#include "baking/decoration/list_entry.h"
#include "baking/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "shell/ChocolateScript.h"

namespace bakery {

BAKERY_CLASS(Beater)

std::int32_t Beater::f = 0;

void Beater::describe(ClassBuilder<Beater>& c) {
    c.field("PlateOut", &Beater::PlateOut);
    c.op("checkCount", &Beater::checkCount);
    c.op("PlateOuts", &Beater::PlateOuts);
    c.class_field("f", &Beater::f);
}

// The count is shared, so the setup of another Beater also discards what was counted so far.
void Beater::setup() { f = 0; }

void Beater::checkCount() {
    ++f;
    engine().log().log("Count value : " + std::to_string(f));
    // Equality makes this happen once: the first call gives 1, the second 2, and a third passes
    // by.
    if (f == kBeatersAt) {
        ChocolateScript& hub = require_hub();
        list_entry(hub.Beaters, 1, "the hub's Beaters").set_active(true);
        list_entry(hub.Beaters, 0, "the hub's Beaters").set_active(true);
    }
}

void Beater::PlateOuts() {
    // The plate stays active; only its picture goes.
    require_component<Sprite>(*PlateOut, "Sprite").set_enabled(false);
}

}  // namespace bakery
