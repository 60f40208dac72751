/*
 * Reads a step condition from JSON, tests it against the running world and writes it back. read
 * settles on one kind and refuses mixed or incomplete input, so met can switch on kind and use
 * just the members that belong to it. Field conditions go through field_value, which gives a
 * double, or nothing when the field cannot be reached, and met takes nothing as not met. No result
 * is cached, so each test sees the current state.
 */
#include "platform/core/step_condition.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace bakery {

namespace {

// With true as 1 and false as 0, an at_least of 1 tests a flag for true. Other kinds give nothing
// instead of 0, so a string cannot meet an at_least of 0.
std::optional<double> as_number(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_number()) return value.get<double>();
    return std::nullopt;
}

// "Class.field" split at its last dot, or nothing when it has none at an inner place.
std::optional<std::pair<std::string, std::string>> split_field(const std::string& name) {
    // "Game.Player.health" gives "Game.Player" and "health", while "health", ".health" and
    // "Player." give nothing.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
    return std::make_pair(name.substr(0, dot), name.substr(dot + 1));
}

}  // namespace

std::optional<double> StepCondition::field_value() const {
    const auto parts = split_field(field);
    if (!parts) return std::nullopt;
    // was_set, not get, picks the branch. A reference that was never set means a class-wide field,
    // matched by its full name; a set one whose object is gone gives nothing below instead of
    // falling back to a class-wide field.
    if (!object.was_set()) {
        for (const ClassFieldInfo& f : ClassRegistry::global().class_fields())
            if (f.name == field) return as_number(f.write());
        return std::nullopt;
    }
    Object* target = object.get();
    if (!target) return std::nullopt;
    const Component* c = find_component_by_name(*target, parts->first);
    if (!c) return std::nullopt;
    const FieldInfo* info = c->class_info().field(parts->second);
    if (!info) return std::nullopt;
    return as_number(info->write(*c));
}

bool StepCondition::met(const World& world) const {
    switch (kind) {
        case Kind::never: return false;
        case Kind::active:
            return std::any_of(objects.begin(), objects.end(), [](const Ref<Object>& o) { return o && o->active(); });
        case Kind::inactive:
            // The exact opposite of active over the same list: with two objects and one of them
            // active, active is met and inactive is not. Destroyed objects count as not active, so
            // inactive is met once all are gone.
            return std::none_of(objects.begin(), objects.end(), [](const Ref<Object>& o) { return o && o->active(); });
        case Kind::field_at_least: {
            std::optional<double> v = field_value();
            // The bound itself counts as reached. A missing value is not met even when at_least is
            // negative.
            return v && *v >= at_least;
        }
        case Kind::scene_loaded:
            // Met as soon as the scene is requested, before it becomes the current one.
            return world.scene_name() == scene || (world.requested_scene() && *world.requested_scene() == scene);
    }
    return false;
}

namespace {
constexpr std::string_view kOneOnly = "a second condition: a step condition has one of active, inactive, field or scene";
}  // namespace

