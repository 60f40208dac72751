#pragma once
// Reading a JSON document from a content file (a scene, a script, the build settings). Every way the
// text can be wrong (bad syntax, nesting deeper than the engine walks, a number too large for a double)
// is a ContentError naming the file, the line and the column, and never a crash.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bakery {

// Lists and objects may nest this deep; content needs about ten levels. Deeper documents are refused
// before anything walks them, since building objects and writing error texts recurse.
inline constexpr int kMaxJsonDepth = 100;

nlohmann::json parse_content_json(const std::string& file, std::string_view text);

// A text as it may appear in an error or log line: cut to `limit` characters with the full length noted.
std::string text_for_message(std::string_view text, std::size_t limit = 200);

}  // namespace bakery
