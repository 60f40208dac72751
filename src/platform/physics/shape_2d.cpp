/*
 * Builds Box2D outlines from a shape's fields and its object's scale, and answers bounds and point
 * tests from them. Enabling a shape adds it to the engine's physics system, and disabling takes it
 * out. Scale and offset are worked into the outline by build_geometry, so the transform laid over
 * it carries position and rotation alone. key() gathers the shape's own values for comparison, the
 * shared fields in slots 0 to 4 and the outline's from slot 5 on.
 */
#include "platform/physics/shape_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/bit_cast_support.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/shape_geometry.h"

namespace bakery {

BAKERY_CLASS(BoxShape2D)
BAKERY_CLASS(CircleShape2D)
BAKERY_CLASS(PolygonShape2D)

namespace {

// Below these a shape has no area worth simulating (and Box2D refuses degenerate outlines).
constexpr float kMinimumExtent = 0.005f;
constexpr float kMinimumArea = 1e-4f;
// Box2D welds corners closer than half its linear slop.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;

// Positive when going from o through a to b turns left, zero when the three lie in line.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull of the points, counter-clockwise, after welding near-equal corners.
std::vector<b2Vec2> convex_hull(std::vector<b2Vec2> pts) {
    std::vector<b2Vec2> unique;
    for (const b2Vec2& p : pts) {
        bool near = std::any_of(unique.begin(), unique.end(), [&](const b2Vec2& q) {
            return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance;
        });
        if (!near) unique.push_back(p);
    }
    std::sort(unique.begin(), unique.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (unique.size() < 3) return unique;
    std::vector<b2Vec2> hull(2 * unique.size());
    std::size_t k = 0;
    // The lower chain, left to right: a corner that makes no left turn is popped, which also drops
    // corners in the middle of a straight edge.
    for (const b2Vec2& p : unique) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The upper chain runs back from the second-last point; `lower` keeps it from popping the
    // finished lower chain.
    for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        const b2Vec2& p = unique[i];
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back ends on the first point again, so the last entry goes. A unit square gives 5
    // entries, then 4 corners; points all in one line leave 2.
    hull.resize(k - 1);
    return hull;
}

// Sums the cross product of each edge's two ends: a 2 by 1 rectangle from the origin gives 0 + 2 +
// 2 + 0, halved to 2.
float polygon_area(const std::vector<b2Vec2>& hull) {
    float twice = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const b2Vec2& a = hull[i];
        const b2Vec2& b = hull[(i + 1) % hull.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * std::fabs(twice);
}

std::uint64_t hash_floats(std::uint64_t h, float v) {
    h ^= std::bit_cast<std::uint32_t>(v);
    return h * 1099511628211ull;
}

}  // namespace

b2Transform object_transform(const Object& object) {
    Vec3 p = object.position();
    b2Transform xf;
    xf.Set({p.x, p.y}, object.rotation().z * kDegreesToRadians);
    return xf;
}

void exact_aabb(const Box2DGeometry& g, const b2Transform& xf, b2Vec2& lower, b2Vec2& upper) {
    if (g.kind == Box2DGeometry::Kind::circle) {
        b2Vec2 c = b2Mul(xf, g.circle.m_p);
        b2Vec2 r(g.circle.m_radius, g.circle.m_radius);
        lower = c - r;
        upper = c + r;
        return;
    }
    lower = upper = b2Mul(xf, g.polygon.m_vertices[0]);
    for (int i = 1; i < g.polygon.m_count; ++i) {
        b2Vec2 v = b2Mul(xf, g.polygon.m_vertices[i]);
        lower = b2Min(lower, v);
        upper = b2Max(upper, v);
    }
}

// ---- Shape2D ---------------------------------------------------------------------------------------

void Shape2D::on_enable() {
    if (auto* physics = engine().system<Physics2DSystem>()) physics->add_shape(*this);
}

void Shape2D::on_disable() {
    if (auto* physics = engine().system<Physics2DSystem>()) physics->remove_shape(*this);
}

ShapeKey Shape2D::key() const {
    ShapeKey k;
    k.trigger = is_trigger;
    k.values[0] = offset.x;
    k.values[1] = offset.y;
    k.values[2] = density;
    k.values[3] = friction;
    k.values[4] = bounciness;
    write_key(k);
    return k;
}

Bounds2D Shape2D::bounds() const {
    Box2DGeometry g;
    Vec3 s = object().lossy_scale();
    // With no usable outline the box shrinks to a point at the object's position, the offset not
    // counted.
    if (!build_geometry(g, {s.x, s.y})) {
        Vec3 p = object().position();
        return {{p.x, p.y}, {0, 0}};
    }
    b2Vec2 lower, upper;
    exact_aabb(g, object_transform(object()), lower, upper);
    return {to_vec2(0.5f * (lower + upper)), to_vec2(0.5f * (upper - lower))};
}

bool Shape2D::contains_point(Vec2 world) const {
    Box2DGeometry g;
    Vec3 s = object().lossy_scale();
    if (!build_geometry(g, {s.x, s.y})) return false;
    return g.shape()->TestPoint(object_transform(object()), to_b2(world));
}

// ---- the three outlines ----------------------------------------------------------------------------

bool BoxShape2D::build_geometry(Box2DGeometry& out, Vec2 scale) const {
    // A negative scale must not give a negative half-width: size 2 at scale -3 gives 3. The offset
    // below keeps its sign, so the box does move to the mirrored side.
    float hx = std::fabs(size.x * scale.x) * 0.5f;
    float hy = std::fabs(size.y * scale.y) * 0.5f;
    // The negated comparison also refuses NaN, for which >= is false.
    if (!(hx >= kMinimumExtent && hy >= kMinimumExtent) || !std::isfinite(hx) || !std::isfinite(hy)) return false;
    out.kind = Box2DGeometry::Kind::polygon;
    out.polygon.SetAsBox(hx, hy, {offset.x * scale.x, offset.y * scale.y}, 0.0f);
    return true;
}

void BoxShape2D::write_key(ShapeKey& k) const {
    k.values[5] = size.x;
    k.values[6] = size.y;
}

bool CircleShape2D::build_geometry(Box2DGeometry& out, Vec2 scale) const {
    float r = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!(r >= kMinimumExtent) || !std::isfinite(r)) return false;
    out.kind = Box2DGeometry::Kind::circle;
    out.circle.m_radius = r;
    out.circle.m_p.Set(offset.x * scale.x, offset.y * scale.y);
    return true;
}

void CircleShape2D::write_key(ShapeKey& k) const { k.values[5] = radius; }

bool PolygonShape2D::build_geometry(Box2DGeometry& out, Vec2 scale) const {
    // Counts the corners as given, before the hull: nine corners are refused even when their hull
    // has four.
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
    std::vector<b2Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) {
        b2Vec2 v((p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y);
        if (!v.IsValid()) return false;
        pts.push_back(v);
    }
    std::vector<b2Vec2> hull = convex_hull(std::move(pts));
    if (hull.size() < 3 || polygon_area(hull) < kMinimumArea) return false;
    out.kind = Box2DGeometry::Kind::polygon;
    out.polygon.Set(hull.data(), static_cast<int32>(hull.size()));
    return true;
}

// The list has no fixed length, so a hash stands for it in the key. Each step mixes in a value and
// then multiplies, so the order of the corners counts.
void PolygonShape2D::write_key(ShapeKey& k) const {
    std::uint64_t h = 14695981039346656037ull;
    for (Vec2 p : points) h = hash_floats(hash_floats(h, p.x), p.y);
    k.points_hash = h;
    k.values[5] = static_cast<float>(points.size());
}

}  // namespace bakery
