// Cracks that burst when the tool touches them, liquid drops caught and removed, the liquid's start,
// and switching an animator off and on.

#include <gtest/gtest.h>

#include "baking/AnimatorOff.h"
#include "baking_world.h"
#include "platform/anim/animator.h"
#include "platform/liquid/liquid_spawner.h"
#include "platform/physics/body_2d.h"
#include "platform/render/particle_system.h"

namespace bakery::testing {
namespace {

class CracksTest : public ::testing::Test, public BakingWorld {
protected:
    // The tool at the origin-side of the camera's view; cracks and their bursts far from it.
    void crack_scene(const std::string& cracks) {
        // All twenty bursts are created with play_on_create off, so one that is playing must have
        // been started by a crack.
        std::string bursts;
        for (int i = 1; i <= 20; ++i)
            bursts += R"({"name": "crackParticle)" + std::to_string(i) +
                      R"(", "components": [{"type": "ParticleSystem", "play_on_create": false, "burst_count": 4}]}, )";
        // The tool carries both the trigger and the script, and the cracks are plain boxes. It
        // starts at (-10, 3), away from the cracks the tests place at y = -2.
        scene(bursts + R"({"name": "Hammer", "position": [-10, 3, 0], "components": [
                {"type": "CircleShape2D", "radius": 0.4, "is_trigger": true}, {"type": "CollisionScript"}]}, )" + cracks);
    }
    std::string crack(const std::string& name, float x) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
               R"(, -2, 0], "components": [{"type": "BoxShape2D", "size": [0.5, 0.5]}]})";
    }
    // Puts the tool straight onto the crack row, where crack() places its boxes, without passing
    // through the points between. The frame lets the physics report the contact.
    void hit(float x) {
        w.get("Hammer").set_position({x, -2, 0});
        w.frames(1);
    }
    ParticleSystem& burst(int i) {
        return *w.get("crackParticle" + std::to_string(i)).get_component<ParticleSystem>();
    }
    // Numbers come out in ascending order, not in the order the bursts started, so expected lists
    // must be sorted too.
    std::vector<int> playing() {
        std::vector<int> out;
        for (int i = 1; i <= 20; ++i)
            if (burst(i).is_playing()) out.push_back(i);
        return out;
    }
};

TEST_F(CracksTest, TouchingACrackRemovesItAndPlaysItsBursts) {
    crack_scene(crack("crack6", -15) + ", " + crack("crack2", -18));
    hit(-15);
    EXPECT_EQ(playing(), (std::vector<int>{10, 11, 12}));
    EXPECT_TRUE(w.log().contains("Trigger Hammer"));
    EXPECT_TRUE(w.log().contains("Trigger crack6"));
    // The removal is checked only after a further frame, while the bursts are already playing in
    // the frame of the hit.
    w.frames(1);
    EXPECT_EQ(w.find("crack6"), nullptr);
    hit(-18);
    // The first crack's bursts are still running, so the list holds both sets: 3 to 5 from crack2
    // and 10 to 12 from crack6.
    EXPECT_EQ(playing(), (std::vector<int>{3, 4, 5, 10, 11, 12}));
    EXPECT_TRUE(w.log().contains("crack2"));
}

TEST_F(CracksTest, ABurstAlreadyPlayingIsLeftAlone) {
    // Two objects share a name so that the second hit asks for bursts that are still in flight.
    crack_scene(crack("crack6", -15) + ", " + crack("crack6", -18));
    hit(-15);
    w.frames(3);
    std::size_t in_flight = burst(10).particles().size();
    float age = burst(10).particles().front().age;
    hit(-18);
    EXPECT_EQ(burst(10).particles().size(), in_flight) << "no second burst";
    // A restart would bring the age back towards zero; an older first particle means the same
    // burst went on running.
    EXPECT_GT(burst(10).particles().front().age, age);
    w.frames(1);
    EXPECT_EQ(w.find("crack6"), nullptr) << "both are gone";
}

TEST_F(CracksTest, AnyOtherObjectIsRemovedWithNoBurst) {
    // "crack12" begins with the name of a real crack and "Crack1" differs from it only in case, so
    // neither a prefix match nor one that ignores case would pass.
    crack_scene(crack("crack12", -15) + ", " + crack("Crack1", -18));
    hit(-15);
    hit(-18);
    w.frames(1);
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(w.find("crack12"), nullptr);
    EXPECT_EQ(w.find("Crack1"), nullptr);
}

