#include "fuzz_targets.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/content_json.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/services/build_settings.h"
#include "script_runner.h"

namespace bakery::fuzz {

namespace {

constexpr std::string_view kFile = "fuzz.json";

[[noreturn]] void bad_error(const std::string& why, const std::string& message) {
    std::fprintf(stderr, "refused input with a bad error (%s): %.500s\n", why.c_str(), message.c_str());
    std::abort();
}

// One line, short, naming the file.
void check_error(const std::string& message, std::string_view file) {
    if (message.find('\n') != std::string::npos) bad_error("more than one line", message);
    if (message.find(file) == std::string::npos) bad_error("no file named", message);
    if (message.size() > 2000) bad_error("too long", message);
}

std::string text_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Lines the engine logged while the input was read.
struct LoggedErrors {
    LogRecorder recorder{engine_log()};
    void check() {
        for (const auto& line : recorder.lines())
            if (line.level == LogLevel::error) check_error(line.text, kFile);
    }
};

}  // namespace

void scene_loader(const std::uint8_t* data, std::size_t size) {
    LoggedErrors logged;
    {
        Engine engine(EngineConfig{});
        engine.scenes().add_text("fuzz", text_of(data, size));
        engine.start("fuzz");  // a refused scene is one error line; a loaded one is built and activated
    }
    logged.check();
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

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"scene_loader", &scene_loader}, {"script_loader", &script_loader}, {"build_settings", &build_settings}};
    return all;
}

}  // namespace bakery::fuzz
