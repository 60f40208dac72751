// The scrolling backgrounds: the texture scroller, the sliding scroller and the constant mover.
// Fixed clock, 60 frames a second: the frame that starts at game time T is frame number 60 T + 1.

#include <gtest/gtest.h>

#include <string>

#include "effects/effects_world.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"

namespace bakery::testing {
namespace {

using ScrollerTest = EffectsTest;

// Runs until the frame that starts at game time `t` has run.
void run_to_time(TestWorld& w, double t) {
    while (w.engine().clock().time() < t - 1e-9) w.frames(1);
    // The loop stops once the clock reads t, and this frame is the one that runs with that time:
    // for t = 3, 180 frames bring the clock there and the 181st uses it. The 1e-9 keeps a clock
    // that rounds to just under t from costing an extra frame. Even when t has already passed, one
    // frame still runs.
    w.frames(1);
}

// The texture scroller's setup looks these objects up by name, so its scenes need both. They do
// not play on creation, so a playing system shows that the scroller started it. The text has no
// outer brackets, since each test splices it into its own list.
constexpr const char* kParticles = R"({"name": "collision", "components": [{"type": "ParticleSystem", "play_on_create": false}]},
                                      {"name": "partical1", "components": [{"type": "ParticleSystem", "play_on_create": false}]})";

TEST_F(ScrollerTest, TextureOffsetFollowsTheClockAndIsLogged) {
    load_objects(std::string("[") + kParticles + R"(,
        {"name": "bg", "components": [{"type": "Sprite"}, {"type": "Material", "texture_offset": [0.3, 0.7]},
                                      {"type": "bgScrollling", "speed": 0.5}]}])");
    auto& material = component<Material>("bg");
    run_to_time(w, 3.0);
    // The offset is the fractional part of time times speed: 3 x 0.5 = 1.5 leaves 0.5, 3.5 s leave
    // 0.75, and 4 s come to exactly 2 and wrap to 0. The scene's own offset of 0.3 and 0.7 is
    // replaced, not added to, and y becomes 0.
    EXPECT_EQ(material.texture_offset, (Vec2{0.5f, 0.0f}));
    EXPECT_TRUE(w.log().contains(LogLevel::log, "X1 :0.5"));
    run_to_time(w, 3.5);
    EXPECT_EQ(material.texture_offset, (Vec2{0.75f, 0.0f}));
    run_to_time(w, 4.0);
    EXPECT_EQ(material.texture_offset, (Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(w.log().contains(LogLevel::log, "X1 :0"));
}

TEST_F(ScrollerTest, TextureScrollerStartsBothParticleEffectsInFront) {
    load_objects(std::string("[") + kParticles + R"(,
        {"name": "bg", "components": [{"type": "Material"}, {"type": "bgScrollling", "speed": 1}]}])");
    w.frames(1);
    for (const char* name : {"collision", "partical1"}) {
        SCOPED_TRACE(name);
        auto& particles = component<ParticleSystem>(name);
        EXPECT_TRUE(particles.is_playing());
        // The scene gives no order, so 50 comes from the scroller's setup.
        EXPECT_EQ(particles.order, 50);
    }
}

TEST_F(ScrollerTest, DisablingGivesTheMaterialBackItsStartingOffset) {
    load_objects(std::string("[") + kParticles + R"(,
        {"name": "bg", "components": [{"type": "Material", "texture_offset": [0.25, 0.6]},
                                      {"type": "bgScrollling", "speed": 0.2}]},
        {"name": "early", "components": [{"type": "Material", "texture_offset": [0.1, 0.9]},
                                         {"type": "bgScrollling", "speed": 0.2}]}])");
    w.get("early").get_component("bgScrollling")->set_enabled(false);  // before its setup: nothing to give back
    EXPECT_EQ(component<Material>("early").texture_offset, (Vec2{0.1f, 0.9f}));
    run_to_time(w, 1.0);
    // Confirms that the offset has moved, so that the check after disabling proves a restore.
    EXPECT_NE(component<Material>("bg").texture_offset, (Vec2{0.25f, 0.6f}));
    // The restore happens inside this call; no frame runs before the offset is read.
    w.get("bg").get_component("bgScrollling")->set_enabled(false);
    EXPECT_EQ(component<Material>("bg").texture_offset, (Vec2{0.25f, 0.6f}));
}

TEST_F(ScrollerTest, TextureScrollerWithoutItsPartsStopsWithErrors) {
    load_objects(R"([{"name": "bare", "components": [{"type": "bgScrollling", "speed": 1}]},
                     {"name": "lonely", "components": [{"type": "Material"}, {"type": "bgScrollling", "speed": 1}]}])");
    w.frames(1);
    // A failed setup does not hold back the step, so bare reports the same lack twice within one
    // frame. The other object has its material, gets further, and fails on the missing particle
    // object.
    EXPECT_TRUE(logged_exception("bgScrollling.setup: \"bare\" has no material to scroll"));
    EXPECT_TRUE(logged_exception("bgScrollling.step: \"bare\" has no material to scroll"));
    EXPECT_TRUE(logged_exception("bgScrollling.setup: there is no active object named \"collision\""));
}

TEST_F(ScrollerTest, SlidingScrollerGlidesLeftAndSnapsBackEveryTile) {
    load_objects(R"([{"name": "clouds", "position": [0, 2, 1],
                      "components": [{"type": "Done_BGScroller", "scrollSpeed": 2, "tileSizeZ": 10}]},
                     {"name": "still", "position": [3, 0, 0],
                      "components": [{"type": "Done_BGScroller", "scrollSpeed": 2, "tileSizeZ": 0}]}])");
    Object& clouds = w.get("clouds");
    run_to_time(w, 4.0);
    // The distance is time times speed, wrapped at the tile length and taken off the starting x: 4
    // x 2 = 8 gives -8. At 5 s it is 10, a full tile, so the object is back at its start; y and z
    // keep their scene values.
    EXPECT_EQ(clouds.position(), (Vec3{-8, 2, 1}));
    run_to_time(w, 4.5);
    EXPECT_EQ(clouds.position(), (Vec3{-9, 2, 1}));
    run_to_time(w, 5.0);
    EXPECT_EQ(clouds.position(), (Vec3{0, 2, 1}));
    run_to_time(w, 25.25);
    // 25.25 x 2 = 50.5, which is five whole tiles and 0.5 over.
    EXPECT_NEAR(clouds.position().x, -0.5f, kNear);  // still on the clock after many tiles
    EXPECT_EQ(w.get("still").position(), (Vec3{3, 0, 0}));  // a tile of no length: no NaN, no move
}

TEST_F(ScrollerTest, ConstantMoverGoesAlongItsOwnTurnedAxes) {
    load_objects(R"([{"name": "plain", "components": [{"type": "ScrollScript"}]},
                     {"name": "turned", "rotation": 90, "components": [{"type": "ScrollScript"}]},
                     {"name": "diagonal", "components": [{"type": "ScrollScript", "speed": [2, 4], "direction": [1, 0.5]}]}])");
    // One second in all, so each distance below equals a speed per second.
    w.frames(60);
    EXPECT_NEAR(w.get("plain").position().x, -3.0f, 1e-3f);
    EXPECT_NEAR(w.get("turned").position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(w.get("turned").position().y, -3.0f, 1e-3f);  // its x axis points up: left is down
    // Speed and direction multiply axis by axis: 2 x 1 and 4 x 0.5 both give 2. The direction is
    // not scaled to unit length first.
    EXPECT_NEAR(w.get("diagonal").position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(w.get("diagonal").position().y, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace bakery::testing
