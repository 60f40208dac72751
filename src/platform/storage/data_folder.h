#pragma once
// The game's persistent data folder (stored settings, screenshots): the per-user preference folder the
// operating system gives this game. The app's --data-dir replaces it.

#include <filesystem>

namespace bakery {

// Creates the folder if needed. Throws std::runtime_error if the system gives no such folder (no home).
std::filesystem::path default_data_folder();

}  // namespace bakery
