#pragma once
// The main menu. Play opens the cake selection.

#include "platform/core/registry.h"

namespace bakery {

class MainMenuScript : public Behaviour {
public:
    void PlayButton();

    static void describe(ClassBuilder<MainMenuScript>& c) { c.op("PlayButton", &MainMenuScript::PlayButton); }
};

}  // namespace bakery
