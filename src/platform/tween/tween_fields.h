#pragma once
// The names of the tween enumerations in their stored order, for editor-set fields:
//   c.enum_field("EaseType", &T::EaseType, ease_type_field_names());
// A scene gives the name or the number; a number outside the list is refused with a content error.

#include <string>
#include <vector>

namespace bakery {

std::vector<std::string> ease_type_field_names();
std::vector<std::string> loop_type_field_names();
std::vector<std::string> fluent_ease_field_names();

}  // namespace bakery
