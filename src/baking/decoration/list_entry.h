#pragma once
// Entries of the editor-set lists the colour checks and the cream coverage read.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace bakery {

// Entry `index` of `entries`; throws MissingReferenceError naming `list` when the list is too short or
// the entry is not set (or its object was destroyed).
Object& list_entry(const std::vector<Ref<Object>>& entries, std::size_t index, std::string_view list);

// Every entry, made active or inactive in list order.
void set_all_active(const std::vector<Ref<Object>>& entries, std::string_view list, bool active);

}  // namespace bakery
