#pragma once
// 2D physics on Box2D, as a platform system. In the physics phase of every frame it
//   1. brings Box2D up to date with the objects: shapes that joined or changed, bodies whose type or
//      settings changed, and every object that code moved, turned or scaled since the last frame;
//   2. steps the world by the frame's length (gravity (0, -9.81) units/s² unless changed);
//   3. moves the objects of dynamic and kinematic bodies to where the step put them;
//   4. delivers the contacts that began: to every behaviour of each of the two objects (enabled, set
//      up, on an active object), on_trigger_contact when either shape is a trigger, otherwise
//      on_solid_contact, each with the other object. A contact is delivered once, when the two shapes
//      begin to touch, and again only after they have come apart.
// Box2D makes contacts only where one body is dynamic; for the other pairs (things moved by code
// against things that never move) the engine runs its own begin-overlap pass (overlap_pass.h), so
// every pair of shapes is covered the same way.
//
// Queries see the shapes enabled on active objects, triggers included, on the layers of the mask.
// Where several shapes qualify, one is picked by the topmost rule: the nearest the camera (the lowest
// world z of its object), then the highest sorting order of its object's sprite (an object with no
// sprite counts lowest), then the shape that joined physics last.

#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/layers.h"
#include "platform/physics/overlap_pass.h"

class b2World;

namespace bakery {

class Body2D;
class Shape2D;
struct BodyRecord;
struct ShapeRecord;
class OverlapPass;

struct RayHit2D {
    Shape2D* shape = nullptr;  // none: nothing was hit
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float distance = 0;
    explicit operator bool() const { return shape != nullptr; }
};

class Physics2DSystem : public EngineSystem {
public:
    Physics2DSystem();
    ~Physics2DSystem() override;

    void physics(Engine& engine) override;

    // The engine's physics system; throws std::logic_error when it has none.
    static Physics2DSystem& of(const Engine& engine);

    Vec2 gravity() const;
    void set_gravity(Vec2 gravity);
    LayerCollisions& layer_collisions() { return layers_; }

    // The topmost shape containing the point, or none.
    Shape2D* overlap_point(Vec2 point, LayerMask mask = kAllLayers);
    // Every shape containing the point, topmost first.
    std::vector<Shape2D*> overlap_point_all(Vec2 point, LayerMask mask = kAllLayers);
    // The topmost shape overlapping the rectangle with these two corners, or none.
    Shape2D* overlap_area(Vec2 corner_a, Vec2 corner_b, LayerMask mask = kAllLayers);
    // The first shape along the ray. A shape containing the origin is hit at distance 0; a ray with no
    // direction is a point query at its origin.
    RayHit2D raycast(Vec2 origin, Vec2 direction, float max_distance = std::numeric_limits<float>::infinity(),
                     LayerMask mask = kAllLayers);

    // Brings Box2D up to date with the objects (done at every step and before every query).
    void sync();
    // Steps 2 to 4 above on the given world (the physics phase without the engine's clock).
    void step(World& world, double seconds);

    // Called by the components as they join and leave physics.
    void add_shape(Shape2D& shape);
    void remove_shape(Shape2D& shape);
    void attach_body(Body2D& body);
    void detach_body(Body2D& body);

    std::size_t shape_count() const { return shapes_.size(); }
    std::size_t body_count() const { return bodies_.size(); }
    b2World& box2d() { return *world_; }

private:
    class Listener;
    class Filter;
    struct ContactEvent {
        Ref<Object> a;
        Ref<Object> b;
        bool trigger;
    };

    BodyRecord& body_record(Object& object);
    void drop_if_empty(BodyRecord& record);
    void sync_body(BodyRecord& record);
    void build_fixture(BodyRecord& record, ShapeRecord& shape, Vec2 scale);
    void destroy_fixture(BodyRecord& record, ShapeRecord& shape);
    void wake_around(BodyRecord& record);
    void read_back();
    void run_overlap_pass();
    void deliver(World& world);
    std::vector<ShapeRecord*> query_point(Vec2 point, LayerMask mask);
    static void sort_topmost(std::vector<ShapeRecord*>& shapes);
    bool layers_allow(const ShapeRecord& a, const ShapeRecord& b) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<OverlapPass> overlap_;
    LayerCollisions layers_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;   // in the order they joined
    std::vector<std::unique_ptr<ShapeRecord>> shapes_;  // in the order they joined
    std::unordered_map<const Object*, BodyRecord*> body_of_;
    std::unordered_map<const Shape2D*, ShapeRecord*> shape_of_;
    std::uint32_t next_shape_id_ = 1;
    std::vector<ContactEvent> events_;
    std::vector<std::uint64_t> suppressed_;  // pairs whose fixtures were rebuilt: their next begin is no news
    bool rebuilding_ = false;
    std::vector<ShapeRecord*> moved_scratch_;
    std::vector<OverlapPass::Pair> begun_scratch_;  // kept between frames: a frame allocates nothing
};

}  // namespace bakery
