#pragma once
// Shows one of three picture frames at a time, in the order Go1, Go2, Go3, Go1..., every 0.25 s, by
// timed calls: the shown frame's UI image is opaque white, the other two fully transparent.

#include "platform/core/registry.h"

namespace bakery {

class TreeEffectForThree : public Behaviour {
public:
    Ref<Object> Go1;
    Ref<Object> Go2;
    Ref<Object> Go3;

    void setup() override { DoorOpenActive(); }

    static void describe(ClassBuilder<TreeEffectForThree>& c);

private:
    void DoorOpenActive();
    void DoorLeftActive();
    void DoorLeftActive2();
};

}  // namespace bakery
