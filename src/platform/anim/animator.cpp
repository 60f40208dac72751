/*
 * Turns an animator's states from scene JSON into checked data and plays them frame by frame. An
 * advance fires the clip's events up to the new time, writes the pose there and then takes at most
 * one due transition, which enter carries out. The time, the next event, the cached track targets
 * and the end flags all belong to the state that current_ indexes, and enter resets them together.
 * An event's message may switch off or destroy the animator, so a caller of fire_events_until has
 * to return at once when it gives false.
 */
#include "platform/anim/animator.h"

#include <nlohmann/json.hpp>

#include "platform/anim/animator_system.h"
#include "platform/anim/clip_library.h"
#include "platform/core/content_json.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace bakery {

BAKERY_CLASS(Animator)

// ---- reading the states ----------------------------------------------------------------------------

namespace {

using nlohmann::json;

// Takes either form of clip. The library's ContentError speaks of the clip's own file, so it is
// caught and raised again through ctx, which adds the place in the scene that asked for the clip.
std::shared_ptr<const AnimationClip> read_clip(const json& v, const ReadContext& ctx) {
    if (v.is_object()) return AnimationClip::read(v, ctx);
    if (!v.is_string()) ctx.fail("a clip (written here as an object, or the name of a file in content/animations)", v);
    try {
        return ClipLibrary::global().get(v.get<std::string>());
    } catch (const ContentError& e) {
        ctx.fail("the clip \"" + text_for_message(v.get<std::string>()) + "\" cannot be used: " + e.what());
    }
}

AnimatorTransition read_transition(const json& v, const ReadContext& ctx) {
    if (!v.is_object()) ctx.fail("a transition {\"to\": \"State\", \"when\": {\"parameter\": true}, \"at_end\": ...}", v);
    AnimatorTransition t;
    for (const auto& [key, value] : v.items()) {
        ReadContext c = ctx.at(key);
        if (key == "to") {
            FieldCodec<std::string>::read(value, t.to, c);
        } else if (key == "at_end") {
            FieldCodec<bool>::read(value, t.at_end, c);
        } else if (key == "when") {
            if (!value.is_object()) c.fail("parameters and the values they wait for, {\"Open\": true}", value);
            for (const auto& [name, wanted] : value.items()) {
                bool on = false;
                FieldCodec<bool>::read(wanted, on, c.at(name));
                t.when.emplace_back(name, on);
            }
        } else if (key != "comment") {
            c.fail("no key \"" + text_for_message(key, 80) + "\" in a transition (keys are to, when, at_end)");
        }
    }
    if (t.to.empty()) ctx.fail("a \"to\": the name of the state it goes to");
    // due_transition starts from "all conditions met", so a transition with neither condition
    // would be due on every advance. An empty "when" object counts as no condition.
    if (t.when.empty() && !t.at_end) ctx.fail("a condition: \"when\" parameters, \"at_end\": true, or both");
    return t;
}

AnimatorState read_state(const json& v, const ReadContext& ctx) {
    if (!v.is_object()) ctx.fail("a state {\"name\": ..., \"clip\": ..., \"transitions\": [...]}", v);
    AnimatorState s;
    bool has_clip = false;
    for (const auto& [key, value] : v.items()) {
        ReadContext c = ctx.at(key);
        if (key == "name") {
            FieldCodec<std::string>::read(value, s.name, c);
        } else if (key == "clip") {
            s.clip = read_clip(value, c);
            has_clip = true;
        } else if (key == "default") {
            FieldCodec<bool>::read(value, s.is_default, c);
        } else if (key == "transitions") {
            if (!value.is_array()) c.fail("a list of transitions", value);
            for (std::size_t i = 0; i < value.size(); ++i) s.transitions.push_back(read_transition(value[i], c.at(i)));
        } else if (key != "comment") {
            c.fail("no key \"" + text_for_message(key, 80) + "\" in a state (keys are name, clip, default, transitions)");
        }
    }
    if (s.name.empty()) ctx.fail("a \"name\" for the state");
    if (!has_clip) ctx.fail("a \"clip\"");
    return s;
}

}  // namespace

