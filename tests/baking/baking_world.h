#pragma once
// A small world for the baking behaviours: the test world with the pointer, physics and sound systems,
// a camera looking at the bowl's corner of the scene (centred on x = -15, as the bowl scenes are), and
// helpers that drag by pointer as a finger would.

#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform_systems.h"
#include "support/test_world.h"

namespace bakery::testing {

inline constexpr const char* kBowlCamera =
    R"({"name": "Main Camera", "tag": "MainCamera", "position": [-15, 0, -10],
        "components": [{"type": "Camera", "orthographic_size": 4.5}]})";

class BakingWorld {
public:
    BakingWorld() { install_world_systems(w.engine(), false); }

    // Loads a scene of the camera and the given objects (a JSON list's contents, without brackets).
    void scene(const std::string& objects) {
        w.add_objects_scene("s", std::string("[") + kBowlCamera + (objects.empty() ? "" : ", ") + objects + "]");
        ASSERT_TRUE(w.load("s"));
        w.frames(1);
    }

    Vec2 screen(Vec2 world) {
        Vec3 s = Camera::main(w.engine())->world_to_screen({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void press(Vec2 world) {
        Vec2 s = screen(world);
        w.engine().input().feed_pointer_move(s);
        w.engine().input().feed_pointer_down(s);
        w.engine().input().feed_touch_down(0, s);
    }
    void move(Vec2 world) {
        Vec2 s = screen(world);
        w.engine().input().feed_pointer_move(s);
        w.engine().input().feed_touch_move(0, s);
    }
    void release() {
        w.engine().input().feed_pointer_up(w.engine().input().pointer_position());
        w.engine().input().feed_touch_up(0, w.engine().input().pointer_position());
    }
    // Presses on the object, moves to `to` over `steps` frames, holds there one frame more, and
    // leaves the pointer down.
    void drag_and_hold(const std::string& name, Vec2 to, int steps = 10) {
        Vec2 from = w.get(name).position().xy();
        press(from);
        w.frames(1);
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            w.frames(1);
        }
        w.frames(1);
    }
    void drag(const std::string& name, Vec2 to, int steps = 10) {
        drag_and_hold(name, to, steps);
        release();
        w.frames(2);
    }

    AudioSource& sound(const std::string& name) { return *w.get(name).get_component<AudioSource>(); }
    int plays(const std::string& name) { return sound(name).play_count(); }

    TestWorld w;
};

}  // namespace bakery::testing
