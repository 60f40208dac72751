#pragma once
// The mixing step in small: the hand beater and the electric beater (each with its sound, animator and
// mixing behaviour), the hand beater's mixing zone "beater1 mix coll", another trigger, the batter picture,
// the twelve ingredient pictures, the bowl (tagged "BowlNew", under a parent so its local x differs from
// its world x) and the pouring animation "Chocolate".

#include <string>

namespace bakery::testing {

inline std::string mixing_tool(const std::string& name, float x, const std::string& alpha_value,
                               const std::string& extra = "") {
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 2, 0], "components": [
        {"type": "Sprite", "order": 20}, {"type": "BoxShape2D", "size": [1, 1]},
        {"type": "AudioSource", "clip": "beater.wav", "loop": true},
        {"type": "Animator", "enabled": false, "parameters": ["Next"]},
        {"type": "mixing_spoon_drag", "alpha_value": )" + alpha_value + R"(,
         "pos_left": -17, "pos_right": -13, "pos_buttom": -2, "pos_top": 0,
         "clamp_left": -16.5, "clamp_right": -13.5, "clamp_buttom": -1.5, "clamp_top": -0.5,
         "beater1": {"ref": "beater1"}, "beaterElectric": {"ref": "beaterElectric"},
         "mixing_1": {"ref": "batter"}, "beaterSound": {"ref": ")" + name + R"(", "component": "AudioSource"})" +
           extra + "}]}";
}

// With `bowl_ready` false the bowl's box shape and mixing behaviour start switched off, as in a bowl
// scene before the second beating.
inline std::string mixing_scene(const std::string& alpha_value = "0.05", bool bowl_ready = true) {
    const std::string bowl_enabled = bowl_ready ? "true" : "false";
    std::string pictures;
    for (const char* name : {"flour1", "sugar1", "salt1", "milk1", "baking-powder1"})
        pictures += R"({"name": ")" + std::string(name) +
                    R"(", "position": [-15, -3, 0], "components": [{"type": "Sprite"}, {"type": "Animator"}]},)";
    for (const char* name : {"egg", "butter (6)", "butter (5)", "butter (4)", "butter (2)", "butter (3)", "butter (1)"})
        pictures += R"({"name": ")" + std::string(name) + R"(", "position": [-15, -3, 0], "components": [{"type": "Sprite"}]},)";
    return pictures + R"(
        {"id": "batter", "name": "batter", "position": [-15, -3, 0],
         "components": [{"type": "Sprite", "color": [1, 1, 1, 0.1]}, {"type": "Animator"}]},
        {"id": "work", "name": "ElectricWork", "components": [{"type": "Animator", "enabled": false}]},
        {"id": "hint", "name": "Hint", "components": [{"type": "Sprite"}]},
        {"name": "beater1 mix coll", "position": [-15, -1, 0],
         "components": [{"type": "BoxShape2D", "size": [1.5, 1], "is_trigger": true}]},
        {"name": "other coll", "position": [-19, -1, 0],
         "components": [{"type": "BoxShape2D", "size": [1, 1], "is_trigger": true}]},
        {"name": "Chocolate", "components": [{"type": "Animator", "enabled": false}]},
        {"name": "BowlParent", "position": [-20, 0, 0], "children": [
            {"id": "bowl", "name": "Bowl", "tag": "BowlNew", "position": [3, -2, 0], "components": [
                {"type": "Sprite", "order": 3}, {"type": "BoxShape2D", "enabled": )" + bowl_enabled + R"(, "size": [2, 1]},
                {"type": "AudioSource", "clip": "beater.wav"},
                {"type": "mixing_spoon_drag", "enabled": )" + bowl_enabled + R"(, "alpha_value": 0.05, "pos_left": 100, "pos_right": 101,
                 "pos_buttom": 0, "pos_top": 1, "beater1": {"ref": "beater1"},
                 "beaterElectric": {"ref": "beaterElectric"}, "mixing_1": {"ref": "batter"},
                 "beaterSound": {"ref": "bowl", "component": "AudioSource"}}]}]},
        )" + mixing_tool("beater1", -17, alpha_value, R"(, "IndicatorOff": {"ref": "hint"}, "BeaterElectricAnim": {"ref": "work"})") + ", " +
           mixing_tool("beaterElectric", -13, alpha_value, R"(, "BeaterElectricAnim": {"ref": "work"})");
}

}  // namespace bakery::testing
