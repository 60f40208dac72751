/*
 * Turns JSON values into field values and reports bad ones with the exact place they stand.
 * Reading code walks down a document by making a child ReadContext per key or index, and the chain
 * of parents is turned into a path only when one is asked for. The readers for integers,
 * references, colours and enumerations sit on top: json_int() answers with nullopt, while the
 * others end in fail(), which throws ContentError. Code after a fail() call can therefore rely on
 * the check before it.
 */
#include "platform/core/field_codec.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/component.h"
#include "platform/core/content_json.h"
#include "platform/core/registry.h"

namespace bakery {

// Only a view of the key is stored, so the key's text must outlive the child as well.
ReadContext ReadContext::at(std::string_view key) const {
    ReadContext c;
    c.file = file;
    c.resolve = resolve;
    c.parent_ = this;
    c.key_ = key;
    return c;
}

ReadContext ReadContext::at(std::size_t index) const {
    ReadContext c;
    c.file = file;
    c.resolve = resolve;
    c.parent_ = this;
    c.index_ = index;
    c.is_index_ = true;
    return c;
}

// The path is flattened into base now, so the result needs no parent. The file and resolver are
// still borrowed pointers and must stay valid.
ReadContext ReadContext::detached() const {
    ReadContext c;
    c.file = file;
    c.resolve = resolve;
    c.base = path();
    return c;
}

void ReadContext::append_path(std::string& out) const {
    // The recursion reaches the root before anything is written, so segments come out from the
    // outermost in. A detached context with base "/a" gives "/a/1" for its child at index 1.
    if (parent_) {
        parent_->append_path(out);
        out += '/';
        if (is_index_)
            out += std::to_string(index_);
        else
            out += key_.size() <= 80 ? std::string(key_) : text_for_message(key_, 80);  // a key from the file: cut
    } else {
        out += base;
    }
}

std::string ReadContext::path() const {
    std::string out;
    append_path(out);
    return out;
}

std::string ReadContext::where() const {
    std::string p = path();
    // The root's path is empty, so it is shown as a single slash.
    std::string out = file && !file->empty() ? *file : std::string("<data>");
    out += ": at ";
    out += p.empty() ? "/" : p;
    return out;
}

void ReadContext::fail(std::string_view expected, const nlohmann::json& got) const {
    throw ContentError(where() + ": expected " + std::string(expected) + ", got " + describe_json(got));
}

void ReadContext::fail(std::string_view message) const { throw ContentError(where() + ": " + std::string(message)); }

std::string describe_json(const nlohmann::json& v) {
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);  // bad UTF-8 shown, not thrown
    // Anything over 60 bytes keeps its first 57 plus three dots, 60 in all.
    if (text.size() > 60) {
        text.resize(57);
        text += "...";
    }
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "the flag " + text;
        case nlohmann::json::value_t::string: return "the text " + text;
        case nlohmann::json::value_t::array: return "the list " + text;
        case nlohmann::json::value_t::object: return "the object " + text;
        default: return "the number " + text;
    }
}

std::optional<int> json_int(const nlohmann::json& v) {
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // This test must come first, since is_number_integer() is also true for unsigned values. Read
    // as signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(hi)) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= lo && i <= hi) return static_cast<int>(i);
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is checked before the cast because converting an out-of-range double to int is
        // undefined. So 3.0 gives 3, while 3.5 and 2147483648.0 give nullopt.
        if (std::isfinite(d) && d >= lo && d <= hi && d == std::trunc(d)) return static_cast<int>(d);
    }
    return std::nullopt;
}

// JSON null yields nullptr without an error. The component string is written only when the key is
// present, so a caller that passes it in empty can tell that no class was named.
Object* read_object_ref(const nlohmann::json& v, const ReadContext& ctx, std::string* component) {
    if (v.is_null()) return nullptr;
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
        ctx.fail("a reference {\"ref\": \"id\"} or null", v);
    for (const auto& [key, value] : v.items()) {
        if (key == "ref") continue;
        // When the caller passes no component string, this key falls through and is refused like
        // an unknown one.
        if (key == "component" && component) {
            if (!value.is_string()) ctx.at("component").fail("a class name", value);
            *component = value.get<std::string>();
            continue;
        }
        ctx.at(key).fail("no other key in a reference");
    }
    // Checked after the shape, so a malformed reference is reported as such even where references
    // are not allowed.
    if (!ctx.resolve || !*ctx.resolve) ctx.fail("no references here");
    std::string id = v["ref"].get<std::string>();
    Object* target = (*ctx.resolve)(id);
    if (!target) ctx.at("ref").fail("the id of an object in this file, but there is no object \"" + text_for_message(id, 80) + "\"");
    return target;
}

Component* find_component_by_name(const Object& object, std::string_view class_name) {
    return object.get_component(class_name);
}

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values, which bytes outside ASCII can be.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

Color parse_color(const nlohmann::json& v, const ReadContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1 and stays there when the text has only three pairs: "#ff8000"
            // gives 1, 128/255 (about 0.502), 0 and 1.
            float parts[4] = {1, 1, 1, 1};
            bool ok = true;
            for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
                int hi = hex_digit(s[1 + 2 * i]), lo = hex_digit(s[2 + 2 * i]);
                // A bad digit is only noted here; the value computed from it is dropped, and the
                // fail() after the block reports the whole text.
                if (hi < 0 || lo < 0) ok = false;
                parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {parts[0], parts[1], parts[2], parts[3]};
        }
        ctx.fail("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1", v);
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) ctx.fail("a colour [r, g, b, a] of numbers from 0 to 1", v);
            parts[i] = v[i].get<float>();
        }
        return {parts[0], parts[1], parts[2], parts[3]};
    }
    ctx.fail("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1", v);
}

nlohmann::json write_color(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

// Writes the object's path, not the {"ref": "id"} form that read_object_ref() accepts, so this
// output is not meant to be read back through it. No object becomes JSON null.
nlohmann::json write_object_path(const Object* object) {
    if (!object) return nullptr;
    return object->path();
}

int read_enum(const nlohmann::json& v, const std::vector<std::string>& names, const ReadContext& ctx) {
    auto list = [&] {
        std::string out;
        for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    };
    if (v.is_string()) {
        // Names must match exactly, including case, and the first match wins if a name is listed
        // twice.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == v.get<std::string>()) return static_cast<int>(i);
        ctx.fail("one of " + list(), v);
    }
    // A float such as 1.0 is refused here although json_int() would take it, because
    // is_number_integer() is false for floats.
    if (v.is_number_integer()) {
        // Going through json_int() keeps a huge number from wrapping into a valid position. With
        // three names, 0 to 2 are accepted.
        std::optional<int> i = json_int(v);
        if (i && *i >= 0 && static_cast<std::size_t>(*i) < names.size()) return *i;
        ctx.fail("a number from 0 to " + std::to_string(names.size() - 1) + " or one of " + list(), v);
    }
    ctx.fail("one of " + list(), v);
}

}  // namespace bakery
