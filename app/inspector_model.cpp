/*
 * Turns a world and its objects into flat rows of JSON values for a panel to show, and carries
 * edits on those rows back into the live objects. An edit starts in drag() or toggle(), which work
 * out a new value; store() hands it to the component or object, and refresh() reads it back into
 * the row. Rows are built by values() and hold references, so an edit finds its target later. No
 * state is kept here between calls. Two text forms are made from a row: one to show and one for a
 * scene file.
 */
#include "inspector_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/component.h"
#include "platform/core/float_to_chars_support.h"
#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace bakery {

namespace {

using nlohmann::json;

// The order x, y, z is the one store() relies on when it reads elements 0 to 2 back.
json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// How far a drag of one pixel moves a part.
constexpr float kNumberPerPixel = 0.01f;
constexpr float kChannelPerPixel = 1.0f / 255.0f;
// The step is rounded, so 4 pixels already give 1 and 3 give 0.
constexpr float kPixelsPerStep = 8;  // for whole numbers

// Depth first, parent before children. An object being destroyed is left out along with everything
// under it. The const is cast away because a row's reference must allow edits.
void add_tree(const Object& o, int depth, const Object* leave_out, std::vector<InspectorTreeRow>& out) {
    if (&o == leave_out || o.destroying()) return;
    InspectorTreeRow row;
    row.object = Ref<Object>(const_cast<Object*>(&o));
    row.depth = depth;
    row.path = o.path();
    row.active_self = o.active_self();
    row.active = o.active();
    row.kept = o.kept();
    out.push_back(std::move(row));
    for (const Object* child : o.children()) add_tree(*child, depth + 1, leave_out, out);
}

// The names must match the field kinds word for word; any other kind becomes read_only, which
// drag() and toggle() refuse.
InspectorValue::Kind kind_of(const std::string& field_kind) {
    if (field_kind == "number") return InspectorValue::Kind::number;
    if (field_kind == "integer") return InspectorValue::Kind::integer;
    if (field_kind == "flag") return InspectorValue::Kind::flag;
    if (field_kind == "colour") return InspectorValue::Kind::colour;
    if (field_kind == "2D vector" || field_kind == "3D vector") return InspectorValue::Kind::vector;
    return InspectorValue::Kind::read_only;
}

// Writes `v` into the value's place in its object.
void store(InspectorValue& value, const json& v) {
    // The component is tested first because its rows carry the owning object as well.
    if (Component* c = value.component.get()) {
        if (value.field == "enabled") {
            c->set_enabled(v.get<bool>());
        } else if (const FieldInfo* field = c->class_info().field(value.field)) {
            ReadContext ctx;
            field->read(*c, v, ctx);
        }
    } else if (Object* o = value.object.get()) {
        // A lambda, so that `v` is indexed only for the vector keys; for "active" it is a plain
        // boolean.
        auto v3 = [&] { return Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; };
        if (value.field == "active") o->set_active(v.get<bool>());
        else if (value.field == "position") o->set_local_position(v3());
        else if (value.field == "rotation") o->set_local_rotation(v3());
        else if (value.field == "scale") o->set_local_scale(v3());
    }
    // Read back so the row shows what the target now holds, for instance a position narrowed to
    // single precision.
    InspectorModel::refresh(value);
}

}  // namespace

int InspectorValue::parts() const {
    if (kind == Kind::colour) return 4;
    if (kind == Kind::vector) return value.is_array() ? static_cast<int>(value.size()) : 1;
    return 1;
}

std::string InspectorValue::text() const {
    // A colour shows its channels and then its file form: 1, 0.5, 0, 1 gives 1 0.5 0 1 "#FF8000".
    if (kind == Kind::colour && value.is_array() && value.size() == 4) {
        std::string out;
        for (std::size_t i = 0; i < 4; ++i) out += (i ? " " : "") + InspectorModel::number_text(value[i].get<double>());
        return out + "  " + InspectorModel::file_text(*this);
    }
    if (value.is_array() && kind == Kind::vector) {
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? "  " : "") + InspectorModel::number_text(value[i].get<double>());
        return out;
    }
    if (value.is_number_float()) return InspectorModel::number_text(value.get<double>());
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

std::vector<InspectorTreeRow> InspectorModel::tree(const World& world, const Object* leave_out) {
    std::vector<InspectorTreeRow> out;
    for (const Object* root : world.roots()) add_tree(*root, 0, leave_out, out);
    return out;
}

