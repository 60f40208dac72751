#pragma once
// Plays the button-click and item-contact sounds on request, each from its beginning.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace bakery {

class AudioManagerCake : public Behaviour {
public:
    Ref<AudioSource> ClickButton;
    Ref<AudioSource> itemCollide;
    std::vector<Ref<Object>> sounds;  // set in the scenes; nothing reads it

    void buttonClick() { ClickButton->play(); }
    void ItemCollides() { itemCollide->play(); }

    static void describe(ClassBuilder<AudioManagerCake>& c) {
        c.field("ClickButton", &AudioManagerCake::ClickButton);
        c.field("itemCollide", &AudioManagerCake::itemCollide);
        c.field("sounds", &AudioManagerCake::sounds);
        c.op("buttonClick", &AudioManagerCake::buttonClick);
        c.op("ItemCollides", &AudioManagerCake::ItemCollides);
    }
};

}  // namespace bakery
