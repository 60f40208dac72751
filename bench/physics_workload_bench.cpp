// A scene where physics does most of the work: 1,000 objects with a looping move and rotation tween,
// 300 dynamic circle drops of radius 0.1 settling in a U-shaped static container, 200 static trigger
// boxes (half inside the container, half beside it) and a trigger tool that a pingPong tween sweeps
// through all of them, counting the overlaps that begin. 600 frames of 1/60 s, through the engine and
// as a plain program on Box2D and arrays; see side_by_side.h.
//
// Checksums: the tool's begin-overlaps, and the sum of the final positions of the drops and the
// tweened objects. The allocations counted are those of operator new (the engine's own and the standard
// containers'); Box2D allocates with malloc.

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/body_2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/shape_2d.h"
#include "platform/tween/tween_system.h"

#include "allocation_counter.h"
#include "side_by_side.h"

namespace bakery {

// Counts the overlaps the tool is told of.
class BenchOverlapCounter : public Behaviour {
public:
    static long long overlaps;
    void on_trigger_contact(Object&) override { ++overlaps; }
    static void describe(ClassBuilder<BenchOverlapCounter>&) {}
};
long long BenchOverlapCounter::overlaps = 0;
BAKERY_CLASS(BenchOverlapCounter)

}  // namespace bakery

