#pragma once
// The class registry: every component and behaviour class by name, with its editor-set fields, its
// scene-bound operations (0 or 1 argument), its named timed sequences, and the class-wide fields that
// can be dumped and reset. The engine reaches game code only through it.
//
// A class describes itself with a static describe() and registers with BAKERY_CLASS:
//
//   class splash : public Behaviour {
//   public:
//       std::string main_scene;
//       Sequence mainscene_load();
//       static void describe(ClassBuilder<splash>& c) {
//           c.field("main_scene", &splash::main_scene);
//           c.sequence("mainscene_load", &splash::mainscene_load);
//       }
//   };
//   BAKERY_CLASS(splash)   // in splash.cpp
//
// A class also declares what of the content it names, for the content check (bakery --check-content): a
// field whose texts name a picture, a sound or a scene (`.naming(ContentName::scene)` after the field),
// and the names its code uses: the objects it finds by name, the scenes it loads, the pictures and sounds
// it sets (`finds`, `loads_scenes`, `uses_pictures`, `uses_sounds`).

#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/op_arg.h"
#include "platform/core/sequence.h"

namespace bakery {

// What a text field names in the content folder (its text, or each text of its list).
enum class ContentName { none, picture, sound, scene };

struct FieldInfo {
    std::string name;
    std::string kind;
    std::string element_kind;  // a list's items' kind; the kind itself for a field that is no list
    ContentName names = ContentName::none;
    std::function<void(Component&, const nlohmann::json&, const ReadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::none;
    std::function<void(Component&, const OpArg&)> call;  // throws std::invalid_argument on a wrong argument
};

struct SequenceInfo {
    std::string name;
    std::function<Sequence(Component&)> start;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<SequenceInfo> sequences;
    bool has_step = false;  // overrides step(); only these are visited every frame
    bool takes_pointer = false;  // overrides on_press, on_drag or on_release
    // What its code names (for the content check): objects it finds by name, scenes it loads by name,
    // pictures and sounds it sets.
    std::vector<std::string> finds;
    std::vector<std::string> scenes;
    std::vector<std::string> pictures;
    std::vector<std::string> sounds;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    const SequenceInfo* sequence(std::string_view n) const;
};

struct ClassFieldInfo {
    std::string name;  // "Class.field"
    std::function<nlohmann::json()> write;
    std::function<void()> reset;  // back to the value it had when the process started
};

template <class T>
class ClassBuilder;

class ClassRegistry {
public:
    static ClassRegistry& global();

    template <class T>
    bool add(std::string name);

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    std::vector<const ClassInfo*> classes() const;

    void add_class_field(ClassFieldInfo info);
    nlohmann::json dump_class_fields() const;  // {"Class.field": value, ...}
    void reset_class_fields();
    const std::vector<ClassFieldInfo>& class_fields() const { return class_fields_; }

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> by_name_;
    std::map<std::type_index, ClassInfo*> by_type_;
    std::vector<ClassFieldInfo> class_fields_;
};

namespace detail {

template <class F>
struct ElementKind {
    static constexpr std::string_view kind = FieldCodec<F>::kind;
};
template <class T>
struct ElementKind<std::vector<T>> {
    static constexpr std::string_view kind = FieldCodec<T>::kind;
};

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::integer;
    static int get(const OpArg& a);
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::number;
    static float get(const OpArg& a);
};
template <>
struct ArgTraits<double> {
    static constexpr ArgKind kind = ArgKind::number;
    static double get(const OpArg& a);
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::text;
    static std::string get(const OpArg& a);
};
template <>
struct ArgTraits<Object*> {
    static constexpr ArgKind kind = ArgKind::object;
    static Object* get(const OpArg& a);
};
void require_no_arg(const OpArg& a);

}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class F>
    ClassBuilder& field(std::string name, F T::*member) {
        check_field_name(name);
        info_.fields.push_back({std::move(name), std::string(FieldCodec<F>::kind),
                                std::string(detail::ElementKind<F>::kind), ContentName::none,
                                [member](Component& c, const nlohmann::json& v, const ReadContext& ctx) {
                                    FieldCodec<F>::read(v, static_cast<T&>(c).*member, ctx);
                                },
                                [member](const Component& c) {
                                    return FieldCodec<F>::write(static_cast<const T&>(c).*member);
                                }});
        return *this;
    }

    // A field whose value must also pass `check`, which returns what was expected when it does not (and
    // nothing when it does): a scene with such a value is refused, naming the place.
    template <class F>
    ClassBuilder& field(std::string name, F T::*member, std::string (*check)(const F&)) {
        field(std::move(name), member);
        FieldInfo& info = info_.fields.back();
        info.read = [read = std::move(info.read), member, check](Component& c, const nlohmann::json& v,
                                                                 const ReadContext& ctx) {
            read(c, v, ctx);
            if (std::string expected = check(static_cast<T&>(c).*member); !expected.empty()) ctx.fail(expected, v);
        };
        return *this;
    }

