/*
 * Mirrors game objects into a Box2D world and turns the beginnings of touch into calls on their
 * components. Joining components only make or change records; sync later builds Box2D bodies and
 * fixtures from them, and steps and queries run it first. A step then simulates, copies poses and
 * velocities back to the objects, runs the overlap pass and delivers last. The contact listener
 * and the overlap pass both append to events_, which deliver hands out. Fixtures hold raw pointers
 * to their records, so a record has to outlive its fixture.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include <box2d/box2d.h>

#include "platform/core/log.h"
#include "platform/physics/overlap_pass.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/shape_geometry.h"
#include "platform/render/sprite.h"

namespace bakery {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kLongestRay = 1e6f;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979323846f;

// Gives back the pointer that build_fixture stored. It is null for a fixture made with no user
// data, for instance directly through box2d(), so callers test it.
ShapeRecord* record_of(b2Fixture* fixture) {
    return reinterpret_cast<ShapeRecord*>(fixture->GetUserData().pointer);
}

Pose2D read_pose(const Object& object) {
    Vec3 p = object.position();
    return {p.x, p.y, object.rotation().z};
}

b2BodyType box2d_type(const Body2D* body) {
    if (!body) return b2_staticBody;
    switch (body->body_type) {
        case BodyType::static_body: return b2_staticBody;
        case BodyType::kinematic: return b2_kinematicBody;
        case BodyType::dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}

bool same_transform(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

}  // namespace

// Collects the contacts Box2D begins during a step; game code runs only after the step.
class Physics2DSystem::Listener : public b2ContactListener {
public:
    explicit Listener(Physics2DSystem& system) : system_(system) {}

    // Each suppressed key swallows one begin and is then used up, so the pair is reported as usual
    // if it later parts and touches again.
    void BeginContact(b2Contact* contact) override {
        ShapeRecord* a = record_of(contact->GetFixtureA());
        ShapeRecord* b = record_of(contact->GetFixtureB());
        if (!a || !b) return;
        auto& suppressed = system_.suppressed_;
        auto it = std::find(suppressed.begin(), suppressed.end(), OverlapPass::key(a, b));
        if (it != suppressed.end()) {
            suppressed.erase(it);  // the same contact again after a rebuild of one of its shapes
            return;
        }
        bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        system_.events_.push_back({Ref<Object>(a->body->object), Ref<Object>(b->body->object), trigger});
    }

    // Destroying a fixture or changing a body's type ends its contacts, although the shapes may
    // not have come apart. While rebuilding_ is set, the touching pairs are remembered here so
    // that BeginContact can swallow their next begin. remove_shape leaves rebuilding_ unset, so a
    // shape that is taken out and joins again is reported anew.
    void EndContact(b2Contact* contact) override {
        if (!system_.rebuilding_ || !contact->IsTouching()) return;
        ShapeRecord* a = record_of(contact->GetFixtureA());
        ShapeRecord* b = record_of(contact->GetFixtureB());
        if (a && b) system_.suppressed_.push_back(OverlapPass::key(a, b));
    }

private:
    Physics2DSystem& system_;
};

class Physics2DSystem::Filter : public b2ContactFilter {
public:
    explicit Filter(const Physics2DSystem& system) : system_(system) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        ShapeRecord* ra = record_of(a);
        ShapeRecord* rb = record_of(b);
        return !ra || !rb || system_.layers_allow(*ra, *rb);
    }

private:
    const Physics2DSystem& system_;
};

Physics2DSystem::Physics2DSystem()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      overlap_(std::make_unique<OverlapPass>()) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
}

// The world's objects are gone by now (the engine drops its world before its systems): only Box2D's
// own memory is freed here.
Physics2DSystem::~Physics2DSystem() {
    // Members are destroyed in reverse order, which would free the filter and listener before
    // world_; resetting the world here lets it go first.
    world_->SetContactListener(nullptr);
    world_.reset();
}

Physics2DSystem& Physics2DSystem::of(const Engine& engine) {
    if (auto* s = engine.system<Physics2DSystem>()) return *s;
    throw std::logic_error("this engine has no 2D physics");
}

Vec2 Physics2DSystem::gravity() const { return to_vec2(world_->GetGravity()); }
void Physics2DSystem::set_gravity(Vec2 g) { world_->SetGravity(to_b2(g)); }

bool Physics2DSystem::layers_allow(const ShapeRecord& a, const ShapeRecord& b) const {
    return layers_.collide(a.body->object->layer(), b.body->object->layer());
}

// ---- joining and leaving -----------------------------------------------------------------------------

BodyRecord& Physics2DSystem::body_record(Object& object) {
    // The record sits in its own allocation, so the raw pointers in body_of_, in ShapeRecord::body
    // and in Box2D's user data stay good when bodies_ grows. No b2Body is made yet; sync_body does
    // that.
    if (auto it = body_of_.find(&object); it != body_of_.end()) return *it->second;
    auto rec = std::make_unique<BodyRecord>();
    rec->object = &object;
    rec->life = object.lifeline();
    BodyRecord& r = *rec;
    bodies_.push_back(std::move(rec));
    body_of_[&object] = &r;
    return r;
}

// A record stays while it has a shape or a body component. Otherwise it is freed here and the
// caller's reference dangles. The map entry goes first because its key is read from the record.
void Physics2DSystem::drop_if_empty(BodyRecord& record) {
    if (!record.shapes.empty() || record.body_component) return;
    if (record.body) world_->DestroyBody(record.body);
    body_of_.erase(record.object);
    std::erase_if(bodies_, [&](const auto& r) { return r.get() == &record; });
}

void Physics2DSystem::add_shape(Shape2D& shape) {
    if (shape_of_.count(&shape)) return;
    BodyRecord& body = body_record(shape.object());
    auto rec = std::make_unique<ShapeRecord>();
    rec->shape = &shape;
    rec->life = shape.lifeline();
    rec->body = &body;
    rec->id = next_shape_id_++;
    body.shapes.push_back(rec.get());
    shape_of_[&shape] = rec.get();
    shapes_.push_back(std::move(rec));
}

// The order matters: the overlap pass and Box2D let go of the record before shapes_ frees it, and
// the body's record comes last because drop_if_empty may free that too.
void Physics2DSystem::remove_shape(Shape2D& shape) {
    auto it = shape_of_.find(&shape);
    if (it == shape_of_.end()) return;
    ShapeRecord* rec = it->second;
    BodyRecord& body = *rec->body;
    overlap_->forget(rec);
    if (rec->fixture) body.body->DestroyFixture(rec->fixture);
    std::erase(body.shapes, rec);
    shape_of_.erase(it);
    std::erase_if(shapes_, [&](const auto& r) { return r.get() == rec; });
    drop_if_empty(body);
}

void Physics2DSystem::attach_body(Body2D& body) { body_record(body.object()).body_component = &body; }

void Physics2DSystem::detach_body(Body2D& body) {
    auto it = body_of_.find(&body.object());
    // Another component may have taken over the record since; then the one that leaves must not
    // clear it.
    if (it == body_of_.end() || it->second->body_component != &body) return;
    it->second->body_component = nullptr;
    drop_if_empty(*it->second);
}

// ---- keeping Box2D up to date ------------------------------------------------------------------------

void Physics2DSystem::sync() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) sync_body(*bodies_[i]);
}

// Takes a fixture away for replacement, unlike remove_shape: the shape's overlap pairs are kept,
// and rebuilding_ makes EndContact remember the touching ones so that the new fixture does not
// report them again.
void Physics2DSystem::destroy_fixture(BodyRecord& record, ShapeRecord& shape) {
    if (!shape.fixture) return;
    rebuilding_ = true;
    record.body->DestroyFixture(shape.fixture);
    rebuilding_ = false;
    shape.fixture = nullptr;
}

// The key is stored even if no fixture results, so sync_body does not try a shape without area
// again until its key or its object's scale changes.
void Physics2DSystem::build_fixture(BodyRecord& record, ShapeRecord& s, Vec2 scale) {
    destroy_fixture(record, s);
    ShapeKey key = s.shape->key();
    if (!(s.built && key == s.built_key)) s.reported_bad = false;
    s.built_key = key;
    s.built = true;
    Box2DGeometry geometry;
    if (!s.shape->build_geometry(geometry, scale)) {
        // A shape squeezed to nothing by its object's scale is simply out for now; one with no area of
        // its own is a content error.
        Box2DGeometry unit;
        if (!s.reported_bad && !s.shape->build_geometry(unit, {1, 1})) {
            engine_log().error("physics: " + s.shape->type_name() + " on \"" + record.object->path() +
                               "\" has no area (or too many corners) and takes no part in physics");
        }
        s.reported_bad = true;
        return;
    }
    b2FixtureDef def;
    def.shape = geometry.shape();
    // Negative values become 0, and so does NaN: with 0.0f as the first argument, std::max returns
    // it whenever the comparison is false.
    def.density = std::max(0.0f, s.shape->density);
    def.friction = std::max(0.0f, s.shape->friction);
    def.restitution = std::max(0.0f, s.shape->bounciness);
    def.isSensor = s.shape->is_trigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
    s.fixture = record.body->CreateFixture(&def);
    s.fresh = true;
}

// Works in a fixed order: the body and its type, the component's settings, the fixtures, then the
// pose. A new body is created at the object's pose, so the pose step finds nothing to do for it.
void Physics2DSystem::sync_body(BodyRecord& rec) {
    if (!rec.life.alive()) return;  // going away with its world
    const Object& object = *rec.object;
    Body2D* bc = rec.body_component;
    const b2BodyType want = box2d_type(bc);
    const Pose2D pose = read_pose(object);
    if (!rec.body) {
        b2BodyDef def;
        def.type = want;
        def.position.Set(pose.x, pose.y);
        def.angle = pose.angle * kDegreesToRadians;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rec);
        rec.body = world_->CreateBody(&def);
        rec.pose = pose;
        rec.pass_valid = false;
    } else if (rec.body->GetType() != want) {
        rebuilding_ = true;
        rec.body->SetType(want);
        rebuilding_ = false;
        // A new type can move a pair from Box2D's contacts to the overlap pass or back, so the
        // pass has to look at these shapes again.
        for (ShapeRecord* s : rec.shapes) s->fresh = true;
        rec.pass_valid = false;
    }
    b2Body& body = *rec.body;
    if (bc && want != b2_staticBody) {
        if (body.GetGravityScale() != bc->gravity_scale) body.SetGravityScale(bc->gravity_scale);
        if (body.GetLinearDamping() != bc->linear_damping) body.SetLinearDamping(std::max(0.0f, bc->linear_damping));
        if (body.GetAngularDamping() != bc->angular_damping) body.SetAngularDamping(std::max(0.0f, bc->angular_damping));
        if (body.IsFixedRotation() != bc->fixed_rotation) body.SetFixedRotation(bc->fixed_rotation);
        // written_velocity is the value last exchanged with Box2D. If read_back stored (3, 0) and
        // code left it, nothing is sent and the simulation goes on undisturbed; if code set (5,
        // 0), the two differ and Box2D gets the new value.
        if (bc->velocity != rec.written_velocity) {
            body.SetLinearVelocity(to_b2(bc->velocity));
            rec.written_velocity = bc->velocity;
        }
        if (bc->angular_velocity != rec.written_angular_velocity) {
            body.SetAngularVelocity(bc->angular_velocity * kDegreesToRadians);
            rec.written_angular_velocity = bc->angular_velocity;
        }
    }
    Vec3 s3 = object.lossy_scale();
    const Vec2 scale{s3.x, s3.y};
    // Box2D transforms have no scale, so the scale is part of the geometry and a change rebuilds
    // every fixture of the body. Otherwise only shapes that are new or whose key changed are
    // rebuilt.
    const bool rescaled = scale != rec.scale;
    rec.scale = scale;
    for (ShapeRecord* s : rec.shapes)
        if (rescaled || !s->built || s->shape->key() != s->built_key) build_fixture(rec, *s, scale);
    // rec.pose holds what read_back or an earlier sync stored, so a difference means that code
    // moved the object. SetTransform has to come before wake_around, which reads the fixtures'
    // boxes at the new place.
    if (pose != rec.pose) {
        body.SetTransform({pose.x, pose.y}, pose.angle * kDegreesToRadians);
        rec.pose = pose;
        if (want == b2_dynamicBody)
            body.SetAwake(true);
        else
            wake_around(rec);
    }
}

namespace {
// Wakes the sleeping dynamic bodies near a shape that code moved: Box2D does not look at contacts
// between a sleeping body and one that is not simulated.
class WakeSleepers : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
        return true;
    }
};
}  // namespace

void Physics2DSystem::wake_around(BodyRecord& rec) {
    WakeSleepers wake;
    for (ShapeRecord* s : rec.shapes)
        if (s->fixture) world_->QueryAABB(&wake, s->fixture->GetAABB(0));
}

// ---- the step ----------------------------------------------------------------------------------------

void Physics2DSystem::physics(Engine& engine) { step(engine.world(), engine.clock().delta()); }

// With seconds at 0 the simulation stands still, but objects moved by code are still synced,
// tested by the overlap pass and reported. Delivery comes last so that handlers find the objects
// already at their new poses.
void Physics2DSystem::step(World& world, double seconds) {
    sync();
    events_.clear();
    if (seconds > 0) world_->Step(static_cast<float>(seconds), kVelocityIterations, kPositionIterations);
    // A key left over would swallow a later, real begin of its pair.
    suppressed_.clear();
    read_back();
    run_overlap_pass();
    deliver(world);
}

void Physics2DSystem::read_back() {
    for (const auto& r : bodies_) {
        BodyRecord& rec = *r;
        if (!rec.body || !rec.life.alive() || rec.body->GetType() == b2_staticBody || !rec.body->IsAwake()) continue;
        Object& object = *rec.object;
        const b2Vec2 p = rec.body->GetPosition();
        object.set_position({p.x, p.y, object.position().z});
        Vec3 rotation = object.rotation();
        rotation.z = rec.body->GetAngle() * kRadiansToDegrees;
        object.set_rotation(rotation);
        rec.pose = read_pose(object);  // as the object reports it, so only a move by code differs
        if (Body2D* bc = rec.body_component) {
            bc->velocity = to_vec2(rec.body->GetLinearVelocity());
            bc->angular_velocity = rec.body->GetAngularVelocity() * kRadiansToDegrees;
            rec.written_velocity = bc->velocity;
            rec.written_angular_velocity = bc->angular_velocity;
        }
    }
}

// Picks the shapes on non-dynamic bodies whose transform differs from the last pass, or whose
// fixture is new. Comparing Box2D's own transforms catches both a kinematic body carried by the
// step and an object moved by code.
void Physics2DSystem::run_overlap_pass() {
    auto& moved = moved_scratch_;
    moved.clear();
    for (const auto& r : bodies_) {
        BodyRecord& rec = *r;
        if (!rec.body) continue;
        // Contacts of a dynamic body come from Box2D. Clearing pass_valid makes the body count as
        // moved in the first pass after it stops being dynamic.
        if (rec.body->GetType() == b2_dynamicBody) {
            for (ShapeRecord* s : rec.shapes) s->fresh = false;
            rec.pass_valid = false;
            continue;
        }
        const b2Transform& xf = rec.body->GetTransform();
        const bool body_moved = !rec.pass_valid || !same_transform(xf, rec.pass_xf);
        rec.pass_xf = xf;
        rec.pass_valid = true;
        for (ShapeRecord* s : rec.shapes) {
            if (s->fixture && (body_moved || s->fresh)) moved.push_back(s);
            s->fresh = false;
        }
    }
    auto& begun = begun_scratch_;
    begun.clear();
    overlap_->run(*world_, moved, [this](const ShapeRecord& a, const ShapeRecord& b) { return layers_allow(a, b); },
                  begun);
    for (const auto& p : begun) {
        bool trigger = p.a->shape->is_trigger || p.b->shape->is_trigger;
        events_.push_back({Ref<Object>(p.a->body->object), Ref<Object>(p.b->body->object), trigger});
    }
}

namespace {
void deliver_to(World& world, Object& receiver, Object& other, bool trigger) {
    // By index: a handler may add components.
    for (std::size_t i = 0; i < receiver.components().size(); ++i) {
        Component& c = *receiver.components()[i];
        if (!c.receives_events()) continue;
        if (trigger)
            world.guard(c, "trigger_contact", [&] { c.on_trigger_contact(other); });
        else
            world.guard(c, "solid_contact", [&] { c.on_solid_contact(other); });
    }
}
}  // namespace

void Physics2DSystem::deliver(World& world) {
    // Handlers may start new contacts' worth of work (queries, shapes joining): take the list first.
    std::vector<ContactEvent> events;
    events.swap(events_);
    for (const ContactEvent& e : events) {
        Object* a = e.a.get();
        Object* b = e.b.get();
        if (!a || !b) continue;
        deliver_to(world, *a, *b, e.trigger);
        // Both are checked again, because the handlers of the first half may have destroyed
        // either.
        if (e.a.get() && e.b.get()) deliver_to(world, *b, *a, e.trigger);
    }
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the capacity
}

// ---- queries -----------------------------------------------------------------------------------------

namespace {

class PointGather : public b2QueryCallback {
public:
    PointGather(b2Vec2 point, LayerMask mask, std::vector<ShapeRecord*>& out) : point_(point), mask_(mask), out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        ShapeRecord* r = record_of(fixture);
        if (r && in_mask(r->body->object->layer(), mask_) && fixture->TestPoint(point_)) out_.push_back(r);
        return true;
    }

private:
    b2Vec2 point_;
    LayerMask mask_;
    std::vector<ShapeRecord*>& out_;
};

// The rectangle is already in world coordinates, which is why it is tested with the identity
// transform. box_ is a reference, so the polygon must outlive the query.
class AreaGather : public b2QueryCallback {
public:
    AreaGather(const b2PolygonShape& box, LayerMask mask, std::vector<ShapeRecord*>& out)
        : box_(box), mask_(mask), out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        ShapeRecord* r = record_of(fixture);
        if (!r || !in_mask(r->body->object->layer(), mask_)) return true;
        b2Transform identity;
        identity.SetIdentity();
        if (b2TestOverlap(fixture->GetShape(), 0, &box_, 0, fixture->GetBody()->GetTransform(), identity))
            out_.push_back(r);
        return true;
    }

private:
    const b2PolygonShape& box_;
    LayerMask mask_;
    std::vector<ShapeRecord*>& out_;
};

// Box2D reports hits in no set order. Returning the fraction cuts the ray there: after a hit at
// 0.8, one at 0.3 replaces it and one at 0.9 no longer counts. The last hit stored is therefore
// the closest.
class RayClosest : public b2RayCastCallback {
public:
    explicit RayClosest(LayerMask mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        ShapeRecord* r = record_of(fixture);
        if (!r || !in_mask(r->body->object->layer(), mask_)) return -1.0f;  // not this one; go on
        hit = r;
        hit_point = point;
        hit_normal = normal;
        hit_fraction = fraction;
        return fraction;
    }
    ShapeRecord* hit = nullptr;
    b2Vec2 hit_point{0, 0}, hit_normal{0, 0};
    float hit_fraction = 1;

private:
    LayerMask mask_;
};

int sprite_order(const Object& object) {
    const Sprite* sprite = object.get_component<Sprite>();
    return sprite ? sprite->order : INT_MIN;
}

}  // namespace

// An object at z -1 with order 0 comes before one at z 0 with order 10; at equal z, order 3 comes
// before order 1; at equal order, id 7 comes before id 4. Ids differ, so the order in which Box2D
// found the shapes has no effect.
void Physics2DSystem::sort_topmost(std::vector<ShapeRecord*>& shapes) {
    std::stable_sort(shapes.begin(), shapes.end(), [](const ShapeRecord* a, const ShapeRecord* b) {
        float za = a->body->object->position().z, zb = b->body->object->position().z;
        if (za != zb) return za < zb;
        int oa = sprite_order(*a->body->object), ob = sprite_order(*b->body->object);
        if (oa != ob) return oa > ob;
        return a->id > b->id;
    });
}

// Syncs first, so a shape that code has just moved or enabled is found at its present place.
std::vector<ShapeRecord*> Physics2DSystem::query_point(Vec2 point, LayerMask mask) {
    sync();
    std::vector<ShapeRecord*> found;
    PointGather gather(to_b2(point), mask, found);
    b2AABB box;
    box.lowerBound = to_b2(point);
    box.upperBound = to_b2(point);
    world_->QueryAABB(&gather, box);
    sort_topmost(found);
    return found;
}

Shape2D* Physics2DSystem::overlap_point(Vec2 point, LayerMask mask) {
    auto found = query_point(point, mask);
    return found.empty() ? nullptr : found.front()->shape;
}

std::vector<Shape2D*> Physics2DSystem::overlap_point_all(Vec2 point, LayerMask mask) {
    std::vector<Shape2D*> out;
    for (ShapeRecord* r : query_point(point, mask)) out.push_back(r->shape);
    return out;
}

// The corners may come in either order: (4, 1) and (2, 5) give lower (2, 1), upper (4, 5), centre
// (3, 3) and half size (1, 2).
Shape2D* Physics2DSystem::overlap_area(Vec2 a, Vec2 b, LayerMask mask) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return nullptr;
    sync();
    b2AABB box;
    box.lowerBound.Set(std::min(a.x, b.x), std::min(a.y, b.y));
    box.upperBound.Set(std::max(a.x, b.x), std::max(a.y, b.y));
    b2PolygonShape outline;
    b2Vec2 half = 0.5f * (box.upperBound - box.lowerBound);
    // A line or a single point has a half size of 0, which would make a degenerate polygon; the
    // floor keeps a sliver.
    outline.SetAsBox(std::max(half.x, 1e-6f), std::max(half.y, 1e-6f), box.GetCenter(), 0.0f);
    outline.m_radius = 0.0f;  // the rectangle exactly as given
    std::vector<ShapeRecord*> found;
    AreaGather gather(outline, mask, found);
    world_->QueryAABB(&gather, box);
    sort_topmost(found);
    return found.empty() ? nullptr : found.front()->shape;
}

// Starts with a point query because Box2D's ray casts do not report a shape that contains the
// origin. That query also does the sync the ray relies on, and it runs before the direction is
// checked, so a zero direction still finds a shape at the origin.
RayHit2D Physics2DSystem::raycast(Vec2 origin, Vec2 direction, float max_distance, LayerMask mask) {
    RayHit2D hit;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
    if (Shape2D* inside = overlap_point(origin, mask)) {
        hit.shape = inside;
        hit.point = origin;
        return hit;
    }
    const float length = direction.length();
    if (!(length > 0.0f) || !std::isfinite(length) || !(max_distance > 0.0f)) return hit;
    const float reach = std::min(max_distance, kLongestRay);
    const Vec2 unit = direction * (1.0f / length);
    RayClosest closest(mask);
    world_->RayCast(&closest, to_b2(origin), to_b2(origin + unit * reach));
    if (!closest.hit) return hit;
    hit.shape = closest.hit->shape;
    hit.point = to_vec2(closest.hit_point);
    hit.normal = to_vec2(closest.hit_normal);
    // The fraction is relative to the capped reach, not to the direction's length: direction (3,
    // 4) is reduced to (0.6, 0.8), and with a reach of 10 a fraction of 0.25 gives distance 2.5.
    hit.distance = closest.hit_fraction * reach;
    return hit;
}

}  // namespace bakery
