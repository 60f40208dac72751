#pragma once
// Reading editor-set field values from scene data, and writing them back out for the state dump.
// Each field type has a FieldCodec<T> with read() (throws ContentError naming the place and what was
// expected) and write().

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/errors.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace bakery {

class Component;

// Where a value is read from, for error messages, and how references to object ids are resolved.
// A context made by at() refers to its parent, so it lives only while the parent does; the JSON path is
// put together only when an error needs it. detached() makes one that may be kept.
struct ReadContext {
    using Resolver = std::function<Object*(const std::string& id)>;

    const std::string* file = nullptr;   // the scene file, or none for other sources
    const Resolver* resolve = nullptr;   // none where references are not allowed
    std::string base;                    // the path of a detached context

    ReadContext at(std::string_view key) const;
    ReadContext at(std::size_t index) const;
    ReadContext detached() const;
    std::string path() const;   // e.g. /objects/2/name
    std::string where() const;  // "file: at /path"
    [[noreturn]] void fail(std::string_view expected, const nlohmann::json& got) const;
    [[noreturn]] void fail(std::string_view message) const;

private:
    void append_path(std::string& out) const;
    const ReadContext* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool is_index_ = false;
};

std::string describe_json(const nlohmann::json& value);  // short description for error messages

// The value as an int when it is a whole number an int can hold (2, -7, 3.0); nullopt otherwise, so an
// out-of-range number is refused rather than wrapped.
std::optional<int> json_int(const nlohmann::json& value);

Object* read_object_ref(const nlohmann::json& value, const ReadContext& ctx, std::string* component = nullptr);
Component* find_component_by_name(const Object& object, std::string_view class_name);
Color parse_color(const nlohmann::json& value, const ReadContext& ctx);
nlohmann::json write_color(const Color& c);
nlohmann::json write_object_path(const Object* object);

template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static constexpr std::string_view kind = "integer";
    static void read(const nlohmann::json& v, int& out, const ReadContext& ctx) {
        if (std::optional<int> i = json_int(v)) {
            out = *i;
            return;
        }
        ctx.fail(v.is_number() ? "an integer from -2147483648 to 2147483647" : "an integer", v);
    }
    static nlohmann::json write(int v) { return v; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static constexpr std::string_view kind = "number";
    static void read(const nlohmann::json& v, F& out, const ReadContext& ctx) {
        if (!v.is_number()) ctx.fail("a number", v);
        out = v.get<F>();
    }
    static nlohmann::json write(F v) { return v; }
};

template <>
struct FieldCodec<bool> {
    static constexpr std::string_view kind = "flag";
    static void read(const nlohmann::json& v, bool& out, const ReadContext& ctx) {
        if (!v.is_boolean()) ctx.fail("a flag (true or false)", v);
        out = v.get<bool>();
    }
    static nlohmann::json write(bool v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr std::string_view kind = "text";
    static void read(const nlohmann::json& v, std::string& out, const ReadContext& ctx) {
        if (!v.is_string()) ctx.fail("a text", v);
        out = v.get<std::string>();
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr std::string_view kind = "2D vector";
    static void read(const nlohmann::json& v, Vec2& out, const ReadContext& ctx) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            ctx.fail("a 2D vector [x, y]", v);
        out = {v[0].get<float>(), v[1].get<float>()};
    }
    static nlohmann::json write(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr std::string_view kind = "3D vector";
    static void read(const nlohmann::json& v, Vec3& out, const ReadContext& ctx) {
        // [x, y] is accepted with z = 0: most of the scene is flat.
        if (!v.is_array() || (v.size() != 2 && v.size() != 3)) ctx.fail("a 3D vector [x, y, z]", v);
        for (const auto& c : v)
            if (!c.is_number()) ctx.fail("a 3D vector [x, y, z] of numbers", v);
        out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
    }
    static nlohmann::json write(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Color> {
    static constexpr std::string_view kind = "colour";
    static void read(const nlohmann::json& v, Color& out, const ReadContext& ctx) { out = parse_color(v, ctx); }
    static nlohmann::json write(const Color& c) { return write_color(c); }
};

// A reference to an object: {"ref": "id"}, or null for none.
template <>
struct FieldCodec<Ref<Object>> {
    static constexpr std::string_view kind = "reference to an object";
    static void read(const nlohmann::json& v, Ref<Object>& out, const ReadContext& ctx) {
        out = Ref<Object>(read_object_ref(v, ctx));
    }
    static nlohmann::json write(const Ref<Object>& r) { return write_object_path(r.get()); }
};

// A reference to a component of an object: {"ref": "id", "component": "AudioSource"}; without
// "component", the object's first component of the field's type.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr std::string_view kind = "reference to a component";
    static void read(const nlohmann::json& v, Ref<T>& out, const ReadContext& ctx) {
        std::string component;
        Object* target = read_object_ref(v, ctx, &component);
        if (!target) {
            out = nullptr;
            return;
        }
        T* found = nullptr;
        if (!component.empty()) {
            found = dynamic_cast<T*>(find_component_by_name(*target, component));
            if (!found) ctx.fail("object \"" + target->name() + "\" to have a component " + component + " of the field's type");
        } else {
            found = target->get_component<T>();
            if (!found) ctx.fail("object \"" + target->name() + "\" to have a component of the field's type");
        }
        out = Ref<T>(found);
    }
    static nlohmann::json write(const Ref<T>& r) {
        T* t = r.get();
        return write_object_path(t ? &t->object() : nullptr);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr std::string_view kind = "list";
    static void read(const nlohmann::json& v, std::vector<T>& out, const ReadContext& ctx) {
        if (!v.is_array()) ctx.fail("a list", v);
        std::vector<T> items(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) FieldCodec<T>::read(v[i], items[i], ctx.at(i));
        out = std::move(items);
    }
    static nlohmann::json write(const std::vector<T>& items) {
        auto out = nlohmann::json::array();
        for (const auto& item : items) out.push_back(FieldCodec<T>::write(item));
        return out;
    }
};

// Enumerations: by name (as listed) or by number (its position in the list).
int read_enum(const nlohmann::json& v, const std::vector<std::string>& names, const ReadContext& ctx);

}  // namespace bakery
