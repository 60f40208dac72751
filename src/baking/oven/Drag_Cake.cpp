/*
 * Moves an item of the oven step with the pointer and offers the operations that carry the scene
 * on after baking. step records the pointer, on_drag moves the item to that recorded point, and
 * on_release returns it to the place stored by setup. Progress comes from the trigger contact,
 * which enables the oven button and starts the animations. The operations keep no record of which
 * of them have run, so their order is up to whatever calls them.
 */
#include "baking/oven/Drag_Cake.h"

#include <nlohmann/json.hpp>

#include "baking/drag_models.h"
#include "baking/oven/oven_tweens.h"
#include "baking/scene_lookup.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/toolkit_sprite.h"
#include "shell/ChocolateScript.h"

namespace bakery {

BAKERY_CLASS(Drag_Cake)

void Drag_Cake::describe(ClassBuilder<Drag_Cake>& c) {
    c.finds({"HandObj", "btnOven"});
    c.field("CupcakeOvenGoes", &Drag_Cake::CupcakeOvenGoes);
    c.field("flour", &Drag_Cake::flour);
    c.field("beater1", &Drag_Cake::beater1);
    c.field("beaterElectric", &Drag_Cake::beaterElectric);
    c.field("OvenOpenAgain", &Drag_Cake::OvenOpenAgain);
    c.field("NextButton", &Drag_Cake::NextButton);
    c.field("Knife", &Drag_Cake::Knife);
    c.field("colliders", &Drag_Cake::colliders);
    c.field("handIdicator", &Drag_Cake::handIdicator);
    c.field("buttonClick", &Drag_Cake::buttonClick);
    c.field("alpha_value", &Drag_Cake::alpha_value);
    c.op("cakeIsBaked", &Drag_Cake::cakeIsBaked);
    c.op("OvenRemove", &Drag_Cake::OvenRemove);
    c.op("KnifeComes", &Drag_Cake::KnifeComes);
    c.op("CupCakeAfterBake", &Drag_Cake::CupCakeAfterBake);
    c.op("CakeAfterBake", &Drag_Cake::CakeAfterBake);
}

// Only x and y are kept; release puts the item back at depth 0, whatever depth it started at.
void Drag_Cake::setup() { pos = object().position().xy(); }

void Drag_Cake::step() {
    const Vec2 pointer = engine().input().pointer_position();
    x = pointer.x;
    y = pointer.y;
}

void Drag_Cake::on_press() {
    Log& log = engine().log();
    log.log("OASMOASDMOSMED");
    const Input& input = engine().input();
    // Only a press in the frame the pointer went down goes further, so otherwise there is no click
    // sound and no beater is hidden.
    if (!input.pointer_went_down()) return;
    buttonClick->play();
    log.log("OASMOASDMOSMED");

    // A point query at the pointer's world point.
    const Vec3 at = drag::screen_to_world(engine(), input.pointer_position(), 0.0f);
    Shape2D* hit = Physics2DSystem::of(engine()).raycast(at.xy(), {0, 0}).shape;
    if (!hit) return;
    const std::string& name = hit->object().name();
    log.log(name);
    if (name == "beater1") {
        if (Object* other = beaterElectric.get()) other->set_active(false);
    } else if (name == "beaterElectric") {
        if (Object* other = beater1.get()) other->set_active(false);
    }
}

void Drag_Cake::on_drag() {
    object().set_position(drag::pointer_follow_point(engine(), x, y));
    // Looked up anew at each drag step; a scene without this object is simply skipped.
    if (Object* hand = find("HandObj")) hand->set_active(false);
}

void Drag_Cake::on_release() {
    // Always back to the start: the oven step follows from the contact, not from where it is let go.
    object().set_position({pos.x, pos.y, 0.0f});
}

void Drag_Cake::on_trigger_contact(Object& other) {
    // Both names must match, so this behaviour on an object other than "PanTOBake" can be dragged
    // but does not start the oven step.
    if (other.name() != "BoxColliders" || object().name() != "PanTOBake") return;
    require_component<ToolkitButton>(require_object(*this, "btnOven"), "ToolkitButton").set_enabled(true);
    engine().log().log("count");
    require_animator(object()).set_enabled(true);
    require_animator(*flour).set_bool("Off", true);
    if (Object* hint = handIdicator.get()) hint->set_active(true);
    // Only the log line depends on the count; everything above it is repeated at each matching
    // contact.
    if (++count_snd == kContactsLogged) engine().log().log("5 done");
}

void Drag_Cake::cakeIsBaked() { require_animator(*OvenOpenAgain).set_bool("CakeBakes", true); }

void Drag_Cake::OvenRemove() {
    Object& door = *OvenOpenAgain;
    // The door's animator, and below it the cake's, goes off before the slide starts, which leaves
    // the tween alone to move the object.
    require_animator(door).set_enabled(false);
    oven_tweens::slide_local(door, kOvenDoorAway);
    require_animator(object()).set_enabled(false);
    oven_tweens::slide_local(object(), kCakeOut);
    // This is the hub's button, while CupCakeAfterBake shows the one referenced by this
    // behaviour's own NextButton field.
    if (Object* next = require_hub().nextButton.get()) next->set_active(true);
}

void Drag_Cake::KnifeComes() {
    Knife->set_active(true);
    colliders->set_active(true);
}

void Drag_Cake::CupCakeAfterBake() {
    // The tray is optional: without one there is no slide, but the button below still appears.
    if (Object* tray = CupcakeOvenGoes.get()) {
        require_animator(*tray).set_enabled(false);
        oven_tweens::slide_local(*tray, kTrayAway);
    }
    if (Object* next = NextButton.get()) next->set_active(true);
}

void Drag_Cake::dump_state(nlohmann::json& out) const { out["oven_contacts"] = count_snd; }

}  // namespace bakery
