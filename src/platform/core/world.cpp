/*
 * Keeps the scene's objects and components, tells components when they are created, enabled,
 * disabled and destroyed, and runs their timed calls and sequences. Activation walks down the
 * object tree and leads each component from creation through enabling to the setup queue; steps
 * wait until setup is done. Destruction only sets flags and runs hooks, while memory is freed in
 * collect_garbage, so raw pointers in the lists stay usable during a phase. Hooks may start, stop
 * or destroy almost anything while a loop runs, which is why loops go by index, over copies or
 * over swapped-out lists. Timed work is pulled from queues ordered by due time.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/content_json.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/core/stack_trace.h"

namespace bakery {

namespace {
// Allowance for rounding when due times are compared with the clock. A due time summed as 0.1 +
// 0.2 is slightly above 0.3, so without it a call due at 0.3 could slip to the next frame.
constexpr double kTimeEpsilon = 1e-9;
}

World::World(Engine& engine) : engine_(engine), clock_(engine.clock()) {}

World::~World() {
    // Tear down without running hooks: the engine is going away with the world.
    for (auto& s : sequences_)
        if (s.handle) s.handle.destroy();
    // Sequence frames go before the objects, since they may still refer to them.
    sequences_.clear();
    for (auto& o : objects_) {
        for (auto& c : o->components_) c->destroying_ = true;
        o->destroying_ = true;
    }
}

double World::now() const { return clock_.time(); }
std::uint64_t World::frame() const { return clock_.frame(); }

// ---- objects -------------------------------------------------------------------------------------

Object& World::create_object(std::string name, Object* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& object = *owned;
    objects_.push_back(std::move(owned));
    // Both directions of the link are set before activation, because activity is passed down from
    // the parent through its child list.
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    }
    place(object);
    activate_tree(object, parent ? parent->active() : true);
    return object;
}

// Lists the stepping components an object already has. Those added later are listed by
// add_component, which does so only for objects in the world, so a component is not listed twice.
void World::place(Object& object) {
    object.in_world_ = true;
    for (auto& c : object.components_) {
        if (c->class_info_->has_step) steppers_.push_back(c.get());
    }
}

Component& World::add_component(Object& object, std::type_index type) {
    const ClassInfo* info = ClassRegistry::global().find(type);
    if (!info) throw std::logic_error(std::string("component class not registered: ") + type.name());
    return add_component(object, *info);
}

Component& World::add_component(Object& object, const ClassInfo& info) {
    auto owned = info.make();
    Component& c = *owned;
    // Object and class are filled in before activation, because the created and enabled hooks run
    // inside activate_component and may use them.
    c.object_ = &object;
    c.class_info_ = &info;
    object.components_.push_back(std::move(owned));
    // On an object still being built outside the world the component is only attached; place and
    // activate_tree take care of it when the object is adopted.
    if (object.in_world_) {
        if (info.has_step) steppers_.push_back(&c);
        if (object.active()) activate_component(c);
    }
    return c;
}

Object* World::find(std::string_view name) const {
    // With duplicate names the object created first wins. An object waiting in pending_destroy_ is
    // still found until it is really destroyed.
    for (const auto& o : objects_)
        if (o->active_in_hierarchy_ && !o->destroying_ && o->in_world_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<Object*> World::objects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->destroying_ && o->in_world_) out.push_back(o.get());
    return out;
}

std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->destroying_ && o->in_world_ && !o->parent_) out.push_back(o.get());
    return out;
}

std::size_t World::object_count() const {
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(),
                                                  [](const auto& o) { return !o->destroying_ && o->in_world_; }));
}

// ---- activation ------------------------------------------------------------------------------------

void World::refresh_activation(Object& object) {
    activate_tree(object, object.parent_ ? object.parent_->active() : true);
}

// Recomputes one object's activity and hands it down. Components are told only when the state
// really changes, but the children are visited either way. Timed calls are not touched here:
// unlike sequences, they keep firing while the object is inactive.
void World::activate_tree(Object& object, bool parent_active) {
    bool now_active = object.active_self_ && parent_active && !object.destroying_;
    if (now_active != object.active_in_hierarchy_) {
        object.active_in_hierarchy_ = now_active;
        if (now_active) {
            // By index: a hook may add components to this object.
            for (std::size_t i = 0; i < object.components_.size(); ++i) {
                Component& c = *object.components_[i];
                if (!object.active_in_hierarchy_) break;  // a hook deactivated it again
                activate_component(c);
            }
        } else {
            // Sequences stop before the disabled hooks run, so none is left waiting on an inactive
            // object.
            stop_object_sequences(object);
            for (std::size_t i = 0; i < object.components_.size(); ++i) deactivate_component(*object.components_[i]);
        }
    }
    // Children see the parent's state as it is now (a hook may have changed it).
    std::vector<Object*> children = object.children_;
    // Works on a copy, as hooks can reparent children during the walk; a child that has moved away
    // is skipped, because its activity now depends on another parent.
    for (Object* child : children)
        if (child->parent_ == &object) activate_tree(*child, object.active_in_hierarchy_);
}

void World::activate_component(Component& c) {
    if (c.destroying_) return;
    // Creation happens once in a component's life, at the first activation of its object, even if
    // the component itself is disabled. The flag is set first so that a hook switching the
    // component on or off does not run creation again.
    if (!c.created_) {
        c.created_ = true;
        guard(c, "created", [&] { c.on_created(); });
    }
    // Checked afresh after on_created, which may have disabled or destroyed the component.
    // enable_notified_ pairs the hooks: no second on_enable comes without an on_disable between.
    if (c.enabled_ && c.object_->active_in_hierarchy_ && !c.enable_notified_ && !c.destroying_) {
        c.enable_notified_ = true;
        guard(c, "enabled", [&] { c.on_enable(); });
        // Enabling, disabling and enabling again before the setup phase queues the component
        // twice; run_setups still sets it up once, thanks to setup_done_.
        if (!c.setup_done_) queue_setup(c);
    }
}

void World::deactivate_component(Component& c) {
    if (!c.enable_notified_) return;
    // Cleared before the hook, so a hook that causes another deactivation does not get a second
    // call.
    c.enable_notified_ = false;
    guard(c, "disabled", [&] { c.on_disable(); });
}

void World::component_enabled_changed(Component& c) {
    // Nothing is sent while the object is out of the world or inactive, or before creation;
    // activate_tree reads enabled_ later, when the object becomes active.
    if (!c.object_->in_world_ || !c.object_->active_in_hierarchy_ || !c.created_) return;
    if (c.enabled_)
        activate_component(c);
    else
        deactivate_component(c);
}

void World::queue_setup(Component& c) { pending_setup_.push_back(&c); }

// ---- destruction -----------------------------------------------------------------------------------

void World::destroy(Object& object) {
    if (object.destroying_) return;
    // Asking twice for the same object queues it once. The object stays active and usable until
    // end_of_frame.
    if (std::find(pending_destroy_.begin(), pending_destroy_.end(), &object) == pending_destroy_.end())
        pending_destroy_.push_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    if (std::find(pending_component_destroy_.begin(), pending_component_destroy_.end(), &component) ==
        pending_component_destroy_.end())
        pending_component_destroy_.push_back(&component);
}

void World::destroy_now(Object& object) {
    if (object.destroying_) return;
    // Deactivate the whole tree first (disabled hooks), then destroy it (destroyed hooks).
    bool was_active = object.active_in_hierarchy_;
    // Set first, so that a hook calling destroy or destroy_now on this object returns at once and
    // nothing can activate it again.
    object.destroying_ = true;
    if (was_active) {
        object.active_in_hierarchy_ = true;  // so activate_tree sees a change
        activate_tree(object, false);
    }
    // Unlinked from the parent so that its child list keeps no pointer to an object about to be
    // freed.
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    destroy_tree(object);
    garbage_ = true;
}

// Parents finish before their children. destroy_now has already disabled the active part of the
// tree, so here the destroyed hooks normally run alone.
void World::destroy_tree(Object& object) {
    object.destroying_ = true;
    object.active_in_hierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) finish_component(*object.components_[i]);
    std::vector<Object*> children = object.children_;
    for (Object* child : children) destroy_tree(*child);
    object.mark_dead();
}

void World::finish_component(Component& c) {
    if (c.destroying_) return;
    // The disabled hook comes first, so that sequences and timed calls it starts are also ended by
    // the lines below.
    deactivate_component(c);
    c.destroying_ = true;
    stop_sequences(c, {});
    cancel_invoke(c, {});
    // A component whose object was never active had no created hook, so it gets no destroyed hook
    // either.
    if (c.created_) guard(c, "destroyed", [&] { c.on_destroyed(); });
    c.mark_dead();
}

void World::destroy_now(Component& component) {
    if (component.destroying_) return;
    finish_component(component);
    garbage_ = true;
}

void World::keep_across_loads(Object& object) {
    Object* root = &object;
    if (object.parent_) {
        // Only a root survives a load: move it out of its parent, keeping where it is.
        object.set_parent(nullptr, true);
    }
    root->kept_ = true;
}

// ---- messages ---------------------------------------------------------------------------------------

bool World::call_operation(Component& component, std::string_view operation, const OpArg& arg) {
    // The result says whether the operation exists, not whether it succeeded: one that throws is
    // reported by guard and still gives true.
    const OperationInfo* op = component.class_info().operation(operation);
    if (!op) return false;
    guard(component, operation, [&] { op->call(component, arg); });
    return true;
}

bool World::send_message(Object& target, std::string_view operation, const OpArg& arg) {
    bool received = false;
    // The size is read again each time, so components added by a receiver get the message too.
    // Disabled components and inactive objects also receive it.
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        if (c.destroying_) continue;
        if (call_operation(c, operation, arg)) received = true;
    }
    if (!received)
        engine_.log().error("message \"" + std::string(operation) + "\" sent to \"" + target.name() +
                            "\" has no receiver");
    return received;
}

void World::report_exception(const Component& component, std::string_view what, std::string_view message) {
    engine_.log().write(LogLevel::exception,
                        component.type_name() + "." + std::string(what) + ": " + std::string(message),
                        stack_trace_here());
}

// ---- timed calls ----------------------------------------------------------------------------------

namespace {
// std::push_heap keeps the greatest first: the greatest here is the earliest, then the first made.
struct Later {
    // With two calls due at 2.0, made as order 3 and order 7, the one with order 7 counts as
    // later, so order 3 fires first.
    bool operator()(const auto& a, const auto& b) const { return a.due != b.due ? a.due > b.due : a.order > b.order; }
};
// Every pop looks at the head of each line, so the limit also bounds that scan.
constexpr std::size_t kMostPeriodLines = 8;  // more periods than this share the heap
}  // namespace

void World::invoke(Component& owner, std::string operation, double delay, double period) {
    const OperationInfo* op = owner.class_info().operation(operation);
    if (!op)
        throw std::invalid_argument("no operation \"" + operation + "\" on " + owner.type_name() + " to call later");
    // A repeat shorter than the current frame is stretched to it: period 0 with a delta of 0.02
    // becomes 0.02. Otherwise its due time would fall ever further behind the clock. A negative
    // period is left alone, as it means once.
    if (period >= 0 && period < engine_.clock().delta()) period = engine_.clock().delta();
    TimedCall call{&owner, owner.lifeline(), op, now() + std::max(0.0, delay), period, next_order_++};
    std::uint32_t slot;
    // Queue entries name calls by slot, not by address, so the vector may grow freely. A free slot
    // has no queue entry left, which makes reusing it sound.
    if (!free_timed_slots_.empty()) {
        slot = free_timed_slots_.back();
        free_timed_slots_.pop_back();
        timed_calls_[slot] = std::move(call);
    } else {
        slot = static_cast<std::uint32_t>(timed_calls_.size());
        timed_calls_.push_back(std::move(call));
    }
    // A repeating call's line is made, and given room for every call there is, when the call is made:
    // its repeats then join it in the frames without allocating.
    if (period >= 0)
        if (PeriodLine* line = period_line(period); line && line->calls.capacity() < 2 * timed_calls_.size() + 64)
            line->calls.reserve(4 * timed_calls_.size() + 128);
    // A first firing goes to the heap, since its delay can be anything and could break the order
    // of a period's line.
    queue_timed_call(slot, false);
}

World::PeriodLine* World::period_line(double period) {
    for (PeriodLine& l : period_lines_)
        if (l.period == period) return &l;
    // Lines are not removed when they run empty, so once eight periods have been seen, calls of
    // further ones use the heap.
    if (period_lines_.size() == kMostPeriodLines) return nullptr;
    // Room for all the lines is taken at once, so pointers to them stay valid as more are made.
    period_lines_.reserve(kMostPeriodLines);
    return &period_lines_.emplace_back(PeriodLine{period, {}});
}

void World::queue_timed_call(std::uint32_t slot, bool repeated) {
    // For a repeat, due has already been moved on by run_timed, while order stays the one from
    // invoke, so ties keep the order of making.
    const TimedCall& call = timed_calls_[slot];
    const QueuedCall queued{call.due, call.order, slot};
    if (repeated) {
        // If the line ends with a call due at 5.0, one due at 5.5 is appended, while one due at
        // 4.8 goes to the heap. pop_due_timed_call merges both, so the choice affects only cost.
        PeriodLine* line = period_line(call.period);
        // In order at the end of its line, as it nearly always is; else in the heap.
        if (line && (line->head == line->calls.size() || !Later{}(line->calls.back(), queued))) {
            line->calls.push_back(queued);
            return;
        }
    }
    timed_queue_.push_back(queued);
    std::push_heap(timed_queue_.begin(), timed_queue_.end(), Later{});
}

// Takes the earliest entry among the heap's top and the head of each line. Each of these is
// sorted, so if the earliest is not due, nothing is.
bool World::pop_due_timed_call(double time, QueuedCall& out) {
    const QueuedCall* earliest = timed_queue_.empty() ? nullptr : &timed_queue_.front();
    PeriodLine* from = nullptr;
    for (PeriodLine& line : period_lines_) {
        if (line.head == line.calls.size()) continue;
        const QueuedCall& first = line.calls[line.head];
        if (!earliest || Later{}(*earliest, first)) earliest = &first, from = &line;
    }
    if (!earliest || earliest->due > time) return false;
    // Copied out before the removal below, which moves or erases the entry it points to.
    out = *earliest;
    if (!from) {
        std::pop_heap(timed_queue_.begin(), timed_queue_.end(), Later{});
        timed_queue_.pop_back();
        return true;
    }
    // Taking from a line only moves head. The used front is erased once it is at least 64 entries
    // and half the line: with 200 entries that happens at head 100, so the shifting stays cheap
    // per call.
    if (++from->head == from->calls.size()) {
        from->calls.clear();
        from->head = 0;
    } else if (from->head >= 64 && from->head * 2 >= from->calls.size()) {
        from->calls.erase(from->calls.begin(), from->calls.begin() + static_cast<std::ptrdiff_t>(from->head));
        from->head = 0;
    }
    return true;
}

void World::release_timed_slot(std::uint32_t slot) {
    TimedCall& call = timed_calls_[slot];
    // A free slot keeps its old owner pointer, so done must stay set for is_invoking and
    // pending_timed_calls to pass over it.
    call.done = true;
    call.life = {};
    free_timed_slots_.push_back(slot);
}

void World::cancel_invoke(const Component& owner, std::string_view operation) {
    // Only marks the calls. Their queue entries remain, and run_timed releases each slot when its
    // entry comes due; freeing a slot sooner would let the old entry fire whatever call took it
    // next.
    for (auto& t : timed_calls_)
        if (t.owner == &owner && (operation.empty() || t.operation->name == operation)) t.done = true;
}

bool World::is_invoking(const Component& owner, std::string_view operation) const {
    return std::any_of(timed_calls_.begin(), timed_calls_.end(), [&](const TimedCall& t) {
        return !t.done && t.owner == &owner && t.life.alive() && (operation.empty() || t.operation->name == operation);
    });
}

std::size_t World::pending_timed_calls() const {
    return static_cast<std::size_t>(std::count_if(timed_calls_.begin(), timed_calls_.end(),
                                                  [](const TimedCall& t) { return !t.done && t.life.alive(); }));
}

// ---- sequences -------------------------------------------------------------------------------------

void World::start_sequence(Component& owner, Sequence sequence, std::string name) {
    if (!sequence.valid()) return;
    if (owner.destroying_ || !owner.object_->active()) {
        // As on a deactivated object, the sequence does not start.
        return;
    }
    sequences_.push_back({&owner, owner.lifeline(), owner.object_, sequence.release(), std::move(name)});
    // The sequence runs up to its first wait before start_sequence returns.
    resume(sequences_.back());
}

void World::resume(RunningSequence& entry_ref) {
    // The vector may grow while the sequence runs (it may start others), so work on an index.
    std::size_t index = static_cast<std::size_t>(&entry_ref - sequences_.data());
    // While running is set, the stop functions only mark the entry cancelled, because a coroutine
    // must not be destroyed while it executes; the handle is then destroyed below, after it
    // returns.
    sequences_[index].running = true;
    sequences_[index].last_frame = frame();
    Sequence::Handle h = sequences_[index].handle;
    h.resume();
    // Looked up again by index, as entry_ref may dangle after the resume.
    RunningSequence& entry = sequences_[index];
    entry.running = false;
    auto& promise = h.promise();
    if (promise.error) {
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        std::string what = entry.name.empty() ? std::string("sequence") : entry.name;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            if (entry.life.alive()) report_exception(*entry.owner, what, e.what());
        } catch (...) {
            if (entry.life.alive()) report_exception(*entry.owner, what, "unknown error");
        }
        // A sequence that threw is ended after its error line, not resumed again.
        entry.cancelled = true;
    }
    if (h.done()) entry.cancelled = true;
    if (entry.cancelled) {
        h.destroy();
        entry.handle = {};
        return;
    }
    // A frame wait made in frame 100 wakes in frame 101. A wait of 0.5 seconds made at 12.0 wakes
    // at 12.5, and wake_frame 0 marks it as a wait by time.
    if (promise.wait_frame) {
        entry.wake_frame = frame() + 1;
        entry.wake_time = 0;
    } else {
        entry.wake_frame = 0;
        entry.wake_time = now() + promise.wait_seconds;
    }
}

void World::stop_sequences(const Component& owner, std::string_view name) {
    for (auto& s : sequences_) {
        if (s.owner != &owner || !s.handle) continue;
        if (!name.empty() && s.name != name) continue;
        s.cancelled = true;
        if (!s.running) {
            s.handle.destroy();
            s.handle = {};
        }
    }
}

void World::stop_object_sequences(const Object& object) {
    for (auto& s : sequences_) {
        if (s.object != &object || !s.handle) continue;
        s.cancelled = true;
        if (!s.running) {
            s.handle.destroy();
            s.handle = {};
        }
    }
}

std::size_t World::running_sequences() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const RunningSequence& s) { return s.handle && !s.cancelled; }));
}

// ---- frame phases ----------------------------------------------------------------------------------

void World::run_setups() {
    if (pending_setup_.empty()) return;
    // Only those waiting at the start of the phase; one enabled during it waits for the next frame.
    std::vector<Component*> batch;
    batch.swap(pending_setup_);
    for (Component* c : batch) {
        // A component that is inactive or disabled by now drops out of the queue; since
        // setup_done_ is still false, its next enabling queues it again.
        if (c->destroying_ || c->setup_done_ || !c->active_and_enabled()) continue;
        // Set before the call, so a setup that throws is not tried again.
        c->setup_done_ = true;
        guard(*c, "setup", [&] { c->setup(); });
    }
}

void World::run_steps() {
    const std::size_t count = steppers_.size();  // components added during the phase wait for their setup
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = steppers_[i];
        // Destroyed components stay in the list until collect_garbage, so they are passed over
        // here.
        if (c->destroying_ || !c->setup_done_ || !c->enable_notified_) continue;
        guard(*c, "step", [&] { c->step(); });
    }
}

void World::run_timed() {
    const double t = now() + kTimeEpsilon;
    // Timed calls due now, earliest first; those made or made due again while they run wait for the
    // next frame.
    due_scratch_.clear();
    // Everything due is taken out before anything runs, so a call that queues another due at once
    // cannot keep this phase going forever.
    for (QueuedCall queued; pop_due_timed_call(t, queued);) due_scratch_.push_back(queued);
    for (const QueuedCall& queued : due_scratch_) {
        const std::uint32_t slot = queued.slot;
        TimedCall& call = timed_calls_[slot];
        if (call.done || !call.life.alive()) {  // cancelled (perhaps by an earlier call this frame), or gone
            release_timed_slot(slot);
            continue;
        }
        // Settled before the operation runs: a one-off no longer counts as pending inside its own
        // operation, and a repeat can cancel itself there. The next due time builds on the last
        // one, not on the clock, so period 1.0 due at 3.0 but fired at 3.016 is next due at 4.0.
        // After a long frame, missed repeats catch up one per frame.
        if (call.period < 0)
            call.done = true;
        else
            call.due += call.period;
        // Taken out of the slot beforehand, since call may dangle once the operation adds timed
        // calls.
        Component& owner = *call.owner;
        const OperationInfo& op = *call.operation;
        guard(owner, op.name, [&] { op.call(owner, {}); });
        // By slot: timed_calls_ may have grown during the call.
        if (timed_calls_[slot].done)
            release_timed_slot(slot);
        else
            queue_timed_call(slot, true);
    }

    // Sequences whose wait is over.
    const std::uint64_t f = frame();
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningSequence& s = sequences_[i];
        // The last_frame test keeps a sequence from being resumed twice in a frame, for instance
        // when a timed call has just started it.
        if (!s.handle || s.cancelled || s.last_frame == f) continue;
        if (!s.life.alive()) {
            s.cancelled = true;
            continue;
        }
        bool due = s.wake_frame ? s.wake_frame <= f : s.wake_time <= t;
        if (due) resume(s);
    }
    for (auto& s : sequences_)
        if (s.cancelled && s.handle && !s.running) {
            s.handle.destroy();
            s.handle = {};
        }
    // Entries leave the list only after the loop, so the index that resume holds stays right while
    // sequences run.
    std::erase_if(sequences_, [](const RunningSequence& s) { return !s.handle; });
}

void World::end_of_frame() {
    // Deferred destruction, including what the destroyed objects' hooks ask for.
    while (!pending_destroy_.empty() || !pending_component_destroy_.empty()) {
        std::vector<Object*> objects;
        // Swapped out, so that requests made by the hooks go into a fresh list and are handled in
        // the next round.
        objects.swap(pending_destroy_);
        for (Object* o : objects)
            if (!o->destroying_) destroy_now(*o);
        std::vector<Component*> components;
        components.swap(pending_component_destroy_);
        for (Component* c : components)
            if (!c->destroying_) destroy_now(*c);
    }
    if (requested_scene_) {
        // Taken out before loading, because load_scene_now resets requested_scene_ itself.
        std::string name = std::move(*requested_scene_);
        requested_scene_.reset();
        load_scene_now(name);
    }
    collect_garbage();
}

void World::collect_garbage() {
    if (!garbage_) return;
    garbage_ = false;
    // The raw pointer lists are cleaned before the owning ones below free what they point to.
    std::erase_if(steppers_, [](Component* c) { return c->destroying_; });
    std::erase_if(pending_setup_, [](Component* c) { return c->destroying_; });
    for (auto& o : objects_)
        if (!o->destroying_)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroying_; });
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroying_; });
}

// ---- scenes ----------------------------------------------------------------------------------------

void World::request_scene_load(std::string name) { requested_scene_ = std::move(name); }

bool World::load_scene_now(const std::string& name) {
    std::string error;
    auto source = engine_.scenes().read(name, error);
    if (!source) {
        engine_.log().error("cannot load scene \"" + text_for_message(name) + "\": " + error);
        return false;
    }
    // The new scene is built fully aside before the old one is touched, so a failure up to here
    // leaves the running scene as it was.
    std::vector<std::unique_ptr<Object>> staged;
    SceneReload::Made made;
    try {
        const nlohmann::json doc = parse_content_json(source->file, source->text);
        staged = SceneLoader::build(*this, source->file, doc);
        std::vector<Object*> built;
        built.reserve(staged.size());
        for (const auto& o : staged) built.push_back(o.get());
        made = SceneReload::made(SceneReload::entries(doc), built);
    } catch (const std::exception& e) {  // bad content, or a component that could not be made from it
        engine_.log().error("cannot load scene \"" + text_for_message(name) + "\": " + e.what());
        return false;
    }
    // The old scene goes, except what is kept across loads.
    for (Object* root : roots())
        if (!root->kept_) destroy_now(*root);
    // Requests made by the old scene's hooks as it went are dropped. This comes before adopt, so
    // requests made by the new scene's hooks are kept.
    pending_destroy_.clear();
    pending_component_destroy_.clear();
    requested_scene_.reset();
    scene_name_ = name;
    scene_text_ = std::move(source->text);
    scene_made_ = std::move(made);
    adopt(std::move(staged));
    collect_garbage();
    engine_.notify_scene_loaded();
    return true;
}

bool World::reload_scene_in_place() {
    std::string error;
    auto source = engine_.scenes().read(scene_name_, error);
    if (!source) {
        engine_.log().error("cannot reload scene \"" + text_for_message(scene_name_) + "\": " + error);
        return false;
    }
    // An unchanged document counts as success, with no work and no log line.
    if (source->text == scene_text_) return true;
    try {
        SceneReload::apply(*this, source->file, source->text);
    } catch (const std::exception& e) {  // a bad document: nothing in the world has changed
        engine_.log().error("cannot reload scene \"" + text_for_message(scene_name_) + "\": " + e.what());
        return false;
    }
    collect_garbage();
    engine_.log().log("reloaded scene \"" + text_for_message(scene_name_) + "\" from " + source->file);
    return true;
}

void World::adopt(std::vector<std::unique_ptr<Object>> staged) {
    std::vector<Object*> added;
    added.reserve(staged.size());
    for (auto& o : staged) {
        added.push_back(o.get());
        objects_.push_back(std::move(o));
    }
    // Every object is owned and placed before the first hook runs, so hooks can reach objects
    // further down the file, though find skips those not yet active.
    for (Object* o : added) place(*o);
    // Created and enabled in file order: each root's tree, parents before children.
    for (Object* o : added)
        if (!o->parent_) activate_tree(*o, true);
}

}  // namespace bakery
