/*
 * Runs one action at a time (bite, react, cheer or giggle) while breathing, blinking and gaze go
 * on beside it every frame. start() notes the action and its start time, step() hands the elapsed
 * seconds to animate_action(), and that turns a bite into its reaction or calls end_action() when
 * the time is up. setup() has to come first, since it records the resting places that the poses
 * are offset from. Action poses are computed from elapsed time, not added up frame by frame.
 */
#include "friend/TastingFriend.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "hints/SceneStep.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(TastingFriend)

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGiggleSeconds = 0.8;
constexpr double kBlinkSeconds = 0.14;
constexpr float kLookReach = 0.07f;  // how far a pupil moves from its place, in its eye's units

bool starts_with(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Pictures under "toppings/" that are the cake's own coat or filling, not something put on it.
bool is_coat(const std::string& image) {
    return starts_with(image, "toppings/cream") || starts_with(image, "toppings/butter_smear");
}

// Adds to the caller's totals while walking down the tree. An inactive object hides its whole
// branch; a disabled sprite is skipped, but its object's children still count.
void gather(const Object& o, CakeContents& cake, std::set<std::tuple<int, int, int>>& colours) {
    if (!o.active()) return;
    for (const auto& c : o.components()) {
        const auto* sprite = dynamic_cast<const Sprite*>(c.get());
        if (!sprite || !sprite->enabled() || !starts_with(sprite->image, "toppings/") || is_coat(sprite->image)) continue;
        if (starts_with(sprite->image, "toppings/sprinkles")) {
            cake.sprinkles = true;
            continue;
        }
        if (starts_with(sprite->image, "toppings/flame")) {
            ++cake.lit_candles;
            continue;
        }
        // A candle counts both as a candle and as a topping with a colour; flames and sprinkles,
        // handled above, add to neither toppings nor colours.
        if (starts_with(sprite->image, "toppings/candle")) ++cake.candles;
        ++cake.toppings;
        // Tints are compared in steps of 1/20 a channel, so near shades are one colour: red 0.50
        // and 0.52 both give 10, while 0.53 gives 11.
        colours.insert({static_cast<int>(std::lround(sprite->color.r * 20)), static_cast<int>(std::lround(sprite->color.g * 20)),
                        static_cast<int>(std::lround(sprite->color.b * 20))});
    }
    for (const Object* child : o.children()) gather(*child, cake, colours);
}

}  // namespace

CakeContents TastingFriend::look_at_cake() const {
    CakeContents contents;
    std::set<std::tuple<int, int, int>> colours;
    // With no cake, or an inactive one, every count stays zero.
    if (const Object* c = cake.get()) gather(*c, contents, colours);
    contents.colours = static_cast<int>(colours.size());
    return contents;
}

void TastingFriend::show(const Ref<Object>& part, bool on) {
    if (Object* o = part.get()) o->set_active(on);
}

void TastingFriend::play(const Ref<AudioSource>& sound) {
    if (AudioSource* s = sound.get()) s->play();
}

void TastingFriend::setup() {
    // The resting places must be read before end_action() below, which writes them back to the
    // parts.
    if (Object* r = rig.get()) rig_place_ = r->local_position();
    if (Object* p = left_pupil.get()) left_pupil_place_ = p->local_position();
    if (Object* p = right_pupil.get()) right_pupil_place_ = p->local_position();
    if (Object* h = hearts.get()) hearts_place_ = h->local_position();
    if (Object* t = tongue.get()) tongue_place_ = t->local_position();
    next_blink_ = time() + random_number(1.5f, 3.5f);
    // Steps already done at the start are counted here so that they bring no cheer.
    steps_done_ = done_steps();
    end_action();
}

// The scene's declared steps that are done: the same steps, and the same "done", as the idle hint's.
int TastingFriend::done_steps() const {
    int done = 0;
    for (const SceneStep* s : SceneStep::in_order(world())) done += s->is_done();
    return done;
}

void TastingFriend::on_press() { Taste(); }

void TastingFriend::Taste() {
    if (eating()) return;  // taps while it eats are not a second bite
    end_action();          // a cheer or a giggle under way gives way to the child's tap
    if (!cake) {
        start(Action::giggle);  // nothing to taste here: a tap still gets a happy answer
        return;
    }
    // Chosen as the bite starts and kept for the reaction after it, so a change to the cake in
    // between makes no difference.
    reaction = choose_reaction(look_at_cake());
    ++bites;
    engine().log().log("The friend tastes the cake: " + reaction);
    start(Action::bite);
}

