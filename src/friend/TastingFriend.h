#pragma once
// The tasting friend: a little bear cub beside the counter who waits with the child, cheers each step of the
// scene they finish (its declared steps, SceneStep) and, in a decoration, tastes the cake. While it waits it is alive: it breathes, blinks now and then,
// and its eyes follow the finger. A tap on it in a decoration (where `cake` is set) is a bite, and the bite
// a joyful reaction chosen from what is on the cake (friend_reaction.h); elsewhere a tap makes it giggle.
// Never a "no": every cake is loved.
//
// Its parts are pictures of their own under `rig`, the part that hops, spins and shakes (the friend's own
// object and its tap shape stay where the scene puts them). Every part and sound is optional. `idle` is an
// animator of the scene's (a looping clip of its own, a sway, an ear's wiggle) that plays while the friend
// waits and stands still while it bites, reacts or cheers.

#include <string>

#include "friend/friend_reaction.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace bakery {

class TastingFriend : public Behaviour {
public:
    // Seconds each action lasts.
    static constexpr double kBiteSeconds = 0.5;
    static constexpr double kReactionSeconds = 1.6;
    static constexpr double kCheerSeconds = 1.0;

    Ref<Object> cake;  // what it tastes: the decoration's cake, or none in a bowl scene
    float hop_height = 0.35f;  // how high a cheer lifts it, in its own units (less where the view's top is near)
    Ref<Object> rig;
    Ref<Object> body;
    Ref<Object> left_pupil, right_pupil;
    Ref<Object> left_lid, right_lid;
    Ref<Object> smile, mouth_open, tongue;
    Ref<Object> hearts, sparkles;
    Ref<AudioSource> nom, giggle, cheer, whee, slurp, twinkle;
    Ref<Animator> idle;

    std::string reaction;  // the last bite's reaction, empty before the first bite
    int bites = 0;
    int cheers = 0;

    void setup() override;
    void step() override;
    void on_press() override;

    void Taste();  // a bite of the cake and its reaction
    void Cheer();  // a hop of joy: a step of the scene is done

    // What is on the cake now: the active toppings under `cake`, told apart by their pictures.
    CakeContents look_at_cake() const;
    bool busy() const { return action_ != Action::none; }
    bool eating() const { return action_ == Action::bite || action_ == Action::react; }

    static void describe(ClassBuilder<TastingFriend>& c) {
        c.field("cake", &TastingFriend::cake);
        c.field("hop_height", &TastingFriend::hop_height);
        c.field("rig", &TastingFriend::rig);
        c.field("body", &TastingFriend::body);
        c.field("left_pupil", &TastingFriend::left_pupil);
        c.field("right_pupil", &TastingFriend::right_pupil);
        c.field("left_lid", &TastingFriend::left_lid);
        c.field("right_lid", &TastingFriend::right_lid);
        c.field("smile", &TastingFriend::smile);
        c.field("mouth_open", &TastingFriend::mouth_open);
        c.field("tongue", &TastingFriend::tongue);
        c.field("hearts", &TastingFriend::hearts);
        c.field("sparkles", &TastingFriend::sparkles);
        c.field("nom", &TastingFriend::nom);
        c.field("giggle", &TastingFriend::giggle);
        c.field("cheer", &TastingFriend::cheer);
        c.field("whee", &TastingFriend::whee);
        c.field("slurp", &TastingFriend::slurp);
        c.field("twinkle", &TastingFriend::twinkle);
        c.field("idle", &TastingFriend::idle);
        c.field("reaction", &TastingFriend::reaction);
        c.field("bites", &TastingFriend::bites);
        c.field("cheers", &TastingFriend::cheers);
        c.op("Taste", &TastingFriend::Taste);
        c.op("Cheer", &TastingFriend::Cheer);
    }

private:
    enum class Action { none, bite, react, cheer, giggle };

    void start(Action action);
    void animate_action(double t);
    void end_action();
    void breathe();
    void blink();
    void look();
    int done_steps() const;
    static void show(const Ref<Object>& part, bool on);
    static void play(const Ref<AudioSource>& sound);

    Action action_ = Action::none;
    int steps_done_ = 0;
    double action_start_ = 0;
    double next_blink_ = 0;
    double blink_until_ = -1;
    Vec3 rig_place_{};
    Vec3 left_pupil_place_{}, right_pupil_place_{}, hearts_place_{}, tongue_place_{};
};

}  // namespace bakery
