/*
 * Builds the JSON text of a small bowl scene by joining strings, for a caller that adds the
 * enclosing list brackets. One function writes a single draggable ingredient, and its result is
 * passed to the other, which puts it after the slots, the optional hub, the bowl and the sound
 * objects. Commas are placed by hand, so each piece relies on what its neighbour ends with. Names
 * go in unescaped and must not contain quotes or backslashes.
 */
#pragma once
// The first task of a bowl scene in small: the hub with six particle and six picture slots, the bowl's
// trigger, the named sound objects, and ingredients (with their shapes, drag behaviours and animators).

#include <string>

namespace bakery::testing {

// The extra text lands inside the Drag component right after its type, so it must be empty or
// begin with a comma, as in , "key": 1. The animator starts disabled so that a test can tell when
// a contact enables it.
inline std::string ingredient(const std::string& name, float x, float y, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "Sprite", "order": 5}, {"type": "BoxShape2D", "size": [1, 1]},
               {"type": "Drag")" + extra + R"(}, {"type": "Animator", "enabled": false}]})";
}

// The ingredients come last, after a comma, so they must be at least one object, with commas
// between objects and none at the end.
inline std::string bowl_scene(const std::string& ingredients, bool with_hub = true) {
    std::string slots;
    std::string particles = "[", pictures = "[";
    for (int i = 0; i < 6; ++i) {
        std::string n = std::to_string(i);
        // The lower-case id is what the hub's references use, while the upper-case name is what
        // tests look up: "p3" and "P3" are the same object.
        slots += R"({"id": "p)" + n + R"(", "name": "P)" + n + R"(", "active": false, "position": [-15, -1, 0],
                     "components": [{"type": "ParticleSystem", "burst_count": 5}]},
                   {"id": "i)" + n + R"(", "name": "I)" + n + R"(", "active": false, "components": [{"type": "Sprite"}]},)";
        particles += std::string(i ? ", " : "") + R"({"ref": "p)" + n + R"("})";
        pictures += std::string(i ? ", " : "") + R"({"ref": "i)" + n + R"("})";
    }
    particles += "]";
    pictures += "]";
    std::string hub = R"({"name": "Hub", "components": [{"type": "ChocolateScript", "particles": )" + particles +
                      R"(, "bowlImages": )" + pictures + R"(}]},)";
    // The sound reference points back to the bowl's own id, so the clip plays from the bowl's
    // AudioSource and is counted there.
    return slots + (with_hub ? hub : "") + R"(
        {"id": "bowl", "name": "Bowl", "position": [-15.25, -1.6, 0], "components": [
            {"type": "Sprite", "order": 2}, {"type": "BoxShape2D", "size": [3.6, 2.6], "is_trigger": true},
            {"type": "AudioSource", "clip": "drop.wav"},
            {"type": "collisionDetection", "onCollideSound": {"ref": "bowl", "component": "AudioSource"}}]},
        {"name": "ItemDown", "components": [{"type": "AudioSource", "clip": "item_down.wav"}]},
        {"name": "tp1", "components": [{"type": "AudioSource", "clip": "miss1.wav"}]},
        {"name": "tp2", "components": [{"type": "AudioSource", "clip": "miss2.wav"}]},
        {"name": "tp3", "components": [{"type": "AudioSource", "clip": "miss3.wav"}]},
        {"name": "IndicatorHolder", "position": [-20, 0, 0], "components": [{"type": "Sprite"}]},
        )" + ingredients;
}

}  // namespace bakery::testing
