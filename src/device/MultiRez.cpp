/*
 * Works in one pass at creation: the screen size becomes a rounded aspect, the aspect picks the
 * camera's size, and the narrowest and widest screens get further changes. The two static helpers
 * use no object state.
 */
#include "device/MultiRez.h"

#include <cfenv>
#include <cmath>

#include "effects/TweenScaleHelper.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(MultiRez)

float MultiRez::rounded_aspect(int width, int height) {
    // For 1920 by 1080 the ratio 1.777... becomes 178 hundredths, so the result is 1.78 and the
    // size 3.6.
    double ratio = static_cast<double>(width) / static_cast<double>(height);
    // Two places, halves to the even neighbour (the default rounding mode of nearbyint).
    const int mode = std::fegetround();
    // The rounding mode outlasts this call, so the caller's mode is put back afterwards.
    std::fesetround(FE_TONEAREST);
    double rounded = std::nearbyint(ratio * 100.0) / 100.0;
    std::fesetround(mode);
    return static_cast<float>(rounded);
}

float MultiRez::orthographic_size_for(float r) {
    if (r < 1.3f) return 4.7f;
    if (r < 1.4f) return 4.7f;
    // The bound is inclusive: 3:2 gives exactly 1.5 and gets 4.2, not 4.0.
    if (r <= 1.5f) return 4.2f;
    if (r <= 1.6f) return 4.0f;
    if (r < 1.7f) return 3.8f;
    if (r < 1.8f) return 3.6f;
    if (r < 1.9f) return 3.5f;
    return 3.6f;
}

void MultiRez::on_created() {
    Camera* camera = Camera::main(engine());
    if (!camera) {
        engine().log().error("MultiRez on \"" + object().path() + "\": the scene has no main camera to fit");
        return;
    }
    const float r = rounded_aspect(engine().screen_width(), engine().screen_height());
    camera->orthographic_size = orthographic_size_for(r);
    if (r < 1.3f) camera->object().set_position({0.65f, 0.0f, -10.0f});
    // A 2340 by 1080 screen gives 2.17 and goes on.
    if (!(r >= 1.9f)) return;

    camera->set_aspect(1.7777778f);
    if (CanvasScaler* scaler = canvasObj1.get()) scaler->match = 1.0f;
    Object* picture = posImg.get();
    if (!picture) return;
    picture->set_local_position({-172.6f, -66.2f, 0.0f});
    // Paused first, so that a running tween does not write over the scale set next.
    tween::pause(*picture);
    picture->set_local_scale({1.0f, 1.1f, 1.0f});
    if (auto* helper = picture->get_component<TweenScaleHelper>()) helper->EndPoint = {0.9f, 1.0f, 1.0f};
}

}  // namespace bakery