void TastingFriend::Cheer() {
    // A cheer or giggle under way turns the call away too, and nothing queues it; step() checks
    // busy() first so that a finished step's cheer is put off, not lost.
    if (busy()) return;  // a bite is not cut short
    ++cheers;
    start(Action::cheer);
}

// Does not undo the action before it: the parts must already be back in place, through
// end_action() or, from bite to react, by the bite's own closing lines.
void TastingFriend::start(Action action) {
    action_ = action;
    action_start_ = time();
    if (Animator* a = idle.get()) a->set_enabled(false);  // the idle clip stands still while it acts
    switch (action) {
        case Action::bite:
            show(smile, false);
            show(mouth_open, true);
            play(nom);
            break;
        case Action::react:
            if (reaction == kHearts) {
                show(hearts, true);
                play(twinkle);
            } else if (reaction == kSparklyEyes) {
                show(sparkles, true);
                play(twinkle);
            } else if (reaction == kHappySpin) {
                play(whee);
            } else if (reaction == kGiggle) {
                play(giggle);
            } else {
                show(tongue, true);
                play(slurp);
            }
            break;
        case Action::cheer: play(cheer); break;
        case Action::giggle: play(giggle); break;
        case Action::none: break;
    }
}

// Resets what any action may have changed, not just the current one, so it can cut in at any
// moment and also sets the starting look. Rotation and scale go back to 0 and 1, not to values
// read from the scene.
void TastingFriend::end_action() {
    action_ = Action::none;
    if (Animator* a = idle.get()) a->set_enabled(true);
    if (Object* r = rig.get()) {
        r->set_local_position(rig_place_);
        r->set_local_rotation({0, 0, 0});
        r->set_local_scale({1, 1, 1});
    }
    if (Object* h = hearts.get()) {
        h->set_local_position(hearts_place_);
        h->set_local_scale({1, 1, 1});
    }
    if (Object* t = tongue.get()) t->set_local_position(tongue_place_);
    if (Object* s = sparkles.get()) s->set_local_scale({1, 1, 1});
    show(hearts, false);
    show(sparkles, false);
    show(tongue, false);
    show(mouth_open, false);
    show(smile, true);
}

void TastingFriend::step() {
    // A step the child has just finished: a cheer (a bite under way is not cut short; the cheer then waits).
    const int done = done_steps();
    // The count catches up in one go, so a jump from 2 to 4 done steps gives a single cheer. If it
    // falls, steps_done_ keeps the old height until that is passed.
    if (done > steps_done_ && !busy()) {
        steps_done_ = done;
        Cheer();
    }
    breathe();
    blink();
    look();
    if (action_ != Action::none) animate_action(time() - action_start_);
}

// A slow rise and fall of the body, a little taller as it breathes in.
void TastingFriend::breathe() {
    Object* b = body.get();
    if (!b) return;
    // One breath takes 2.8 s; at 0.7 s the sine is 1 and the body is 0.988 wide and 1.025 tall.
    const float s = static_cast<float>(std::sin(2 * kPi * time() / 2.8));
    b->set_local_scale({1.0f - 0.012f * s, 1.0f + 0.025f * s, 1});
}

void TastingFriend::blink() {
    const double now = time();
    if (now >= next_blink_) {
        blink_until_ = now + kBlinkSeconds;
        next_blink_ = now + random_number(2.5f, 5.0f);
    }
    const bool closed = now < blink_until_;
    show(left_lid, closed);
    show(right_lid, closed);
}

