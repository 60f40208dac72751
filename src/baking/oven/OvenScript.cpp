/*
 * Switches the oven on for a cake or for cupcakes: both paths turn the oven, hide the hint, play
 * the sound and set a flag on the animator of `Cook`. The flag's name is what tells the two bakes
 * apart. A sequence started alongside pauses the sound later, while the operation that started it
 * goes on.
 */
#include "baking/oven/OvenScript.h"

#include "baking/scene_lookup.h"
#include "effects/TweenRotateHelper.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(OvenScript)

void OvenScript::describe(ClassBuilder<OvenScript>& c) {
    c.field("Oven", &OvenScript::Oven);
    c.field("Cook", &OvenScript::Cook);
    c.field("ovenSound", &OvenScript::ovenSound);
    c.field("indicator", &OvenScript::indicator);
    c.op("OvenOn", &OvenScript::OvenOn);
    c.op("OvenOnCupCake", &OvenScript::OvenOnCupCake);
    c.op("OvenUp", &OvenScript::OvenUp);
    c.sequence("oven_snd_off", &OvenScript::oven_snd_off);
}

void OvenScript::start_turning() {
    // The helper turns the oven by its configured rotation, once in its life.
    require_component<TweenRotateHelper>(*Oven, "TweenRotateHelper").set_enabled(true);
}

void OvenScript::OvenOn() {
    start_turning();
    if (Object* hint = indicator.get()) hint->set_active(false);
    ovenSound->play();
    require_animator(*Cook).set_bool("BakeCake", true);
    // Started by the name registered in `describe`, so a renamed sequence has to be changed there
    // and in both callers.
    start_sequence("oven_snd_off");
}

void OvenScript::OvenOnCupCake() {
    start_sequence("oven_snd_off");
    if (Object* hint = indicator.get()) hint->set_active(false);
    start_turning();
    ovenSound->play();
    require_animator(*Cook).set_bool("CupCakeBake", true);
}

void OvenScript::OvenUp() {
    // Only the cake path sets this flag, so cupcakes get no replay. No new timer starts here: a
    // replay 4 seconds after switching on is paused 6 seconds later by the sequence already
    // running.
    if (!require_animator(*Cook).get_bool("BakeCake")) return;
    engine().log().log("Sound Played");
    ovenSound->play();
    engine().log().log("Sound Played After");
}

Sequence OvenScript::oven_snd_off() {
    co_await wait_seconds(kSoundSeconds);
    ovenSound->pause();
}

}  // namespace bakery
