#pragma once
// Removes every object whose 2D shape begins to touch its object's trigger shape; a crack ("crack1" to
// "crack11") also bursts its particle effects ("crackParticle1" to "crackParticle20"), each started
// only if it is not already playing.

#include "platform/core/registry.h"

namespace bakery {

class CollisionScript : public Behaviour {
public:
    void on_trigger_contact(Object& other) override;
    static void describe(ClassBuilder<CollisionScript>& c) {
        for (int i = 1; i <= 20; ++i) c.finds({"crackParticle" + std::to_string(i)});
    }

private:
    void play_effect(const char* name);
};

}  // namespace bakery
