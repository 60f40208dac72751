#pragma once
// The world: every object of the loaded scene and of the kept ones, their lifecycle, find by name,
// destruction, named messages, timed calls, timed sequences and scene loading. The Engine drives it
// through the frame phases (run_setups, run_steps, run_timed, end_of_frame).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/op_arg.h"
#include "platform/core/ref.h"
#include "platform/core/scene_reload.h"
#include "platform/core/sequence.h"

namespace bakery {

class Component;
class Engine;
class Object;
struct ClassInfo;
struct OperationInfo;

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }
    // The engine's clock, reached without the engine's header (behaviours read the time every frame).
    const Clock& clock() const { return clock_; }

    // Objects. A new object is active and in the scene at once.
    Object& create_object(std::string name, Object* parent = nullptr);
    Component& add_component(Object& object, std::type_index type);
    Component& add_component(Object& object, const ClassInfo& info);
    // The first active object with exactly this name, in scene order; nullptr when none.
    Object* find(std::string_view name) const;
    // Every live object (loaded scene and kept ones), in creation order.
    std::vector<Object*> objects() const;
    std::vector<Object*> roots() const;
    // Visits every live object in creation order without building a list (per-frame code).
    template <class F>
    void for_each_object(F&& visit) const;
    std::size_t object_count() const;

    // Destruction: at the end of the frame, or at once. Children go with their parent.
    void destroy(Object& object);
    void destroy(Component& component);
    void destroy_now(Object& object);
    void destroy_now(Component& component);
    // Marks a root object (or the root of its hierarchy) to survive scene loads.
    void keep_across_loads(Object& object);

    // Named messages: runs the operation on every component of `target` that has one.
    // With no receiver it writes an error line and does nothing else.
    bool send_message(Object& target, std::string_view operation, const OpArg& arg = {});
    // Runs one registered operation on one component, catching what it throws. False when it has none.
    bool call_operation(Component& component, std::string_view operation, const OpArg& arg = {});

    // Runs fn; a throw becomes one "[exception] Class.what: message" line and the frame goes on.
    template <class F>
    bool guard(const Component& component, std::string_view what, F&& fn);
    void report_exception(const Component& component, std::string_view what, std::string_view message);

    // Timed calls. period < 0: once.
    void invoke(Component& owner, std::string operation, double delay, double period);
    void cancel_invoke(const Component& owner, std::string_view operation);  // empty: all of owner's
    bool is_invoking(const Component& owner, std::string_view operation) const;
    std::size_t pending_timed_calls() const;

    // Timed sequences.
    void start_sequence(Component& owner, Sequence sequence, std::string name);
    void stop_sequences(const Component& owner, std::string_view name);  // empty: all of owner's
    std::size_t running_sequences() const;

    // Scenes.
    const std::string& scene_name() const { return scene_name_; }
    // Loads at the end of this frame (single mode); the last request of a frame wins.
    void request_scene_load(std::string name);
    const std::optional<std::string>& requested_scene() const { return requested_scene_; }
    // Loads now. On failure writes one error line, keeps the running scene, and returns false.
    bool load_scene_now(const std::string& name);
    // Reads the running scene's document again and applies what changed in place (SceneReload): objects
    // whose entry did not change keep their state and get no second creation or setup. A bad document is
    // one error line (file and place); the running scene stays as it was, and the result is false.
    bool reload_scene_in_place();
    // Puts objects built by the scene loader into the world: created and enabled in file order.
    void adopt(std::vector<std::unique_ptr<Object>> staged);

    // Frame phases.
    void run_setups();
    void run_steps();
    void run_timed();
    void end_of_frame();

    // Called by Object and Component.
    void refresh_activation(Object& object);
    void component_enabled_changed(Component& component);

private:
    friend class SceneReload;

    // A pending timed call keeps its slot in timed_calls_ until its queue entry comes due.
    struct TimedCall {
        Component* owner;
        Lifeline life;
        const OperationInfo* operation;  // found once, when the call is made
        double due;
        double period;  // < 0: once
        std::uint64_t order;
        bool done = false;
    };
    // The queue of timed calls, earliest first, then in the order they were made. Repeating calls of
    // one period come due again in the order they fire, so each such period has a line of its own,
    // kept in order by simply adding at the end; the rest (first firings, one-off calls) wait in a heap.
    struct QueuedCall {
        double due;
        std::uint64_t order;
        std::uint32_t slot;
    };
    struct PeriodLine {
        double period;
        std::vector<QueuedCall> calls;  // from `head` on, in queue order
        std::size_t head = 0;
    };
    struct RunningSequence {
        Component* owner;
        Lifeline life;
        Object* object;
        Sequence::Handle handle;
        std::string name;
        double wake_time = 0;
        std::uint64_t wake_frame = 0;
        std::uint64_t last_frame = UINT64_MAX;
        bool cancelled = false;
        bool running = false;
    };

    void place(Object& object);  // puts a staged or new object in the world lists
    void activate_tree(Object& object, bool parent_active);
    void activate_component(Component& component);
    void deactivate_component(Component& component);
    void queue_setup(Component& component);
    void destroy_tree(Object& object);
    void finish_component(Component& component);
    void resume(RunningSequence& entry);
    void stop_object_sequences(const Object& object);
    void collect_garbage();
    void queue_timed_call(std::uint32_t slot, bool repeated);
    PeriodLine* period_line(double period);  // made if there is room for another line; else nullptr
    bool pop_due_timed_call(double time, QueuedCall& out);
    void release_timed_slot(std::uint32_t slot);
    double now() const;
    std::uint64_t frame() const;

    Engine& engine_;
    const Clock& clock_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> steppers_;
    std::vector<Component*> pending_setup_;
    std::vector<Object*> pending_destroy_;
    std::vector<Component*> pending_component_destroy_;
    std::vector<TimedCall> timed_calls_;
    std::vector<std::uint32_t> free_timed_slots_;
    std::vector<QueuedCall> timed_queue_;
    std::vector<PeriodLine> period_lines_;
    std::vector<QueuedCall> due_scratch_;
    std::vector<RunningSequence> sequences_;
    std::string scene_name_;
    std::string scene_text_;           // the document the running scene was made from
    SceneReload::Made scene_made_;     // which object each of its entries made
    std::optional<std::string> requested_scene_;
    std::uint64_t next_order_ = 0;
    bool garbage_ = false;
};

}  // namespace bakery

#include "platform/core/world_inl.h"
