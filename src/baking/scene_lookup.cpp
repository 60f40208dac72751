/*
 * Turns an empty lookup result into an exception, so callers can use the returned reference
 * without a test.
 */
#include "baking/scene_lookup.h"

#include "platform/anim/animator.h"
#include "shell/ChocolateScript.h"

namespace bakery {

Object& require_object(const Behaviour& self, std::string_view name) {
    if (Object* o = self.find(name)) return *o;
    throw MissingReferenceError("no active object named \"" + std::string(name) + "\"");
}

// The instance is read at each call, so a hub set up later is found by the next call.
ChocolateScript& require_hub() {
    if (ChocolateScript* hub = ChocolateScript::instance.get()) return *hub;
    throw MissingReferenceError("the scene has no baking hub (ChocolateScript) set up");
}

Animator& require_animator(const Object& object) { return require_component<Animator>(object, "Animator"); }

}  // namespace bakery
