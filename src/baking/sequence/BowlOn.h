#pragma once
// Records itself in the class-wide `instance`; its one operation only writes "Nothing" to the log.

#include "platform/core/registry.h"

namespace bakery {

class BowlOn : public Behaviour {
public:
    Ref<Object> AnimatorOn;  // kept for the scenes; nothing reads it

    static Ref<BowlOn> instance;

    void setup() override { instance = Ref<BowlOn>(this); }
    void BowlAnimation();

    static void describe(ClassBuilder<BowlOn>& c) {
        c.field("AnimatorOn", &BowlOn::AnimatorOn);
        c.op("BowlAnimation", &BowlOn::BowlAnimation);
        c.class_field("instance", &BowlOn::instance);
    }
};

}  // namespace bakery