// Builds the list in a local and moves it to out after the last check, so a failed read leaves out
// as it was. default_index stays 0, the first state, when none is marked.
void FieldCodec<AnimatorStates>::read(const json& v, AnimatorStates& out, const ReadContext& ctx) {
    if (!v.is_array()) ctx.fail("a list of states", v);
    AnimatorStates states;
    bool have_default = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        ReadContext c = ctx.at(i);
        AnimatorState s = read_state(v[i], c);
        for (const AnimatorState& earlier : states.list)
            if (earlier.name == s.name) c.at("name").fail("a state name not used before, but \"" + text_for_message(s.name, 80) + "\" is");
        if (s.is_default) {
            if (have_default) c.at("default").fail("one default state, but an earlier state is the default already");
            have_default = true;
            states.default_index = i;
        }
        states.list.push_back(std::move(s));
    }
    // A second pass, because a transition may name a state further down the list, or its own.
    // advance looks the target up by name, so an unknown one would be due and yet move nowhere.
    for (std::size_t i = 0; i < states.list.size(); ++i)
        for (std::size_t j = 0; j < states.list[i].transitions.size(); ++j) {
            const std::string& to = states.list[i].transitions[j].to;
            bool known = false;
            for (const AnimatorState& s : states.list) known = known || s.name == to;
            if (!known)
                ctx.at(i).at("transitions").at(j).at("to").fail("the name of one of this animator's states, but there "
                                                               "is no state \"" + to + "\"");
        }
    out = std::move(states);
}

// A summary, not input for read: transitions and the default mark are left out, and a clip without
// a name becomes a fixed text.
json FieldCodec<AnimatorStates>::write(const AnimatorStates& states) {
    json out = json::array();
    for (const AnimatorState& s : states.list) {
        json clip = s.clip->name.empty() ? json("(in the scene)") : json(s.clip->name);
        out.push_back({{"name", s.name}, {"clip", clip}});
    }
    return out;
}

// ---- parameters ------------------------------------------------------------------------------------

void Animator::on_created() {
    // emplace keeps a value that is already there, so a parameter set before this call is not put
    // back to false.
    for (const std::string& name : parameters) values_.emplace(name, false);
    for (const AnimatorState& s : states.list)
        for (const AnimatorTransition& t : s.transitions)
            for (const auto& [name, wanted] : t.when)
                if (!has_parameter(name))
                    engine_log().warning("animator on \"" + object().path() + "\": a transition of state \"" + s.name +
                                         "\" waits on \"" + text_for_message(name, 80) + "\", which is not among its parameters");
    if (!states.list.empty())
        if (auto* system = engine().system<AnimatorSystem>()) system->add(*this);
}

