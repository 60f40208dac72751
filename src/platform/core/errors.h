#pragma once
// Errors the engine raises. Behaviour code that throws is caught at the hook or operation that called it
// and reported as one "[exception] Class.operation: message" line.

#include <stdexcept>
#include <string>

namespace bakery {

// A reference that is not set, or whose target has been destroyed, was used.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A message kept on one line: control characters from the content (a key with a newline in it) are
// written as escapes, so one error is always one log line.
inline std::string one_line_message(const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) out += c;
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += std::string("\\x") + hex[u >> 4] + hex[u & 15];
    }
    return out;
}

// Bad content: a scene file, a script, a build setting. The message names the file and the place.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(one_line_message(message)) {}
};

}  // namespace bakery
