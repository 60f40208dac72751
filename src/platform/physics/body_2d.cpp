/*
 * Keeps a body attached to the physics system while it is enabled; without a Physics2DSystem both
 * hooks do nothing.
 */
#include "platform/physics/body_2d.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"

namespace bakery {

BAKERY_CLASS(Body2D)

void Body2D::on_enable() {
    if (auto* physics = engine().system<Physics2DSystem>()) physics->attach_body(*this);
}

void Body2D::on_disable() {
    if (auto* physics = engine().system<Physics2DSystem>()) physics->detach_body(*this);
}

}  // namespace bakery
