/*
 * Puts together the JSON objects of a test scene as one comma-separated list, without the
 * enclosing brackets, so that the caller can add those along with a camera. Small helpers write
 * the repeated objects, each with a comma at its end, and one long literal follows with the rest.
 * References inside the literal go by id while the tests look objects up by name, so changing an
 * id means changing every reference to it.
 */
#pragma once
// The bowl scene's chain of steps in small: the hub with every entry the sequence uses (butter and egg
// with their move tweens, both pairs of beaters with probes that record the order they appear in, the
// cocoa, the bowl, the colour panel and the two cocoa-step objects), ingredients that count, a Beater,
// the baking powder's picture in the bowl, the draggable bowl "Bowl" (switched off) and the cocoa step.

#include <string>

namespace bakery::testing {

// extra is joined on right after the last object, which has no comma of its own. It must therefore
// begin with a comma when it is not empty, as in ", " followed by an object.
inline std::string sequence_scene(const std::string& extra = "") {
    std::string items;
    // Six entries, item0 to item5, match the hub's Items list. All start inactive, so a test can
    // tell which single entry a step switches on.
    for (int i = 0; i < 6; ++i)
        items += R"({"id": "item)" + std::to_string(i) + R"(", "name": "Item)" + std::to_string(i) + R"(", "active": false},)";
    // The id serves as the name and the Probe label too, so switching on Beater1 records the event
    // "Beater1 enabled", which the order check searches for.
    auto beater = [](const std::string& id) {
        return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "active": false,
                   "components": [{"type": "Probe", "label": ")" + id + R"("}]},)";
    };
    // Both the object and its tween start switched off, so a step has to turn on the two of them
    // before anything slides. With x -16 the object goes from (-20, 0) to (-16, 1) in half a
    // second.
    auto slide_in = [](const std::string& id, float x) {
        return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "active": false, "position": [-20, 0, 0],
                   "components": [{"type": "TweenMoveHelper", "enabled": false, "EndPoint": [)" +
               std::to_string(x) + R"(, 1], "time": 0.5}]},)";
    };
    // Every piece before the literal ends with a comma, so the literal opens directly with its
    // first object.
    return items + beater("Beater0") + beater("Beater1") + beater("Beater2_0") + beater("Beater2_1") +
           slide_in("Butter", -16) + slide_in("Egg", -14) + R"(
        {"id": "bowlgroup", "name": "BowlGroup", "position": [-15, -1, 0]},
        {"id": "panel", "name": "ColourPanel", "active": false},
        {"id": "afterCoco", "name": "AfterCoco", "active": false},
        {"id": "animAfterCoco", "name": "AnimAfterCoco", "active": false, "components": [{"type": "Animator"}]},
        {"id": "hub", "name": "Hub", "components": [{"type": "ChocolateScript",
            "Items": [{"ref": "item0"}, {"ref": "item1"}, {"ref": "item2"}, {"ref": "item3"}, {"ref": "item4"}, {"ref": "item5"}],
            "ButterandEgg": [{"ref": "Butter"}, {"ref": "Egg"}],
            "Beaters": [{"ref": "Beater0"}, {"ref": "Beater1"}],
            "Beaters2": [{"ref": "Beater2_0"}, {"ref": "Beater2_1"}],
            "bowl": {"ref": "bowlgroup"}, "panelColor": {"ref": "panel"},
            "afterCoco": {"ref": "afterCoco"}, "animObjectAfterCoco": {"ref": "animAfterCoco"}}]},
        {"name": "flour", "components": [{"type": "Animator"}, {"type": "newItemComes"}]},
        {"name": "sugar", "components": [{"type": "Animator"}, {"type": "newItemComes"}]},
        {"name": "LateIngredient", "active": false, "components": [{"type": "Animator"}, {"type": "newItemComes"}]},
        {"id": "plate", "name": "Plate", "components": [{"type": "Sprite"}]},
        {"name": "ButterStep", "components": [{"type": "Beater", "PlateOut": {"ref": "plate"}}]},
        {"name": "LateButterStep", "active": false, "components": [{"type": "Beater", "PlateOut": {"ref": "plate"}}]},
        {"name": "SecondBeater", "components": [{"type": "BeaterAgain"}]},
        {"name": "baking-powder1", "components": [{"type": "Sprite"}]},
        {"id": "batter", "name": "batter", "components": [{"type": "Sprite", "color": [1, 1, 1, 0.1]}, {"type": "Animator"}]},
        {"id": "bowl", "name": "Bowl", "components": [{"type": "Sprite"},
            {"type": "BoxShape2D", "enabled": false, "size": [2, 1]}, {"type": "AudioSource", "clip": "beater.wav"},
            {"type": "mixing_spoon_drag", "enabled": false, "mixing_1": {"ref": "batter"},
             "beaterSound": {"ref": "bowl", "component": "AudioSource"}}]},
        {"id": "next", "name": "NextStep", "components": [{"type": "Animator"}]},
        {"id": "pan", "name": "Pan", "active": false, "position": [-25, 0, 0]},
        {"id": "panHint", "name": "PanHint", "active": false},
        {"name": "CocoaStep", "components": [{"type": "cocoCome", "next": {"ref": "next"}, "PanCome": {"ref": "pan"},
                                              "IndicatorOn": {"ref": "panHint"}}]},
        {"name": "BowlWatcher", "components": [{"type": "BowlOn"}]})" + extra;
}

}  // namespace bakery::testing
