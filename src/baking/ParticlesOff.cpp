/*
 * Destroys liquid drops on solid contact and ignores objects with any other tag; the log line
 * marks a removal.
 */
#include "baking/ParticlesOff.h"

#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(ParticlesOff)

void ParticlesOff::on_solid_contact(Object& other) {
    if (other.tag() != "Metaball_liquid") return;
    destroy(other);
    engine().log().log("CollideWith");
}

}  // namespace bakery
