/*
 * Looks components up by C++ type through dynamic_cast, so asking for a base class also finds
 * classes derived from it. Components being destroyed are passed over.
 */
#pragma once
// Template members of Object that need Component and World to be complete.

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace bakery {

template <class T>
T* Object::get_component() const {
    for (const auto& c : components_)
        if (!c->destroying())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroying())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::get_component_in_children() const {
    // An inactive object ends the search for its whole subtree, its own components included;
    // get_component() makes no such test.
    if (!active()) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (Object* child : children_)
        if (auto* t = child->get_component_in_children<T>()) return t;
    return nullptr;
}

template <class T>
T& Object::add_component() {
    // The cast is unchecked: it relies on the world returning a T for this type.
    return static_cast<T&>(world().add_component(*this, typeid(T)));
}

}  // namespace bakery
