// A scene where physics does most of the work: 1,000 objects with a looping move and rotation tween,
// 300 dynamic circle drops of radius 0.1 settling in a U-shaped static container, 200 static trigger
// boxes (half inside the container, half beside it) and a trigger tool that a pingPong tween sweeps
// through all of them, counting the overlaps that begin. 600 frames of 1/60 s, through the engine and
// as a plain program on Box2D and arrays; see side_by_side.h.
//
// Checksums: the tool's begin-overlaps, and the sum of the final positions of the drops and the
// tweened objects. The allocations counted are those of operator new (the engine's own and the standard
// containers'); Box2D allocates with malloc.

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/tween/tween_system.h"

#include "physics_scene.h"
#include "plain_tweens.h"
#include "side_by_side.h"

namespace {

using namespace bakery;
using namespace bakery::bench;
using namespace bakery::bench::physics_scene;

constexpr int kFrames = 600;
constexpr double kStep = 1.0 / 60.0;
constexpr int kTweened = 1'000;
constexpr float kToolFrom = -3.0f, kToolTo = 13.0f, kToolY = -1.5f;
constexpr double kToolTime = 2.5;
constexpr double kMoveTime = 1.0, kTurnTime = 2.0;

float tweened_x(int i) { return -20.0f + static_cast<float>(i % 50) * 0.1f; }
float tweened_y(int i) { return 10.0f + static_cast<float>(i / 50) * 0.1f; }
double move_head_start(int i) { return static_cast<double>(i % 60) / 60.0 * kMoveTime; }
double turn_head_start(int i) { return static_cast<double>(i % 120) / 120.0 * kTurnTime; }

Run run_engine() {
    return whole_run([](Run& run, double begin) {
        auto engine = std::make_unique<Engine>(EngineConfig{});
        engine->add_system(std::make_unique<Physics2DSystem>());
        engine->add_system(std::make_unique<TweenSystem>());
        engine->set_render_every_frame(false);
        World& world = engine->world();
        const EngineScene scene = build_engine_scene(world, {kToolFrom, kToolY});
        std::vector<Object*> tweened;
        for (int i = 0; i < kTweened; ++i) {
            Object& o = world.create_object("tweened");
            o.set_position({tweened_x(i), tweened_y(i), 0});
            tweened.push_back(&o);
        }
        run_engine_frames(run, begin, *engine, kFrames, [&] {
            tween::move_to(*scene.tool,
                           {.x = kToolTo, .time = kToolTime, .ease = EaseType::easeInOutSine, .loop = LoopType::pingPong});
            for (int i = 0; i < kTweened; ++i) {
                Object& o = *tweened[static_cast<std::size_t>(i)];
                tween::move_to(o, {.x = tweened_x(i) + 1.0f, .time = kMoveTime, .elapsed = move_head_start(i),
                                   .ease = EaseType::easeInOutSine, .loop = LoopType::loop});
                tween::rotate_to(o, {.z = 360.0f, .time = kTurnTime, .elapsed = turn_head_start(i),
                                     .ease = EaseType::linear, .loop = LoopType::loop});
            }
        });
        run.count = BenchOverlapCounter::overlaps;
        for (Object* o : scene.drops) run.sum += o->position().x + o->position().y;
        for (Object* o : tweened) run.sum += o->position().x + o->rotation().z;
    });
}

// ---- the plain program ----------------------------------------------------------------------------

Run run_plain() {
    return whole_run([](Run& run, double begin) {
        PlainScene scene({kToolFrom, kToolY});
        std::vector<float> x(kTweened), x_from(kTweened), x_to(kTweened), turn(kTweened, 0.0f);
        std::vector<double> move_elapsed(kTweened), turn_elapsed(kTweened);
        for (int i = 0; i < kTweened; ++i) {
            const auto k = static_cast<std::size_t>(i);
            x[k] = x_from[k] = tweened_x(i);
            x_to[k] = tweened_x(i) + 1.0f;
            move_elapsed[k] = move_head_start(i);
            turn_elapsed[k] = turn_head_start(i);
        }
        double tool_elapsed = 0;
        bool tool_back = false, unused = false;
        time_frames(run, begin, [&] {
            for (int f = 0; f < kFrames; ++f) {
                scene.world.Step(static_cast<float>(kStep), 8, 3);
                scene.overlap_pass();
                // The motions, after physics as in the engine's frame; the tool is placed for the next step.
                auto p = static_cast<float>(in_out_sine(advance_pass(tool_elapsed, kStep, kToolTime, true, tool_back)));
                const float tool_x = tool_back ? mix(kToolTo, kToolFrom, p) : mix(kToolFrom, kToolTo, p);
                for (std::size_t k = 0; k < kTweened; ++k) {
                    auto q = static_cast<float>(in_out_sine(advance_pass(move_elapsed[k], kStep, kMoveTime, false, unused)));
                    x[k] = mix(x_from[k], x_to[k], q);
                    auto r = static_cast<float>(linear(advance_pass(turn_elapsed[k], kStep, kTurnTime, false, unused)));
                    turn[k] = mix(0.0f, 360.0f, r);
                }
                keep(x.data(), turn.data());
                scene.move_tool({tool_x, kToolY});
            }
        });
        run.count = scene.begun;
        for (b2Body* d : scene.drops) run.sum += d->GetPosition().x + d->GetPosition().y;
        for (std::size_t k = 0; k < kTweened; ++k) run.sum += x[k] + turn[k];
    });
}

}  // namespace

int main(int argc, char** argv) {
    return run_side_by_side(argc, argv, "physics scene: 300 drops, 200 triggers, a swept tool, 1,000 tweened objects",
                            kFrames, {"engine", run_engine}, {"plain", run_plain}, 1e-3);
}
