#include "platform/anim/animator.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace bakery {

BAKERY_CLASS(Animator)

void Animator::on_created() {
    for (const std::string& name : parameters) values_.emplace(name, false);
}

bool Animator::has_parameter(std::string_view name) const {
    if (values_.count(name)) return true;
    for (const std::string& p : parameters)
        if (p == name) return true;
    return false;
}

void Animator::warn_missing(std::string_view name) const {
    engine_log().warning("animator on \"" + object().path() + "\" has no parameter \"" + std::string(name) + "\"");
}

void Animator::set_bool(std::string_view name, bool value) {
    if (!has_parameter(name)) {
        warn_missing(name);
        return;
    }
    values_.insert_or_assign(std::string(name), value);
}

bool Animator::get_bool(std::string_view name) const {
    if (auto it = values_.find(name); it != values_.end()) return it->second;
    if (!has_parameter(name)) warn_missing(name);
    return false;
}

void Animator::dump_state(nlohmann::json& out) const {
    nlohmann::json values = nlohmann::json::object();
    for (const std::string& p : parameters) values[p] = get_bool(p);
    out["values"] = std::move(values);
}

}  // namespace bakery
