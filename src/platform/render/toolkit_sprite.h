#pragma once
// The sprite toolkit's sprite and button. The toolkit sprite is a sprite whose colour is its tint; the
// toolkit button is pressed by the pointer on its object's 2D shape and, while enabled, runs its bindings
// at the press.

#include <vector>

#include "platform/core/registry.h"
#include "platform/render/sprite.h"
#include "platform/render/ui.h"

namespace bakery {

class ToolkitSprite : public Sprite {
public:
    Color tint() const { return color; }
    void set_tint(Color c) { color = c; }
    static void describe(ClassBuilder<ToolkitSprite>& c) { c.inherit<Sprite>(); }
};

class ToolkitButton : public Component {
public:
    std::vector<ClickBinding> on_click;

    void on_press() override;
    // Runs the bindings, as a press does.
    void press();

    static void describe(ClassBuilder<ToolkitButton>& c) { c.field("on_click", &ToolkitButton::on_click); }
};

}  // namespace bakery
