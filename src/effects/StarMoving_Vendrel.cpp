/*
 * Moves its object back and forth along local x without end. Setup takes the current x as the
 * start, Start_Move runs the outward leg, and each leg's completion starts the other. With a
 * Moving_Time of 1, a leg lasts 1.15 s with its pause.
 */
#include "effects/StarMoving_Vendrel.h"

#include "platform/tween/tween_fields.h"
#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(StarMoving_Vendrel)

namespace {
constexpr double pause_before_leg = 0.15;
}

void StarMoving_Vendrel::describe(ClassBuilder<StarMoving_Vendrel>& c) {
    c.field("Starting_Position", &StarMoving_Vendrel::Starting_Position);
    c.field("Ending_Postion", &StarMoving_Vendrel::Ending_Postion);
    c.field("Moving_Time", &StarMoving_Vendrel::Moving_Time);
    c.enum_field("Ease_Type", &StarMoving_Vendrel::Ease_Type, fluent_ease_field_names());
    c.op("Start_Move", &StarMoving_Vendrel::Start_Move);
}

void StarMoving_Vendrel::setup() {
    // Replaces whatever value the registered field held.
    Starting_Position = object().local_position().x;
    Start_Move();
}

void StarMoving_Vendrel::Start_Move() {
    // Puts x back exactly at the start and the depth at 0, and keeps the height.
    object().set_local_position({Starting_Position, object().local_position().y, 0});
    fluent::move_local_x(object(), Ending_Postion, Moving_Time)
        .set_delay(pause_before_leg)
        .set_ease(Ease_Type)
        .set_snapping(false)
        .on_complete(*this, [this] { move_back(); });
}

void StarMoving_Vendrel::move_back() {
    fluent::move_local_x(object(), Starting_Position, Moving_Time)
        .set_delay(pause_before_leg)
        .set_ease(Ease_Type)
        .on_complete(*this, [this] { invoke("Start_Move", 0); });
}

}  // namespace bakery
