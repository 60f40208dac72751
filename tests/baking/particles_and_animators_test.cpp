// The components the baking tasks drive: particle systems (bursts, cycles, stopping) and animators
// (enabled, boolean parameters).

#include <gtest/gtest.h>

#include "baking_world.h"
#include "platform/anim/animator.h"
#include "platform/render/particle_system.h"

namespace bakery::testing {
namespace {

// Builds small JSON scenes, advances the simulated clock and compares the state of particle
// systems and animators with values worked out from the scene's settings. The particle tests share
// a world inherited from BakingWorld, so scene() has to run before system(), which looks its
// object up by name and dereferences the component it gets. The animator test makes its own
// BakingWorld instead of using the fixture.
class ParticlesTest : public ::testing::Test, public BakingWorld {
protected:
    ParticleSystem& system(const std::string& name = "fx") { return *w.get(name).get_component<ParticleSystem>(); }
};

TEST_F(ParticlesTest, AOneShotBurstsThenStopsPlayingWhenItsLastParticleDies) {
    scene(R"({"name": "fx", "position": [-15, 1, 0], "components": [{"type": "ParticleSystem", "duration": 0.5,
        "burst_count": 6, "start_lifetime": 1.0, "start_speed": 1, "radius": 0}]})");
    ParticleSystem& fx = system();
    EXPECT_TRUE(fx.is_playing()) << "it plays when created";
    ASSERT_EQ(fx.particles().size(), 6u);
    // 0.6 s lies past the 0.5 s duration but inside the 1 s lifetime, so emission is over while
    // all six particles still live, and that alone keeps the system playing.
    w.seconds(0.6);
    EXPECT_FALSE(fx.is_emitting());
    EXPECT_TRUE(fx.is_playing());
    // Radius 0 starts every particle at the object's position, so speed 1 for 0.6 s puts each one
    // 0.6 away, whatever its direction. Depth is left out of the distance.
    for (const Particle& p : fx.particles()) EXPECT_NEAR(distance({p.position.x, p.position.y, 0}, {-15, 1, 0}), 0.6f, 0.02f);
    w.seconds(0.5);
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_FALSE(fx.is_playing());
}

TEST_F(ParticlesTest, ALoopingSystemBurstsEveryCycleAndEmitsBetween) {
    scene(R"({"name": "fx", "components": [{"type": "ParticleSystem", "loop": true, "duration": 1, "burst_count": 2,
        "emission_rate": 10, "start_lifetime": 5}]})");
    // The 5 s lifetime outlasts the run, so no particle has died and the count is everything
    // emitted: 3 × 2 + 10 × 2.5 = 31.
    w.seconds(2.5);
    // 2 at each of 3 cycle starts, 10 a second for 2.5 s (the frame's rounding may hold one back).
    EXPECT_NEAR(static_cast<double>(system().particles().size()), 31.0, 1.0);
    EXPECT_TRUE(system().is_emitting());
}

TEST_F(ParticlesTest, StopLetsParticlesLiveOutAndPlayWhilePlayingChangesNothing) {
    scene(R"({"name": "fx", "components": [{"type": "ParticleSystem", "burst_count": 4, "start_lifetime": 1}]})");
    ParticleSystem& fx = system();
    w.seconds(0.2);
    fx.play();
    EXPECT_EQ(fx.particles().size(), 4u) << "no new burst";
    fx.stop();
    EXPECT_FALSE(fx.is_playing());
    w.seconds(0.2);
    EXPECT_EQ(fx.particles().size(), 4u);
    // The first four are 0.4 s into a 1 s life, so the new burst adds to them: 4 + 4 = 8.
    fx.play();
    EXPECT_EQ(fx.particles().size(), 8u);
}

TEST_F(ParticlesTest, ActivationPlaysItAndDeactivationStopsAndClearsIt) {
    scene(R"({"name": "fx", "active": false, "components": [{"type": "ParticleSystem", "burst_count": 3}]},
             {"name": "quiet", "components": [{"type": "ParticleSystem", "play_on_create": false}]})");
    EXPECT_FALSE(system("quiet").is_playing());
    Object* fx = nullptr;
    for (Object* o : w.world().objects())
        if (o->name() == "fx") fx = o;
    ASSERT_NE(fx, nullptr);
    fx->set_active(true);
    EXPECT_TRUE(system().is_playing());
    EXPECT_EQ(system().particles().size(), 3u);
    fx->set_active(false);
    EXPECT_FALSE(fx->get_component<ParticleSystem>()->is_playing());
    EXPECT_TRUE(fx->get_component<ParticleSystem>()->particles().empty());
}

TEST_F(ParticlesTest, TheSameSeedGivesTheSameParticles) {
    scene(R"({"name": "a", "components": [{"type": "ParticleSystem", "seed": 5}]},
             {"name": "b", "components": [{"type": "ParticleSystem", "seed": 5}]},
             {"name": "c", "components": [{"type": "ParticleSystem", "seed": 6}]})");
    w.seconds(0.3);
    const auto &a = system("a").particles(), &b = system("b").particles(), &c = system("c").particles();
    // Must be an ASSERT, because the loop below indexes b by a's size.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a.front().position, c.front().position);
}

TEST(AnimatorTest, DeclaredParametersStartFalseAndUnknownOnesAreRefusedWithAWarning) {
    BakingWorld b;
    b.scene(R"({"name": "anim", "components": [{"type": "Animator", "parameters": ["LiquidYes", "Go"]}]})");
    auto& animator = *b.w.get("anim").get_component<Animator>();
    EXPECT_FALSE(animator.get_bool("Go"));
    animator.set_bool("Go", true);
    EXPECT_TRUE(animator.get_bool("Go"));
    EXPECT_FALSE(animator.get_bool("LiquidYes"));
    animator.set_bool("Missing", true);
    EXPECT_FALSE(animator.get_bool("Missing"));
    // Both the refused set_bool and the get_bool after it warn, hence two entries.
    EXPECT_EQ(b.w.log().count("animator on \"anim\" has no parameter \"Missing\""), 2u);
    nlohmann::json dump;
    animator.dump_state(dump);
    // The refused name must not have been added to the stored values either.
    EXPECT_EQ(dump["values"], nlohmann::json({{"Go", true}, {"LiquidYes", false}}));
}

}  // namespace
}  // namespace bakery::testing
