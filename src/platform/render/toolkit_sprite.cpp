/*
 * Passes a press of a toolkit button on to its bindings in list order: each operation and argument
 * go to the target object as a message, and a binding whose target is gone is logged and skipped.
 */
#include "platform/render/toolkit_sprite.h"

#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(ToolkitSprite)
BAKERY_CLASS(ToolkitButton)

void ToolkitButton::on_press() { press(); }

void ToolkitButton::press() {
    auto bindings = on_click;  // a binding may change this button or load a scene
    for (const auto& b : bindings) {
        Object* target = b.target.get();
        if (!target) {
            engine().log().error("toolkit button \"" + object().name() + "\": the target of \"" + b.operation +
                                 "\" has been destroyed");
            continue;
        }
        world().send_message(*target, b.operation, b.arg);
    }
}

}  // namespace bakery
