// 2D physics: 300 dynamic drops settling in a bowl, 200 trigger pieces (half inside the bowl, half
// beside it) and one trigger tool moved by code across all of them, 600 frames at 1/60 s. The same
// workload runs once through the engine (objects, shapes, bodies, the physics system and contact
// delivery to a behaviour) and once on Box2D directly, side by side; the engine's overhead is the
// ratio of the two.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/body_2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/shape_2d.h"

namespace bakery {

// Counts the contacts the tool is told of.
class BenchContactCounter : public Behaviour {
public:
    static long long triggers;
    void on_trigger_contact(Object&) override { ++triggers; }
    static void describe(ClassBuilder<BenchContactCounter>&) {}
};
long long BenchContactCounter::triggers = 0;
BAKERY_CLASS(BenchContactCounter)

}  // namespace bakery

namespace {

using namespace bakery;

constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kDrops = 300;
constexpr float kDropRadius = 0.1f;

struct Box {
    float x, y, w, h;
};
// The bowl: a floor and two walls.
constexpr Box kBowl[] = {{0, -3, 8, 0.5f}, {-4, 0, 0.5f, 6}, {4, 0, 0.5f, 6}};

b2Vec2 drop_place(int i) { return {-2.0f + 0.21f * static_cast<float>(i % 20), 0.0f + 0.21f * static_cast<float>(i / 20)}; }

// 100 pieces in the bowl, 100 beside it.
b2Vec2 piece_place(int i) {
    if (i < 100) return {-3.5f + 0.7f * static_cast<float>(i % 10) + 0.1f, -2.5f + 0.2f * static_cast<float>(i / 10)};
    int j = i - 100;
    return {6.0f + 0.8f * static_cast<float>(j % 10), -2.0f + 0.4f * static_cast<float>(j / 10)};
}
constexpr int kPieces = 200;
constexpr float kPieceSize = 0.3f;
constexpr float kToolRadius = 0.5f;

// Back and forth across the bowl and the pieces beside it, twice in the run.
b2Vec2 tool_place(int frame) {
    float t = static_cast<float>(frame) / static_cast<float>(kFrames);
    return {5.0f + 9.0f * std::sin(t * 4.0f * 3.14159265f), -1.5f};
}

double g_engine_ms = 0, g_raw_ms = 0;
long long g_engine_contacts = 0, g_raw_contacts = 0;

// ---- through the engine -------------------------------------------------------------------------------

void BM_EngineWorkload(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>(EngineConfig{});
        engine->add_system(std::make_unique<Physics2DSystem>());
        World& world = engine->world();
        for (const Box& b : kBowl) {
            Object& o = world.create_object("bowl");
            o.set_position({b.x, b.y, 0});
            o.add_component<BoxShape2D>().size = {b.w, b.h};
        }
        for (int i = 0; i < kDrops; ++i) {
            Object& o = world.create_object("drop");
            b2Vec2 p = drop_place(i);
            o.set_position({p.x, p.y, 0});
            o.add_component<CircleShape2D>().radius = kDropRadius;
            o.add_component<Body2D>();
        }
        for (int i = 0; i < kPieces; ++i) {
            Object& o = world.create_object("piece");
            b2Vec2 p = piece_place(i);
            o.set_position({p.x, p.y, 0});
            auto& s = o.add_component<BoxShape2D>();
            s.size = {kPieceSize, kPieceSize};
            s.is_trigger = true;
        }
        Object& tool = world.create_object("tool");
        b2Vec2 start = tool_place(0);
        tool.set_position({start.x, start.y, 0});
        auto& ts = tool.add_component<CircleShape2D>();
        ts.radius = kToolRadius;
        ts.is_trigger = true;
        tool.add_component<BenchContactCounter>();
        BenchContactCounter::triggers = 0;
        engine->frame();  // setups; the physics world is built

        auto begin = std::chrono::steady_clock::now();
        for (int f = 1; f <= kFrames; ++f) {
            b2Vec2 p = tool_place(f);
            tool.set_position({p.x, p.y, 0});
            engine->frame();
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        g_engine_ms = seconds * 1000.0 / kFrames;
        g_engine_contacts = BenchContactCounter::triggers;
        state.counters["ms_per_frame"] = g_engine_ms;
        state.counters["tool_contacts"] = static_cast<double>(g_engine_contacts);
    }
}

// ---- Box2D directly -----------------------------------------------------------------------------------

// The tool's contacts, as a program on Box2D alone would find them: Box2D's own for dynamic drops, and
// an overlap test against the static pieces around the moved tool.
class RawListener : public b2ContactListener {
public:
    b2Fixture* tool = nullptr;
    long long contacts = 0;
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA() == tool || c->GetFixtureB() == tool) ++contacts;
    }
};

class RawGather : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

void BM_RawBox2D(benchmark::State& state) {
    for (auto _ : state) {
        b2World world({0.0f, -9.81f});
        RawListener listener;
        world.SetContactListener(&listener);
        for (const Box& b : kBowl) {
            b2BodyDef def;
            def.position.Set(b.x, b.y);
            b2PolygonShape shape;
            shape.SetAsBox(b.w / 2, b.h / 2);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.friction = 0.4f;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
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
            world.CreateBody(&def)->CreateFixture(&fd);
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
        tool_def.position = tool_place(0);
        b2Body* tool = world.CreateBody(&tool_def);
        b2CircleShape tool_shape;
        tool_shape.m_radius = kToolRadius;
        b2FixtureDef tool_fd;
        tool_fd.shape = &tool_shape;
        tool_fd.isSensor = true;
        tool_fd.friction = 0.4f;
        listener.tool = tool->CreateFixture(&tool_fd);
        std::unordered_set<b2Fixture*> touching;  // pieces the tool overlaps
        RawGather gather;
        auto overlap_pass = [&] {
            gather.found.clear();
            world.QueryAABB(&gather, listener.tool->GetAABB(0));
            std::unordered_set<b2Fixture*> now;
            for (b2Fixture* f : gather.found) {
                if (f == listener.tool || f->GetBody()->GetType() == b2_dynamicBody) continue;
                if (b2TestOverlap(f->GetShape(), 0, &tool_shape, 0, f->GetBody()->GetTransform(), tool->GetTransform()))
                    now.insert(f);
            }
            for (b2Fixture* f : now)
                if (!touching.count(f)) ++listener.contacts;
            touching.swap(now);
        };
        world.Step(kStep, 8, 3);
        overlap_pass();

        auto begin = std::chrono::steady_clock::now();
        for (int f = 1; f <= kFrames; ++f) {
            tool->SetTransform(tool_place(f), 0.0f);
            gather.found.clear();
            world.QueryAABB(&gather, listener.tool->GetAABB(0));
            for (b2Fixture* fx : gather.found)
                if (fx->GetBody()->GetType() == b2_dynamicBody) fx->GetBody()->SetAwake(true);
            world.Step(kStep, 8, 3);
            overlap_pass();
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        g_raw_ms = seconds * 1000.0 / kFrames;
        g_raw_contacts = listener.contacts;
        state.counters["ms_per_frame"] = g_raw_ms;
        state.counters["tool_contacts"] = static_cast<double>(g_raw_contacts);
    }
}

}  // namespace

BENCHMARK(BM_RawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EngineWorkload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EngineWorkload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_raw_ms > 0 && g_engine_ms > 0) {
        std::printf("engine %.3f ms/frame, raw Box2D %.3f ms/frame: %.3fx (tool contacts %lld and %lld)\n", g_engine_ms,
                    g_raw_ms, g_engine_ms / g_raw_ms, g_engine_contacts, g_raw_contacts);
    }
    return 0;
}