namespace {

using namespace bakery;

constexpr int kFrames = 600;
constexpr double kStep = 1.0 / 60.0;
constexpr double kTimeEpsilon = 1e-9;
constexpr int kTweened = 1'000;
constexpr int kDrops = 300;
constexpr float kDropRadius = 0.1f;
constexpr int kPieces = 200;
constexpr float kPieceSize = 0.3f;
constexpr float kToolRadius = 0.5f;
constexpr float kToolFrom = -3.0f, kToolTo = 13.0f, kToolY = -1.5f;
constexpr double kToolTime = 2.5;
constexpr double kMoveTime = 1.0, kTurnTime = 2.0;

struct Box {
    float x, y, w, h;
};
// The container: a floor and two walls.
constexpr Box kContainer[] = {{0, -3, 8, 0.5f}, {-4, 0, 0.5f, 6}, {4, 0, 0.5f, 6}};

b2Vec2 drop_place(int i) { return {-2.0f + 0.21f * static_cast<float>(i % 20), 0.21f * static_cast<float>(i / 20)}; }
b2Vec2 piece_place(int i) {
    if (i < 100) return {-3.5f + 0.7f * static_cast<float>(i % 10) + 0.1f, -2.5f + 0.2f * static_cast<float>(i / 10)};
    const int j = i - 100;
    return {6.0f + 0.8f * static_cast<float>(j % 10), -2.0f + 0.4f * static_cast<float>(j / 10)};
}
float tweened_x(int i) { return -20.0f + static_cast<float>(i % 50) * 0.1f; }
float tweened_y(int i) { return 10.0f + static_cast<float>(i / 50) * 0.1f; }
double move_head_start(int i) { return static_cast<double>(i % 60) / 60.0 * kMoveTime; }
double turn_head_start(int i) { return static_cast<double>(i % 120) / 120.0 * kTurnTime; }

bench::Run run_engine() {
    bench::Run run;
    const double begin = bench::now_ms();
    {
        auto engine = std::make_unique<Engine>(EngineConfig{});
        engine->add_system(std::make_unique<Physics2DSystem>());
        engine->add_system(std::make_unique<TweenSystem>());
        engine->set_render_every_frame(false);
        World& world = engine->world();
        for (const Box& b : kContainer) {
            Object& o = world.create_object("container");
            o.set_position({b.x, b.y, 0});
            o.add_component<BoxShape2D>().size = {b.w, b.h};
        }
        std::vector<Object*> drops, tweened;
        for (int i = 0; i < kDrops; ++i) {
            Object& o = world.create_object("drop");
            const b2Vec2 p = drop_place(i);
            o.set_position({p.x, p.y, 0});
            o.add_component<CircleShape2D>().radius = kDropRadius;
            o.add_component<Body2D>();
            drops.push_back(&o);
        }
        for (int i = 0; i < kPieces; ++i) {
            Object& o = world.create_object("piece");
            const b2Vec2 p = piece_place(i);
            o.set_position({p.x, p.y, 0});
            auto& s = o.add_component<BoxShape2D>();
            s.size = {kPieceSize, kPieceSize};
            s.is_trigger = true;
        }
        Object& tool = world.create_object("tool");
        tool.set_position({kToolFrom, kToolY, 0});
        auto& tool_shape = tool.add_component<CircleShape2D>();
        tool_shape.radius = kToolRadius;
        tool_shape.is_trigger = true;
        tool.add_component<BenchOverlapCounter>();
        BenchOverlapCounter::overlaps = 0;
        for (int i = 0; i < kTweened; ++i) {
            Object& o = world.create_object("tweened");
            o.set_position({tweened_x(i), tweened_y(i), 0});
            tweened.push_back(&o);
        }
        const double start = bench::now_ms();
        tween::move_to(tool, {.x = kToolTo, .time = kToolTime, .ease = EaseType::easeInOutSine, .loop = LoopType::pingPong});
        for (int i = 0; i < kTweened; ++i) {
            Object& o = *tweened[static_cast<std::size_t>(i)];
            tween::move_to(o, {.x = tweened_x(i) + 1.0f, .time = kMoveTime, .elapsed = move_head_start(i),
                               .ease = EaseType::easeInOutSine, .loop = LoopType::loop});
            tween::rotate_to(o, {.z = 360.0f, .time = kTurnTime, .elapsed = turn_head_start(i), .ease = EaseType::linear,
                                 .loop = LoopType::loop});
        }
        const double frames_begin = bench::now_ms();
        run.start_ms = frames_begin - start;
        run.setup_ms = frames_begin - begin;
        engine->frame();
        const long long allocations = bench::allocation_count();
        for (int f = 1; f < kFrames; ++f) engine->frame();
        run.allocations = bench::allocation_count() - allocations;
        run.frames_ms = bench::now_ms() - frames_begin;
        run.count = BenchOverlapCounter::overlaps;
        for (Object* o : drops) run.sum += o->position().x + o->position().y;
        for (Object* o : tweened) run.sum += o->position().x + o->rotation().z;
    }
    run.total_ms = bench::now_ms() - begin;
    return run;
}

// ---- the plain program ----------------------------------------------------------------------------

double in_out_sine(double t) {
    if (!(t > 0.0)) return 0.0;
    if (t >= 1.0) return 1.0;
    auto in_sine = [](double u) { return 1.0 - std::cos(u * std::numbers::pi / 2.0); };
    return t < 0.5 ? 0.5 * in_sine(2.0 * t) : 1.0 - 0.5 * in_sine(2.0 - 2.0 * t);
}
double linear(double t) { return t <= 0.0 ? 0.0 : t >= 1.0 ? 1.0 : t; }
float mix(float a, float b, float p) { return p == 1.0f ? b : a + (b - a) * p; }

// A pass of a looping or pingPong motion: time carried over; returns the pass's progress and flips
// `backwards` at each end of a pingPong.
double advance_pass(double& elapsed, double step, double duration, bool ping_pong, bool& backwards) {
    elapsed += step;
    if (elapsed + kTimeEpsilon >= duration) {
        const double passes = std::floor((elapsed + kTimeEpsilon) / duration);
        elapsed = std::max(0.0, elapsed - passes * duration);
        if (ping_pong && std::fmod(passes, 2.0) == 1.0) backwards = !backwards;
    }
    return elapsed / duration;
}

// The tool's overlaps: Box2D's own contacts for the dynamic drops, and a test against the static
// pieces around the moved tool (Box2D finds no contacts between static bodies).
class ToolContacts : public b2ContactListener {
public:
    b2Fixture* tool = nullptr;
    long long begun = 0;
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA() == tool || c->GetFixtureB() == tool) ++begun;
    }
};

class Gather : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

