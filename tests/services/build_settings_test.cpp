#include "platform/services/build_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace bakery {
namespace {

namespace fs = std::filesystem;

class BuildSettingsFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(testing::TempDir()) / ("bakery-build-settings-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path write(std::string_view text) {
        const fs::path file = folder_ / "build-settings.json";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }

    // The message load() throws, or "" if it loads.
    std::string load_error(std::string_view text) {
        try {
            BuildSettings::load(write(text));
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    fs::path folder_;
};

TEST(BuildSettings, ShippedFileLoads) {
    const BuildSettings settings = BuildSettings::load(BuildSettings::default_file());
    EXPECT_EQ(settings.start_scene(), "splash");
    EXPECT_TRUE(BuildSettings::is_application_identifier(settings.application_identifier()));
    EXPECT_EQ(settings.source(), BuildSettings::default_file().string());
    EXPECT_TRUE(settings.warnings().empty()) << settings.warnings().front();
}

TEST_F(BuildSettingsFile, KeepsEveryKeyForLaterReaders) {
    const BuildSettings settings = BuildSettings::load(write(R"({
        "start_scene": "Chocolate Cake",
        "application_identifier": "org.example.test_build2",
        "links": { "privacy_policy": "https://example.org/privacy" }
    })"));
    EXPECT_EQ(settings.start_scene(), "Chocolate Cake");
    EXPECT_EQ(settings.application_identifier(), "org.example.test_build2");
    EXPECT_EQ(settings.raw().at("links").at("privacy_policy"), "https://example.org/privacy");
    // A key that nothing reads is kept, with one warning that names it.
    const std::string source = folder_.string() + "/build-settings.json";
    EXPECT_EQ(settings.warnings(), std::vector<std::string>{"build settings \"" + source +
                                                            "\": key \"links\" is not a build setting; it is ignored"});
}

struct BadFile {
    const char* name;
    const char* text;
    std::vector<std::string> message_parts;  // besides the file name
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class BadBuildSettings : public BuildSettingsFile, public testing::WithParamInterface<BadFile> {};

TEST_P(BadBuildSettings, NamesTheFileAndTheProblem) {
    const std::string message = load_error(GetParam().text);
    ASSERT_FALSE(message.empty()) << "loaded";
    EXPECT_NE(message.find((folder_ / "build-settings.json").string()), std::string::npos) << message;
    for (const std::string& part : GetParam().message_parts)
        EXPECT_NE(message.find(part), std::string::npos) << "missing \"" << part << "\" in: " << message;
}

const BadFile bad_files[] = {
    {"MalformedJson", "{\n  \"start_scene\": \"splash\",\n  oops\n}", {"malformed JSON", "line 3, column"}},
    {"Empty", "", {"malformed JSON"}},
    {"NotAnObject", R"(["splash"])", {"JSON object", "array"}},
    {"MissingStartScene", R"({"application_identifier": "com.bakery.cakemaker"})", {"\"start_scene\"", "missing"}},
    {"StartSceneNotText", R"({"start_scene": 3, "application_identifier": "com.bakery.cakemaker"})",
     {"\"start_scene\"", "number 3"}},
    {"StartSceneEmpty", R"({"start_scene": "", "application_identifier": "com.bakery.cakemaker"})",
     {"\"start_scene\"", "non-empty"}},
    {"StartSceneLeavesTheFolder",
     R"({"start_scene": "../../etc/passwd", "application_identifier": "com.bakery.cakemaker"})",
     {"\"start_scene\"", "../../etc/passwd"}},
    {"StartSceneNull", R"({"start_scene": null, "application_identifier": "com.bakery.cakemaker"})",
     {"\"start_scene\"", "null"}},
    {"MissingIdentifier", R"({"start_scene": "splash"})", {"\"application_identifier\"", "missing"}},
    {"IdentifierNotText", R"({"start_scene": "splash", "application_identifier": ["com", "bakery"]})",
     {"\"application_identifier\"", "array"}},
    {"IdentifierWithSpace", R"({"start_scene": "splash", "application_identifier": "com.bakery cake"})",
     {"\"application_identifier\"", "reverse-domain"}},
};

INSTANTIATE_TEST_SUITE_P(BuildSettings, BadBuildSettings, testing::ValuesIn(bad_files),
                         [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST_F(BuildSettingsFile, MissingFileIsNamed) {
    const fs::path missing = folder_ / "none.json";
    try {
        BuildSettings::load(missing);
        FAIL() << "loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
}

TEST(BuildSettings, ApplicationIdentifierForm) {
    const std::pair<const char*, bool> cases[] = {
        {"com.bakery.cakemaker", true}, {"com.Bakery.cake_maker2", true}, {"a.b", true},
        {"cakemaker", false},           {"", false},                      {"com..bakery", false},
        {".com.bakery", false},         {"com.bakery.", false},           {"com.2bakery", false},
        {"com._bakery", false},         {"com.bakery-cake", false},       {"com.bak\xc3\xa9ry", false},
        {"com.bakery/x", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(BuildSettings::is_application_identifier(text), valid) << text;
}

TEST(BuildSettings, SceneNameForm) {
    const std::pair<const char*, bool> cases[] = {
        {"splash", true}, {"Chocolate Cake", true}, {"cake cutt", true}, {"SampleScene 1", true},
        {"", false},      {".", false},             {"..", false},       {"scenes/MainMenu", false},
        {"..\\x", false}, {"C:x", false},           {"Main\nMenu", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(BuildSettings::is_scene_name(text), valid) << text;
}

}  // namespace
}  // namespace bakery
