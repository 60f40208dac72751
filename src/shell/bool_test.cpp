/*
 * Turns the static mix flags into one drawn picture by calling show_only for each flag that is
 * set, so the last call decides.
 */
#include "shell/bool_test.h"

#include "baking/scene_lookup.h"
#include "platform/render/sprite.h"
#include "shell/blue.h"
#include "shell/green.h"
#include "shell/orange.h"

namespace bakery {

BAKERY_CLASS(bool_test)

void bool_test::show_only(const char* shown) {
    for (const char* name : {"green_mix1", "blue_mix1", "orange_mix1"}) {
        Object& picture = require_object(*this, name);
        // The string_view makes this compare characters; two plain pointers would compare
        // addresses.
        require_component<Sprite>(picture, "Sprite").set_enabled(std::string_view(name) == shown);
    }
}

void bool_test::setup() {
    if (green::green_var) show_only("green_mix1");
    if (orange::orange_var) show_only("orange_mix1");
    if (blue::blue_var) show_only("blue_mix1");
}

}  // namespace bakery
