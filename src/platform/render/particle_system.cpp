/*
 * Emits, moves, fades and removes particles as plain data. step() passes the frame's length to
 * advance(), which ages the existing particles, drops the dead, then emits new ones, so a particle
 * made in a step starts moving in the next. play() and advance() both create particles through
 * emit(), which draws on the one random sequence.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(ParticleSystem)

namespace {
// Frame-rate hiccups must not flood the list.
constexpr int kMostParticlesAFrame = 1000;
}

void ParticleSystem::on_created() {
    // A park-miller generator: its sequence is fixed by the seed on every platform.
    random_state_ = static_cast<std::uint32_t>(seed) % 2147483647u;
    // The generator would stay at 0 for good, so a seed that reduces to 0 runs as seed 1.
    if (random_state_ == 0) random_state_ = 1;
}

void ParticleSystem::on_enable() {
    if (play_on_create) play();
}

void ParticleSystem::on_disable() {
    stop();
    clear();
}

void ParticleSystem::step() { advance(engine().clock().delta()); }

float ParticleSystem::random01() {
    // The product needs 64 bits: a state near 2^31 times 48271 overflows 32.
    random_state_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(random_state_) * 48271u) % 2147483647u);
    return static_cast<float>(random_state_ - 1) / 2147483646.0f;
}

void ParticleSystem::play() {
    // This also holds while the last particles of a finished cycle are in flight. Otherwise the
    // burst appears at once, without waiting for a step.
    if (playing_) return;
    playing_ = emitting_ = true;
    cycle_time_ = 0;
    emit_debt_ = 0;
    emit(burst_count);
}

void ParticleSystem::stop() { playing_ = emitting_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    const Vec3 origin = object().position();
    const int room = std::max(0, max_particles - static_cast<int>(particles_.size()));
    count = std::min({count, room, kMostParticlesAFrame});
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float place = random01() * 2 * 3.14159265f;
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float distance = radius * std::sqrt(random01());
        p.position = {origin.x + distance * std::cos(place), origin.y + distance * std::sin(place)};
        const float angle = (direction + (random01() - 0.5f) * spread) * kDegreesToRadians;
        p.velocity = {start_speed * std::cos(angle), start_speed * std::sin(angle)};
        p.lifetime = std::max(0.001f, start_lifetime);
        p.size = start_size;
        p.color = start_color;
        particles_.push_back(p);
    }
}

void ParticleSystem::advance(double seconds) {
    if (!(seconds > 0)) return;
    const float dt = static_cast<float>(seconds);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        const float t = std::min(1.0f, p.age / p.lifetime);
        p.color = {start_color.r + (end_color.r - start_color.r) * t, start_color.g + (end_color.g - start_color.g) * t,
                   start_color.b + (end_color.b - start_color.b) * t, start_color.a + (end_color.a - start_color.a) * t};
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        cycle_time_ += seconds;
        emit_debt_ += std::max(0.0f, emission_rate) * seconds;
        // Whole particles are emitted and the fraction is carried over: 10 a second at 0.016 s
        // adds 0.16 a step, so the seventh step reaches 1.12, emits one and keeps 0.12.
        const int due = static_cast<int>(std::min(emit_debt_, static_cast<double>(kMostParticlesAFrame)));
        emit_debt_ -= due;
        emit(due);
        if (duration <= 0 || cycle_time_ >= duration) {
            if (loop && duration > 0) {
                // A long step can span several cycles but gives one burst: 2.5 s into a 1 s cycle
                // becomes 0.5.
                cycle_time_ = std::fmod(cycle_time_, static_cast<double>(duration));
                emit(burst_count);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::dump_state(nlohmann::json& out) const {
    out["playing"] = playing_;
    out["emitting"] = emitting_;
    out["particle_count"] = particles_.size();
}

}  // namespace bakery
