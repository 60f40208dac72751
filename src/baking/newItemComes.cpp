/*
 * Adds up calls from all counters in one class-wide total and acts when that total reaches a
 * milestone; other calls only count and stop the caller's animator. The objects that appear belong
 * to the hub, which is looked up at the moment it is needed and not kept.
 */
#include "baking/newItemComes.h"

#include <string>

#include "baking/decoration/list_entry.h"
#include "baking/scene_lookup.h"
#include "effects/TweenMoveHelper.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "shell/ChocolateScript.h"

namespace bakery {

BAKERY_CLASS(newItemComes)

std::int32_t newItemComes::i = 0;
Ref<newItemComes> newItemComes::instance;

void newItemComes::describe(ClassBuilder<newItemComes>& c) {
    c.finds({"baking-powder1"});
    c.field("indicatorOn", &newItemComes::indicatorOn);
    c.op("checkCount", &newItemComes::checkCount);
    c.op("AnimOff", &newItemComes::AnimOff);
    c.op("againBeatersCome", &newItemComes::againBeatersCome);
    c.op("CocoAnimationCome", &newItemComes::CocoAnimationCome);
    c.class_field("i", &newItemComes::i);
    c.class_field("instance", &newItemComes::instance);
}

void newItemComes::setup() { instance = Ref<newItemComes>(this); }

void newItemComes::checkCount() {
    // Raised before the tests, so the fifth call itself brings the butter and egg. Both tests are
    // for equality, so a milestone does not repeat on later calls unless the total is reset.
    ++i;
    engine().log().log("Count value : " + std::to_string(i));
    AnimOff();
    if (i == kButterAndEggAt) {
        ChocolateScript& hub = require_hub();
        for (std::size_t entry : {0u, 1u}) {
            Object& item = list_entry(hub.ButterandEgg, entry, "the hub's ButterandEgg");
            item.set_active(true);
            require_component<TweenMoveHelper>(item, "TweenMoveHelper").set_enabled(true);
        }
    }
    if (i == kCocoaAt) {
        engine().log().log("CocoAnimationCOME");
        // The delayed call goes by name, so the string, the method and its op in describe must be
        // renamed together.
        invoke("CocoAnimationCome", kCocoaAnimationDelay);
        require_hub().afterCoco->set_active(true);
    }
}

void newItemComes::AnimOff() {
    // The counter usually sits on the ingredient whose animation calls it; one without an animator
    // still counts.
    if (Animator* animator = object().get_component<Animator>()) animator->set_enabled(false);
}

void newItemComes::againBeatersCome() {
    // Only while no mixing stroke has faded the baking powder in the bowl.
    Object& powder = require_object(*this, "baking-powder1");
    // One stroke is enough to stop this: with an alpha_value of 0.05 it sets the powder to 0.65.
    if (require_component<Sprite>(powder, "Sprite").color.a < 1.0f) return;
    ChocolateScript& hub = require_hub();
    list_entry(hub.Beaters2, 0, "the hub's Beaters2").set_active(true);
    list_entry(hub.Beaters2, 1, "the hub's Beaters2").set_active(true);
}

void newItemComes::CocoAnimationCome() { require_hub().animObjectAfterCoco->set_active(true); }

}  // namespace bakery
