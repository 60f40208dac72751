#pragma once

#include <exception>

#include "platform/core/component.h"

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

}  // namespace bakery
