#pragma once
// Starts the scene's liquid: at setup it switches the liquid spawner (LiquidSpawner.instance) to its
// dynamic mode, then tells it to spawn.

#include "platform/core/registry.h"

namespace bakery {

class Core : public Behaviour {
public:
    void setup() override;
    static void describe(ClassBuilder<Core>&) {}
};

}  // namespace bakery
