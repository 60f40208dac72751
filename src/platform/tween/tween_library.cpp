#include "platform/tween/tween_library.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace bakery {

namespace {

// Sums of frame lengths are not exact; a pass that is this close to its end has reached it.
constexpr double kTimeEpsilon = 1e-9;

constexpr unsigned char kAxisX = 1, kAxisY = 2, kAxisZ = 4;

Vec3 replace_axes(Vec3 base, Vec3 with, unsigned char axes) {
    if (axes & kAxisX) base.x = with.x;
    if (axes & kAxisY) base.y = with.y;
    if (axes & kAxisZ) base.z = with.z;
    return base;
}

Vec3 lerp(Vec3 a, Vec3 b, float p) { return {std::lerp(a.x, b.x, p), std::lerp(a.y, b.y, p), std::lerp(a.z, b.z, p)}; }

}  // namespace

Vec3 TweenLibrary::read(const Object& object, Property property, bool local) {
    switch (property) {
        case Property::position: return local ? object.local_position() : object.position();
        case Property::rotation: return local ? object.local_rotation() : object.rotation();
        case Property::scale: return object.local_scale();
    }
    return {};
}

void TweenLibrary::write(Object& object, Property property, bool local, unsigned char axes, Vec3 value) {
    // Only the axes the tween names: the others keep whatever they hold now.
    Vec3 v = replace_axes(read(object, property, local), value, axes);
    switch (property) {
        case Property::position:
            if (local)
                object.set_local_position(v);
            else
                object.set_position(v);
            break;
        case Property::rotation:
            if (local)
                object.set_local_rotation(v);
            else
                object.set_rotation(v);
            break;
        case Property::scale: object.set_local_scale(v); break;
    }
}

void TweenLibrary::start(Object& object, TweenAction action, const TweenSpec& spec) {
    spec.check();
    Tween t{};
    t.object = &object;
    t.life = object.lifeline();
    switch (action) {
        case TweenAction::move_to: t.property = Property::position; break;
        case TweenAction::move_from: t.property = Property::position; t.from = true; break;
        case TweenAction::rotate_to: t.property = Property::rotation; break;
        case TweenAction::rotate_from: t.property = Property::rotation; t.from = true; break;
        case TweenAction::rotate_by: t.property = Property::rotation; t.by = true; break;
        case TweenAction::scale_to: t.property = Property::scale; break;
        case TweenAction::scale_from: t.property = Property::scale; t.from = true; break;
    }
    t.axes = static_cast<unsigned char>((spec.x ? kAxisX : 0) | (spec.y ? kAxisY : 0) | (spec.z ? kAxisZ : 0));
    t.given = {spec.x.value_or(0), spec.y.value_or(0), spec.z.value_or(0)};
    t.local = t.property == Property::scale || spec.local;
    t.delay_left = spec.delay;
    t.duration = spec.time;
    t.speed = spec.speed.value_or(0);
    t.on_complete = spec.on_complete;
    t.ease = spec.ease;
    t.loop = spec.loop;

    // One tween per property of an object: the new one takes over.
    for (Tween& other : tweens_)
        if (!other.ended && other.object == &object && other.property == t.property) other.ended = true;

    if (t.from) {
        // The object takes the given values at once and will travel back to those it has now.
        t.end = read(object, t.property, t.local);
        t.start = replace_axes(t.end, t.given, t.axes);
        write(object, t.property, t.local, t.axes, t.start);
        fix_duration(t);
    }
    tweens_.push_back(std::move(t));
}

void TweenLibrary::fix_duration(Tween& t) {
    if (t.speed <= 0) return;
    Vec3 d = t.end - t.start;
    Vec3 named{t.axes & kAxisX ? d.x : 0.0f, t.axes & kAxisY ? d.y : 0.0f, t.axes & kAxisZ ? d.z : 0.0f};
    t.duration = named.length() / t.speed;
}

void TweenLibrary::begin(Tween& t) {
    t.begun = true;
    if (t.from) return;  // fixed at the start
    t.start = read(*t.object, t.property, t.local);
    t.end = t.by ? replace_axes(t.start, t.start + t.given, t.axes) : replace_axes(t.start, t.given, t.axes);
    fix_duration(t);
}

void TweenLibrary::apply(Tween& t) {
    if (t.duration <= 0 || (t.loop == LoopType::none && t.elapsed + kTimeEpsilon >= t.duration)) {
        // The end of the last pass (for `punch` that is the start again: the curve says where).
        write(*t.object, t.property, t.local, t.axes, lerp(t.start, t.end, static_cast<float>(ease_progress(t.ease, 1.0))));
        t.ended = true;
        return;
    }
    if (t.elapsed + kTimeEpsilon >= t.duration) {
        double passes = std::floor((t.elapsed + kTimeEpsilon) / t.duration);
        t.elapsed = std::max(0.0, t.elapsed - passes * t.duration);
        if (t.loop == LoopType::pingPong && std::fmod(passes, 2.0) == 1.0) t.backwards = !t.backwards;
    }
    float p = static_cast<float>(ease_progress(t.ease, t.elapsed / t.duration));
    Vec3 value = t.backwards ? lerp(t.end, t.start, p) : lerp(t.start, t.end, p);
    write(*t.object, t.property, t.local, t.axes, value);
}

void TweenLibrary::advance(World& world, double seconds) {
    bool any_ended = false;
    for (Tween& t : tweens_) {
        if (t.ended) {
            any_ended = true;
            continue;
        }
        if (!t.life->alive) {
            t.ended = true;  // its object is gone: end quietly
            any_ended = true;
            continue;
        }
        if (t.paused || !t.object->active()) continue;
        double step = seconds;
        if (t.delay_left > 0) {
            if (step + kTimeEpsilon < t.delay_left) {
                t.delay_left -= step;
                continue;
            }
            step = std::max(0.0, step - t.delay_left);
            t.delay_left = 0;
        }
        if (!t.begun) begin(t);
        t.elapsed += step;
        apply(t);
        if (t.ended) {
            any_ended = true;
            if (!t.on_complete.empty()) completions_.push_back({t.object, t.life, std::move(t.on_complete)});
        }
    }
    if (any_ended) std::erase_if(tweens_, [](const Tween& t) { return t.ended; });

    // Completion calls run once every tween has moved: they may start or stop tweens.
    for (std::size_t i = 0; i < completions_.size(); ++i) {
        Completion& c = completions_[i];
        if (c.life->alive) world.send_message(*c.object, c.operation);
    }
    completions_.clear();
}

void TweenLibrary::pause(const Object& object) {
    for (Tween& t : tweens_)
        if (t.object == &object) t.paused = true;
}

void TweenLibrary::resume(const Object& object) {
    for (Tween& t : tweens_)
        if (t.object == &object) t.paused = false;
}

void TweenLibrary::stop(const Object& object) {
    for (Tween& t : tweens_)
        if (t.object == &object) t.ended = true;
}

std::size_t TweenLibrary::count(const Object& object) const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return !t.ended && t.object == &object && t.life->alive;
    }));
}

std::size_t TweenLibrary::paused_count(const Object& object) const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return !t.ended && t.paused && t.object == &object && t.life->alive;
    }));
}

std::size_t TweenLibrary::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.ended && t.life->alive; }));
}

}  // namespace bakery
