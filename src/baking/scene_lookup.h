#pragma once
// Looking up what a baking behaviour relies on the scene to provide. Each throws
// MissingReferenceError naming what is missing, which the engine reports as one exception line for
// the hook or operation that asked.

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/errors.h"

namespace bakery {

class Animator;
class ChocolateScript;

// The hub of the running baking scene (ChocolateScript.instance).
ChocolateScript& require_hub();

// The object's animator.
Animator& require_animator(const Object& object);

// The active object with exactly this name.
Object& require_object(const Behaviour& self, std::string_view name);

// The object's first component of type T; `what` names it in the message ("a Sprite").
template <class T>
T& require_component(const Object& object, std::string_view what) {
    if (T* c = object.get_component<T>()) return *c;
    throw MissingReferenceError("object \"" + object.name() + "\" has no " + std::string(what));
}

}  // namespace bakery
