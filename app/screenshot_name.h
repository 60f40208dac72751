#pragma once
// Screenshot names, from the command line or a script, are files inside the data folder: a relative path
// without "..", so no name writes anywhere else, and none of the game's own files (see DataFolder).

#include <optional>
#include <string>

namespace bakery {

// Why the name cannot be used, or nullopt when it can.
std::optional<std::string> screenshot_name_problem(const std::string& name);

}  // namespace bakery