// The eyes follow a finger on the screen; with none, they look at the cake (or straight ahead).
void TastingFriend::look() {
    const Input& in = engine().input();
    std::optional<Vec3> target;
    if (in.pointer_held())
        if (const Camera* camera = Camera::main(engine()))
            target = camera->screen_to_world({in.pointer_position().x, in.pointer_position().y, 0});
    if (!target && cake) target = cake->position();
    for (auto [pupil, place] : {std::pair{&left_pupil, left_pupil_place_}, std::pair{&right_pupil, right_pupil_place_}}) {
        Object* p = pupil->get();
        if (!p) continue;
        Vec3 want = place;
        if (target) {
            // Measured from the eye that holds the pupil, so the pupil's own shift does not alter
            // its aim.
            const Vec3 from = p->parent() ? p->parent()->position() : p->position();
            const float dx = target->x - from.x, dy = target->y - from.y;
            const float length = std::sqrt(dx * dx + dy * dy);
            // Only direction counts: an offset of (3, 4) has length 5 and moves the pupil by
            // (0.042, 0.056). Within 0.001 there is no usable direction, and the resting place is
            // kept.
            if (length > 1e-3f) want = {place.x + kLookReach * dx / length, place.y + kLookReach * dy / length, place.z};
        }
        const Vec3 now = p->local_position();
        // Covers a quarter of the remaining way each frame, so about 32% is left after four
        // frames.
        p->set_local_position({now.x + 0.25f * (want.x - now.x), now.y + 0.25f * (want.y - now.y), place.z});
    }
}

void TastingFriend::animate_action(double t) {
    Object* r = rig.get();
    switch (action_) {
        case Action::bite:
            // The squash is deepest halfway, at 0.25 s, with the height at 0.93.
            if (r) r->set_local_scale({1.0f, static_cast<float>(1.0 - 0.07 * std::sin(kPi * t / kBiteSeconds)), 1});
            if (t >= kBiteSeconds) {
                show(mouth_open, false);
                show(smile, true);
                if (r) r->set_local_scale({1, 1, 1});
                start(Action::react);
            }
            return;
        case Action::react: {
            const double u = std::min(1.0, t / kReactionSeconds);
            if (reaction == kGiggle && r) {
                // The shake fades evenly to nothing: its swing of 7 degrees is down to 3.5 at 0.8
                // s.
                r->set_local_rotation({0, 0, static_cast<float>(7.0 * std::sin(2 * kPi * 5 * t) * (1 - u))});
            } else if (reaction == kHappySpin && r) {
                // The turn fills only the first second; after that it rests at 360 degrees, which
                // looks the same as the 0 that end_action() sets.
                const double spin = std::min(1.0, t / 1.0);
                const double eased = 0.5 - 0.5 * std::cos(kPi * spin);
                r->set_local_rotation({0, 0, static_cast<float>(360.0 * eased)});
                r->set_local_position({rig_place_.x, rig_place_.y + static_cast<float>(0.3 * std::sin(kPi * spin)), rig_place_.z});
            } else if (reaction == kHearts) {
                if (Object* h = hearts.get()) {
                    h->set_local_position({hearts_place_.x, hearts_place_.y + static_cast<float>(0.8 * u), hearts_place_.z});
                    const float s = static_cast<float>(0.6 + 0.6 * u);
                    h->set_local_scale({s, s, 1});
                }
            } else if (reaction == kSparklyEyes) {
                if (Object* s = sparkles.get()) {
                    const float k = static_cast<float>(1.0 + 0.25 * std::sin(2 * kPi * 3 * t));
                    s->set_local_scale({k, k, 1});
                }
            } else if (Object* tg = tongue.get()) {
                tg->set_local_position({tongue_place_.x + static_cast<float>(0.12 * std::sin(2 * kPi * 2 * t)), tongue_place_.y,
                                        tongue_place_.z});
            }
            // Checked after the pose is written, so that end_action() has the last word on where
            // the parts stand.
            if (t >= kReactionSeconds) end_action();
            return;
        }
        case Action::cheer:
            if (r) {
                // The absolute value makes two hops of one sine wave, with their tops at 0.25 s
                // and 0.75 s.
                const float hop = static_cast<float>(hop_height * std::abs(std::sin(2 * kPi * t / kCheerSeconds)));
                r->set_local_position({rig_place_.x, rig_place_.y + hop, rig_place_.z});
            }
            if (t >= kCheerSeconds) end_action();
            return;
        case Action::giggle:
            if (r) r->set_local_rotation({0, 0, static_cast<float>(6.0 * std::sin(2 * kPi * 5 * t) * (1 - t / kGiggleSeconds))});
            if (t >= kGiggleSeconds) end_action();
            return;
        case Action::none: return;
    }
}

}  // namespace bakery
