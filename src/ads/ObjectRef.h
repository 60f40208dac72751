#pragma once
// On the rewarded lock's confirmation popup: remembers which lock opened it, so one popup serves every
// lock of its screen; its accept button shows that lock's video.

#include "platform/core/registry.h"

namespace bakery {

class ObjectRef : public Behaviour {
public:
    Ref<Object> rew_obj;

    void CAll_AD();

    static void describe(ClassBuilder<ObjectRef>& c) {
        c.field("rew_obj", &ObjectRef::rew_obj);
        c.op("CAll_AD", &ObjectRef::CAll_AD);
    }
};

}  // namespace bakery
