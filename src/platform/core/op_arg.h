#pragma once
// The argument of a scene-bound operation, named message, button binding or animation event:
// none, a whole number, a number, a text or an object.

#include <string>
#include <variant>

#include "platform/core/ref.h"

namespace bakery {

class Object;

using OpArg = std::variant<std::monostate, int, double, std::string, Ref<Object>>;

enum class ArgKind { none, integer, number, text, object };

std::string_view arg_kind_name(ArgKind kind);
ArgKind arg_kind_of(const OpArg& arg);

}  // namespace bakery
