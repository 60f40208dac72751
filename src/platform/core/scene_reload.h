#pragma once
// A scene reloaded in place while it runs: the document read again is compared, entry by entry, with the
// one the running scene was made from. An object whose entry did not change is left alone (its state, its
// hooks, its place); a changed entry's object takes only the values that changed (a component added,
// removed or replaced in the list is made or destroyed); a new entry's object is made and created as at a
// load; an object whose entry went is destroyed. Objects kept across loads stay.
//
// Entries are matched by key: "#id" for an entry with an id; otherwise the parent entry's key, "/", the
// name and "~n" for the n-th entry of that name under the same parent ("/Canvas~0/Title~0").

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/ref.h"

namespace bakery {

class Object;
class World;

class SceneReload {
public:
    struct Entry {
        std::string key;
        const nlohmann::json* node;
        std::ptrdiff_t parent;  // index of the parent entry, or -1 for a root
        std::string pointer;    // where it is in the document: "/objects/2/children/0"
    };
    // Every entry of a scene document in file order, parents before children: the order in which the
    // scene loader builds their objects.
    static std::vector<Entry> entries(const nlohmann::json& doc);

    // Which object each entry made: the pairs a load records for a later reload.
    using Made = std::vector<std::pair<std::string, Ref<Object>>>;
    static Made made(const std::vector<Entry>& entries, const std::vector<Object*>& objects);

    // The key of the entry that made `object` in the running scene; empty when none did (an object made
    // while playing, or kept from an earlier scene).
    static std::string key_of(const World& world, const Object& object);

    // Applies `text`, the new document of the running scene (from `file`), to the world in place. A bad
    // document throws ContentError (file and place) before anything in the world changes.
    static void apply(World& world, const std::string& file, const std::string& text);
};

}  // namespace bakery
