/*
 * Answers questions about touches and 2D shapes by combining the engine's input with physics
 * queries. Screen positions are first converted to world positions at depth 0, then passed to the
 * physics system where a shape is wanted. Results are also written to class-wide fields, so each
 * call replaces what the previous one left there.
 */
#include "baking/Utility.h"

#include <stdexcept>

#include "baking/drag_models.h"
#include "platform/core/errors.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/shape_2d.h"

namespace bakery {

BAKERY_CLASS(Utility)

bool Utility::status = false;
TouchPhase Utility::touchPhase = TouchPhase::began;
Vec2 Utility::vector2D_getPositonVector2{0, 0};

bool Utility::isClicked_2Dlayer(Shape2D& collider2D, LayerMask layer) {
    status = false;
    const Engine& engine = collider2D.engine();
    const Input& in = engine.input();
    if (in.touch_count() != 1) return status;
    if (in.touches()[0].phase != TouchPhase::began) return false;
    Vec3 world = drag::screen_to_world(engine, in.pointer_position(), 0.0f);
    // The query reports a single shape, so where several overlap the test succeeds only if the
    // reported one is `collider2D`. A null result never equals its address and gives false.
    Shape2D* hit = Physics2DSystem::of(engine).overlap_point(world.xy(), layer);
    status = hit == &collider2D;
    return status;
}

bool Utility::isClicked_2D(Shape2D& collider2D) { return isClicked_2Dlayer(collider2D, kAllLayers); }

bool Utility::isTouched(const Engine& engine) { return engine.input().touch_count() == 1; }

Vec2 Utility::getPositionVector2(const Engine& engine) {
    const Input& in = engine.input();
    // With no touch or several, the stored value is returned unchanged; it is (0, 0) until a
    // single touch has been read.
    if (in.touch_count() == 1) vector2D_getPositonVector2 = drag::screen_to_world(engine, in.touches()[0].position, 0.0f).xy();
    return vector2D_getPositonVector2;
}

TouchPhase Utility::getTouched_Phase2D(const Engine& engine, int touchedIndex) {
    const auto& touches = engine.input().touches();
    // The negative test comes first because the cast to an unsigned type would turn -1 into a huge
    // index.
    if (touchedIndex < 0 || static_cast<std::size_t>(touchedIndex) >= touches.size())
        throw std::out_of_range("touch " + std::to_string(touchedIndex) + " asked for with " +
                                std::to_string(touches.size()) + " touches down");
    touchPhase = touches[static_cast<std::size_t>(touchedIndex)].phase;
    return touchPhase;
}

Shape2D* Utility::getCollider2DFromOverlapArea(Shape2D* pCollider2D, LayerMask layerToDetect) {
    if (!pCollider2D) throw MissingReferenceError("no 2D shape given for the area query");
    const Vec3 p = pCollider2D->object().position();
    const Vec2 e = pCollider2D->bounds().extents;
    // The corners are the object's position minus and plus the half-size: position (2, 3) with
    // extents (1, 0.5) gives (1, 2.5) and (3, 3.5).
    return Physics2DSystem::of(pCollider2D->engine()).overlap_area({p.x - e.x, p.y - e.y}, {p.x + e.x, p.y + e.y},
                                                                    layerToDetect);
}

}  // namespace bakery
