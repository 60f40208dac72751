#pragma once
// The pan and oven step in small: the pan "PanTOBake" (its animator, the click sound and every object
// its operations touch), the oven's trigger area "BoxColliders", the oven button "btnOven" (a toolkit
// button bound to the oven, switched off), the oven that turns, the baking animator "Cook" with the oven
// sound, and the hub with its Next button.

#include <string>

namespace bakery::testing {

inline std::string oven_scene(const std::string& pan_name = "PanTOBake", const std::string& zone_name = "BoxColliders",
                              const std::string& button_operation = "OvenOn") {
    return R"(
        {"id": "next", "name": "Next", "active": false},
        {"name": "Hub", "components": [{"type": "ChocolateScript", "nextButton": {"ref": "next"}}]},
        {"id": "flourAnim", "name": "FlourAnim", "components": [{"type": "Animator", "parameters": ["Off"]}]},
        {"id": "door", "name": "OvenDoor", "position": [-12, 1, 0],
         "components": [{"type": "Animator", "parameters": ["CakeBakes"]}]},
        {"id": "knife", "name": "Knife", "active": false},
        {"id": "cutters", "name": "CutColliders", "active": false},
        {"id": "hand", "name": "HandHint", "active": false},
        {"name": "HandObj"},
        {"id": "tray", "name": "Tray", "components": [{"type": "Animator"}]},
        {"id": "cupNext", "name": "CupcakeNext", "active": false},
        {"id": "pan", "name": ")" + pan_name + R"(", "position": [-18, -1, 0], "components": [
            {"type": "Sprite", "order": 5}, {"type": "BoxShape2D", "size": [1, 1]},
            {"type": "AudioSource", "clip": "click.wav"}, {"type": "Animator", "enabled": false},
            {"type": "Drag_Cake", "flour": {"ref": "flourAnim"}, "OvenOpenAgain": {"ref": "door"},
             "Knife": {"ref": "knife"}, "colliders": {"ref": "cutters"}, "handIdicator": {"ref": "hand"},
             "CupcakeOvenGoes": {"ref": "tray"}, "NextButton": {"ref": "cupNext"},
             "buttonClick": {"ref": "pan", "component": "AudioSource"}}]},
        {"name": ")" + zone_name + R"(", "position": [-12, -1, 0],
         "components": [{"type": "BoxShape2D", "size": [1.5, 1.5], "is_trigger": true}]},
        {"id": "oven", "name": "Oven", "position": [-12, 2, 0],
         "components": [{"type": "TweenRotateHelper", "enabled": false, "EndingRotation": [0, 0, 90], "time": 0.5}]},
        {"id": "cook", "name": "Cook", "components": [{"type": "Animator", "parameters": ["BakeCake", "CupCakeBake"]}]},
        {"id": "ovenHint", "name": "OvenHint"},
        {"id": "ovenCtl", "name": "OvenControl", "components": [
            {"type": "AudioSource", "clip": "oven.wav", "loop": true},
            {"type": "OvenScript", "Oven": {"ref": "oven"}, "Cook": {"ref": "cook"}, "indicator": {"ref": "ovenHint"},
             "ovenSound": {"ref": "ovenCtl", "component": "AudioSource"}}]},
        {"name": "btnOven", "position": [-15, 3, 0], "components": [
            {"type": "BoxShape2D", "size": [1, 1]},
            {"type": "ToolkitButton", "enabled": false,
             "on_click": [{"target": {"ref": "ovenCtl"}, "operation": ")" + button_operation + R"("}]}]})";
}

// The pan step's draggable object, with its start at world x `start_x`, under a camera centred on x 25.
inline std::string pan_step_scene(const std::string& start_x) {
    return R"([{"name": "Main Camera", "tag": "MainCamera", "position": [25, 0, -10],
                "components": [{"type": "Camera", "orthographic_size": 4.5}]},
        {"id": "bowlC", "name": "BowlCome", "position": [20, 3, 0]},
        {"id": "panC", "name": "PanCome", "position": [30, 3, 0]},
        {"id": "hint", "name": "ButterHint"},
        {"name": "PanStep", "position": [)" + start_x + R"(, 1, 0], "components": [
            {"type": "BoxShape2D", "size": [1, 1]},
            {"type": "CollisionDetectionPan", "pos_left": 22, "pos_right": 28, "pos_buttom": -2, "pos_top": 0,
             "clamp_left": 23, "clamp_right": 27, "clamp_buttom": -1.5, "clamp_top": -0.5,
             "BowlCome": {"ref": "bowlC"}, "PanCome": {"ref": "panC"}, "butterIndicator": {"ref": "hint"}}]}])";
}

}  // namespace bakery::testing
