/*
 * Moves objects along their local x axis over time and runs callbacks when the moves finish.
 * FluentLibrary keeps the tweens in reusable slots, and a FluentTween handle finds its tween by
 * slot and generation, so a handle whose tween has ended quietly does nothing. move_local_x fills
 * a slot, the handle's setters adjust it, and advance, called with each step of time, moves the
 * objects, frees finished slots and then runs the completions. Lifelines tell whether an object or
 * a callback's owner still exists before its pointer is used.
 */
#include "platform/tween/fluent_tween.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace bakery {

namespace {
// Ten steps of 0.1 add up to slightly less than 1.0; with this margin a tween of 1 second still
// ends on the tenth step instead of one step late.
constexpr double kTimeEpsilon = 1e-9;  // sums of frame lengths are not exact
}

// ---- the handle ------------------------------------------------------------------------------------

FluentTween& FluentTween::set_delay(double seconds) {
    // Checked before the handle is looked up, so a bad delay throws even when the tween has ended.
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("tween delay must be a number of seconds, 0 or more");
    // Once the tween has begun, its start position is fixed and a new delay is ignored.
    if (library_)
        if (auto* e = library_->entry(slot_, generation_); e && !e->begun) e->delay_left = seconds;
    return *this;
}

FluentTween& FluentTween::set_ease(FluentEase ease) {
    // An empty name marks a number outside the enumeration. Unset has a name and is accepted.
    if (fluent_ease_name(ease).empty())
        throw std::invalid_argument("ease " + std::to_string(static_cast<int>(ease)) + " is not known");
    if (library_)
        if (auto* e = library_->entry(slot_, generation_)) e->ease = ease;
    return *this;
}

FluentTween& FluentTween::set_snapping(bool snap) {
    if (library_)
        if (auto* e = library_->entry(slot_, generation_)) e->snapping = snap;
    return *this;
}

// Replaces any earlier callback and clears its owner, so this one runs without a lifetime check.
FluentTween& FluentTween::on_complete(std::function<void()> callback) {
    if (library_)
        if (auto* e = library_->entry(slot_, generation_)) {
            e->callback = std::move(callback);
            e->owner = nullptr;
            e->owner_life = {};
        }
    return *this;
}

// The callback is dropped if the owner is gone by the time the tween completes.
FluentTween& FluentTween::on_complete(const Component& owner, std::function<void()> callback) {
    if (library_)
        if (auto* e = library_->entry(slot_, generation_)) {
            e->callback = std::move(callback);
            e->owner = &owner;
            e->owner_life = owner.lifeline();
        }
    return *this;
}

bool FluentTween::active() const { return library_ && library_->entry(slot_, generation_) != nullptr; }

// Ends the tween where it stands: the object keeps its present position and the completion
// callback is not run.
void FluentTween::kill() {
    if (library_ && library_->entry(slot_, generation_)) library_->release(slot_);
}

// ---- the library -----------------------------------------------------------------------------------

FluentLibrary::Entry* FluentLibrary::entry(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= entries_.size()) return nullptr;
    Entry& e = entries_[slot];
    // The generation tells a reused slot from the tween the handle was made for.
    return e.live && e.generation == generation ? &e : nullptr;
}

const FluentLibrary::Entry* FluentLibrary::entry(std::uint32_t slot, std::uint32_t generation) const {
    return const_cast<FluentLibrary*>(this)->entry(slot, generation);
}

// Call only for a live slot: a second release would put the slot on the free list twice, and two
// tweens would then share it.
void FluentLibrary::release(std::uint32_t slot) {
    Entry& e = entries_[slot];
    e.live = false;
    e.object = nullptr;
    e.life = {};
    e.callback = nullptr;
    e.owner = nullptr;
    e.owner_life = {};
    ++e.generation;  // outstanding handles no longer reach the slot
    free_.push_back(slot);
}

FluentTween FluentLibrary::move_local_x(Object& object, float to, double duration) {
    if (!std::isfinite(to)) throw std::invalid_argument("tween target must be a finite number");
    if (!std::isfinite(duration) || duration < 0)
        throw std::invalid_argument("tween duration must be a number of seconds, 0 or more");
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    // The callback and owner need no reset, since release cleared them. The generation is kept, so
    // handles to the slot's earlier tweens stay dead.
    e.object = &object;
    e.life = object.lifeline();
    e.to = to;
    e.duration = duration;
    e.delay_left = 0;
    e.elapsed = 0;
    e.ease = FluentEase::Unset;
    e.snapping = false;
    e.begun = false;
    e.live = true;
    return FluentTween(this, slot, e.generation);
}

void FluentLibrary::advance(World& world, double seconds) {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.live) continue;
        // Must come before any use of e.object, which dangles once the object is destroyed.
        if (!e.life.alive()) {
            release(i);  // its object is gone: end quietly
            continue;
        }
        // An inactive object pauses its tween, delay included.
        if (!e.object->active()) continue;
        double step = seconds;
        if (e.delay_left > 0) {
            if (step + kTimeEpsilon < e.delay_left) {
                e.delay_left -= step;
                continue;
            }
            // Time left over after the delay counts towards the move: with 0.01 s of delay left
            // and a 0.02 s step, the tween advances 0.01 s. The max guards against a tiny negative
            // step when the margin ended the delay early.
            step = std::max(0.0, step - e.delay_left);
            e.delay_left = 0;
        }
        if (!e.begun) {
            e.begun = true;
            // The start is read when the delay is over, not when the tween was made, so movement
            // in between is taken into account.
            e.from = e.object->local_position().x;
        }
        e.elapsed += step;
        bool done = e.duration <= 0 || e.ease == FluentEase::INTERNAL_Zero || e.elapsed + kTimeEpsilon >= e.duration;
        double p = fluent_ease(e.ease, done ? 1.0 : e.elapsed / e.duration);
        auto q = static_cast<float>(p);
        // Adding the difference back to from can round to a value slightly off the target, hence
        // e.to itself at full progress.
        float x = q == 1.0f ? e.to : e.from + (e.to - e.from) * q;  // exact at both ends
        if (e.snapping) x = std::round(x);
        // Read afresh on each step so that changes made elsewhere to y and z survive.
        Vec3 position = e.object->local_position();
        position.x = x;
        e.object->set_local_position(position);
        if (done) {
            // The callback and lifeline are moved out first because release clears the slot.
            if (e.callback) due_.push_back({std::move(e.callback), e.owner, std::move(e.owner_life)});
            release(i);
        }
    }

    // Callbacks run once every tween has moved: they may start new tweens.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        Due& d = due_[i];
        if (d.owner) {
            if (d.owner_life.alive()) world.guard(*d.owner, "tween completion", d.callback);
            continue;
        }
        // An exception is logged here so that the remaining callbacks still run.
        try {
            d.callback();
        } catch (const std::exception& ex) {
            world.engine().log().exception(std::string("tween completion: ") + ex.what());
        } catch (...) {
            world.engine().log().exception("tween completion: unknown error");
        }
    }
    due_.clear();
}

std::size_t FluentLibrary::count() const {
    std::size_t n = 0;
    // Tweens whose object has died are left out even before advance releases them.
    for (const Entry& e : entries_)
        if (e.live && e.life.alive()) ++n;
    return n;
}

std::size_t FluentLibrary::count(const Object& object) const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (e.live && e.life.alive() && e.object == &object) ++n;
    return n;
}

}  // namespace bakery
