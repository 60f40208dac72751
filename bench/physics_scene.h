#pragma once
// The physics scene the physics benchmarks share: 300 dynamic circle drops of radius 0.1 settling in a
// U-shaped static container, 200 static trigger boxes (half inside the container, half beside it) and a
// trigger tool that moves through them, counting the overlaps that begin. Built through the engine
// (objects, shapes, bodies, a behaviour told of the tool's trigger contacts) or on Box2D directly, as a
// program on Box2D alone would do it; each benchmark moves the tool its own way.

#include <box2d/box2d.h>

#include <unordered_set>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/body_2d.h"
#include "platform/physics/shape_2d.h"

namespace bakery {

// Counts the overlaps the tool is told of.
class BenchOverlapCounter : public Behaviour {
public:
    static inline long long overlaps = 0;
    void on_trigger_contact(Object&) override { ++overlaps; }
    static void describe(ClassBuilder<BenchOverlapCounter>&) {}
};
BAKERY_CLASS(BenchOverlapCounter)

}  // namespace bakery

namespace bakery::bench::physics_scene {

constexpr int kDrops = 300;
constexpr float kDropRadius = 0.1f;
constexpr int kPieces = 200;
constexpr float kPieceSize = 0.3f;
constexpr float kToolRadius = 0.5f;
constexpr float kFriction = 0.4f;

struct Box {
    float x, y, w, h;
};
// The container: a floor and two walls.
constexpr Box kContainer[] = {{0, -3, 8, 0.5f}, {-4, 0, 0.5f, 6}, {4, 0, 0.5f, 6}};

inline b2Vec2 drop_place(int i) {
    return {-2.0f + 0.21f * static_cast<float>(i % 20), 0.21f * static_cast<float>(i / 20)};
}
// 100 pieces in the container, 100 beside it.
inline b2Vec2 piece_place(int i) {
    if (i < 100) return {-3.5f + 0.7f * static_cast<float>(i % 10) + 0.1f, -2.5f + 0.2f * static_cast<float>(i / 10)};
    const int j = i - 100;
    return {6.0f + 0.8f * static_cast<float>(j % 10), -2.0f + 0.4f * static_cast<float>(j / 10)};
}

// ---- through the engine ---------------------------------------------------------------------------

struct EngineScene {
    Object* tool = nullptr;
    std::vector<Object*> drops;
};

// The world needs a Physics2DSystem in its engine. Resets the overlap count.
inline EngineScene build_engine_scene(World& world, b2Vec2 tool_at) {
    EngineScene scene;
    for (const Box& b : kContainer) {
        Object& o = world.create_object("container");
        o.set_position({b.x, b.y, 0});
        o.add_component<BoxShape2D>().size = {b.w, b.h};
    }
    for (int i = 0; i < kDrops; ++i) {
        Object& o = world.create_object("drop");
        const b2Vec2 p = drop_place(i);
        o.set_position({p.x, p.y, 0});
        o.add_component<CircleShape2D>().radius = kDropRadius;
        o.add_component<Body2D>();
        scene.drops.push_back(&o);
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
    tool.set_position({tool_at.x, tool_at.y, 0});
    auto& shape = tool.add_component<CircleShape2D>();
    shape.radius = kToolRadius;
    shape.is_trigger = true;
    tool.add_component<BenchOverlapCounter>();
    BenchOverlapCounter::overlaps = 0;
    scene.tool = &tool;
    return scene;
}

// ---- on Box2D directly ----------------------------------------------------------------------------

// The tool's overlaps: Box2D's own contacts for the dynamic drops, and a test against the static pieces
// around the moved tool (Box2D finds no contacts between static bodies).
class PlainScene : public b2ContactListener, public b2QueryCallback {
public:
    b2World world{{0.0f, -9.81f}};
    b2Body* tool = nullptr;
    b2Fixture* tool_fixture = nullptr;
    b2CircleShape tool_shape;
    std::vector<b2Body*> drops;
    long long begun = 0;  // overlaps of the tool that began

    explicit PlainScene(b2Vec2 tool_at) {
        world.SetContactListener(this);
        for (const Box& b : kContainer) {
            b2BodyDef def;
            def.position.Set(b.x, b.y);
            b2PolygonShape shape;
            shape.SetAsBox(b.w / 2, b.h / 2);
            add_fixture(world.CreateBody(&def), shape, false);
        }
        for (int i = 0; i < kDrops; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = drop_place(i);
            def.angularDamping = 0.05f;
            b2CircleShape shape;
            shape.m_radius = kDropRadius;
            drops.push_back(world.CreateBody(&def));
            add_fixture(drops.back(), shape, false, 1.0f);
        }
        for (int i = 0; i < kPieces; ++i) {
            b2BodyDef def;
            def.position = piece_place(i);
            b2PolygonShape shape;
            shape.SetAsBox(kPieceSize / 2, kPieceSize / 2);
            add_fixture(world.CreateBody(&def), shape, true);
        }
        b2BodyDef tool_def;
        tool_def.position = tool_at;
        tool = world.CreateBody(&tool_def);
        tool_shape.m_radius = kToolRadius;
        tool_fixture = add_fixture(tool, tool_shape, true);
    }
    PlainScene(const PlainScene&) = delete;
    PlainScene& operator=(const PlainScene&) = delete;

    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA() == tool_fixture || c->GetFixtureB() == tool_fixture) ++begun;
    }
    bool ReportFixture(b2Fixture* f) override {
        found_.push_back(f);
        return true;
    }

    // Counts the static pieces the tool has begun to overlap since the last pass.
    void overlap_pass() {
        gather_near_tool();
        now_.clear();
        for (b2Fixture* f : found_) {
            if (f == tool_fixture || f->GetBody()->GetType() == b2_dynamicBody) continue;
            if (b2TestOverlap(f->GetShape(), 0, &tool_shape, 0, f->GetBody()->GetTransform(), tool->GetTransform()))
                now_.insert(f);
        }
        for (b2Fixture* f : now_)
            if (!touching_.count(f)) ++begun;
        touching_.swap(now_);
    }
    // Places the tool and wakes the drops it reaches, so a sleeping drop notices it.
    void move_tool(b2Vec2 to) {
        tool->SetTransform(to, 0.0f);
        gather_near_tool();
        for (b2Fixture* f : found_)
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
    }

private:
    b2Fixture* add_fixture(b2Body* body, const b2Shape& shape, bool sensor, float density = 0.0f) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = sensor;
        fd.density = density;
        fd.friction = kFriction;
        return body->CreateFixture(&fd);
    }
    void gather_near_tool() {
        found_.clear();
        world.QueryAABB(this, tool_fixture->GetAABB(0));
    }

    std::vector<b2Fixture*> found_;
    std::unordered_set<b2Fixture*> touching_, now_;
};

}  // namespace bakery::bench::physics_scene
