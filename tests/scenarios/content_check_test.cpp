// The content check (`bakery --check-content`) on the real binary: a small content folder with one fault of
// each kind is reported a line a fault, each once, with its file and place. (That the game's own content is
// clean is the ctest content_check_is_clean.)

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/run_bakery.h"
#include "support/temp_folder.h"

namespace bakery::testing {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)";

// One scene holding a fault of every kind the walk finds, beside what is right (a picture, a sound, a button
// bound to an operation its target has, a reference to an id the file has).
constexpr const char* kFaultyScene = R"({"format": 1, "scene": "Start", "objects": [
  {"id": "bell", "name": "Bell", "components": [
    {"type": "AudioSource", "clip": "tap.wav"},
    {"type": "Sprite", "image": "used"}]},
  {"name": "Buttons", "components": [
    {"type": "Button", "on_click": [{"target": "bell", "operation": "Play"}, {"target": "bell", "operation": "Ring"}]}]},
  {"name": "Sparkles", "components": [{"type": "Sparkler"}]},
  {"name": "Paint", "components": [{"type": "Sprite", "colour": "#FFFFFF"}]},
  {"name": "Switch", "components": [{"type": "soundsOn", "toolback": {"ref": "ghost"}}, {"type": "soundsOn", "toolback": {"ref": "bell"}}]},
  {"name": "Picture", "components": [{"type": "Sprite", "image": "icons/nothing"}]},
  {"name": "Hum", "components": [{"type": "AudioSource", "clip": "silence.wav"}]},
  {"name": "Cocoa", "components": [{"type": "cocoCome"}]},
  {"name": "BackButton", "components": [{"type": "back"}]},
  {"name": "Splash", "components": [{"type": "splash", "main_scene": "Nowhere"}]}]})";

// A fault only loading finds (a value of the wrong kind): the loader's own message.
constexpr const char* kWrongValueScene = R"({"format": 1, "objects": [
  {"name": "Tile", "components": [{"type": "Sprite", "order": "high"}]}]})";

TEST(ContentCheck, FindsEachFaultOfAFixtureOnceWithItsFileAndPlace) {
    TempFolder folder;
    const fs::path content = folder.path() / "content";
    write(content / "build-settings.json", R"({"start_scene": "Start"})");
    write(content / "scenes" / "Start.json", kFaultyScene);
    write(content / "scenes" / "Tiles.json", kWrongValueScene);
    write(content / "art" / "used.svg", kPicture);
    write(content / "art" / "unused.svg", kPicture);
    write(content / "sounds" / "tap.wav", "RIFF");
    write(content / "sounds" / "unused.wav", "RIFF");
    write(content / "animations" / "broken.json", R"({"length": "long"})");
    // Used by a scene, the broken clip is still one fault, the clip's.
    write(content / "scenes" / "Oven.json",
          R"({"format": 1, "objects": [{"name": "Door", "components": [{"type": "Animator", "states": [{"name": "Open", "clip": "broken"}]}]}]})");
    write(content / "scripts" / "tour.json", R"([{"wait": 1}, {"load_scene": "Nowhere"}])");

    auto run = run_bakery({"--check-content", "--content", content.string()});
    EXPECT_EQ(run.exit_status, 1) << run.err;

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"scenes/Start.json: at /objects/1/components/0/on_click/1/operation: ",
         "the target \"Bell\" has no operation \"Ring\""},
        {"scenes/Start.json: at /objects/2/components/0/type: ", "no component type \"Sparkler\""},
        {"scenes/Start.json: at /objects/3/components/0/colour: ", "Sprite has no field \"colour\""},
        {"scenes/Start.json: at /objects/4/components/0/toolback/ref: ", "no object with the id \"ghost\""},
        {"scenes/Start.json: at /objects/5/components/0/image: ", "no picture \"icons/nothing\""},
        {"scenes/Start.json: at /objects/6/components/0/clip: ", "no sound \"silence.wav\""},
        {"scenes/Start.json: at /objects/7/components/0: ", "cocoCome finds an object named \"Bowl\", but no scene has one"},
        {"scenes/Start.json: at /objects/8/components/0: ", "back loads the scene \"SampleScene\""},
        {"scenes/Start.json: at /objects/9/components/0/main_scene: ", "no scene \"Nowhere\""},
        {"scenes/Tiles.json: at /objects/0/components/0/order: ", "expected an integer"},
        {"animations/broken.json: at /length: ", ""},
        {"scripts/tour.json: step 2: ", "there is no scene \"Nowhere\""},
        {"art/unused.svg: ", "a picture that no scene and no behaviour names"},
        {"sounds/unused.wav: ", "a sound that no scene and no behaviour names"},
    };
    std::vector<std::string> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    for (const auto& [place, what] : expected) {
        SCOPED_TRACE(place);
        int found = 0;
        for (const auto& line : lines)
            if (line.rfind(place, 0) == 0) {
                ++found;
                EXPECT_NE(line.find(what), std::string::npos) << line;
            }
        EXPECT_EQ(found, 1) << run.out;
    }
    EXPECT_EQ(lines.size(), expected.size()) << "nothing else is a fault:\n" << run.out;
    EXPECT_NE(run.err.find("14 faults"), std::string::npos) << run.err;
}

TEST(ContentCheck, NoContentFolderIsABadArgument) {
    TempFolder folder;
    auto run = run_bakery({"--check-content", "--content", (folder.path() / "none").string()});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_NE(run.err.find("not a content folder"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace bakery::testing
