#pragma once
// A condition on the running game that a scene's content declares and the engine evaluates: an object is
// active, an object is inactive, a behaviour's field (or a class-wide field) has reached a number, or a
// scene is loaded. Scene steps say with one when they are done.
//
// In a scene file (a field of this type):
//   {"active": {"ref": "flour1"}}                                  the object is active in its hierarchy
//   {"active": [{"ref": "ring_heart"}, {"ref": "ring_star"}]}      one of them is
//   {"inactive": {"ref": "IndicatorHolder"}}                       the object is not active (with a list: none is)
//   {"field": "newItemComes.i", "at_least": 5}                      a class-wide field, as a number
//   {"object": {"ref": "beater"}, "field": "Beater.count", "at_least": 15}
//                                                                   a field of a behaviour on the object
//   {"scene": "Decoration"}                                         that scene is loaded or asked to load
// A flag field counts as 1 when set, 0 when not. Class and field names are checked when the scene loads.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace bakery {

class World;

struct StepCondition {
    enum class Kind { never, active, inactive, field_at_least, scene_loaded };
    Kind kind = Kind::never;
    std::vector<Ref<Object>> objects;  // active (any of them), inactive (none of them)
    Ref<Object> object;   // field_at_least on a behaviour (none: a class-wide field)
    std::string field;    // "Class.field"
    double at_least = 0;  // field_at_least
    std::string scene;    // scene_loaded

    bool met(const World& world) const;
    // The field's value as a number, or nothing when it cannot be read (the object or behaviour is gone).
    std::optional<double> field_value() const;
};

template <>
struct FieldCodec<StepCondition> {
    static constexpr std::string_view kind = "step condition";
    static void read(const nlohmann::json& v, StepCondition& out, const ReadContext& ctx);
    static nlohmann::json write(const StepCondition& c);
};

}  // namespace bakery