bench::Run run_plain() {
    bench::Run run;
    const double begin = bench::now_ms();
    {
        b2World world({0.0f, -9.81f});
        ToolContacts contacts;
        world.SetContactListener(&contacts);
        for (const Box& b : kContainer) {
            b2BodyDef def;
            def.position.Set(b.x, b.y);
            b2PolygonShape shape;
            shape.SetAsBox(b.w / 2, b.h / 2);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.friction = 0.4f;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
        std::vector<b2Body*> drops;
        for (int i = 0; i < kDrops; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = drop_place(i);
            def.angularDamping = 0.05f;
            b2CircleShape shape;
            shape.m_radius = kDropRadius;
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.friction = 0.4f;
            drops.push_back(world.CreateBody(&def));
            drops.back()->CreateFixture(&fd);
        }
        for (int i = 0; i < kPieces; ++i) {
            b2BodyDef def;
            def.position = piece_place(i);
            b2PolygonShape shape;
            shape.SetAsBox(kPieceSize / 2, kPieceSize / 2);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.isSensor = true;
            fd.friction = 0.4f;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
        b2BodyDef tool_def;
        tool_def.position.Set(kToolFrom, kToolY);
        b2Body* tool = world.CreateBody(&tool_def);
        b2CircleShape tool_shape;
        tool_shape.m_radius = kToolRadius;
        b2FixtureDef tool_fd;
        tool_fd.shape = &tool_shape;
        tool_fd.isSensor = true;
        tool_fd.friction = 0.4f;
        contacts.tool = tool->CreateFixture(&tool_fd);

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

        std::unordered_set<b2Fixture*> touching, now;
        Gather gather;
        const double frames_begin = bench::now_ms();
        run.setup_ms = frames_begin - begin;
        for (int f = 0; f < kFrames; ++f) {
            world.Step(static_cast<float>(kStep), 8, 3);
            gather.found.clear();
            world.QueryAABB(&gather, contacts.tool->GetAABB(0));
            now.clear();
            for (b2Fixture* fx : gather.found) {
                if (fx == contacts.tool || fx->GetBody()->GetType() == b2_dynamicBody) continue;
                if (b2TestOverlap(fx->GetShape(), 0, &tool_shape, 0, fx->GetBody()->GetTransform(), tool->GetTransform()))
                    now.insert(fx);
            }
            for (b2Fixture* fx : now)
                if (!touching.count(fx)) ++contacts.begun;
            touching.swap(now);

            // The motions, after physics as in the engine's frame; the tool is placed for the next step.
            auto p = static_cast<float>(in_out_sine(advance_pass(tool_elapsed, kStep, kToolTime, true, tool_back)));
            const float tool_x = tool_back ? mix(kToolTo, kToolFrom, p) : mix(kToolFrom, kToolTo, p);
            for (std::size_t k = 0; k < kTweened; ++k) {
                auto q = static_cast<float>(in_out_sine(advance_pass(move_elapsed[k], kStep, kMoveTime, false, unused)));
                x[k] = mix(x_from[k], x_to[k], q);
                auto r = static_cast<float>(linear(advance_pass(turn_elapsed[k], kStep, kTurnTime, false, unused)));
                turn[k] = mix(0.0f, 360.0f, r);
            }
            bench::keep(x.data(), turn.data());
            tool->SetTransform({tool_x, kToolY}, 0.0f);
            gather.found.clear();
            world.QueryAABB(&gather, contacts.tool->GetAABB(0));
            for (b2Fixture* fx : gather.found)
                if (fx->GetBody()->GetType() == b2_dynamicBody) fx->GetBody()->SetAwake(true);
        }
        run.frames_ms = bench::now_ms() - frames_begin;
        run.count = contacts.begun;
        for (b2Body* d : drops) run.sum += d->GetPosition().x + d->GetPosition().y;
        for (std::size_t k = 0; k < kTweened; ++k) run.sum += x[k] + turn[k];
    }
    run.total_ms = bench::now_ms() - begin;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run_side_by_side(argc, argv,
                                   "physics scene: 300 drops, 200 triggers, a swept tool, 1,000 tweened objects", kFrames,
                                   {"engine", run_engine}, {"plain", run_plain}, 1e-3);
}