    // An enumeration field stored as its position in `names`; scenes give the name or the number.
    template <class E>
    ClassBuilder& enum_field(std::string name, E T::*member, std::vector<std::string> names) {
        check_field_name(name);
        auto shared = std::make_shared<std::vector<std::string>>(std::move(names));
        info_.fields.push_back({std::move(name), "enumeration", "enumeration", ContentName::none,
                                [member, shared](Component& c, const nlohmann::json& v, const ReadContext& ctx) {
                                    static_cast<T&>(c).*member = static_cast<E>(read_enum(v, *shared, ctx));
                                },
                                [member, shared](const Component& c) -> nlohmann::json {
                                    auto i = static_cast<std::size_t>(static_cast<const T&>(c).*member);
                                    if (i < shared->size()) return (*shared)[i];
                                    return static_cast<int>(i);
                                }});
        return *this;
    }

    // The field declared last names a picture, a sound or a scene of the content.
    ClassBuilder& naming(ContentName what) {
        if (info_.fields.empty()) throw std::logic_error(info_.name + ": naming() follows a field");
        info_.fields.back().names = what;
        return *this;
    }

    // Names the class's code uses, for the content check: objects it finds by name (Behaviour::find),
    // scenes it loads by name, pictures and sounds it sets.
    ClassBuilder& finds(std::initializer_list<std::string_view> names) { return add(info_.finds, names); }
    ClassBuilder& loads_scenes(std::initializer_list<std::string_view> names) { return add(info_.scenes, names); }
    ClassBuilder& uses_pictures(std::initializer_list<std::string_view> names) { return add(info_.pictures, names); }
    ClassBuilder& uses_sounds(std::initializer_list<std::string_view> names) { return add(info_.sounds, names); }

    ClassBuilder& op(std::string name, void (T::*fn)()) {
        info_.operations.push_back({std::move(name), ArgKind::none, [fn](Component& c, const OpArg& a) {
                                        detail::require_no_arg(a);
                                        (static_cast<T&>(c).*fn)();
                                    }});
        return *this;
    }
    template <class A>
    ClassBuilder& op(std::string name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.operations.push_back({std::move(name), detail::ArgTraits<Arg>::kind, [fn](Component& c, const OpArg& a) {
                                        (static_cast<T&>(c).*fn)(detail::ArgTraits<Arg>::get(a));
                                    }});
        return *this;
    }

    ClassBuilder& sequence(std::string name, Sequence (T::*fn)()) {
        info_.sequences.push_back({std::move(name), [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    // The fields, operations and sequences a base class describes, for a class that extends it.
    template <class Base>
    ClassBuilder& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        ClassBuilder<Base> base(info_);
        Base::describe(base);
        return *this;
    }

    // A class-wide field, registered as "Class.field" for the state dump and for reset.
    template <class F>
    ClassBuilder& class_field(std::string name, F* variable) {
        auto initial = std::make_shared<F>(*variable);
        ClassRegistry::global().add_class_field({info_.name + "." + name,
                                                 [variable] { return nlohmann::json(FieldCodec<F>::write(*variable)); },
                                                 [variable, initial] { *variable = *initial; }});
        return *this;
    }

private:
    ClassBuilder& add(std::vector<std::string>& to, std::initializer_list<std::string_view> names) {
        for (std::string_view n : names) to.emplace_back(n);
        return *this;
    }

    // "type", "enabled" and "comment" are keys of the component itself in a scene file, so a field of that
    // name could never be set; a class that declares one is a programming error, caught at start-up.
    void check_field_name(const std::string& name) const {
        if (name == "type" || name == "enabled" || name == "comment")
            throw std::logic_error(info_.name + ": a field may not be named \"" + name + "\"");
        if (info_.field(name)) throw std::logic_error(info_.name + ": two fields named \"" + name + "\"");
    }

    ClassInfo& info_;
};

template <class T>
bool ClassRegistry::add(std::string name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = typeid(T);
    info->make = [] { return std::make_unique<T>(); };
    info->has_step = !std::is_same_v<decltype(&T::step), void (Component::*)()>;
    info->takes_pointer = !std::is_same_v<decltype(&T::on_press), void (Component::*)()> ||
                          !std::is_same_v<decltype(&T::on_drag), void (Component::*)()> ||
                          !std::is_same_v<decltype(&T::on_release), void (Component::*)()>;
    ClassBuilder<T> builder(*info);
    T::describe(builder);
    by_type_[info->type] = info.get();
    by_name_[std::move(name)] = std::move(info);
    return true;
}

}  // namespace bakery

#define BAKERY_CLASS(Type) \
    static const bool bakery_registered_##Type [[maybe_unused]] = ::bakery::ClassRegistry::global().add<Type>(#Type);
