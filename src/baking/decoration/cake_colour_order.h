#pragma once
// The orders in which the colour checks read the cake-colour flags. Several flags may be set at once
// (the colour panel clears none); each check tests its rows top to bottom and takes the entry of the
// first flag that is set, or does nothing when none is.

#include <array>
#include <cstddef>
#include <optional>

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

template <std::size_t N>
std::optional<std::size_t> pick(const std::array<Row, N>& order) {
    for (const Row& row : order)
        if (*row.flag) return row.entry;
    return std::nullopt;
}

}  // namespace bakery::cake_colour
