#pragma once
// The state dump (JSON): scene, time, frame, every object of the loaded scene and of the kept ones with
// its transform and components, the stored settings and every registered class-wide field.

#include <nlohmann/json.hpp>

namespace bakery {

class Engine;

nlohmann::json dump_state(const Engine& engine);
nlohmann::json dump_component(const class Component& component);

}  // namespace bakery
