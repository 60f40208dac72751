// 5,000 objects, each with a behaviour whose per-frame step writes a sine of the time and its phase to
// the object's y, a timed call repeating every 0.5 s that counts its firings, and two looping tweens:
// x moves out by 1 and back to the start over 1 s (easeInOutSine), z turns a whole turn in 2 s
// (linear), each begun part of the way through by the object's index. 600 frames of 1/60 s, through
// the engine and as a plain program on arrays doing the same arithmetic; see side_by_side.h.
//
// Checksums: the number of firings, and the sum of every object's final x, y and z rotation.

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/tween/tween_system.h"

#include "plain_tweens.h"
#include "side_by_side.h"

namespace bakery {

class BenchWave : public Behaviour {
public:
    static long long firings;
    double phase = 0;
    double first_call = 0;
    void setup() override { invoke_repeating("Tick", first_call, 0.5); }
    void step() override {
        Vec3 p = object().local_position();
        p.y = static_cast<float>(std::sin(time() * 2.0 + phase));
        object().set_local_position(p);
    }
    void Tick() { ++firings; }
    static void describe(ClassBuilder<BenchWave>& c) { c.op("Tick", &BenchWave::Tick); }
};
long long BenchWave::firings = 0;
BAKERY_CLASS(BenchWave)

}  // namespace bakery

namespace {

using namespace bakery;
using namespace bakery::bench;

constexpr int kObjects = 5'000;
constexpr int kFrames = 600;
constexpr double kStep = 1.0 / 60.0;
constexpr double kMoveTime = 1.0, kTurnTime = 2.0, kPeriod = 0.5;

float start_x(int i) { return static_cast<float>(i % 100) * 0.1f; }
double phase_of(int i) { return static_cast<double>(i) * 0.001; }
double move_head_start(int i) { return static_cast<double>(i % 60) / 60.0 * kMoveTime; }
double turn_head_start(int i) { return static_cast<double>(i % 120) / 120.0 * kTurnTime; }
double first_call_of(int i) { return static_cast<double>(i % 30) / 30.0 * kPeriod; }

Run run_engine() {
    return whole_run([](Run& run, double begin) {
        auto engine = std::make_unique<Engine>(EngineConfig{});
        engine->add_system(std::make_unique<TweenSystem>());
        engine->set_render_every_frame(false);
        World& world = engine->world();
        BenchWave::firings = 0;
        std::vector<Object*> objects;
        objects.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            Object& o = world.create_object("wave");
            o.set_local_position({start_x(i), 0, 0});
            auto& wave = o.add_component<BenchWave>();
            wave.phase = phase_of(i);
            wave.first_call = first_call_of(i);
            objects.push_back(&o);
        }
        run_engine_frames(run, begin, *engine, kFrames, [&] {
            for (int i = 0; i < kObjects; ++i) {
                Object& o = *objects[static_cast<std::size_t>(i)];
                tween::move_to(o, {.x = start_x(i) + 1.0f, .time = kMoveTime, .elapsed = move_head_start(i),
                                   .ease = EaseType::easeInOutSine, .loop = LoopType::loop, .local = true});
                tween::rotate_to(o, {.z = 360.0f, .time = kTurnTime, .elapsed = turn_head_start(i),
                                     .ease = EaseType::linear, .loop = LoopType::loop, .local = true});
            }
        });
        run.count = BenchWave::firings;
        for (Object* o : objects) run.sum += o->local_position().x + o->local_position().y + o->local_rotation().z;
    });
}

// ---- the plain program ----------------------------------------------------------------------------

Run run_plain() {
    return whole_run([](Run& run, double begin) {
        std::vector<float> x(kObjects), y(kObjects, 0.0f), turn(kObjects, 0.0f);
        std::vector<float> x_from(kObjects), x_to(kObjects);
        std::vector<double> phase(kObjects), move_elapsed(kObjects), turn_elapsed(kObjects), due(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            const auto k = static_cast<std::size_t>(i);
            x[k] = x_from[k] = start_x(i);
            x_to[k] = start_x(i) + 1.0f;
            phase[k] = phase_of(i);
            move_elapsed[k] = move_head_start(i);
            turn_elapsed[k] = turn_head_start(i);
            due[k] = first_call_of(i);
        }
        long long firings = 0;
        time_frames(run, begin, [&] {
            for (int f = 0; f < kFrames; ++f) {
                const double t = static_cast<double>(f) / 60.0;
                for (std::size_t k = 0; k < kObjects; ++k) y[k] = static_cast<float>(std::sin(t * 2.0 + phase[k]));
                for (std::size_t k = 0; k < kObjects; ++k)
                    if (due[k] <= t + kPlainTimeEpsilon) {
                        due[k] += kPeriod;
                        ++firings;
                    }
                for (std::size_t k = 0; k < kObjects; ++k) {
                    auto p = static_cast<float>(in_out_sine(advance_loop(move_elapsed[k], kStep, kMoveTime)));
                    x[k] = mix(x_from[k], x_to[k], p);
                    auto q = static_cast<float>(linear(advance_loop(turn_elapsed[k], kStep, kTurnTime)));
                    turn[k] = mix(0.0f, 360.0f, q);
                }
                keep(x.data(), y.data(), turn.data());
            }
        });
        run.count = firings;
        for (std::size_t k = 0; k < kObjects; ++k) run.sum += x[k] + y[k] + turn[k];
    });
}

}  // namespace

int main(int argc, char** argv) {
    return run_side_by_side(argc, argv, "5,000 objects: a sine step, a repeating timed call, two looping tweens",
                                   kFrames, {"engine", run_engine}, {"plain", run_plain}, 1e-9);
}
