/*
 * Sets the shared liquid spawner going at setup, so `LiquidSpawner::instance` must be filled
 * before this runs.
 */
#include "baking/Core.h"

#include "platform/liquid/liquid_spawner.h"

namespace bakery {

BAKERY_CLASS(Core)

void Core::setup() {
    LiquidSpawner::instance->set_dynamic(true);
    LiquidSpawner::instance->spawn();
}

}  // namespace bakery
