/*
 * Connects components to the world that holds their object. Timed calls, sequences, messages,
 * scene loads and destruction are passed on to World, with the behaviour itself as owner where one
 * is needed. Random draws share the engine's one generator, so an extra draw anywhere shifts the
 * results of later ones.
 */
#include "platform/core/component.h"

#include <random>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace bakery {

// object_ is null until the world side sets it, so none of these three may be used in a
// component's constructor.
World& Component::world() const { return object_->world(); }
Engine& Component::engine() const { return object_->world().engine(); }
const std::string& Component::type_name() const { return class_info_->name; }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Changed before the world is told, so its handling already sees the new state.
    enabled_ = enabled;
    world().component_enabled_changed(*this);
}

Object* Behaviour::find(std::string_view name) const { return world().find(name); }

bool Behaviour::send_message(Object& target, std::string_view operation, OpArg arg) const {
    return world().send_message(target, operation, arg);
}

void Behaviour::load_scene(std::string_view name) const { world().request_scene_load(std::string(name)); }
void Behaviour::destroy(Object& target) const { world().destroy(target); }
void Behaviour::keep_across_loads() const { world().keep_across_loads(object()); }

void Behaviour::invoke(std::string_view operation, double delay) {
    // The period of -1.0 asks for a single call; invoke_repeating passes a real period here.
    world().invoke(*this, std::string(operation), delay, -1.0);
}

void Behaviour::invoke_repeating(std::string_view operation, double delay, double period) {
    world().invoke(*this, std::string(operation), delay, period);
}

void Behaviour::cancel_invoke(std::string_view operation) {
    // An empty name means "all of them" to the world, as the overload below uses it, so an empty
    // name given here is ignored.
    if (!operation.empty()) world().cancel_invoke(*this, operation);
}
void Behaviour::cancel_invoke() { world().cancel_invoke(*this, {}); }
bool Behaviour::is_invoking(std::string_view operation) const { return world().is_invoking(*this, operation); }

void Behaviour::start_sequence(Sequence sequence, std::string_view name) {
    world().start_sequence(*this, std::move(sequence), std::string(name));
}

void Behaviour::start_sequence(std::string_view registered_name) {
    const SequenceInfo* info = class_info().sequence(registered_name);
    if (!info) throw std::invalid_argument("no sequence \"" + std::string(registered_name) + "\" on " + type_name());
    // Started under its registered name, so stop_sequence() can end it by that same name.
    world().start_sequence(*this, info->start(*this), std::string(registered_name));
}

void Behaviour::stop_sequence(std::string_view name) {
    if (!name.empty()) world().stop_sequences(*this, name);
}
void Behaviour::stop_all_sequences() { world().stop_sequences(*this, {}); }

int Behaviour::random_int(int lo, int hi) const {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(engine().random());
}

float Behaviour::random_number(float lo, float hi) const {
    // Written as a negation so that a not-a-number bound also returns lo. Reversed bounds are not
    // swapped: (5, 2) gives 5, while random_int(5, 2) draws from 2 to 5.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(engine().random());
}


}  // namespace bakery
