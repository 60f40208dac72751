#pragma once
// One value of a scene file changed in the file's own text: every other character (the layout, the order
// of keys, the spelling of other numbers) stays as the author or the tool left it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace bakery {

class SceneTextEdit {
public:
    // Where the value at a JSON pointer ("/objects/1/components/0/color") is in the text: [begin, end).
    // nullopt when the document has no value there (or is not well formed up to it).
    static std::optional<std::pair<std::size_t, std::size_t>> find(std::string_view text, std::string_view pointer);

    // The text with the value at `pointer` replaced by `value` (JSON text). When only the last key is
    // missing, in an object that is there, the key is added after that object's first member, on a line
    // of its own indented as that member. nullopt when neither can be done.
    static std::optional<std::string> set(std::string_view text, std::string_view pointer, const std::string& value);
};

}  // namespace bakery
