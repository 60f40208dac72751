/*
 * Runs a toolkit button's bindings when its object is pressed, through the `run_bindings` that UI
 * buttons share.
 */
#include "platform/render/toolkit_sprite.h"

#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(ToolkitSprite)
BAKERY_CLASS(ToolkitButton)

void ToolkitButton::on_press() { press(); }

void ToolkitButton::press() { run_bindings(*this, on_click, "toolkit button \"" + object().name() + "\""); }

}  // namespace bakery
