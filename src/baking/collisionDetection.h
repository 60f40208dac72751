#pragma once
// The bowl's contact behaviour. An ingredient whose 2D shape begins to touch the bowl's trigger shape
// is known by its exact object name: its contact is recorded (the class-wide `checks`, then
// `onCollideSound`), its animator is switched on, and its picture and particles in the bowl (the hub's
// `bowlImages` and `particles`, by slot) are shown. The baking powder also loses its drag behaviour,
// so it stays in the bowl.

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace bakery {

class collisionDetection : public Behaviour {
public:
    Ref<AudioSource> onCollideSound;  // may be empty

    // True once an ingredient contact was recorded since the latest press of a dragged item.
    static bool checks;

    void on_trigger_contact(Object& other) override;
    void on_solid_contact(Object& other) override;

    static void describe(ClassBuilder<collisionDetection>& c) {
        // on_solid_contact shows a "BakingPart" when a scene has one and does without otherwise; none has one, so
        // it is not asked of the scenes.
        c.field("onCollideSound", &collisionDetection::onCollideSound);
        c.class_field("checks", &collisionDetection::checks);
    }

private:
    void record_contact();
    static void switch_animator_on(Object& ingredient);
    static void show(std::vector<Ref<Object>>& list, std::size_t slot);
};

}  // namespace bakery