TEST_F(CracksTest, AMissingBurstStopsTheRowWithAnExceptionLine) {
    // Only the first of crack1's bursts exists. It must play before the lookup of the second one
    // fails, and the crack must be removed even though the row was cut short.
    scene(R"({"name": "crackParticle1", "components": [{"type": "ParticleSystem", "play_on_create": false}]},
             {"name": "Hammer", "components": [{"type": "CircleShape2D", "is_trigger": true}, {"type": "CollisionScript"}]},
             {"name": "crack1", "position": [0, 5, 0], "components": [{"type": "BoxShape2D"}]})");
    w.get("crack1").set_position({0, 0, 0});
    w.frames(2);
    EXPECT_TRUE(w.log().contains("crack1*******"));
    EXPECT_TRUE(w.get("crackParticle1").get_component<ParticleSystem>()->is_playing());
    EXPECT_TRUE(w.log().contains(LogLevel::exception,
                                 "CollisionScript.trigger_contact: no active object named \"crackParticle2\""));
    EXPECT_EQ(w.find("crack1"), nullptr);
}

class LiquidTest : public ::testing::Test, public BakingWorld {};

// The catcher's top is at y = -2.5 and it spans x from -19 to -11, so the pebble at x = -12 lands
// on it. With a radius of 0.1 its centre comes to rest at -2.4.
constexpr const char* kLiquidScene = R"(
    {"name": "Spawner", "position": [-15, 2, 0], "components": [{"type": "LiquidSpawner", "drop_count": 12}]},
    {"name": "Catcher", "position": [-15, -3, 0], "components": [{"type": "BoxShape2D", "size": [8, 1]},
        {"type": "ParticlesOff"}]},
    {"name": "Core", "components": [{"type": "Core"}]},
    {"name": "pebble", "tag": "Untagged", "position": [-12, 0, 0], "components": [{"type": "CircleShape2D", "radius": 0.1},
        {"type": "Body2D"}]})";

TEST_F(LiquidTest, CoreLetsTheLiquidGoAndTheCatcherRemovesEveryDropThatLands) {
    scene(kLiquidScene);
    w.frames(1);
    auto* spawner = w.get("Spawner").get_component<LiquidSpawner>();
    ASSERT_EQ(LiquidSpawner::instance.get(), spawner);
    EXPECT_TRUE(spawner->dynamic());
    ASSERT_EQ(spawner->drops().size(), 12u);
    // The drops are inspected before the long run because the catcher removes them during it, and
    // pointers to them must not be kept past that point.
    for (Object* drop : spawner->drops()) {
        EXPECT_EQ(drop->tag(), "Metaball_liquid");
        EXPECT_EQ(drop->get_component<Body2D>()->body_type, BodyType::dynamic);
    }
    w.seconds(3);
    EXPECT_TRUE(spawner->drops().empty());
    // One line for each of the twelve drops; the pebble lands on the same catcher but must add
    // none.
    EXPECT_EQ(w.log().count("CollideWith"), 12u);
    EXPECT_NE(w.find("pebble"), nullptr) << "an object with another tag is left to the physics";
    EXPECT_NEAR(w.get("pebble").position().y, -2.4f, 0.05f) << "resting on the catcher";
}

TEST_F(LiquidTest, WithoutDynamicModeTheDropsHoldWhereTheyWereMade) {
    scene(R"({"name": "Spawner", "components": [{"type": "LiquidSpawner", "drop_count": 3}]})");
    auto* spawner = w.get("Spawner").get_component<LiquidSpawner>();
    spawner->spawn();
    std::vector<Vec3> made;
    // Positions are copied as values, since the drops themselves are what may move.
    for (Object* drop : spawner->drops()) made.push_back(drop->position());
    w.seconds(1);
    ASSERT_EQ(spawner->drops().size(), 3u);
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(spawner->drops()[i]->position(), made[i]);
    // Switching the mode on must also release drops that were made while it was off.
    spawner->set_dynamic(true);
    w.seconds(1);
    for (Object* drop : spawner->drops()) EXPECT_LT(drop->position().y, -1.0f);
}

TEST_F(LiquidTest, CoreWithNoSpawnerStopsWithAnExceptionLine) {
    scene(R"({"name": "Core", "components": [{"type": "Core"}]})");
    w.frames(1);
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "Core.setup: a reference that is not set was used"));
}

TEST(AnimatorOffTest, SwitchesTheAnimatorOffAndBackOnWithTheLiquidFlag) {
    // A plain TEST has no fixture class, so the world is a local object and its members are
    // reached through b.
    BakingWorld b;
    b.scene(R"({"name": "Pan", "components": [{"type": "Animator", "parameters": ["LiquidYes"]}, {"type": "AnimatorOff"}]})");
    Object& pan = b.w.get("Pan");
    auto* animator = pan.get_component<Animator>();
    // The messages are sent by method name, and the second must undo both effects checked after
    // the first. The animator pointer stays usable throughout because the component is disabled,
    // not removed.
    b.w.world().send_message(pan, "animatorOffs");
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(animator->get_bool("LiquidYes"));
    b.w.world().send_message(pan, "PlayAnimationAfterCollisionLiquidYesOn");
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->get_bool("LiquidYes"));
}

}  // namespace
}  // namespace bakery::testing
