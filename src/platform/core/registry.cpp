/*
 * Holds the class descriptions, answers lookups by name or C++ type, and turns an operation's
 * loosely typed argument into the parameter type its method takes. The map by name owns each
 * description and the map by type only points at it. Lookups that find nothing return nullptr,
 * while an argument of the wrong kind throws std::invalid_argument naming the wanted and the given
 * kind.
 */
#include "platform/core/registry.h"

#include <stdexcept>

namespace bakery {

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

const SequenceInfo* ClassInfo::sequence(std::string_view n) const {
    for (const auto& s : sequences)
        if (s.name == n) return &s;
    return nullptr;
}

ClassRegistry& ClassRegistry::global() {
    // Built on first use, so classes can register from static initialisers in other source files
    // whatever order those run in.
    static ClassRegistry registry;
    return registry;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::classes() const {
    std::vector<const ClassInfo*> out;
    // The map is sorted, so the classes come out in name order, not in order of registration.
    for (const auto& [name, info] : by_name_) out.push_back(info.get());
    return out;
}

void ClassRegistry::add_class_field(ClassFieldInfo info) { class_fields_.push_back(std::move(info)); }

nlohmann::json ClassRegistry::dump_class_fields() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& f : class_fields_) out[f.name] = f.write();
    return out;
}

void ClassRegistry::reset_class_fields() {
    // Each entry captured its starting value when it was registered and writes that back.
    for (const auto& f : class_fields_) f.reset();
}

namespace detail {

namespace {
[[noreturn]] void wrong(ArgKind wanted, const OpArg& got) {
    throw std::invalid_argument("expected " + std::string(arg_kind_name(wanted)) + " as argument, got " +
                                std::string(arg_kind_name(arg_kind_of(got))));
}
}  // namespace

int ArgTraits<int>::get(const OpArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    // A double passes only when it has no fractional part: 3.0 gives 3, while 3.5 is refused.
    if (auto* d = std::get_if<double>(&a); d && *d == static_cast<double>(static_cast<int>(*d))) return static_cast<int>(*d);
    wrong(ArgKind::integer, a);
}

// Goes through the double version, so whole numbers are accepted here too.
float ArgTraits<float>::get(const OpArg& a) { return static_cast<float>(ArgTraits<double>::get(a)); }

double ArgTraits<double>::get(const OpArg& a) {
    if (auto* d = std::get_if<double>(&a)) return *d;
    if (auto* i = std::get_if<int>(&a)) return *i;
    wrong(ArgKind::number, a);
}

std::string ArgTraits<std::string>::get(const OpArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    wrong(ArgKind::text, a);
}

Object* ArgTraits<Object*>::get(const OpArg& a) {
    // A reference whose target is destroyed gives nullptr, the same as no argument, so an
    // operation taking an object must expect null.
    if (auto* r = std::get_if<Ref<Object>>(&a)) return r->get();
    if (std::holds_alternative<std::monostate>(a)) return nullptr;
    wrong(ArgKind::object, a);
}

void require_no_arg(const OpArg&) {
    // An operation without parameters ignores an argument it is given, as a bound button does.
}

}  // namespace detail
}  // namespace bakery
