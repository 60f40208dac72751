/*
 * Activates one beater and does nothing when the list or its first entry is empty, though a
 * missing hub still throws.
 */
#include "baking/sequence/BeaterAgain.h"

#include "baking/scene_lookup.h"
#include "shell/ChocolateScript.h"

namespace bakery {

BAKERY_CLASS(BeaterAgain)

void BeaterAgain::Beaters() {
    const auto& second = require_hub().Beaters2;
    if (second.empty()) return;
    if (Object* beater = second[0].get()) beater->set_active(true);
}

}  // namespace bakery
