/*
 * Drags an object by the pointer position that `step` stores, and confines it once it has entered
 * a capture box. The capture latch is set during a drag and read both there and on release.
 * Release returns the object to the world position recorded in `setup`, then uses that start
 * position to decide whether two other objects slide in.
 */
#include "baking/oven/CollisionDetectionPan.h"

#include <nlohmann/json.hpp>

#include "baking/drag_models.h"
#include "baking/oven/oven_tweens.h"

namespace bakery {

BAKERY_CLASS(CollisionDetectionPan)

void CollisionDetectionPan::describe(ClassBuilder<CollisionDetectionPan>& c) {
    c.field("pos_right", &CollisionDetectionPan::pos_right);
    c.field("pos_left", &CollisionDetectionPan::pos_left);
    c.field("pos_top", &CollisionDetectionPan::pos_top);
    c.field("pos_buttom", &CollisionDetectionPan::pos_buttom);
    c.field("clamp_right", &CollisionDetectionPan::clamp_right);
    c.field("clamp_left", &CollisionDetectionPan::clamp_left);
    c.field("clamp_top", &CollisionDetectionPan::clamp_top);
    c.field("clamp_buttom", &CollisionDetectionPan::clamp_buttom);
    c.field("BowlCome", &CollisionDetectionPan::BowlCome);
    c.field("PanCome", &CollisionDetectionPan::PanCome);
    c.field("butterIndicator", &CollisionDetectionPan::butterIndicator);
    c.field("alpha_value", &CollisionDetectionPan::alpha_value);
    c.field("flour", &CollisionDetectionPan::flour);
    c.field("beater1", &CollisionDetectionPan::beater1);
    c.field("beaterElectric", &CollisionDetectionPan::beaterElectric);
}

void CollisionDetectionPan::setup() { pos = object().position().xy(); }

// Keeps the pointer position for `on_drag`, which works from the latest step's sample and does not
// read the input itself.
void CollisionDetectionPan::step() {
    const Vec2 pointer = engine().input().pointer_position();
    x = pointer.x;
    y = pointer.y;
}

void CollisionDetectionPan::on_press() {
    if (Object* hint = butterIndicator.get()) hint->set_active(false);
}

void CollisionDetectionPan::on_drag() {
    Object& self = object();
    self.set_position(drag::pointer_follow_point(engine(), x, y));
    // The box is tested after the move, against the local position the object has just reached.
    // The latch is not cleared on release, so after one capture every later drag is clamped from
    // its first event, even outside the box.
    if (drag::CaptureBox{pos_left, pos_right, pos_buttom, pos_top}.contains(self.local_position())) {
        p = true;
        engine().log().log("done");
    }
    if (p) {
        const Vec2 held =
            drag::ClampRect{clamp_left, clamp_right, clamp_buttom, clamp_top}.apply(self.local_position().xy());
        // Clamping works on x and y alone; the local depth is set to 0.
        self.set_local_position({held.x, held.y, 0.0f});
        engine().log().log("okkkk");
    }
}

void CollisionDetectionPan::on_release() {
    Object& self = object();
    self.set_position({pos.x, pos.y, 0.0f});
    if (!p) return;
    // The object is already back at its start, so this tests where it began, not where it was let
    // go. The comparison is exact: a start at x 25 goes on, while one at x 24 has only sprung
    // back.
    if (self.position().x != kBringingStartX) return;
    if (Object* bowl = BowlCome.get()) oven_tweens::slide_local(*bowl, kBowlPlace);
    if (Object* pan = PanCome.get()) oven_tweens::slide_local(*pan, kPanPlace);
}

void CollisionDetectionPan::dump_state(nlohmann::json& out) const { out["captured"] = p; }

}  // namespace bakery