void FieldCodec<StepCondition>::read(const nlohmann::json& v, StepCondition& out, const ReadContext& ctx) {
    const char* expected =
        "a step condition: {\"active\": ref}, {\"inactive\": ref}, {\"field\": \"Class.field\", \"at_least\": n} "
        "(with \"object\": ref for a behaviour's field) or {\"scene\": name}";
    if (!v.is_object()) ctx.fail(expected, v);
    // The work is done on a local copy that reaches out on the last line, so a failed read leaves
    // out unchanged. The kind never marks that no condition has been seen yet, which is how a
    // second one is noticed.
    StepCondition c;
    for (const auto& [key, value] : v.items()) {
        if (key == "active" || key == "inactive") {
            if (c.kind != StepCondition::Kind::never) ctx.at(key).fail(kOneOnly);
            c.kind = key == "active" ? StepCondition::Kind::active : StepCondition::Kind::inactive;
            const ReadContext here = ctx.at(key);
            if (value.is_array()) {
                // Over an empty list inactive would be met at once and active could not be met.
                if (value.empty()) here.fail("a reference to an object or a list of them", value);
                for (std::size_t i = 0; i < value.size(); ++i)
                    c.objects.emplace_back(read_object_ref(value[i], here.at(i)));
            } else {
                c.objects.emplace_back(read_object_ref(value, here));
            }
            // An unset reference is never active, so it would count towards inactive from the
            // start.
            for (std::size_t i = 0; i < c.objects.size(); ++i)
                if (!c.objects[i].was_set()) here.fail("a reference to an object, not null", nullptr);
        } else if (key == "scene") {
            if (c.kind != StepCondition::Kind::never) ctx.at(key).fail(kOneOnly);
            if (!value.is_string() || value.get<std::string>().empty()) ctx.at(key).fail("a scene name", value);
            c.kind = StepCondition::Kind::scene_loaded;
            c.scene = value.get<std::string>();
        } else if (key == "field") {
            if (c.kind != StepCondition::Kind::never) ctx.at(key).fail(kOneOnly);
            if (!value.is_string()) ctx.at(key).fail("a field named \"Class.field\"", value);
            c.kind = StepCondition::Kind::field_at_least;
            c.field = value.get<std::string>();
            // A name that does not split and a class that is not registered both leave info null,
            // so one check covers them.
            const auto parts = split_field(c.field);
            const ClassInfo* info = parts ? ClassRegistry::global().find(parts->first) : nullptr;
            if (!info) ctx.at(key).fail("a field named \"Class.field\" of a registered class", value);
            bool is_field = info->field(parts->second) != nullptr;
            // Asks v and not c.object, because json visits keys in sorted order and "object" comes
            // after "field". Without an object the name must be a class-wide field, so the result
            // of the class lookup is thrown away.
            if (!v.contains("object")) {
                is_field = false;
                for (const ClassFieldInfo& f : ClassRegistry::global().class_fields()) is_field |= f.name == c.field;
            }
            if (!is_field)
                ctx.at(key).fail(v.contains("object") ? "a field of the class " + parts->first
                                                      : "a class-wide field of the class " + parts->first +
                                                            " (or give \"object\" for a behaviour's field)",
                                 value);
        } else if (key == "object") {
            c.object = Ref<Object>(read_object_ref(value, ctx.at(key)));
        } else if (key == "at_least") {
            if (!value.is_number()) ctx.at(key).fail("a number", value);
            c.at_least = value.get<double>();
        } else if (key != "comment") {
            ctx.at(key).fail("an unknown key: a step condition has active, inactive, field (with object and at_least) or scene");
        }
    }
    // Reached with a condition still missing for {} or for an at_least alone.
    if (c.kind == StepCondition::Kind::never) ctx.fail(expected, v);
    // These pairings can be checked only after the loop, since "at_least" sorts before "field" and
    // is read while kind is still never.
    if (c.kind != StepCondition::Kind::field_at_least && (v.contains("object") || v.contains("at_least")))
        ctx.fail("object and at_least only with field", v);
    if (c.kind == StepCondition::Kind::field_at_least && !v.contains("at_least")) ctx.fail("at_least with field", v);
    out = std::move(c);
}

nlohmann::json FieldCodec<StepCondition>::write(const StepCondition& c) {
    switch (c.kind) {
        case StepCondition::Kind::never: return nullptr;
        case StepCondition::Kind::active:
        case StepCondition::Kind::inactive: {
            // A single reference is written as a list of one, which read accepts as well.
            nlohmann::json paths = nlohmann::json::array();
            for (const Ref<Object>& o : c.objects) paths.push_back(write_object_path(o.get()));
            // A braced pair that starts with a string makes nlohmann json build an object here,
            // not a nested array.
            return {{c.kind == StepCondition::Kind::active ? "active" : "inactive", paths}};
        }
        case StepCondition::Kind::scene_loaded: return {{"scene", c.scene}};
        case StepCondition::Kind::field_at_least: {
            nlohmann::json out{{"field", c.field}, {"at_least", c.at_least}};
            // was_set keeps the "object" key even when the object is gone, so the condition is not
            // written as one on a class-wide field.
            if (c.object.was_set()) out["object"] = write_object_path(c.object.get());
            return out;
        }
    }
    return nullptr;
}

}  // namespace bakery
