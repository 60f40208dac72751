/*
 * Turns a JSON file into checked settings or throws an error that names the source. load reads and
 * parses the file, then from_json checks the required keys through Checker, collects a warning for
 * each unknown key and keeps the whole object. The form checks at the end are plain functions of
 * the text, so Checker can take them as pointers.
 */
#include "platform/services/build_settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/content_json.h"

namespace bakery {

namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// A short picture of a bad value for an error message.
std::string describe(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);  // bad UTF-8 shown, not thrown
    // Up to 60 bytes are shown whole; anything longer is cut to 57 plus three dots, which makes 60
    // again.
    if (text.size() > 60) {
        text.resize(57);
        text += "...";
    }
    return std::string(value.type_name()) + " " + text;
}

// Holds references only, so the JSON and the source name must outlive it, and it must not be used
// once the JSON has been moved away.
class Checker {
public:
    Checker(const nlohmann::json& json, const std::string& source) : json_(json), source_(source) {}

    // Never returns, which is why text() can go on to use the iterator after a failed test without
    // an else.
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const {
        throw std::runtime_error("build settings \"" + source_ + "\": key \"" + key + "\" " + problem);
    }

    // A required text that passes `valid`; `expected` says what a good one looks like.
    std::string text(const std::string& key, bool (*valid)(std::string_view), const std::string& expected) const {
        const auto it = json_.find(key);
        if (it == json_.end()) fail(key, "is missing (expected " + expected + ")");
        if (!it->is_string()) fail(key, "must be " + expected + ", found " + describe(*it));
        // The type test above must come first, as get_ref throws on a value that is not a string.
        // The caller gets a copy, which outlasts the JSON.
        const auto& text = it->get_ref<const std::string&>();
        if (!valid(text)) fail(key, "must be " + expected + ", found " + describe(*it));
        return text;
    }

private:
    const nlohmann::json& json_;
    const std::string& source_;
};

}  // namespace

std::filesystem::path BuildSettings::default_file() {
    return std::filesystem::path(BAKERY_CONTENT_DIR) / "build-settings.json";
}

BuildSettings BuildSettings::load(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::error_code error;
    // With an error code these calls do not throw; a path that cannot be examined is reported as
    // missing.
    if (!std::filesystem::exists(file, error))
        throw std::runtime_error("build settings \"" + source + "\": no such file");
    if (!std::filesystem::is_regular_file(file, error))
        throw std::runtime_error("build settings \"" + source + "\": not a regular file");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests `in` and not `text`: copying an empty file sets the failure flag on `text` only, so an
    // empty file goes on to the JSON parser.
    if (!in) throw std::runtime_error("build settings \"" + source + "\": the file cannot be read");

    return from_json(parse_content_json("build settings \"" + source + "\"", text.str()), source);
}

// Takes the JSON by value so that it can be moved into the result at the end. The first bad key
// throws, so a result always has a valid scene name and identifier.
BuildSettings BuildSettings::from_json(nlohmann::json json, const std::string& source) {
    if (!json.is_object())
        throw std::runtime_error("build settings \"" + source + "\": the file must hold a JSON object, found " +
                                 describe(json));
    const Checker check(json, source);
    BuildSettings settings;
    settings.start_scene_ = check.text("start_scene", &is_scene_name,
                                       "a non-empty scene name without \"/\", \"\\\", \":\" or control characters");
    settings.application_identifier_ =
        check.text("application_identifier", &is_application_identifier,
                   "a reverse-domain identifier such as \"com.example.game\": dot-separated parts of letters, "
                   "digits and underscores, each starting with a letter");
    // Every key some part of the game reads (docs/build-settings.md).
    static const char* const known[] = {"start_scene",          "application_identifier", "mail",
                                        "test_ads",             "parental_gate",          "remote_settings_address",
                                        "reachability",         "store_web_address",      "developer_store_name",
                                        "privacy_policy_address", "developer_scenes",    "developer_tools"};
    // Looks at top-level keys only; what is inside an object such as "mail" is not checked here.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            settings.warnings_.push_back(unknown_key_warning(source, it.key()));
    // Comes after the checks and the loop, since both still read `json`.
    settings.raw_ = std::move(json);
    settings.source_ = source;
    return settings;
}

std::string BuildSettings::unknown_key_warning(const std::string& source, const std::string& key) {
    return "build settings \"" + source + "\": key \"" + text_for_message(key, 80) + "\" is not a build setting; it is ignored";
}

bool BuildSettings::is_application_identifier(std::string_view text) {
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        // Without a further dot the part runs to the end of the text. "com.example" gives "com",
        // then "example", and stops with two parts; "com." leaves an empty last part and is
        // refused.
        const std::size_t end = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || !is_ascii_letter(part.front())) return false;
        for (char c : part)
            if (!is_ascii_letter(c) && !is_ascii_digit(c) && c != '_') return false;
        ++parts;
        if (end == text.size()) break;
        start = end + 1;
    }
    // A single word such as "game" has the right letters but no dot, so it is not an identifier.
    return parts >= 2;
}

bool BuildSettings::is_scene_name(std::string_view text) {
    // The name becomes a file name under content/scenes/, so it may not reach another folder.
    if (text.empty() || text == "." || text == "..") return false;
    for (char c : text) {
        // Where char is signed, bytes of non-English letters are negative and would pass for
        // control characters; the cast lets such names through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

}  // namespace bakery
