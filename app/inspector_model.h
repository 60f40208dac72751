#pragma once
// What the author's inspector shows, apart from how it is drawn: the object tree of the world and the
// selected object's values (its own keys and each component's fields, written as the state dump writes
// them), and the edits made in place: a drag on a number, a colour channel or a vector's part, a tap on a
// flag.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ref.h"

namespace bakery {

class Component;
class Object;
class World;

struct InspectorTreeRow {
    Ref<Object> object;
    int depth = 0;
    std::string path;
    bool active_self = true;
    bool active = true;
    bool kept = false;
};

struct InspectorValue {
    // heading: a component's name (its enabled flag is the value); the others say how it is edited.
    enum class Kind { heading, read_only, number, integer, flag, colour, vector };
    Kind kind = Kind::read_only;
    Ref<Object> object;
    Ref<Component> component;  // none: a key of the object itself (active, position, rotation, scale)
    std::string field;         // "enabled" on a heading
    nlohmann::json value;      // as the state dump writes it
    // The parts a drag can move (a colour's r, g, b, a; a vector's x, y, z); 1 for a number.
    int parts() const;
    std::string text() const;  // the value as shown
};

class InspectorModel {
public:
    // The world's objects, roots in creation order, each followed by its children; `leave_out` (the
    // inspector's own canvas) and what is under it are not listed.
    static std::vector<InspectorTreeRow> tree(const World& world, const Object* leave_out);
    // The values of one object, as they are now.
    static std::vector<InspectorValue> values(const Object& object);

    // Moves a part of a value by a drag of `pixels` (right: more); false when it cannot be dragged.
    static bool drag(InspectorValue& value, int part, float pixels);
    // Turns a flag over; false when it is not a flag.
    static bool toggle(InspectorValue& value);
    // The value read again from its object (after an edit).
    static void refresh(InspectorValue& value);

    // The value as a scene file writes it: a colour as "#RRGGBB" (or "#RRGGBBAA"), numbers as short as
    // they read back the same.
    static std::string file_text(const InspectorValue& value);
    static std::string number_text(double number);
};

}  // namespace bakery
