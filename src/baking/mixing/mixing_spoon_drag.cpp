/*
 * Runs a bowl tool along two paths: pointer events move it, and trigger contacts advance the
 * mixing. A press stores the grab offset and the start positions that dragging and releasing rely
 * on, so it has to come first. Stroke count and running alphas belong to the instance, but
 * completion is read back from the alpha of the batter picture. That lets step notice a finished
 * batter whichever code wrote the alpha. The batter's animator is switched from several methods,
 * so the order of those calls matters.
 */
#include "baking/mixing/mixing_spoon_drag.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "baking/scene_lookup.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(mixing_spoon_drag)

Ref<mixing_spoon_drag> mixing_spoon_drag::instance;

namespace {

// The ingredient pictures in the bowl that each counted stroke fades; the first five also animate.
constexpr const char* kAnimatedPictures[] = {"flour1", "sugar1", "salt1", "milk1", "baking-powder1"};
constexpr const char* kStillPictures[] = {"egg",        "butter (6)", "butter (5)", "butter (4)",
                                          "butter (2)", "butter (3)", "butter (1)"};

float alpha_of(const Object& picture) { return require_component<Sprite>(picture, "Sprite").color.a; }

// Replaces the whole colour, so a tint the picture had is lost together with its old alpha.
void set_white(Object& picture, float alpha) { require_component<Sprite>(picture, "Sprite").color = {1, 1, 1, alpha}; }

// Null is accepted because callers pass optional references straight in.
void set_animator(Object* object, bool enabled) {
    if (!object) return;
    require_animator(*object).set_enabled(enabled);
}

// Two decimals per coordinate: {1.5, -0.25} gives "(1.50, -0.25)". Very large values are cut to
// the buffer by snprintf instead of running past it.
std::string text_of(Vec2 v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buffer;
}

}  // namespace

void mixing_spoon_drag::describe(ClassBuilder<mixing_spoon_drag>& c) {
    c.finds({"Chocolate"});
    // The two arrays feed both these declarations and the lookups in fade, so a picture added to
    // an array is declared and faded without further changes.
    for (const char* name : kAnimatedPictures) c.finds({name});
    for (const char* name : kStillPictures) c.finds({name});
    c.field("alpha_value", &mixing_spoon_drag::alpha_value);
    c.field("pos_right", &mixing_spoon_drag::pos_right);
    c.field("pos_left", &mixing_spoon_drag::pos_left);
    c.field("pos_top", &mixing_spoon_drag::pos_top);
    c.field("pos_buttom", &mixing_spoon_drag::pos_buttom);
    c.field("clamp_right", &mixing_spoon_drag::clamp_right);
    c.field("clamp_left", &mixing_spoon_drag::clamp_left);
    c.field("clamp_top", &mixing_spoon_drag::clamp_top);
    c.field("clamp_buttom", &mixing_spoon_drag::clamp_buttom);
    c.field("beater1", &mixing_spoon_drag::beater1);
    c.field("beaterElectric", &mixing_spoon_drag::beaterElectric);
    c.field("BeaterElectricAnim", &mixing_spoon_drag::BeaterElectricAnim);
    c.field("IndicatorOff", &mixing_spoon_drag::IndicatorOff);
    c.field("mixing_1", &mixing_spoon_drag::mixing_1);
    c.field("beaterSound", &mixing_spoon_drag::beaterSound);
    c.field("flour", &mixing_spoon_drag::flour);
    c.field("mixing2", &mixing_spoon_drag::mixing2);
    c.class_field("instance", &mixing_spoon_drag::instance);
}

void mixing_spoon_drag::setup() {
    instance = Ref<mixing_spoon_drag>(this);
    require_animator(*mixing_1).set_enabled(false);
}

void mixing_spoon_drag::step() {
    Object* batter = mixing_1.get();
    // The stirring animation runs while the tool is dragged and stops at release.
    set_animator(batter, !abc);
    if (!batter) return;
    const bool mixed = alpha_of(*batter) >= 1.0f;
    if (mixed || !require_animator(*batter).enabled()) pause_sound();
    // Has to stay after the animator switch at the top of step: that call may have just turned the
    // batter's animator on, and complete turns it off again within the same step.
    if (mixed) complete();
}

