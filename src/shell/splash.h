#pragma once
// The start screen: keeps the display awake for the rest of the process, waits 4.0 seconds, then loads
// the scene named in `main_scene`.

#include <string>

#include "platform/core/registry.h"

namespace bakery {

class splash : public Behaviour {
public:
    std::string main_scene;

    void setup() override;
    Sequence mainscene_load();

    static void describe(ClassBuilder<splash>& c) {
        c.field("main_scene", &splash::main_scene).naming(ContentName::scene);
        c.sequence("mainscene_load", &splash::mainscene_load);
    }
};

}  // namespace bakery
