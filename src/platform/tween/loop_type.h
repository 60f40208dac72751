#pragma once
// How a tween repeats. Scenes store the number, so the order is fixed.

#include <optional>
#include <string_view>

namespace bakery {

enum class LoopType : unsigned char {
    none,      // 0: one pass, then the tween ends (and its completion operation runs)
    loop,      // 1: every pass starts again from the start value, without end
    pingPong,  // 2: forwards, then backwards, without end
};

inline constexpr int loop_type_count = 3;

// Exact name ("none", "loop", "pingPong"); nullopt for any other text.
std::optional<LoopType> loop_type_from_name(std::string_view name);
// The number a scene stores; nullopt outside 0..2.
std::optional<LoopType> loop_type_from_number(int number);
// The name; empty for a value outside the enumeration.
std::string_view loop_type_name(LoopType type);

}  // namespace bakery