void mixing_spoon_drag::on_press() {
    Object& self = object();
    // pos1 keeps the place of the press, while pos is overwritten during a captured drag. A
    // captured beater therefore stays at its last clamped place on release, and an uncaptured one
    // goes back to where it was pressed.
    pos1 = self.local_position().xy();
    pos = self.position().xy();
    const Vec2 pointer = engine().input().pointer_position();
    offset.begin(engine(), self.position(), pointer);
    ActionDownEvent.notify();

    Log& log = engine().log();
    log.log("OASMOASDMOSMED");
    if (Object* hint = IndicatorOff.get()) hint->set_active(false);
    log.log("OASMOASDMOSMED");

    // A point query: the shape under the pointer's world point, if any.
    const Vec3 at = drag::screen_to_world(engine(), pointer, 0.0f);
    Shape2D* hit = Physics2DSystem::of(engine()).raycast(at.xy(), {0, 0}).shape;
    // The shape found need not belong to this tool, so the tests below go by the name of whatever
    // lies under the pointer. With no shape there, no beater is hidden and `flag` keeps its
    // earlier value.
    if (!hit) return;
    const std::string& name = hit->object().name();
    log.log(name);
    if (name == "Bowl") {
        // No method here clears this again, so after one press on the bowl every later drag of
        // this instance also runs the pouring test.
        flag = true;
        log.log("Flag is true");
    }
    // The player keeps the beater pressed first: the other is hidden for good.
    if (name == "beater1") {
        if (Object* other = beaterElectric.get()) other->set_active(false);
    } else if (name == "beaterElectric") {
        if (Object* other = beater1.get()) other->set_active(false);
    }
}

void mixing_spoon_drag::on_drag() {
    Object& self = object();
    abc = false;
    self.set_position(offset.point(engine(), engine().input().pointer_position()));
    ActionMoveEvent.notify();

    Log& log = engine().log();
    // Read after the move, so that the capture test sees the place of this drag step and not the
    // previous one.
    const Vec3 local = self.local_position();
    if (drag::CaptureBox{pos_left, pos_right, pos_buttom, pos_top}.contains(local)) {
        p = true;
        log.log("done");
    }
    // Also runs in the very step that captures. With clamp_left -2 and clamp_right 2, a tool
    // dragged to local x 3 is put back at 2. The grab offset is untouched, so the tool follows
    // again as soon as the pointer brings it back inside.
    if (p) {
        // Tested on the local position, written as the world position (the two agree under a parent at
        // the origin with unit scale).
        const Vec2 held = drag::ClampRect{clamp_left, clamp_right, clamp_buttom, clamp_top}.apply(
            self.local_position().xy());
        self.set_position({held.x, held.y, 0.0f});
        // Moves the release point along with the held tool; without this, letting go would throw a
        // captured beater back to where it was pressed.
        pos = self.position().xy();
        log.log("okkkk");
    }
    if (flag) {
        log.log("Flag is true Inside");
        // The position is read again because the clamp may have changed it. Once the tool is
        // captured, pouring can start only if the clamp rectangle reaches local x 4.5.
        if (self.local_position().x >= kPourFromLocalX) {
            require_animator(require_object(*this, "Chocolate")).set_enabled(true);
            log.log("Collision Occurs");
        }
    }
}

void mixing_spoon_drag::on_release() {
    Object& self = object();
    // step sets the batter's animator from this flag, so without it the switch-off further down
    // would last only until the next step.
    abc = true;
    set_animator(BeaterElectricAnim.get(), false);
    if (self.tag() != "BowlNew") {
        self.set_position({pos.x, pos.y, 0.0f});
    } else {
        engine().log().log(text_of(pos) + "Position");
        self.set_local_position({pos1.x, pos1.y, 0.0f});
    }
    beaterSound->pause();
    require_animator(*mixing_1).set_enabled(false);
    if (alpha_of(*mixing_1) != 1.0f) engine().log().log("UPPPP");
}

// The answer depends on this tool's own name first. The hand beater counts just the shape named
// "beater1 mix coll", and a tool with any other name, such as the bowl, counts nothing.
bool mixing_spoon_drag::counts_stroke(const Object& other) const {
    const std::string& name = object().name();
    // The electric beater counts a contact with any trigger shape.
    return (name == "beater1" && other.name() == "beater1 mix coll") || name == "beaterElectric";
}

