#pragma once
// A development aid: while the space key is held, every frame is saved as a PNG at twice the screen's
// resolution, named "shot_" + the game time in seconds + ".png", in the game's data folder. The time is
// the shortest decimal that reads back as the same number, so no two frames share a name.

#include "platform/core/registry.h"

namespace bakery {

class screenshot : public Behaviour {
public:
    void step() override;

    // "shot_12.5.png" for a frame starting at 12.5 s.
    static std::string file_name(double game_time);

    static void describe(ClassBuilder<screenshot>& c);
};

}  // namespace bakery