std::vector<InspectorValue> InspectorModel::values(const Object& object) {
    std::vector<InspectorValue> out;
    Ref<Object> ref(const_cast<Object*>(&object));
    // The object's own four keys come first, then each component's heading followed by its fields.
    out.push_back({InspectorValue::Kind::flag, ref, {}, "active", object.active_self()});
    out.push_back({InspectorValue::Kind::vector, ref, {}, "position", vec(object.local_position())});
    out.push_back({InspectorValue::Kind::vector, ref, {}, "rotation", vec(object.local_rotation())});
    out.push_back({InspectorValue::Kind::vector, ref, {}, "scale", vec(object.local_scale())});
    for (const auto& c : object.components()) {
        if (c->destroying()) continue;
        Ref<Component> cref(c.get());
        out.push_back({InspectorValue::Kind::heading, ref, cref, "enabled", c->enabled()});
        for (const FieldInfo& f : c->class_info().fields) out.push_back({kind_of(f.kind), ref, cref, f.name, f.write(*c)});
    }
    return out;
}

bool InspectorModel::drag(InspectorValue& value, int part, float pixels) {
    if (!value.object) return false;
    // Worked out on a copy, so a refused drag leaves the row as it was.
    json v = value.value;
    switch (value.kind) {
        case InspectorValue::Kind::number:
            v = v.get<double>() + pixels * kNumberPerPixel;
            break;
        case InspectorValue::Kind::integer:
            // Too short a drag adds nothing and returns false, with nothing stored: from 5, 3
            // pixels stay at 5, while 12 pixels (1.5 steps) give 7.
            v = v.get<int>() + static_cast<int>(std::lround(pixels / kPixelsPerStep));
            if (v == value.value) return false;
            break;
        case InspectorValue::Kind::colour:
        case InspectorValue::Kind::vector: {
            if (!v.is_array() || part < 0 || part >= static_cast<int>(v.size())) return false;
            double x = v[static_cast<std::size_t>(part)].get<double>();
            x += pixels * (value.kind == InspectorValue::Kind::colour ? kChannelPerPixel : kNumberPerPixel);
            // Only colours are bounded; a vector's part may take any size or sign.
            if (value.kind == InspectorValue::Kind::colour) x = std::clamp(x, 0.0, 1.0);
            v[static_cast<std::size_t>(part)] = x;
            break;
        }
        default:
            return false;
    }
    store(value, v);
    return true;
}

bool InspectorModel::toggle(InspectorValue& value) {
    // A heading counts as a flag since its value is the component's enabled state.
    const bool flag = value.kind == InspectorValue::Kind::flag || value.kind == InspectorValue::Kind::heading;
    if (!flag || !value.value.is_boolean()) return false;
    store(value, !value.value.get<bool>());
    return true;
}

// When the target is gone or the field is unknown, the row keeps its last value.
void InspectorModel::refresh(InspectorValue& value) {
    if (Component* c = value.component.get()) {
        if (value.field == "enabled") value.value = c->enabled();
        else if (const FieldInfo* f = c->class_info().field(value.field)) value.value = f->write(*c);
    } else if (Object* o = value.object.get()) {
        if (value.field == "active") value.value = o->active_self();
        else if (value.field == "position") value.value = vec(o->local_position());
        else if (value.field == "rotation") value.value = vec(o->local_rotation());
        else if (value.field == "scale") value.value = vec(o->local_scale());
    }
}

std::string InspectorModel::number_text(double number) {
    // Fields are single precision: the shortest text that reads back as the same float.
    char buffer[32];
    // Narrowing first matters: 0.1f widened to double would otherwise print as
    // 0.10000000149011612. No terminator is written, hence the string built from the end pointer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(number));
    return std::string(buffer, result.ptr);
}

std::string InspectorModel::file_text(const InspectorValue& value) {
    if (value.kind == InspectorValue::Kind::colour && value.value.is_array() && value.value.size() == 4) {
        char buffer[16];
        // Clamping before scaling keeps a channel within 0 to 255, so it fits two hex digits; 0.5
        // becomes 128, or 80.
        auto channel = [&](std::size_t i) {
            return static_cast<int>(std::lround(std::clamp(value.value[i].get<double>(), 0.0, 1.0) * 255));
        };
        // Alpha is compared after rounding, so 0.999 (254.7, rounded to 255) is also left out as
        // opaque.
        if (channel(3) == 255)
            std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", channel(0), channel(1), channel(2));
        else
            std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", channel(0), channel(1), channel(2), channel(3));
        return "\"" + std::string(buffer) + "\"";
    }
    if (value.value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.value.size(); ++i)
            out += (i ? ", " : "") + (value.value[i].is_number() ? number_text(value.value[i].get<double>()) : value.value[i].dump());
        return out + "]";
    }
    if (value.value.is_number_float()) return number_text(value.value.get<double>());
    // Strings come out quoted and escaped here, unlike in text().
    return value.value.dump();
}

}  // namespace bakery