void mixing_spoon_drag::on_trigger_contact(Object& other) {
    // The working animation starts at every contact, counted or not.
    set_animator(BeaterElectricAnim.get(), true);
    if (!counts_stroke(other)) return;

    engine().log().log("count");
    // Strokes can follow each other quickly, so a sound that is already running is left to play
    // on.
    if (!beaterSound->is_playing()) beaterSound->play();

    ++count_snd;
    // The test is for equality, so the 16th stroke does not send the beaters away again. The rest
    // of this method still runs for the 15th, which therefore fades the pictures like the strokes
    // before it.
    if (count_snd == kStrokesToLeave) send_beaters_away();

    // Plain running sums in single precision: after n strokes 0.7 - n * alpha_value and 0.1 + n * alpha_value.
    alphaLevel_decrease -= alpha_value;
    alphaLevel_increase += alpha_value;
    // Nothing here limits the sums. With alpha_value 0.25 the batter goes 0.35, 0.6, 0.85, 1.1 and
    // is complete at the fourth stroke, while the ingredients go 0.45, 0.2, -0.05, -0.3. This is
    // why completion is tested with >= and not with equality.
    fade(alphaLevel_decrease, alphaLevel_increase);

    Object& batter = *mixing_1;
    if (alpha_of(batter) >= 1.0f) {
        complete();
        engine().log().log("ALFA =1");
    }
    if (alpha_of(batter) >= 1.0f || !require_animator(batter).enabled()) pause_sound();
}

void mixing_spoon_drag::send_beaters_away() {
    engine().log().log("5 done");
    // Both beaters use the same settings: a delay of 0.2 and then 0.2 of travel, so they arrive
    // 0.4 after the call. The behaviour is disabled on both, whichever of them counted the stroke.
    const TweenSettings away{.x = kBeatersGone.x,
                             .y = kBeatersGone.y,
                             .z = kBeatersGone.z,
                             .time = 0.2,
                             .delay = 0.2,
                             .ease = EaseType::linear,
                             .loop = LoopType::none,
                             .local = true};
    Object& hand = *beater1;
    Object& electric = *beaterElectric;
    tween::move_to(hand, away);
    require_component<mixing_spoon_drag>(hand, "mixing_spoon_drag").set_enabled(false);
    require_animator(electric).set_enabled(true);
    require_animator(hand).set_enabled(true);
    tween::move_to(electric, away);
    require_component<mixing_spoon_drag>(electric, "mixing_spoon_drag").set_enabled(false);
    require_animator(electric).set_bool("Next", true);
}

void mixing_spoon_drag::fade(float ingredients, float batter) {
    // A picture the scene does not show (its ingredient never came, or the scene has none) is skipped.
    for (const char* name : kAnimatedPictures) {
        Object* picture = find(name);
        if (!picture) continue;
        set_white(*picture, ingredients);
        // The animator is optional for these pictures; one without it still fades.
        if (Animator* animator = picture->get_component<Animator>()) animator->set_enabled(false);
    }
    for (const char* name : kStillPictures)
        if (Object* picture = find(name)) set_white(*picture, ingredients);

    Object& batter_picture = *mixing_1;
    // Turned on at each counted stroke, so the caller must test for completion after fade; the
    // other way round, the animator would be left running on a finished batter.
    require_animator(batter_picture).set_enabled(true);
    set_white(batter_picture, batter);
}

// Can run many times, since step calls it again on each pass while the batter's alpha is 1 or
// more. Anything added here must give the same result when repeated; a counter or a one-time sound
// would not.
void mixing_spoon_drag::complete() {
    // Mixing is done: nothing stirs any more and the tool can no longer be pressed or dragged.
    require_animator(*mixing_1).set_enabled(false);
    set_animator(BeaterElectricAnim.get(), false);
    if (auto* box = object().get_component<BoxShape2D>()) box->set_enabled(false);
    pause_sound();
}

void mixing_spoon_drag::pause_sound() { beaterSound->pause(); }

void mixing_spoon_drag::dump_state(nlohmann::json& out) const {
    out["strokes"] = count_snd;
    out["captured"] = p;
    out["pressed_bowl"] = flag;
    // This is the instance's own running sum, not the alpha of the picture. Before the first
    // counted stroke it reads 0.1, whatever the picture shows.
    out["batter_alpha"] = alphaLevel_increase;
}

}  // namespace bakery
