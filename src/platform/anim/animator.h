#pragma once
// An animator: boolean parameters, and states that each play one clip (animation_clip.h) on the
// animator's object and its descendants. It starts in its default state (the one marked "default", or
// the first). After each frame's advance the current state's transitions are tried in order; the first
// whose parameters all have the wanted values (and, with "at_end", whose clip has reached its end) moves
// it to its target state, at that state's time 0.
//
// Events of a clip send their message (with its argument) to the animator's object when the clip's time
// passes them: each exactly once per pass, also when one frame goes over several of them or over a loop's
// end. A clip that does not loop holds its last frame: its pose is written once at its end, and then the
// properties are left to other movers.
//
// Switched off (its enabled flag), or on an inactive object, it stands where it is: time, pose and events
// to come wait until it is on again. Parameters set meanwhile are kept. Without states it only keeps its
// parameters, for the behaviours that read them.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

struct AnimatorTransition {
    std::string to;
    std::vector<std::pair<std::string, bool>> when;  // parameter, wanted value
    bool at_end = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    std::vector<AnimatorTransition> transitions;
    bool is_default = false;
};

// The states of one animator, read and checked together (names unique, every transition's target known).
struct AnimatorStates {
    std::vector<AnimatorState> list;
    std::size_t default_index = 0;
};

template <>
struct FieldCodec<AnimatorStates> {
    static constexpr std::string_view kind = "animator states";
    static void read(const nlohmann::json& v, AnimatorStates& out, const ReadContext& ctx);
    static nlohmann::json write(const AnimatorStates& states);
};

class Animator : public Component {
public:
    std::vector<std::string> parameters;  // boolean parameters, as declared in the scene
    AnimatorStates states;

    void on_created() override;

    // Setting or reading a parameter the animator does not have writes a warning and changes nothing
    // (reads give false).
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    bool has_parameter(std::string_view name) const;

    // The animate phase: moves the current clip on by `seconds` (nothing while switched off).
    void advance(double seconds);

    // The current state's name (empty before the first frame or without states) and its clip's time.
    const std::string& state_name() const;
    double state_time() const { return time_; }
    int pass() const { return pass_; }  // completed loops of the current state's clip

    void dump_state(nlohmann::json& out) const override;

    // A clip file read again while the game runs: the states playing the clip of that name take the new
    // one, and the current state goes on from the same time in it.
    void replace_clip(const std::shared_ptr<const AnimationClip>& clip);

    static void describe(ClassBuilder<Animator>& c) {
        c.field("parameters", &Animator::parameters);
        c.field("states", &Animator::states);
    }

private:
    void warn_missing(std::string_view name) const;
    void enter(std::size_t index);
    // Fires the current clip's events up to `time`; false when one of them stopped this animator (switched
    // it off or destroyed it), with the clip's time set to that event's.
    bool fire_events_until(double time);
    void pose(double time);
    Object* track_target(std::size_t track);
    const AnimatorTransition* due_transition() const;

    std::map<std::string, bool, std::less<>> values_;
    int current_ = -1;
    double time_ = 0;
    int pass_ = 0;
    std::size_t next_event_ = 0;
    bool reached_end_ = false;  // the clip ended (non-looping) or a pass ended in the last advance
    bool held_ = false;         // a non-looping clip's last frame has been written
    std::vector<Ref<Object>> targets_;
    std::vector<bool> target_warned_;
};

}  // namespace bakery