bool Animator::has_parameter(std::string_view name) const {
    if (values_.count(name)) return true;
    // Until on_created has filled values_, a declared parameter is known only from this list.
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

// ---- playing ---------------------------------------------------------------------------------------

const std::string& Animator::state_name() const {
    static const std::string none;
    return current_ < 0 ? none : states.list[static_cast<std::size_t>(current_)].name;
}

// Walks the track's path down from the animator's object, one child name per step, and caches the
// result by track index. "door/handle" gives "door" (0 to 4), then "handle" (5 to 11), and the
// loop ends with start at 12; an empty path skips the loop and gives the object itself. A missing
// target is not cached, so each pose looks for it again and finds it once it exists, while the
// warning is written once until the flags are reset.
Object* Animator::track_target(std::size_t track) {
    if (Object* o = targets_[track].get()) return o;
    const AnimationClip& clip = *states.list[static_cast<std::size_t>(current_)].clip;
    const std::string& path = clip.tracks[track].path;
    Object* o = &object();
    std::size_t start = 0;
    while (o && start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        o = o->find_child(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    if (!o) {
        if (!target_warned_[track])
            engine_log().warning("animator on \"" + object().path() + "\": state \"" + state_name() +
                                 "\" animates \"" + path + "\", which it does not have");
        target_warned_[track] = true;
        return nullptr;
    }
    targets_[track] = Ref<Object>(o);
    return o;
}

void Animator::pose(double time) {
    const AnimationClip& clip = *states.list[static_cast<std::size_t>(current_)].clip;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        Object* target = track_target(i);
        if (!target) continue;
        // apply stands first in the condition so that the value is written even when this track
        // has already had its warning.
        if (!clip.tracks[i].apply(*target, time) && !target_warned_[i]) {
            engine_log().warning("animator on \"" + object().path() + "\": state \"" + state_name() + "\" animates the " +
                                 std::string(track_property_name(clip.tracks[i].property)) + " of \"" + target->path() +
                                 "\", which has no sprite");
            target_warned_[i] = true;
        }
    }
}

bool Animator::fire_events_until(double time) {
    const AnimationClip& clip = *states.list[static_cast<std::size_t>(current_)].clip;
    auto life = lifeline();
    while (next_event_ < clip.events.size() && clip.events[next_event_].time <= time) {
        // Counted as fired before the message goes out, so an animator switched off by it later
        // resumes with the event after this one.
        const AnimationEvent& event = clip.events[next_event_++];
        world().send_message(object(), event.message, event.arg);
        // Comes before any use of a member, since the message may have destroyed this animator.
        if (!life.alive()) return false;
        if (!active_and_enabled()) {
            // Stops at the event, not at the frame's target. Going from 0.4 to 0.6 with an event
            // at 0.5 that switches the animator off leaves time and pose at 0.5, and the rest of
            // the frame is dropped.
            time_ = event.time;
            pose(time_);
            return false;
        }
    }
    return true;
}

void Animator::replace_clip(const std::shared_ptr<const AnimationClip>& clip) {
    for (std::size_t i = 0; i < states.list.size(); ++i) {
        AnimatorState& state = states.list[i];
        if (!state.clip || state.clip->name.empty() || state.clip->name != clip->name) continue;
        state.clip = clip;
        if (static_cast<int>(i) != current_) continue;
        // Both lists are indexed by track, and the new clip may have other tracks.
        targets_.assign(clip->tracks.size(), Ref<Object>());
        target_warned_.assign(clip->tracks.size(), false);
        // Events up to and including the current time count as fired: with events at 0.2, 0.5 and
        // 0.8 and time_ at 0.5, next_event_ becomes 2.
        next_event_ = 0;
        while (next_event_ < clip->events.size() && clip->events[next_event_].time <= time_) ++next_event_;
        pose(time_);
    }
}

// Starts a state at time 0. current_ and the per-track lists must be set before pose, which reads
// the clip through the one and indexes the others.
void Animator::enter(std::size_t index) {
    current_ = static_cast<int>(index);
    const AnimationClip& clip = *states.list[index].clip;
    time_ = 0;
    pass_ = 0;
    next_event_ = 0;
    held_ = false;
    // A non-looping clip of length 0 has ended on entry, so its "at_end" transitions are open at
    // the next check.
    reached_end_ = !clip.loop && clip.length <= 0;
    targets_.assign(clip.tracks.size(), Ref<Object>());
    target_warned_.assign(clip.tracks.size(), false);
    pose(0);
    if (!fire_events_until(0)) return;
    if (reached_end_) held_ = true;
}

// Gives the first transition in list order whose conditions all hold. A parameter without a value
// counts as false, so waiting for false on an undeclared one is met.
const AnimatorTransition* Animator::due_transition() const {
    for (const AnimatorTransition& t : states.list[static_cast<std::size_t>(current_)].transitions) {
        if (t.at_end && !reached_end_) continue;
        bool all = true;
        for (const auto& [name, wanted] : t.when) {
            auto it = values_.find(name);
            all = all && (it != values_.end() ? it->second : false) == wanted;
        }
        if (all) return &t;
    }
    return nullptr;
}

void Animator::advance(double seconds) {
    if (states.list.empty() || !active_and_enabled()) return;
    auto life = lifeline();
    if (current_ < 0) {
        // The first advance only enters the default state; its time stays at 0 and seconds goes
        // unused.
        enter(states.default_index);
    } else {
        const AnimationClip& clip = *states.list[static_cast<std::size_t>(current_)].clip;
        double target = time_ + seconds;
        if (!clip.loop) {
            if (!held_) {
                // Time beyond the end is dropped: at 0.9 of a clip of length 1.0, a step of 0.25
                // stops at 1.0, and a following state still starts at 0.
                double until = std::min(target, clip.length);
                if (!fire_events_until(until)) return;
                time_ = until;
                pose(time_);
                // Both flags stay set until the next enter, so later advances leave the pose alone
                // but still test transitions; a parameter set long after the end can still
                // complete an "at_end" one.
                if (time_ >= clip.length) reached_end_ = held_ = true;
            }
        } else {
            // In a loop the end counts only during the advance in which a pass finishes.
            reached_end_ = false;
            // One round per finished pass, so a long frame skips no events. With length 1.0, time
            // 0.9 and a step of 2.25, target goes 3.15, 2.15, 1.15, 0.15: three passes end, and
            // the last one stands at 0.15.
            while (target >= clip.length) {
                if (!fire_events_until(clip.length)) return;
                // A pass ends; the next begins at time 0 with all its events to come.
                target -= clip.length;
                ++pass_;
                reached_end_ = true;
                next_event_ = 0;
                time_ = 0;
                if (!fire_events_until(0)) return;
            }
            if (!fire_events_until(target)) return;
            time_ = target;
            pose(time_);
        }
    }
    // Needed after enter above, which does not report whether an event at time 0 stopped or
    // destroyed the animator.
    if (!life.alive() || !active_and_enabled() || current_ < 0) return;
    if (const AnimatorTransition* t = due_transition()) {
        for (std::size_t i = 0; i < states.list.size(); ++i)
            if (states.list[i].name == t->to) {
                enter(i);
                // Leaves the loop without touching a member again, as an event fired in enter may
                // have destroyed the animator. The new state's own transitions wait for the next
                // advance.
                break;
            }
    }
}

void Animator::dump_state(nlohmann::json& out) const {
    nlohmann::json values = nlohmann::json::object();
    for (const std::string& p : parameters) values[p] = get_bool(p);
    out["values"] = std::move(values);
    if (!states.list.empty()) {
        out["state"] = state_name();
        out["time"] = time_;
    }
}

}  // namespace bakery
