#pragma once
// Reading a PNG the game wrote (a screenshot, a kept cake) into plain RGBA pixels, for tests that look at
// what was drawn.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace bakery::testing {

struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::array<int, 3> at(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// The picture in the file; an empty one (and a test failure) when it cannot be read.
Png read_png(const std::filesystem::path& file);

}  // namespace bakery::testing
