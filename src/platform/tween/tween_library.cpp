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

constexpr std::size_t kPrefetchAhead = 8;

Vec3 replace_axes(Vec3 base, Vec3 with, unsigned char axes) {
    if (axes & kAxisX) base.x = with.x;
    if (axes & kAxisY) base.y = with.y;
    if (axes & kAxisZ) base.z = with.z;
    return base;
}

// Exactly b at p = 1 and exactly a at p = 0 (the ends of every curve are exact), plain arithmetic between.
inline float mix(float a, float b, float p) { return p == 1.0f ? b : a + (b - a) * p; }
inline Vec3 lerp(Vec3 a, Vec3 b, float p) { return {mix(a.x, b.x, p), mix(a.y, b.y, p), mix(a.z, b.z, p)}; }

}  // namespace

Vec3 TweenLibrary::read(const Object& object, Property property, bool local) {
    local = local || !object.parent();  // a root object's world values are its local ones
    switch (property) {
        case Property::position: return local ? object.local_position() : object.position();
        case Property::rotation: return local ? object.local_rotation() : object.rotation();
        case Property::scale: return object.local_scale();
    }
    return {};
}

void TweenLibrary::write(Object& object, Property property, bool local, unsigned char axes, Vec3 value) {
    // Only the axes the tween names: the others keep whatever they hold now.
    local = local || !object.parent();
    constexpr unsigned char all = kAxisX | kAxisY | kAxisZ;
    Vec3 v = axes == all ? value : replace_axes(read(object, property, local), value, axes);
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

void TweenLibrary::start(Object& object, TweenAction action, const TweenSettings& settings) {
    settings.check();
    Running t{};
    Setup setup{};
    t.object = &object;
    setup.life = object.lifeline();
    t.life = setup.life;
    switch (action) {
        case TweenAction::move_to: t.property = Property::position; break;
        case TweenAction::move_from: t.property = Property::position; setup.from = true; break;
        case TweenAction::rotate_to: t.property = Property::rotation; break;
        case TweenAction::rotate_from: t.property = Property::rotation; setup.from = true; break;
        case TweenAction::rotate_by: t.property = Property::rotation; setup.by = true; break;
        case TweenAction::scale_to: t.property = Property::scale; break;
        case TweenAction::scale_from: t.property = Property::scale; setup.from = true; break;
    }
    t.axes = static_cast<unsigned char>((settings.x ? kAxisX : 0) | (settings.y ? kAxisY : 0) | (settings.z ? kAxisZ : 0));
    t.local = t.property == Property::scale || settings.local;
    t.duration = settings.time;
    t.ease = settings.ease;
    t.loop = settings.loop;
    setup.given = {settings.x.value_or(0), settings.y.value_or(0), settings.z.value_or(0)};
    setup.delay_left = settings.delay;
    setup.head_start = settings.elapsed;
    setup.speed = settings.speed.value_or(0);
    setup.on_complete = settings.on_complete;

    // One tween per property of an object: the new one takes over.
    for (Running& other : running_)
        if (!other.ended && other.object == &object && other.property == t.property) other.ended = true;

    if (setup.from) {
        // The object takes the given values at once and will travel back to those it has now.
        t.end = read(object, t.property, t.local);
        t.start = replace_axes(t.end, setup.given, t.axes);
        write(object, t.property, t.local, t.axes, t.start);
        fix_duration(t, setup);
    }
    running_.push_back(t);
    setups_.push_back(std::move(setup));
}

void TweenLibrary::fix_duration(Running& t, const Setup& s) {
    if (s.speed <= 0) return;
    Vec3 d = t.end - t.start;
    Vec3 named{t.axes & kAxisX ? d.x : 0.0f, t.axes & kAxisY ? d.y : 0.0f, t.axes & kAxisZ ? d.z : 0.0f};
    t.duration = named.length() / s.speed;
}

void TweenLibrary::begin(Running& t, const Setup& s) {
    t.begun = true;
    if (s.from) return;  // fixed at the start
    t.start = read(*t.object, t.property, t.local);
    t.end = s.by ? replace_axes(t.start, t.start + s.given, t.axes) : replace_axes(t.start, s.given, t.axes);
    fix_duration(t, s);
}

void TweenLibrary::apply(Running& t) {
    const double duration = t.duration;
    if (duration <= 0 || (t.loop == LoopType::none && t.elapsed + kTimeEpsilon >= duration)) {
        // The end of the last pass (for `punch` that is the start again: the curve says where).
        write(*t.object, t.property, t.local, t.axes, lerp(t.start, t.end, static_cast<float>(ease_progress(t.ease, 1.0))));
        t.ended = true;
        return;
    }
    if (t.elapsed + kTimeEpsilon >= duration) {
        double passes = std::floor((t.elapsed + kTimeEpsilon) / duration);
        t.elapsed = std::max(0.0, t.elapsed - passes * duration);
        if (t.loop == LoopType::pingPong && std::fmod(passes, 2.0) == 1.0) t.backwards = !t.backwards;
    }
    auto p = static_cast<float>(ease_progress(t.ease, t.elapsed / duration));
    // Picking the ends by address keeps the direction out of the branch predictor's way.
    const Vec3* ends[2] = {&t.start, &t.end};
    const bool backwards = t.backwards;
    const Vec3& from = *ends[backwards];
    const Vec3& to = *ends[!backwards];
    write(*t.object, t.property, t.local, t.axes, lerp(from, to, p));
}

void TweenLibrary::advance(World& world, double seconds) {
    static_assert(sizeof(Running) <= 64, "a running tween's per-frame data fits one cache line");
    bool any_ended = false;
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& t = running_[i];
        // The objects are scattered over the heap: ask for a later tween's object early.
        if (i + kPrefetchAhead < count) {
            const Running& later = running_[i + kPrefetchAhead];
            __builtin_prefetch(later.object);
            __builtin_prefetch(reinterpret_cast<const char*>(later.object) + 64);
        }
        if (t.ended) {
            any_ended = true;
            continue;
        }
        if (!t.life.alive()) {
            t.ended = true;  // its object is gone: end quietly
            any_ended = true;
            continue;
        }
        if (t.paused || !t.object->active()) continue;
        double step = seconds;
        if (!t.begun) {
            Setup& s = setups_[i];
            if (s.delay_left > 0) {
                if (step + kTimeEpsilon < s.delay_left) {
                    s.delay_left -= step;
                    continue;
                }
                step = std::max(0.0, step - s.delay_left);  // the rest of the frame goes to the first pass
                s.delay_left = 0;
            }
            begin(t, s);
            step += s.head_start;
        }
        t.elapsed += step;
        apply(t);
        if (t.ended) {
            any_ended = true;
            Setup& s = setups_[i];
            if (!s.on_complete.empty()) completions_.push_back({t.object, s.life, std::move(s.on_complete)});
        }
    }
    if (any_ended) remove_ended();

    // Completion calls run once every tween has moved: they may start or stop tweens.
    for (std::size_t i = 0; i < completions_.size(); ++i) {
        Completion& c = completions_[i];
        if (c.life.alive()) world.send_message(*c.object, c.operation);
    }
    completions_.clear();
}

void TweenLibrary::remove_ended() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (running_[i].ended) continue;
        if (kept != i) {
            running_[kept] = running_[i];
            setups_[kept] = std::move(setups_[i]);
        }
        ++kept;
    }
    running_.resize(kept);
    setups_.resize(kept);
}

void TweenLibrary::pause(const Object& object) {
    for (Running& t : running_)
        if (t.object == &object) t.paused = true;
}

void TweenLibrary::resume(const Object& object) {
    for (Running& t : running_)
        if (t.object == &object) t.paused = false;
}

void TweenLibrary::stop(const Object& object) {
    for (Running& t : running_)
        if (t.object == &object) t.ended = true;
}

std::size_t TweenLibrary::count(const Object& object) const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [&](const Running& t) {
        return !t.ended && t.object == &object && t.life.alive();
    }));
}

std::size_t TweenLibrary::paused_count(const Object& object) const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [&](const Running& t) {
        return !t.ended && t.paused && t.object == &object && t.life.alive();
    }));
}

std::size_t TweenLibrary::count() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](const Running& t) { return !t.ended && t.life.alive(); }));
}

}  // namespace bakery
