#pragma once
// UI clicks: a pointer press that lands on an interactable button is taken by the UI (no 2D shape below
// gets it), and releasing the pointer inside the same button clicks it. Add this system before the one
// that sends pointer events to 2D shapes.

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace bakery {

class Button;

class UiClickSystem : public EngineSystem {
public:
    void pointer_events(Engine& engine) override;
    // Whether the UI took the press that is held now (or the one that went down this frame).
    bool took_press() const { return took_press_; }
    // The topmost active, enabled, interactable button at a screen point, or nullptr.
    static Button* button_at(Engine& engine, Vec2 screen);

private:
    Ref<Button> pressed_;
    bool took_press_ = false;
};

}  // namespace bakery
