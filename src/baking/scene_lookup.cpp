#include "baking/scene_lookup.h"

#include "platform/anim/animator.h"
#include "shell/ChocolateScript.h"

namespace bakery {

Object& require_object(const Behaviour& self, std::string_view name) {
    if (Object* o = self.find(name)) return *o;
    throw MissingReferenceError("no active object named \"" + std::string(name) + "\"");
}

ChocolateScript& require_hub() {
    if (ChocolateScript* hub = ChocolateScript::instance.get()) return *hub;
    throw MissingReferenceError("the scene has no baking hub (ChocolateScript) set up");
}

Object& require_entry(const std::vector<Ref<Object>>& entries, std::size_t index, std::string_view list) {
    if (index >= entries.size())
        throw MissingReferenceError("the hub's " + std::string(list) + " has no entry " + std::to_string(index));
    if (Object* o = entries[index].get()) return *o;
    throw MissingReferenceError("the hub's " + std::string(list) + " entry " + std::to_string(index) + " is not set");
}

Animator& require_animator(const Object& object) { return require_component<Animator>(object, "Animator"); }

}  // namespace bakery
