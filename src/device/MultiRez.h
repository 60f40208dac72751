#pragma once
// Fits the main camera to the screen's aspect ratio once, when its object is created: an orthographic
// size by ratio band, a camera move on screens narrower than 4:3, and on screens of 19:10 and wider a
// forced 16:9 view, the UI scaled by height, and one picture moved, scaled and re-targeted.
// A later change of screen size is not followed.

#include "platform/core/registry.h"
#include "platform/render/ui.h"

namespace bakery {

class MultiRez : public Behaviour {
public:
    Ref<CanvasScaler> canvasObj1;  // may be empty
    Ref<Object> posImg;            // may be empty

    void on_created() override;

    // The screen's width over its height rounded to two places, halves to even, as a single-precision number.
    static float rounded_aspect(int width, int height);
    // The main camera's orthographic size for a rounded aspect.
    static float orthographic_size_for(float aspect);

    static void describe(ClassBuilder<MultiRez>& c) {
        c.field("canvasObj1", &MultiRez::canvasObj1);
        c.field("posImg", &MultiRez::posImg);
    }
};

}  // namespace bakery
