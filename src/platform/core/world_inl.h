/*
 * Holds the bodies of two World member templates, kept in a header because each caller
 * instantiates them with its own callable.
 */
#pragma once

#include <exception>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace bakery {

template <class F>
bool World::guard(const Component& component, std::string_view what, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        report_exception(component, what, e.what());
    } catch (...) {
        report_exception(component, what, "unknown error");
    }
    return false;
}

template <class F>
void World::for_each_object(F&& visit) const {
    // Indexing, with the size read again on each pass, keeps the loop valid if visit makes
    // objects_ grow.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (!o.destroying() && o.in_world_) visit(o);
    }
}

}  // namespace bakery
