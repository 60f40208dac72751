#pragma once
// The orders in which the colour checks read the cake-colour flags. Several flags may be set at once
// (the colour panel clears none); each check tests its rows top to bottom and takes the entry of the
// first flag that is set, or does nothing when none is.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "shell/Brown.h"
#include "shell/ColorCheck.h"

namespace bakery::cake_colour {

struct Row {
    const bool* flag;
    std::size_t entry;  // the index in the check's list
};

// The pan and its drops (checkColor, panColorCheck): pink, green, brown, purple, red, yellow, so
// entry k is also the colour's place in that row order.
inline constexpr std::array<Row, 6> kPanOrder{{{&ColorCheck::PinkCake, 0},
                                               {&ColorCheck::Greencake, 1},
                                               {&ColorCheck::browncake, 2},
                                               {&ColorCheck::PurpleCake, 3},
                                               {&ColorCheck::Redcake, 4},
                                               {&ColorCheck::yellowCake, 5}}};

// The pan's colour objects (onColor): as the pan, with pink and brown trading entries.
inline constexpr std::array<Row, 6> kOnColorOrder{{{&ColorCheck::PinkCake, 2},
                                                   {&ColorCheck::Greencake, 1},
                                                   {&ColorCheck::browncake, 0},
                                                   {&ColorCheck::PurpleCake, 3},
                                                   {&ColorCheck::Redcake, 4},
                                                   {&ColorCheck::yellowCake, 5}}};

// The decoration scenes (decorationScript): brown first, and the separate brown choice as the last
// fallback.
inline constexpr std::array<Row, 7> kDecorationOrder{{{&ColorCheck::browncake, 2},
                                                      {&ColorCheck::PinkCake, 0},
                                                      {&ColorCheck::yellowCake, 5},
                                                      {&ColorCheck::Redcake, 4},
                                                      {&ColorCheck::PurpleCake, 3},
                                                      {&ColorCheck::Greencake, 1},
                                                      {&Brown::browncake, 2}}};

// The tint of each cake colour, in the pan's order (pink, green, brown, purple, red, yellow), as 8-bit
// channels (red, green, blue, alpha).
inline constexpr std::array<std::array<int, 4>, 6> kTints{{{255, 146, 255, 255},
                                                         {117, 255, 110, 255},
                                                         {203, 156, 102, 255},
                                                         {201, 116, 255, 255},
                                                         {255, 114, 114, 255},
                                                         {238, 230, 144, 255}}};

template <std::size_t N>
std::optional<std::size_t> pick(const std::array<Row, N>& order) {
    for (const Row& row : order)
        if (*row.flag) return row.entry;
    return std::nullopt;
}

inline Color tint(std::size_t entry) {
    const auto& c = kTints[entry];
    return {static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f,
            static_cast<float>(c[2]) / 255.0f, static_cast<float>(c[3]) / 255.0f};
}

// Every panel colour chosen, as entries of the pan's order, in that order. With none, the separate brown
// choice (which nothing clears) stands for brown, as in the decoration's own check.
inline std::vector<std::size_t> chosen() {
    std::vector<std::size_t> out;
    for (const Row& row : kPanOrder)
        if (*row.flag) out.push_back(row.entry);
    if (out.empty() && Brown::browncake) out.push_back(2);
    return out;
}

}  // namespace bakery::cake_colour
