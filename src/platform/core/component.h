#pragma once
// Components and behaviours.
//
// A component belongs to one object and has an enabled flag. Lifecycle hooks, all optional:
//   on_created   the first moment its object is active (for objects active at load: during the load,
//                before any setup of the scene); runs once
//   on_enable    each time it becomes enabled on an active object (after on_created the first time)
//   on_disable   each time it stops being enabled on an active object, and before destruction
//   setup        once, at the start of the first frame in which it is enabled on an active object,
//                before its first per-frame step and before any event reaches it
//   step         every frame while enabled on an active object, after setup
//   on_press / on_drag / on_release            the pointer over its object's 2D shape
//   on_trigger_contact / on_solid_contact      another object's 2D shape began to touch
//   on_destroyed once, when destroyed (only if on_created ran)
// Behaviours (game code) derive from Behaviour, which adds timed calls, timed sequences, messages and
// scene loading on top of the hooks.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/op_arg.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace bakery {

class Engine;
struct ClassInfo;

class Component : public Tracked {
public:
    ~Component() override = default;

    Object& object() const { return *object_; }
    World& world() const;
    Engine& engine() const;
    const ClassInfo& class_info() const { return *class_info_; }
    const std::string& type_name() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, on an active object, and its creation has run.
    bool active_and_enabled() const { return enabled_ && created_ && object_->active(); }
    bool created() const { return created_; }
    bool setup_done() const { return setup_done_; }
    // Whether events (pointer, contacts) may reach it: setup has run and it is active and enabled.
    bool receives_events() const { return setup_done_ && active_and_enabled() && !destroying_; }
    bool destroying() const { return destroying_; }

    // Hooks; see the top of this file.
    virtual void on_created() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void setup() {}
    virtual void step() {}
    virtual void on_press() {}
    virtual void on_drag() {}
    virtual void on_release() {}
    virtual void on_trigger_contact(Object& /*other*/) {}
    virtual void on_solid_contact(Object& /*other*/) {}
    virtual void on_destroyed() {}

    // Extra state for the state dump, beyond the registered fields (sprite colour, audio playing...).
    virtual void dump_state(nlohmann::json& /*out*/) const {}

private:
    friend class World;
    friend class SceneBuilder;
    friend class SceneReload;
    // The flags first: the per-frame loop over behaviours reads them and the table pointer, which then
    // share a cache line far more often than when they were 32 bytes apart.
    bool enabled_ = true;
    bool created_ = false;
    bool setup_done_ = false;
    bool destroying_ = false;
    bool enable_notified_ = false;  // on_enable ran and on_disable has not
    Object* object_ = nullptr;
    const ClassInfo* class_info_ = nullptr;
};

class Behaviour : public Component {
public:
    // Scene objects and messages.
    Object* find(std::string_view name) const;  // an active object by exact name, or nullptr
    bool send_message(Object& target, std::string_view operation, OpArg arg = {}) const;
    void load_scene(std::string_view name) const;
    void destroy(Object& target) const;
    void keep_across_loads() const;  // marks this behaviour's object to survive scene loads

    // Timed calls: one of this behaviour's registered operations, named by text.
    void invoke(std::string_view operation, double delay_seconds);
    void invoke_repeating(std::string_view operation, double delay_seconds, double period_seconds);
    void cancel_invoke(std::string_view operation);
    void cancel_invoke();  // all of this behaviour's
    bool is_invoking(std::string_view operation) const;

    // Timed sequences: owned by this behaviour; they end when the object is destroyed or deactivated.
    void start_sequence(Sequence sequence, std::string_view name = {});
    void start_sequence(std::string_view registered_name);  // a sequence registered by name
    void stop_sequence(std::string_view name);
    void stop_all_sequences();

    // Draws from the engine's random source: a whole number from lo to hi, both included; a number in [lo, hi).
    int random_int(int lo, int hi) const;
    float random_number(float lo, float hi) const;

    double time() const;          // game time at the start of this frame, in seconds
    double delta_time() const;    // length of this frame, in seconds
};

}  // namespace bakery

#include "platform/core/object_inl.h"

namespace bakery {
inline double Behaviour::time() const { return object().world().clock().time(); }
inline double Behaviour::delta_time() const { return object().world().clock().delta(); }
}  // namespace bakery
