/*
 * Wraps an engine for in-process tests: scenes are added as text, loaded by name and stepped by
 * frames, with pointer input fed by hand.
 */
#include "support/test_world.h"

#include <gtest/gtest.h>

#include "platform/input/ui_clicks.h"

namespace bakery::testing {

TestWorld::TestWorld() : engine_(std::make_unique<Engine>(EngineConfig{})), recorder_(engine_log()) {
    engine_->add_system(std::make_unique<UiClickSystem>());
}

TestWorld::~TestWorld() {
    // The engine goes first, so class fields are reset only after its teardown can no longer touch
    // them.
    engine_.reset();
    ClassRegistry::global().reset_class_fields();
}

void TestWorld::add_scene(const std::string& name, const std::string& json) { engine_->scenes().add_text(name, json); }

void TestWorld::add_objects_scene(const std::string& name, const std::string& objects_json) {
    // The name is pasted in unescaped, so it must not contain a quote or backslash.
    add_scene(name, R"({"format": 1, "scene": ")" + name + R"(", "objects": )" + objects_json + "}");
}

bool TestWorld::load(const std::string& name) { return engine_->start(name); }

Object& TestWorld::get(const std::string& name) {
    Object* o = find(name);
    if (!o) {
        // The failure is recorded, then the exception leaves the test, as there is no object to
        // refer to.
        ADD_FAILURE() << "no active object named \"" << name << "\"";
        throw std::runtime_error("missing object " + name);
    }
    return *o;
}

void TestWorld::click_at(Vec2 screen) {
    engine_->input().feed_pointer_move(screen);
    engine_->input().feed_pointer_down(screen);
    engine_->input().feed_pointer_up(screen);
    frames(2);
}

}  // namespace bakery::testing
