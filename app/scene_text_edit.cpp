#include "scene_text_edit.h"

#include <vector>

namespace bakery {

namespace {

// A small reader of JSON text that knows where each value starts and ends; it checks only what it needs
// to find its way (the scene loader has checked the document).
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void skip_space(std::size_t& at) const {
        while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\n' || text_[at] == '\r' || text_[at] == '\t')) ++at;
    }

    // The end of the string starting at `at` (a quote), or npos; `out` takes its text (escapes as written,
    // enough for the keys of a scene).
    std::size_t string_end(std::size_t at, std::string* out = nullptr) const {
        if (at >= text_.size() || text_[at] != '"') return npos;
        for (std::size_t i = at + 1; i < text_.size(); ++i) {
            if (text_[i] == '\\') {
                ++i;
                continue;
            }
            if (text_[i] == '"') {
                if (out) *out = std::string(text_.substr(at + 1, i - at - 1));
                return i + 1;
            }
        }
        return npos;
    }

    // The end of the value starting at `at`, or npos.
    std::size_t value_end(std::size_t at, int depth = 0) const {
        if (at >= text_.size() || depth > 200) return npos;
        const char c = text_[at];
        if (c == '"') return string_end(at);
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            std::size_t i = at + 1;
            skip_space(i);
            if (i < text_.size() && text_[i] == close) return i + 1;
            while (i < text_.size()) {
                if (c == '{') {
                    i = string_end(i);
                    if (i == npos) return npos;
                    skip_space(i);
                    if (i >= text_.size() || text_[i] != ':') return npos;
                    ++i;
                    skip_space(i);
                }
                i = value_end(i, depth + 1);
                if (i == npos) return npos;
                skip_space(i);
                if (i < text_.size() && text_[i] == ',') {
                    ++i;
                    skip_space(i);
                    continue;
                }
                if (i < text_.size() && text_[i] == close) return i + 1;
                return npos;
            }
            return npos;
        }
        std::size_t i = at;  // a number, true, false or null
        while (i < text_.size() && text_[i] != ',' && text_[i] != '}' && text_[i] != ']' && text_[i] != ' ' &&
               text_[i] != '\n' && text_[i] != '\r' && text_[i] != '\t')
            ++i;
        return i == at ? npos : i;
    }

    // In the object or list starting at `at`: the start of the member `token` (its value), or npos.
    // For an object, `first_member_end` takes the end of its first member's value and `first_key` the
    // start of that member's key.
    std::size_t member(std::size_t at, const std::string& token, std::size_t* first_member_end = nullptr,
                       std::size_t* first_key = nullptr) const {
        if (at >= text_.size()) return npos;
        const bool object = text_[at] == '{';
        if (!object && text_[at] != '[') return npos;
        std::size_t wanted_index = 0;
        if (!object) {
            if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos) return npos;
            wanted_index = std::stoul(token);
        }
        std::size_t i = at + 1, index = 0;
        skip_space(i);
        while (i < text_.size() && text_[i] != '}' && text_[i] != ']') {
            std::string key;
            if (object) {
                if (index == 0 && first_key) *first_key = i;
                i = string_end(i, &key);
                if (i == npos) return npos;
                skip_space(i);
                if (i >= text_.size() || text_[i] != ':') return npos;
                ++i;
                skip_space(i);
            }
            if (object ? key == token : index == wanted_index) return i;
            i = value_end(i);
            if (i == npos) return npos;
            if (index == 0 && first_member_end) *first_member_end = i;
            skip_space(i);
            if (i < text_.size() && text_[i] == ',') ++i;
            skip_space(i);
            ++index;
        }
        return npos;
    }

    static constexpr std::size_t npos = std::string_view::npos;

private:
    std::string_view text_;
};

// "/objects/1/color" as its tokens, with "~1" and "~0" read as "/" and "~".
std::vector<std::string> tokens_of(std::string_view pointer) {
    std::vector<std::string> out;
    if (pointer.empty() || pointer[0] != '/') return out;
    std::size_t start = 1;
    while (true) {
        const std::size_t slash = pointer.find('/', start);
        std::string token(pointer.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        for (std::size_t p; (p = token.find("~1")) != std::string::npos;) token.replace(p, 2, "/");
        for (std::size_t p; (p = token.find("~0")) != std::string::npos;) token.replace(p, 2, "~");
        out.push_back(std::move(token));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

// The start of the container holding the last token, or npos.
std::size_t container_of(const Scanner& scan, std::string_view text, const std::vector<std::string>& tokens) {
    std::size_t at = 0;
    scan.skip_space(at);
    for (std::size_t t = 0; t + 1 < tokens.size(); ++t) {
        at = scan.member(at, tokens[t]);
        if (at == Scanner::npos) return at;
    }
    return at < text.size() ? at : Scanner::npos;
}

}  // namespace

std::optional<std::pair<std::size_t, std::size_t>> SceneTextEdit::find(std::string_view text, std::string_view pointer) {
    const std::vector<std::string> tokens = tokens_of(pointer);
    if (tokens.empty()) return std::nullopt;
    Scanner scan(text);
    const std::size_t container = container_of(scan, text, tokens);
    if (container == Scanner::npos) return std::nullopt;
    const std::size_t begin = scan.member(container, tokens.back());
    if (begin == Scanner::npos) return std::nullopt;
    const std::size_t end = scan.value_end(begin);
    if (end == Scanner::npos) return std::nullopt;
    return std::make_pair(begin, end);
}

std::optional<std::string> SceneTextEdit::set(std::string_view text, std::string_view pointer, const std::string& value) {
    if (auto span = find(text, pointer)) {
        std::string out(text);
        out.replace(span->first, span->second - span->first, value);
        return out;
    }
    const std::vector<std::string> tokens = tokens_of(pointer);
    if (tokens.empty()) return std::nullopt;
    Scanner scan(text);
    const std::size_t container = container_of(scan, text, tokens);
    if (container == Scanner::npos || text[container] != '{') return std::nullopt;
    std::size_t first_end = Scanner::npos, first_key = Scanner::npos;
    scan.member(container, tokens.back(), &first_end, &first_key);
    if (first_end == Scanner::npos || first_key == Scanner::npos) return std::nullopt;
    // The first member's indent: what stands between the start of its line and its key.
    const std::size_t line_start = text.rfind('\n', first_key);
    const std::string indent(text.substr(line_start == std::string_view::npos ? 0 : line_start + 1,
                                         first_key - (line_start == std::string_view::npos ? 0 : line_start + 1)));
    const bool on_own_line = indent.find_first_not_of(" \t") == std::string::npos && line_start != std::string_view::npos;
    std::string key = tokens.back();
    std::string escaped;
    for (char c : key) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    std::string member = ", \"" + escaped + "\": " + value;
    if (on_own_line) member = ",\n" + indent + "\"" + escaped + "\": " + value;
    std::string out(text);
    out.insert(first_end, member);
    return out;
}

}  // namespace bakery
