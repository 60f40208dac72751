#pragma once
// A line for every scene load, with the process's memory just after it: the soak's record
// (docs/reliability.md). Each line is "<load> <pass> <resident kB> <heap in use kB> <scene>", tab-separated,
// flushed as it is written, so a run that dies still leaves what it measured. The resident memory is what
// the system sees; the heap in use is what the program holds of it (the allocator keeps freed memory).

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"

namespace bakery {

class SceneLoadMemoryLog : public EngineSystem {
public:
    // Throws std::runtime_error when the file cannot be written.
    explicit SceneLoadMemoryLog(const std::filesystem::path& file);

    // The pass of the script that the following loads belong to (1 for the first).
    void set_pass(int pass) { pass_ = pass; }
    std::uint64_t loads() const { return loads_; }

    void scene_loaded(Engine& engine) override;

    // The resident memory of this process in kB, from /proc/self/statm; 0 where that cannot be read.
    static std::uint64_t resident_kb();
    // The bytes the program holds on the heap, in kB (from the allocator, or the sanitizer's allocator).
    static std::uint64_t heap_in_use_kb();

private:
    std::ofstream out_;
    std::uint64_t loads_ = 0;
    int pass_ = 1;
};

}  // namespace bakery
