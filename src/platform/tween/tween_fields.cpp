/*
 * Builds name lists by walking each enumeration's numbers from 0 up to its count, so a name's
 * index equals its stored number.
 */
#include "platform/tween/tween_fields.h"

#include "platform/tween/ease.h"
#include "platform/tween/loop_type.h"

namespace bakery {

std::vector<std::string> ease_type_field_names() {
    std::vector<std::string> names;
    for (int i = 0; i < ease_type_count; ++i) names.emplace_back(ease_type_name(static_cast<EaseType>(i)));
    return names;
}

std::vector<std::string> loop_type_field_names() {
    std::vector<std::string> names;
    // emplace_back builds an owned string from the string_view; push_back would not compile, as
    // that conversion is explicit.
    for (int i = 0; i < loop_type_count; ++i) names.emplace_back(loop_type_name(static_cast<LoopType>(i)));
    return names;
}

std::vector<std::string> fluent_ease_field_names() {
    std::vector<std::string> names;
    for (int i = 0; i < fluent_ease_count; ++i) names.emplace_back(fluent_ease_name(static_cast<FluentEase>(i)));
    return names;
}

}  // namespace bakery
