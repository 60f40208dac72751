#include "baking/scene_lookup.h"

namespace bakery {

Object& require_object(const Behaviour& self, std::string_view name) {
    if (Object* o = self.find(name)) return *o;
    throw MissingReferenceError("no active object named \"" + std::string(name) + "\"");
}

}  // namespace bakery
