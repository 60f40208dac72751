/*
 * Gives list users one checked way to reach an object, so a gap in a list surfaces as an error
 * naming the list and index.
 */
#include "baking/decoration/list_entry.h"

#include <string>

#include "platform/core/errors.h"

namespace bakery {

// With three entries, index 3 already throws.
Object& list_entry(const std::vector<Ref<Object>>& entries, std::size_t index, std::string_view list) {
    if (index < entries.size())
        if (Object* o = entries[index].get()) return *o;
    throw MissingReferenceError(std::string(list) + " has no entry " + std::to_string(index));
}

void set_all_active(const std::vector<Ref<Object>>& entries, std::string_view list, bool active) {
    for (std::size_t i = 0; i < entries.size(); ++i) list_entry(entries, i, list).set_active(active);
}

}  // namespace bakery
