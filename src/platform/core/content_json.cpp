#include "platform/core/content_json.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/errors.h"

namespace bakery {

namespace {

struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

// The line and column of a byte offset; worked out only for an error, so the scan below need not count.
TextPlace place_of(std::string_view text, std::size_t offset) {
    TextPlace at;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

[[noreturn]] void refuse(const std::string& file, TextPlace at, const std::string& problem) {
    throw ContentError(file + ": malformed JSON: at line " + std::to_string(at.line) + ", column " +
                       std::to_string(at.column) + ": " + problem);
}

bool is_number_char(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// One pass over the text for what the parser either walks recursively or reports without a place. It runs
// before every parse of every file, so it skips through texts with memchr and reads a number only when it
// could be too large for a double (an exponent, or more digits than a double's range).
void check_depth_and_numbers(const std::string& file, std::string_view text) {
    int depth = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        switch (text[i]) {
            case '"': {  // to the closing quote: one not escaped by an odd number of backslashes
                for (;;) {
                    const void* quote = std::memchr(text.data() + i + 1, '"', size - i - 1);
                    if (!quote) return;  // an unterminated text: the parser reports it
                    i = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
                    std::size_t backslashes = 0;
                    while (text[i - 1 - backslashes] == '\\') ++backslashes;
                    if (backslashes % 2 == 0) break;
                }
                break;
            }
            case '[':
            case '{':
                if (++depth > kMaxJsonDepth)
                    refuse(file, place_of(text, i),
                           "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
                break;
            case ']':
            case '}': --depth; break;
            case '-': case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8':
            case '9': {
                std::size_t end = i;
                bool exponent = false;
                for (; end < size && is_number_char(text[end]); ++end) exponent = exponent || text[end] == 'e' || text[end] == 'E';
                if (exponent || end - i > 300) {
                    const std::string number(text.substr(i, end - i));
                    if (std::isinf(std::strtod(number.c_str(), nullptr)))
                        refuse(file, place_of(text, i), "the number " + text_for_message(number, 40) + " is too large");
                }
                i = end - 1;
                break;
            }
            default: break;
        }
    }
}

}  // namespace

std::string text_for_message(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "... (" + std::to_string(text.size()) + " characters)";
}

nlohmann::json parse_content_json(const std::string& file, std::string_view text) {
    // The parser takes a NUL byte for the end of the text and would accept whatever follows it unread.
    if (const void* nul = text.empty() ? nullptr : std::memchr(text.data(), '\0', text.size()))
        refuse(file, place_of(text, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data())),
               "a NUL byte, which JSON never holds");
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
