#pragma once
// One step of a script as read from its file, with the progress it makes while it runs.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace bakery {

struct ScriptStepKind;

struct ScriptStep {
    const ScriptStepKind* kind_info = nullptr;  // its entry in the table of step kinds
    std::string kind;
    nlohmann::json value;
    nlohmann::json beside;  // the value of the key its kind allows beside it (a move_to's "seconds"), or null
    std::string where;      // "script.json: step 3"
    // Progress of a step that lasts several frames (ScriptRunner::restart() sets it back).
    long long frames_left = -1;
    long long frames_total = 0;
    int phase = 0;
    Vec2 from{}, to{};
    double seconds = -1;  // a move_to's "seconds" beside it, or -1
    std::string keys;     // a parental_gate answer's number keys still to press
};

}  // namespace bakery
