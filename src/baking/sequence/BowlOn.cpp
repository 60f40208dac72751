/*
 * Defines the storage of the shared instance and an operation that changes nothing in the scene.
 */
#include "baking/sequence/BowlOn.h"

#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(BowlOn)

Ref<BowlOn> BowlOn::instance;

void BowlOn::BowlAnimation() { engine().log().log("Nothing"); }

}  // namespace bakery
