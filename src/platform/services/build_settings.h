#pragma once
// Build settings: what one build of the game is (its start scene, its application identifier, and later
// its ad identifiers, links, remote-settings address and mail settings), read from one JSON file at start.
// The whole JSON object stays available through raw(); the known keys are checked when the file is loaded,
// so a bad file stops the start with a clear message instead of failing somewhere later.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bakery {

class BuildSettings {
public:
    // content/build-settings.json of this checkout. The app's --config replaces it.
    static std::filesystem::path default_file();

    // Throws std::runtime_error naming the file and the bad key: unreadable file, malformed JSON (with the
    // line and column), not an object, a missing key or a value of the wrong type or form.
    static BuildSettings load(const std::filesystem::path& file);
    // The same checks on JSON already read; `source` names its origin in error messages.
    static BuildSettings from_json(nlohmann::json json, const std::string& source);

    // The scene the game opens first (content/scenes/<name>.json): a non-empty text that names no folder.
    const std::string& start_scene() const { return start_scene_; }
    // A reverse-domain identifier such as "com.bakery.cakemaker".
    const std::string& application_identifier() const { return application_identifier_; }

    const nlohmann::json& raw() const { return raw_; }
    const std::string& source() const { return source_; }

    // One warning for each key of the file that no part of the game reads (a slip of the keyboard, or a key
    // of another version), logged at start, so that a misspelt key shows instead of doing nothing. A new key
    // is added to the list of known keys in build_settings.cpp.
    const std::vector<std::string>& warnings() const { return warnings_; }
    // The one warning for a key that nothing reads, named by its path ("tset_ads", "test_ads.bannr").
    static std::string unknown_key_warning(const std::string& source, const std::string& key);

    // Form checks, shared with the tests.
    static bool is_application_identifier(std::string_view text);
    static bool is_scene_name(std::string_view text);

private:
    BuildSettings() = default;

    nlohmann::json raw_;
    std::string source_;
    std::string start_scene_;
    std::string application_identifier_;
    std::vector<std::string> warnings_;
};

}  // namespace bakery
