#pragma once
// Flips between two picture frames: the UI images of `Go1` and `Go2` take turns every 0.1 s, by timed
// calls, until `Cancleinvoke` stops it with `Go1` showing. `Instance` is the last one started.

#include "platform/core/registry.h"

namespace bakery {

class TreeEffect : public Behaviour {
public:
    Ref<Object> Go1;
    Ref<Object> Go2;
    static Ref<TreeEffect> Instance;

    void setup() override;
    void DoorOpenActive();
    void Cancleinvoke();

    static void describe(ClassBuilder<TreeEffect>& c);

private:
    void DoorLeftActive();
};

}  // namespace bakery
