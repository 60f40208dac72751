#pragma once
// Keeps the camera where the scene put it after the screen fit. On screens narrower than 1.3 `MultiRez` moves
// the main camera to world (0.65, 0, -10): a nudge for a layout whose camera stands at x 0. A scene whose camera
// stands elsewhere (on a rig that travels between stations) carries this on the camera object: once the fit has
// run it puts the camera back at the local place the scene gave it, nudged right by `nudge` (by default the fit's
// own 0.65). The bowl scenes give 0: their stations are laid out centred on the camera's place, and a 5:4 view
// nudged by 0.65 cuts the left shelf's ingredients in half.
//
// It records that place when it is created, so it must come before the scene's `MultiRez` in the file (the
// camera is the scene's first object). Without a `MultiRez` in the scene, or on a wider screen, it does nothing.

#include "platform/core/registry.h"

namespace bakery {

class CameraFitPlace : public Behaviour {
public:
    float nudge = 0.65f;

    void on_created() override;
    void setup() override;

    static void describe(ClassBuilder<CameraFitPlace>& c) { c.field("nudge", &CameraFitPlace::nudge); }

private:
    Vec3 authored_{};
};

}  // namespace bakery
