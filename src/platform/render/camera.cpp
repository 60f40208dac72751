/*
 * Maps between screen pixels and world units for an orthographic camera and picks the camera to
 * use. Half the visible height is orthographic_size, and the half width follows from an aspect. A
 * forced aspect changes only view_rect(); screen_rect() and both conversions keep the real
 * screen's aspect, so they agree with each other.
 */
#include "platform/render/camera.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(Camera)

float Camera::screen_aspect() const {
    const Engine& e = engine();
    return static_cast<float>(e.screen_width()) / static_cast<float>(e.screen_height());
}

float Camera::aspect() const { return aspect_forced() ? forced_aspect_ : screen_aspect(); }

// Zero, negative and NaN values are all stored as 0.
void Camera::set_aspect(float aspect) { forced_aspect_ = aspect > 0 ? aspect : 0; }

Camera::WorldRect Camera::view_rect() const {
    Vec3 eye = object().position();
    float half_w = orthographic_size * aspect();
    return {{eye.x - half_w, eye.y - orthographic_size}, {eye.x + half_w, eye.y + orthographic_size}};
}

Camera::WorldRect Camera::screen_rect() const {
    Vec3 eye = object().position();
    float half_w = orthographic_size * screen_aspect();
    return {{eye.x - half_w, eye.y - orthographic_size}, {eye.x + half_w, eye.y + orthographic_size}};
}

void Camera::dump_state(nlohmann::json& out) const {
    out["aspect"] = aspect();
    out["aspect_forced"] = aspect_forced();
}

// On an 800 × 600 screen with size 3, half the width is 4, so pixel (800, 0) lands 4 right of and
// 3 above the eye. Screen y grows downwards, hence the flipped sign; screen.z is the depth from
// the eye.
Vec3 Camera::screen_to_world(Vec3 screen) const {
    const Engine& e = engine();
    Vec3 eye = object().position();
    float half_h = orthographic_size;
    float half_w = half_h * screen_aspect();  // the projection never stretches
    float nx = screen.x / static_cast<float>(e.screen_width()) - 0.5f;
    float ny = 0.5f - screen.y / static_cast<float>(e.screen_height());
    return {eye.x + nx * 2 * half_w, eye.y + ny * 2 * half_h, eye.z + screen.z};
}

// The inverse of screen_to_world(), with z again relative to the eye.
Vec3 Camera::world_to_screen(Vec3 world) const {
    const Engine& e = engine();
    Vec3 eye = object().position();
    float half_h = orthographic_size;
    float half_w = half_h * screen_aspect();  // the projection never stretches
    float nx = (world.x - eye.x) / (2 * half_w);
    float ny = (world.y - eye.y) / (2 * half_h);
    return {(nx + 0.5f) * static_cast<float>(e.screen_width()), (0.5f - ny) * static_cast<float>(e.screen_height()),
            world.z - eye.z};
}

// An enabled camera on an active object tagged "MainCamera" wins; otherwise the first usable one
// visited is taken, and null means there is none.
Camera* Camera::main(const Engine& engine) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    engine.world().for_each_object([&](Object& o) {
        if (tagged || !o.active()) return;
        Camera* cam = o.get_component<Camera>();
        if (!cam || !cam->enabled()) return;
        if (o.tag() == "MainCamera") tagged = cam;
        if (!first) first = cam;
    });
    return tagged ? tagged : first;
}

}  // namespace bakery
