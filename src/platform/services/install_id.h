#pragma once
// The identifier of this install of the game: random, made the first time it is asked for and kept in
// the stored settings, so it stays the same across launches and goes away with the game's data. It says
// nothing about the hardware, the owner or any advertising profile: a report can tell two installs apart
// and no more.

#include <string>
#include <string_view>

namespace bakery {

class Settings;

inline constexpr std::string_view kInstallIdKey = "install_id";

// The stored identifier, or a new one stored now: 32 lower-case hexadecimal digits in the 8-4-4-4-12
// groups of a random (version 4) identifier. A stored value of another form is replaced.
// Throws std::runtime_error when the new one cannot be stored.
std::string install_id(Settings& settings);

bool is_install_id(std::string_view text);

}  // namespace bakery
