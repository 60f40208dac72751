#pragma once
// What each fuzzer feeds its input to. Each target gives the bytes to one reader of outside files as the
// contents of a file named "fuzz.json"; a refused input must come back as one short error line naming that
// file, and anything else (a crash, a leak, a second line, an error naming no file) aborts.
// The libFuzzer programs call these, and so does the test that replays every kept crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bakery::fuzz {

void scene_loader(const std::uint8_t* data, std::size_t size);
void script_loader(const std::uint8_t* data, std::size_t size);
void build_settings(const std::uint8_t* data, std::size_t size);
// The remote-settings answer: a set of integers, or refused with one warning; no file, so no file named.
void remote_settings(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;  // also the folder of its kept cases, fuzz/regressions/<name>
    void (*run)(const std::uint8_t*, std::size_t);
};
const std::vector<Target>& targets();

}  // namespace bakery::fuzz
