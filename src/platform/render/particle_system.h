#pragma once
// A particle system: an emitter of small, short-lived particles at its object, simulated here as data
// (where each particle is, how old, how big, what colour) for the renderer to draw.
//
// A cycle lasts `duration`: `burst_count` particles at its start, then `emission_rate` a second. At the
// end of a cycle a looping system starts the next; any other stops emitting, and stops playing once
// its last particle has died. Particles start within `radius` of the object, fly at `start_speed`
// towards `direction` (degrees, 90 is up) give or take half of `spread`, fall with `gravity`, and die
// at `start_lifetime`. They live in world space: moving the object later does not move them.
//
//   play    starts a system that is not playing (a playing one is left alone);
//   stop    stops emitting; the particles in flight live out their lives;
//   clear   removes every particle.
// With `play_on_create` the system plays whenever it becomes enabled on an active object; switching it
// off or deactivating its object stops and clears it. The same seed gives the same particles.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color;
};

class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    bool loop = false;
    bool play_on_create = true;
    int burst_count = 12;
    float emission_rate = 0.0f;
    int max_particles = 200;
    float start_lifetime = 0.8f;
    float start_speed = 2.0f;
    float start_size = 0.15f;
    Color start_color{1, 1, 1, 1};
    Color end_color{1, 1, 1, 0};  // the colour a particle fades to as it dies
    float radius = 0.1f;
    float direction = 90.0f;
    float spread = 360.0f;
    float gravity = 0.0f;
    int order = 0;  // sorting order when drawn, as a sprite's
    int seed = 1;

    void on_created() override;
    void on_enable() override;
    void on_disable() override;
    void step() override;

    void play();
    void stop();
    void clear();
    bool is_playing() const { return playing_; }
    bool is_emitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Moves the simulation on (the per-frame step does this by the frame's length).
    void advance(double seconds);

    void Play() { play(); }
    void Stop() { stop(); }
    void Clear() { clear(); }

    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<ParticleSystem>& c) {
        c.field("duration", &ParticleSystem::duration);
        c.field("loop", &ParticleSystem::loop);
        c.field("play_on_create", &ParticleSystem::play_on_create);
        c.field("burst_count", &ParticleSystem::burst_count);
        c.field("emission_rate", &ParticleSystem::emission_rate);
        c.field("max_particles", &ParticleSystem::max_particles);
        c.field("start_lifetime", &ParticleSystem::start_lifetime);
        c.field("start_speed", &ParticleSystem::start_speed);
        c.field("start_size", &ParticleSystem::start_size);
        c.field("start_color", &ParticleSystem::start_color);
        c.field("end_color", &ParticleSystem::end_color);
        c.field("radius", &ParticleSystem::radius);
        c.field("direction", &ParticleSystem::direction);
        c.field("spread", &ParticleSystem::spread);
        c.field("gravity", &ParticleSystem::gravity);
        c.field("order", &ParticleSystem::order);
        c.field("seed", &ParticleSystem::seed);
        c.op("Play", &ParticleSystem::Play);
        c.op("Stop", &ParticleSystem::Stop);
        c.op("Clear", &ParticleSystem::Clear);
    }

private:
    float random01();  // [0, 1), the same sequence for the same seed
    void emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    double cycle_time_ = 0;
    double emit_debt_ = 0;
    std::uint32_t random_state_ = 1;
};

}  // namespace bakery
