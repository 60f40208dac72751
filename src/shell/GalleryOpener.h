#pragma once
// The main menu's gallery button: opens the kept cakes, the "Gallery" scene.

#include "platform/core/registry.h"

namespace bakery {

class GalleryOpener : public Behaviour {
public:
    void OpenGallery();
    static void describe(ClassBuilder<GalleryOpener>& c) {
        c.op("OpenGallery", &GalleryOpener::OpenGallery);
        c.loads_scenes({"Gallery"});
    }
};

}  // namespace bakery
