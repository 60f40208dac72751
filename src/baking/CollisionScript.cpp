/*
 * Removes whatever object touches this trigger and starts the particle effects belonging to its
 * name. The names crack1 to crack11 share out crackParticle1 to crackParticle20 in rising order
 * without overlap; for example, crack2 starts 3, 4 and 5. Effects are found by name in the scene,
 * so renaming an object there means changing the table here.
 */
#include "baking/CollisionScript.h"

#include "baking/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"

namespace bakery {

BAKERY_CLASS(CollisionScript)

void CollisionScript::play_effect(const char* name) {
    auto& particles = require_component<ParticleSystem>(require_object(*this, name), "ParticleSystem");
    // An effect already running is left to finish instead of being started again.
    if (!particles.is_playing()) particles.play();
}

void CollisionScript::on_trigger_contact(Object& other) {
    Log& log = engine().log();
    log.log("Trigger " + object().name());
    log.log("Trigger " + other.name());
    // Copy the name before destroying its owner, since the comparisons below still need it.
    const std::string name = other.name();
    // This comes before the name test, so an object with an unlisted name is removed too, just
    // without an effect.
    destroy(other);
    if (name == "crack1") {
        log.log("crack1*******");
        play_effect("crackParticle1");
        play_effect("crackParticle2");
    } else if (name == "crack2") {
        play_effect("crackParticle3");
        log.log("crack2");
        play_effect("crackParticle4");
        play_effect("crackParticle5");
    } else if (name == "crack3") {
        play_effect("crackParticle6");
    } else if (name == "crack4") {
        play_effect("crackParticle7");
        play_effect("crackParticle8");
    } else if (name == "crack5") {
        play_effect("crackParticle9");
    } else if (name == "crack6") {
        play_effect("crackParticle10");
        play_effect("crackParticle11");
        play_effect("crackParticle12");
    } else if (name == "crack7") {
        play_effect("crackParticle13");
        play_effect("crackParticle14");
    } else if (name == "crack8") {
        play_effect("crackParticle15");
    } else if (name == "crack9") {
        play_effect("crackParticle16");
    } else if (name == "crack10") {
        play_effect("crackParticle17");
        play_effect("crackParticle18");
    } else if (name == "crack11") {
        play_effect("crackParticle19");
        play_effect("crackParticle20");
    }
}

}  // namespace bakery
