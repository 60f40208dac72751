#pragma once
// A test world for the motion effects: the tween system installed, and a scene made of the given
// objects loaded at once (their setup runs in the first frame).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/tween/tween_system.h"
#include "support/test_world.h"

namespace bakery::testing {

class EffectsTest : public ::testing::Test {
protected:
    TestWorld w;

    EffectsTest() { w.engine().add_system(std::make_unique<TweenSystem>()); }

    void load_objects(const std::string& objects_json) {
        w.add_objects_scene("effects", objects_json);
        ASSERT_TRUE(w.load("effects"));
    }
    template <class T>
    T& component(const std::string& object_name) {
        T* c = w.get(object_name).get_component<T>();
        if (!c) throw std::runtime_error("no such component on " + object_name);
        return *c;
    }
    bool logged_exception(const std::string& text) { return w.log().contains(LogLevel::exception, text); }
};

inline constexpr float kNear = 1e-4f;

}  // namespace bakery::testing
