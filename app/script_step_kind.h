#pragma once
// The kinds of script step, one entry each in one table: the key that names it in a script, how it is
// written and what it does (the rows of the step table in docs/command-line.md, which a test compares with
// this table), how it is checked before the script runs, and how it runs. Adding a step is adding an entry.

#include <string>
#include <string_view>
#include <vector>

namespace bakery {

class Engine;
class ScriptRunner;
struct ScriptStep;

struct ScriptStepKind {
    std::string_view key;     // "wait"
    std::string_view usage;   // {"wait": S}
    std::string_view help;    // let S game seconds pass
    // A key that may stand beside the step's own in its object ("seconds" beside "move_to"), or empty.
    std::string_view beside;
    // Checks the step's shape up front, so that a malformed script fails before it runs; throws ScriptError
    // naming the step. May note what it read in the step.
    void (*parse)(ScriptStep& step, Engine& engine);
    // Runs the step before a frame: true when it has finished, false when it goes on at the next frame (or
    // has failed the script through ScriptRunner::fail).
    bool (*run)(ScriptRunner& runner, ScriptStep& step);
};

// Every kind, in the order of the docs' table.
const std::vector<ScriptStepKind>& script_step_kinds();
const ScriptStepKind* find_script_step_kind(std::string_view key);

// The kinds as lines for `bakery --help`: usage and help, one kind a line.
std::string script_steps_help();

}  // namespace bakery
