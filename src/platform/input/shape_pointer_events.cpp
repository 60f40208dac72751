/*
 * Sends a pointer press to the object under it and keeps that object as the target of the drags
 * and the release that follow. pointer_events reads the frame's pointer state, looks up a target
 * through object_at on the press frame alone, and passes the hook to deliver, which calls it on
 * the object's components. The UI click system has to run earlier in the frame, since its
 * took_press answer is read here.
 */
#include "platform/input/shape_pointer_events.h"

#include "platform/input/ui_clicks.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/camera.h"

namespace bakery {

namespace {

enum class PointerHook { press, drag, release };

void deliver(World& world, Object& target, PointerHook hook) {
    // By index: a handler may add components.
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        Component& c = *target.components()[i];
        if (!c.receives_events()) continue;
        switch (hook) {
            case PointerHook::press: world.guard(c, "press", [&] { c.on_press(); }); break;
            case PointerHook::drag: world.guard(c, "drag", [&] { c.on_drag(); }); break;
            case PointerHook::release: world.guard(c, "release", [&] { c.on_release(); }); break;
        }
    }
}

}  // namespace

Object* ShapePointerEvents::object_at(Engine& engine, Vec2 screen) {
    Camera* camera = Camera::main(engine);
    auto* physics = engine.system<Physics2DSystem>();
    if (!camera || !physics) return nullptr;
    // The banner's band below the game's view shows nothing of the world: a touch there reaches no shape.
    if (screen.y >= static_cast<float>(engine.screen_height())) return nullptr;
    Vec3 world = camera->screen_to_world({screen.x, screen.y, 0});
    Shape2D* shape = physics->overlap_point({world.x, world.y});
    return shape ? &shape->object() : nullptr;
}

void ShapePointerEvents::pointer_events(Engine& engine) {
    const Input& in = engine.input();
    World& world = engine.world();
    if (in.pointer_went_down()) {
        // Cleared before the UI check, so a press the UI took leaves no earlier target to drag.
        pressed_.reset();
        const auto* ui = engine.system<UiClickSystem>();
        if (ui && ui->took_press()) return;
        if (Object* target = object_at(engine, in.pointer_position())) {
            pressed_ = Ref<Object>(target);
            deliver(world, *target, PointerHook::press);
        }
        return;
    }
    Object* target = pressed_.get();
    if (!target) return;
    if (in.pointer_came_up()) {
        // Cleared first, so pressed() is already null inside the release handlers.
        pressed_.reset();
        deliver(world, *target, PointerHook::release);
    } else if (in.pointer_held()) {
        deliver(world, *target, PointerHook::drag);
    } else {
        // Neither held nor released, as when an overlay took the pointer: the target is dropped
        // without a release, and drags need a new press.
        pressed_.reset();
    }
}

}  // namespace bakery
