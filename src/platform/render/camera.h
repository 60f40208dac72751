#pragma once
// The camera: orthographic, looking down -z at its object's position. `orthographic_size` is half the
// visible height in world units; the aspect is the screen's. Screen points are pixels with the origin at
// the top-left and y down; a screen point's z is the depth in front of the camera.

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

class Engine;

class Camera : public Component {
public:
    float orthographic_size = 5.0f;
    Color background{1.0f, 0.953f, 0.878f, 1.0f};

    float aspect() const;
    Vec3 screen_to_world(Vec3 screen) const;
    Vec3 world_to_screen(Vec3 world) const;  // z: depth in front of the camera

    // The camera of the object tagged "MainCamera", or else the first enabled camera; nullptr if none.
    static Camera* main(const Engine& engine);

    static void describe(ClassBuilder<Camera>& c) {
        c.field("orthographic_size", &Camera::orthographic_size);
        c.field("background", &Camera::background);
    }
};

}  // namespace bakery
