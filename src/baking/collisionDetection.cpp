#include "baking/collisionDetection.h"

#include "baking/Drag.h"
#include "baking/scene_lookup.h"
#include "platform/anim/animator.h"
#include "shell/ChocolateScript.h"

namespace bakery {

BAKERY_CLASS(collisionDetection)

bool collisionDetection::checks = false;

namespace {
// Returned by reference, so show works on the hub's own list and not on a copy.
std::vector<Ref<Object>>& hub_particles() { return ChocolateScript::instance->particles; }
std::vector<Ref<Object>>& hub_bowl_images() { return ChocolateScript::instance->bowlImages; }
}  // namespace

void collisionDetection::record_contact() {
    checks = true;
    if (AudioSource* sound = onCollideSound.get()) sound->play();
}

void collisionDetection::switch_animator_on(Object& ingredient) {
    require_component<Animator>(ingredient, "Animator").set_enabled(true);
}

void collisionDetection::show(std::vector<Ref<Object>>& list, std::size_t slot) {
    // Checked before indexing, since operator[] does no range check. The callers have already
    // recorded the contact by then, so `checks` stays true even when this throws.
    if (slot >= list.size())
        throw MissingReferenceError("the hub's list has no entry " + std::to_string(slot));
    list[slot]->set_active(true);
}

void collisionDetection::on_trigger_contact(Object& other) {
    const std::string& name = other.name();
    // Ingredients with a picture and particles in the bowl, and their slot.
    struct Shown {
        const char* name;
        std::size_t slot;
    };
    static constexpr Shown kShown[] = {{"flour", 1}, {"sugar", 2}, {"milk", 3}, {"salt", 4}};
    if (name == "BakingPowder") {
        record_contact();
        switch_animator_on(other);
        show(hub_particles(), 0);
        show(hub_bowl_images(), 0);
        if (auto* drag = other.get_component<Drag>()) world().destroy(*drag);
        return;
    }
    for (const Shown& s : kShown) {
        if (name != s.name) continue;
        record_contact();
        switch_animator_on(other);
        show(hub_particles(), s.slot);
        show(hub_bowl_images(), s.slot);
        return;
    }
    if (name == "Egg" || name == "butter") {
        record_contact();
        switch_animator_on(other);
        // Unlike a bag or a jug, which pours and goes back to its place (and may come again), the egg and
        // the butter stay in the bowl: their clip, not the finger, places them from here.
        if (Drag* drag = other.get_component<Drag>()) drag->went_in();
        return;
    }
    if (name == "coco") {
        record_contact();
        show(hub_particles(), 5);
        switch_animator_on(other);
        show(hub_bowl_images(), 5);
    }
}

void collisionDetection::on_solid_contact(Object& other) {
    if (other.name() == "BakingPowder") {
        engine().log().log("Do something here");
        // A hidden "BakingPart" is not found by name, so only one already shown is (re)activated.
        if (Object* part = find("BakingPart")) part->set_active(true);
    }
    if (other.tag() == "Player") engine().log().log("Do something else here");
}

}  // namespace bakery
