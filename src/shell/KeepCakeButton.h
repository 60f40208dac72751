#pragma once
// The camera button of a decoration scene: keeps a picture of the finished cake in the gallery. The
// picture shows the world objects under `cake` only (no buttons, no hints, no UI). A short flash and a
// click reward the tap, and the picture flies into the top bar's gallery badge (`badge`, optional); taps in
// quick succession keep one picture.

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "shell/GalleryBadge.h"

namespace bakery {

class KeepCakeButton : public Behaviour {
public:
    static constexpr double kQuietSeconds = 1.5;

    Ref<Object> cake;            // the parent of everything that is the cake
    Ref<Object> flash;           // optional: shown for a moment when the picture is taken
    Ref<AudioSource> shutter;    // optional: the camera's click
    Ref<GalleryBadge> badge;     // optional: where the kept picture flies

    void KeepCake();
    void HideFlash();

    static void describe(ClassBuilder<KeepCakeButton>& c) {
        c.field("cake", &KeepCakeButton::cake);
        c.field("flash", &KeepCakeButton::flash);
        c.field("shutter", &KeepCakeButton::shutter);
        c.field("badge", &KeepCakeButton::badge);
        c.op("KeepCake", &KeepCakeButton::KeepCake);
        c.op("HideFlash", &KeepCakeButton::HideFlash);
    }

private:
    double last_kept_ = -1;
};

}  // namespace bakery
