/*
 * Finds the button under a press, marks it pressed and clicks it if the release lands inside it
 * too. pointer_events keeps the button in a Ref between the two frames and calls button_at for the
 * press alone. took_press_ tells systems that run later that this press is spoken for.
 */
#include "platform/input/ui_clicks.h"

#include "platform/render/ui.h"

namespace bakery {

Button* UiClickSystem::button_at(Engine& engine, Vec2 screen) {
    Button* hit = nullptr;
    for (Object* o : ui_draw_order(engine)) {
        auto* b = o->get_component<Button>();
        const auto* image = o->get_component<UiImage>();
        // Bare layout rectangles, text and images that let the pointer through hide nothing.
        if (!b && (!image || !image->raycast_target)) continue;
        if (!ui_screen_rect(engine, *o).contains(screen)) continue;
        // An element drawn on top hides the buttons below it.
        hit = (b && b->enabled() && b->interactable) ? b : nullptr;
    }
    return hit;
}

void UiClickSystem::pointer_events(Engine& engine) {
    Input& in = engine.input();
    if (in.pointer_went_down()) {
        Button* b = button_at(engine, in.pointer_position());
        pressed_ = Ref<Button>(b);
        took_press_ = b != nullptr;
        if (b) b->pressed = true;
    }
    if (in.pointer_came_up()) {
        Button* b = pressed_.get();
        pressed_.reset();
        if (b) {
            b->pressed = false;
            bool inside = ui_screen_rect(engine, b->object()).contains(in.pointer_position());
            // Checked again here, since the button may have been disabled while it was held.
            if (inside && b->interactable && b->enabled() && b->object().active()) b->click();
        }
    } else if (!in.pointer_held()) {
        // Not reached on the release frame, so took_press() stays true through it and drops on the
        // next.
        took_press_ = false;
    }
}

}  // namespace bakery
