#include "fuzz_targets.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/content_json.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/remote/remote_settings.h"
#include "platform/services/build_settings.h"
#include "script_runner.h"

namespace bakery::fuzz {

namespace {

constexpr std::string_view kFile = "fuzz.json";

[[noreturn]] void bad_error(const std::string& why, const std::string& message) {
    std::fprintf(stderr, "refused input with a bad error (%s): %.500s\n", why.c_str(), message.c_str());
    std::abort();
}

// One line, short.
void check_line(const std::string& message) {
    if (message.empty()) bad_error("empty", message);
    if (message.find('\n') != std::string::npos) bad_error("more than one line", message);
    if (message.size() > 2000) bad_error("too long", message);
}

// One line, short, naming the file and then the place: a line and column of the text, the path of the value
// within the document ("/" for the whole), a script's step, a build setting's key, or the file as a whole.
void check_error(const std::string& message, std::string_view file) {
    check_line(message);
    const auto named = message.find(file);
    if (named == std::string::npos) bad_error("no file named", message);
    const std::string_view rest = std::string_view(message).substr(named + file.size());
    bool placed = false;
    for (std::string_view place : {"at line ", ": at /", ": step ", ": key \"", ": the file "})
        placed = placed || rest.find(place) != std::string_view::npos;
    if (!placed) bad_error("no place named", message);
}

std::string text_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Checks each error line the engine logs while it lives, as it is written (nothing kept): a refused scene
// names the file and the place; an error a behaviour of a loaded scene logs is one short line too.
class ErrorLineCheck {
public:
    ErrorLineCheck() : id_(engine_log().subscribe([](const LogLine& line) {
          if (line.level != LogLevel::error) return;
          if (line.text.starts_with("cannot load scene")) check_error(line.text, kFile);
          else check_line(line.text);
      })) {}
    ~ErrorLineCheck() { engine_log().unsubscribe(id_); }
    ErrorLineCheck(const ErrorLineCheck&) = delete;
    ErrorLineCheck& operator=(const ErrorLineCheck&) = delete;

private:
    int id_;
};

}  // namespace

void scene_loader(const std::uint8_t* data, std::size_t size) {
    const ErrorLineCheck errors;
    {
        Engine engine(EngineConfig{});
        engine.scenes().add_text("fuzz", text_of(data, size));
        engine.start("fuzz");  // a refused scene is one error line; a loaded one is built and activated
    }
    ClassRegistry::global().reset_class_fields();
}

void script_loader(const std::uint8_t* data, std::size_t size) {
    Engine engine(EngineConfig{});
    engine.scenes().add_text("MainMenu", R"({"format": 1, "objects": []})");
    try {
        const auto doc = parse_content_json(std::string(kFile), text_of(data, size));
        ScriptRunner::from_json(doc, std::string(kFile), engine);
    } catch (const ContentError& e) {
        check_error(e.what(), kFile);
    } catch (const ScriptError& e) {
        check_error(e.what(), kFile);
    }
}

void build_settings(const std::uint8_t* data, std::size_t size) {
    try {
        const auto doc = parse_content_json("build settings \"fuzz.json\"", text_of(data, size));
        BuildSettings::from_json(doc, std::string(kFile));
    } catch (const std::runtime_error& e) {
        check_error(e.what(), kFile);
    }
}

void remote_settings(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto values = RemoteSettings::parse(text_of(data, size), why);
    if (!values) {
        check_line(why);  // the warning is "remote settings refused: " and this
        return;
    }
    // A good set is kept in the stored settings as JSON and read back at the next launch: it must come back
    // whole and the same.
    const std::string kept = nlohmann::json(*values).dump();
    const auto again = RemoteSettings::parse(kept, why);
    if (!again) bad_error("the kept set is refused", why);
    if (*again != *values) bad_error("the kept set reads back different", kept);
}

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"scene_loader", &scene_loader}, {"script_loader", &script_loader}, {"build_settings", &build_settings},
        {"remote_settings", &remote_settings}};
    return all;
}

}  // namespace bakery::fuzz
