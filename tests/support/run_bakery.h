#pragma once
// Runs the real `bakery` binary (headless, or in a window) on the real content, with a script, and reads what it wrote.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace bakery::testing {

struct BakeryRun {
    int exit_status = -1;
    std::string out;   // standard output: the log
    std::string err;   // standard error
    nlohmann::json state;  // the state dump, when one was written
    std::filesystem::path data_dir;

    bool logged(const std::string& line) const;  // e.g. "[log] Value is Set0"
    std::size_t count(const std::string& line) const;
    const nlohmann::json* object(const std::string& path) const;  // from the state dump
};

// A fresh data folder per run (removed with the test program's temp folder). `script` is a JSON list of steps,
// or empty for none. The state is dumped at the end unless `args` already has --dump-state.
BakeryRun run_bakery(const std::vector<std::string>& args, const std::string& script = "");
// The same with a window (SDL's offscreen video driver), not headless.
BakeryRun run_bakery_in_window(const std::vector<std::string>& args, const std::string& script = "");

}  // namespace bakery::testing
