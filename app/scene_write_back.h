#pragma once
// An edit made in the inspector written into the running scene's file: only that value's text changes
// (SceneTextEdit). A scene that a tool writes from another is refused, naming the scene to edit instead.

#include <string>

namespace bakery {

class Engine;
struct InspectorValue;

class SceneWriteBack {
public:
    // The scene a tool writes this one from ("PinkCake" and "IceCreamCake" from "Chocolate Cake", by
    // tools/coloured_cakes.py); empty for a scene authored by hand.
    static std::string generated_from(const std::string& scene);

    // Writes the value into the file of the running scene; `message` says what was written, or why not.
    static bool write(Engine& engine, const InspectorValue& value, std::string& message);
};

}  // namespace bakery
