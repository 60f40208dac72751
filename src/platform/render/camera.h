#pragma once
// The camera: orthographic, looking down -z at its object's position. `orthographic_size` is half the
// visible height in world units. Screen points are pixels with the origin at the top-left and y down; a
// screen point's z is the depth in front of the camera.
//
// Its aspect is the screen's unless one is forced on it (set_aspect). A forced aspect frames the view
// the scene is laid out for; nothing is stretched: a world unit is as wide as it is tall on every screen,
// so on a screen wider than the forced aspect the framed view is centred and the sides show what lies
// beyond it.

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

class Engine;

class Camera : public Component {
public:
    float orthographic_size = 5.0f;
    Color background{1.0f, 0.953f, 0.878f, 1.0f};

    // The aspect of the framed view: the forced one, or the screen's.
    float aspect() const;
    float screen_aspect() const;
    void set_aspect(float aspect);  // a value of 0 or less goes back to the screen's
    bool aspect_forced() const { return forced_aspect_ > 0; }

    // World rectangles (min and max corners): the framed view (full height, the view's aspect, centred)
    // and all the screen shows.
    struct WorldRect {
        Vec2 min, max;
    };
    WorldRect view_rect() const;
    WorldRect screen_rect() const;
    Vec3 screen_to_world(Vec3 screen) const;
    Vec3 world_to_screen(Vec3 world) const;  // z: depth in front of the camera

    // The camera of the object tagged "MainCamera", or else the first enabled camera; nullptr if none.
    static Camera* main(const Engine& engine);

    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<Camera>& c) {
        c.field("orthographic_size", &Camera::orthographic_size);
        c.field("background", &Camera::background);
    }

private:
    float forced_aspect_ = 0;
};

}  // namespace bakery
