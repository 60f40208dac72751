/*
 * Converts loop types to and from names through one table indexed by the enumerator's value, and
 * range-checks stored numbers.
 */
#include "platform/tween/loop_type.h"

#include <array>

namespace bakery {

namespace {
// Order must match the enumerators: index 2 becomes pingPong.
constexpr std::array<std::string_view, loop_type_count> loop_type_names = {"none", "loop", "pingPong"};
}

std::optional<LoopType> loop_type_from_name(std::string_view name) {
    for (std::size_t i = 0; i < loop_type_names.size(); ++i)
        if (loop_type_names[i] == name) return static_cast<LoopType>(i);
    return std::nullopt;
}

std::optional<LoopType> loop_type_from_number(int number) {
    if (number < 0 || number >= loop_type_count) return std::nullopt;
    return static_cast<LoopType>(number);
}

std::string_view loop_type_name(LoopType type) {
    // The underlying type is unsigned, so one upper bound suffices.
    auto i = static_cast<std::size_t>(type);
    return i < loop_type_names.size() ? loop_type_names[i] : std::string_view{};
}

}  // namespace bakery
