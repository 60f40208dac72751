#pragma once
// Keeps the background music alive across scene loads, with its own record: the first one created
// survives every load; any later one removes its own object as soon as it is created.

#include "platform/core/registry.h"

namespace bakery {

class bg_music_continue : public Behaviour {
public:
    void on_created() override;

    static void describe(ClassBuilder<bg_music_continue>& c) { c.class_field("instance", &bg_music_continue::instance); }

private:
    static Ref<bg_music_continue> instance;
};

}  // namespace bakery
