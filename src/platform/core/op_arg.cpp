/*
 * Gives argument kinds a readable wording for messages and tells which kind an argument holds.
 */
#include "platform/core/op_arg.h"

namespace bakery {

std::string_view arg_kind_name(ArgKind kind) {
    switch (kind) {
        case ArgKind::none: return "no argument";
        case ArgKind::integer: return "an integer";
        case ArgKind::number: return "a number";
        case ArgKind::text: return "a text";
        case ArgKind::object: return "an object";
    }
    return "?";
}

ArgKind arg_kind_of(const OpArg& arg) {
    // The numbers are positions in the OpArg variant, so reordering its alternatives means
    // changing these cases too.
    switch (arg.index()) {
        case 1: return ArgKind::integer;
        case 2: return ArgKind::number;
        case 3: return ArgKind::text;
        case 4: return ArgKind::object;
        default: return ArgKind::none;
    }
}

}  // namespace bakery
