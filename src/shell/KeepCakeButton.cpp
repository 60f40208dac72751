/*
 * Turns a camera tap into a stored picture first and its rewards second: the click, flight and
 * flash run only once the gallery has returned a name.
 */
#include "shell/KeepCakeButton.h"

#include "platform/core/log.h"
#include "shell/CakeGallery.h"

namespace bakery {

BAKERY_CLASS(KeepCakeButton)

void KeepCakeButton::KeepCake() {
    // Negative means nothing kept yet. After a success at 10.0, a tap at 11.4 is ignored; a failed
    // attempt leaves the time alone, so it can be retried at once.
    if (last_kept_ >= 0 && time() - last_kept_ < kQuietSeconds) return;
    CakeGallery* gallery = CakeGallery::find(engine());
    if (!gallery) {
        engine().log().warning("no gallery to keep the cake in");
        return;
    }
    if (!cake) {
        engine().log().warning("KeepCakeButton on \"" + object().name() + "\" has no cake to keep");
        return;
    }
    std::string error;
    const std::string name = gallery->keep(engine(), *cake, error);
    if (name.empty()) {
        engine().log().warning("cannot keep the cake: " + error);
        return;
    }
    last_kept_ = time();
    engine().log().log("Kept the cake as " + name);
    if (shutter) shutter->play();
    if (badge) badge->Receive(CakeGallery::picture_name(name));
    if (flash) {
        flash->set_active(true);
        invoke("HideFlash", 0.3);
    }
}

void KeepCakeButton::HideFlash() {
    if (flash) flash->set_active(false);
}

}  // namespace bakery
