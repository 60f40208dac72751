#include "platform/core/content_json.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/errors.h"

namespace bakery {

namespace {

struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

[[noreturn]] void refuse(const std::string& file, TextPlace at, const std::string& problem) {
    throw ContentError(file + ": malformed JSON: at line " + std::to_string(at.line) + ", column " +
                       std::to_string(at.column) + ": " + problem);
}

// One pass over the text for what the parser either walks recursively or reports without a place.
void check_depth_and_numbers(const std::string& file, std::string_view text) {
    int depth = 0;
    bool in_string = false, escaped = false;
    TextPlace at;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                refuse(file, at, "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '-' ||
                                         text[end] == '+' || text[end] == '.' || text[end] == 'e' || text[end] == 'E'))
                ++end;
            const std::string number(text.substr(i, end - i));
            const double value = std::strtod(number.c_str(), nullptr);
            if (std::isinf(value)) refuse(file, at, "the number " + text_for_message(number, 40) + " is too large");
            at.column += end - i - 1;
            i = end - 1;
        }
        if (c == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
}

}  // namespace

std::string text_for_message(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "... (" + std::to_string(text.size()) + " characters)";
}

nlohmann::json parse_content_json(const std::string& file, std::string_view text) {
    check_depth_and_numbers(file, text);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The library's text carries the line and column; its "[json.exception...] " prefix is dropped.
        std::string message = e.what();
        if (const auto end = message.find("] "); message.starts_with("[json.exception") && end != std::string::npos)
            message.erase(0, end + 2);
        throw ContentError(file + ": malformed JSON: " + text_for_message(message, 300));
    }
}

}  // namespace bakery
