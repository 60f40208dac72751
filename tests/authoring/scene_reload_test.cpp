// A scene file changed on disk while its scene runs: reloaded in place at the next frame, keeping what did
// not change; a broken edit keeps the running scene.

#include <gtest/gtest.h>

#include <algorithm>

#include "authoring/live_content.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Each scene test here runs a scene from a JSON file in a temporary folder, writes a file there
// while it runs, steps a frame and looks at what became of the live objects. live_scene builds the
// text, in which only the tinted sprite's colour and the objects after the three fixed ones vary.
// SceneReloadTest loads it, and the Probe components record their hooks in a shared static list
// that hooks and count_of read, so a test clears that list before the part it counts. The last
// test drives FileWatcher by itself, without a world.
std::string live_scene(const std::string& tinted_colour, const std::string& last_objects) {
    return R"({"format": 1, "scene": "Live", "objects": [
  {"id": "keeper", "name": "Keeper", "position": [1, 2, 0], "components": [{"type": "Probe", "label": "keeper"}]},
  {"name": "Tinted", "components": [
    {"type": "Sprite", "color": ")" + tinted_colour + R"("},
    {"type": "Probe", "label": "tinted"}]},
  {"name": "Parent", "children": [
    {"name": "Child", "components": [{"type": "Probe", "label": "child", "target": {"ref": "keeper"}}]}]})" +
           last_objects + "\n]}\n";
}

// Begins with a comma because live_scene pastes it straight after the last fixed object. It lands
// at index 3 of the object list, which the misspelt label case below relies on.
const std::string kGoner = R"(,
  {"name": "Goner", "components": [{"type": "Probe", "label": "goner"}]})";
// Takes the place of kGoner in an edit, so that one write both removes an object and adds one. Its
// reference names an object that the reload keeps.
const std::string kNewcomer = R"(,
  {"name": "Newcomer", "components": [{"type": "Probe", "label": "new", "target": {"ref": "keeper"}}]})";

// The hooks recorded, without the steps of every frame.
std::vector<std::string> hooks() {
    std::vector<std::string> out;
    for (const std::string& e : Probe::events())
        if (!e.ends_with(" step")) out.push_back(e);
    return out;
}

// Compares whole strings, so label and hook must both match: "tinted created" does not count
// "tinted setup".
int count_of(const std::string& event) {
    const auto& e = Probe::events();
    return static_cast<int>(std::count(e.begin(), e.end(), event));
}

class SceneReloadTest : public ::testing::Test {
protected:
    SceneReloadTest() : live(world.engine(), folder.path()) { Probe::events().clear(); }

    void start(const std::string& text) {
        live.scene("Live", text);
        ASSERT_TRUE(world.load("Live"));
        // Lets the first load's setups finish before a test clears the event list; a late one
        // would be counted as a second setup.
        world.frames(2);
    }

    // The order of these members matters: live is built from the world's engine and the folder's
    // path, so both must exist before it and outlast it.
    TempFolder folder;
    TestWorld world;
    LiveContent live;
};

// One edit recolours Tinted, drops Goner and adds Newcomer, while Keeper and Parent stay as
// written. Addresses taken before the write are compared afterwards, which tells a kept object
// from one rebuilt under the same name.
TEST_F(SceneReloadTest, AChangedFileReloadsInPlaceKeepingUnchangedObjectsAndTheirState) {
    start(live_scene("#ff0000", kGoner));
    Object& keeper = world.get("Keeper");
    keeper.set_local_position({5, 5, 0});  // moved while playing
    auto* tinted_sprite = world.get("Tinted").get_component<Sprite>();
    // Held as a Ref because this object is to be destroyed: the Ref can still be asked whether it
    // exists, where a plain pointer would dangle.
    Ref<Object> goner(world.get("Goner"));
    Object* child = world.get("Parent").find_child("Child");
    Probe::events().clear();

    write_file(live.scene_file("Live"), live_scene("#0000ff", kNewcomer));
    world.frames(1);

    EXPECT_TRUE(world.log().contains("reloaded scene \"Live\" from Live.json"));
    // Unchanged: the same objects, with their state, and no second creation or setup.
    EXPECT_EQ(world.find("Keeper"), &keeper);
    // The file still gives the keeper x = 1, so 5 can only come from the move made during play.
    EXPECT_FLOAT_EQ(keeper.local_position().x, 5);
    EXPECT_EQ(world.get("Parent").find_child("Child"), child);
    // Tinted is listed although its sprite changed: its probe did not, so that component must not
    // be made again.
    for (const char* label : {"keeper", "tinted", "child"}) {
        EXPECT_EQ(count_of(std::string(label) + " created"), 0) << label;
        EXPECT_EQ(count_of(std::string(label) + " setup"), 0) << label;
    }
    // Changed: the new value on the same component.
    EXPECT_EQ(world.get("Tinted").get_component<Sprite>(), tinted_sprite);
    EXPECT_FLOAT_EQ(tinted_sprite->color.r, 0);
    EXPECT_FLOAT_EQ(tinted_sprite->color.b, 1);
    // Removed: destroyed once. New: created, then set up on the next frame, its reference on the live object.
    EXPECT_FALSE(goner);
    EXPECT_EQ(count_of("goner destroyed"), 1);
    Object& newcomer = world.get("Newcomer");
    EXPECT_EQ(newcomer.get_component<Probe>()->target.get(), &keeper);
    EXPECT_EQ(count_of("new created"), 1);
    world.frames(1);
    EXPECT_EQ(count_of("new setup"), 1);
    EXPECT_EQ(world.world().scene_name(), "Live");
}

TEST_F(SceneReloadTest, AComponentAddedOrReplacedInAnObjectsListIsMadeAndTheOthersKeepTheirState) {
    start(live_scene("#ff0000", ""));
    Probe* tinted_probe = world.get("Tinted").get_component<Probe>();
    // The scene text has no such field, so finding 7 after the reload shows that the probe was not
    // rebuilt from the file.
    tinted_probe->calls = 7;
    Probe::events().clear();
    std::string text = live_scene("#ff0000", "");
    // The sprite becomes a second probe; the probe after it stays where it is.
    const std::string sprite = R"({"type": "Sprite", "color": "#ff0000"})";
    // The searched text must match live_scene's spelling exactly; if it were absent, find would
    // return npos and replace would throw std::out_of_range.
    text.replace(text.find(sprite), sprite.size(), R"({"type": "Probe", "label": "made"})");
    write_file(live.scene_file("Live"), text);
    world.frames(1);

    Object& tinted = world.get("Tinted");
    EXPECT_EQ(tinted.get_component<Sprite>(), nullptr);
    auto probes = tinted.get_components<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    // The order follows the file's list: the new probe stands where the sprite was, ahead of the
    // one that was kept.
    EXPECT_EQ(probes[0]->label, "made");
    EXPECT_EQ(probes[1], tinted_probe);
    EXPECT_EQ(tinted_probe->calls, 7);
    EXPECT_EQ(count_of("made created"), 1);
    EXPECT_EQ(count_of("tinted created"), 0);
}

// The cases share one running world, so a failed reload must also leave the next change to the
// file noticeable.
TEST_F(SceneReloadTest, ABrokenEditIsOneErrorLineNamingTheFileAndPlaceAndTheRunningSceneStays) {
    struct Case {
        const char* what;
        std::string text;
        // Text the error line must contain: just the file name for malformed JSON, a path into the
        // document for the other cases.
        std::string place;
    };
    const std::string good = live_scene("#ff0000", kGoner);
    // Starts from the good text each time and replaces the first match only, so a case carries a
    // single mistake.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Indexes in the paths count from zero. In /objects/2/children/0/components/0/target, 2 is
    // Parent, after Keeper and Tinted, then come its first child and that child's first component.
    const Case cases[] = {
        {"malformed JSON", with("\"Tinted\",", "\"Tinted\""), "Live.json"},
        {"a field the class lacks", with("\"label\": \"goner\"", "\"lable\": \"goner\""), "at /objects/3/components/0/lable"},
        {"a reference to no id", with("{\"ref\": \"keeper\"}", "{\"ref\": \"nobody\"}"), "at /objects/2/children/0/components/0/target"},
        {"a wrong colour", with("#ff0000", "reddish"), "at /objects/1/components/0/color"},
    };
    start(good);
    Object* tinted = &world.get("Tinted");
    for (const Case& c : cases) {
        Probe::events().clear();
        world.log().clear();
        write_file(live.scene_file("Live"), c.text);
        world.frames(1);
        std::size_t errors = 0;
        for (const LogLine& line : world.log().lines())
            if (line.level == LogLevel::error) {
                ++errors;
                EXPECT_NE(line.text.find("cannot reload scene \"Live\": Live.json"), std::string::npos) << c.what << ": " << line.text;
                EXPECT_NE(line.text.find(c.place), std::string::npos) << c.what << ": " << line.text;
            }
        EXPECT_EQ(errors, 1u) << c.what;
        // Probes of the running scene may still step during this frame. With the steps left out,
        // an empty list means the failed reload ran no creation, setup or destruction hook of a
        // probe.
        EXPECT_TRUE(hooks().empty()) << c.what << ": " << (hooks().empty() ? "" : hooks().front());
        EXPECT_EQ(world.find("Tinted"), tinted) << c.what;
        EXPECT_NE(world.find("Goner"), nullptr) << c.what;
        EXPECT_FLOAT_EQ(tinted->get_component<Sprite>()->color.r, 1) << c.what;
    }
    // Mended, the edit applies.
    write_file(live.scene_file("Live"), live_scene("#00ff00", kGoner));
    world.frames(1);
    EXPECT_FLOAT_EQ(tinted->get_component<Sprite>()->color.g, 1);
}

TEST_F(SceneReloadTest, AnotherScenesFileChangingLeavesTheRunningSceneAlone) {
    start(live_scene("#ff0000", ""));
    // The other file holds the same objects in blue, so applying it by mistake would take the
    // tinted sprite's red from 1 to 0.
    live.scene("Other", live_scene("#0000ff", ""));
    world.frames(1);
    EXPECT_FLOAT_EQ(world.get("Tinted").get_component<Sprite>()->color.r, 1);
    EXPECT_FALSE(world.log().contains("reloaded scene"));
}

TEST(FileWatcher, EachKindSeesAWrittenAndAMovedInFileOnceAndNothingMore) {
    for (FileWatcher::Kind kind : {FileWatcher::Kind::automatic, FileWatcher::Kind::polling}) {
        TempFolder folder, elsewhere;
        write_file(folder.path() / "scenes" / "a.json", "{}");
        auto watcher = FileWatcher::open(folder.path(), kind);
        EXPECT_EQ(watcher->polls(), kind == FileWatcher::Kind::polling);
        // a.json was there before the watcher opened, so it belongs to the starting state and is
        // not a change.
        EXPECT_TRUE(watcher->changes().empty());
        write_file(folder.path() / "scenes" / "a.json", "{\"edited\": true}");
        write_file(elsewhere.path() / "b.svg", "<svg/>");  // saved beside, then moved over, as editors do
        std::filesystem::rename(elsewhere.path() / "b.svg", folder.path() / "scenes" / "b.svg");
        auto seen = watcher->changes();
        // Sorted because the test fixes which files are reported, not in which order.
        std::sort(seen.begin(), seen.end());
        ASSERT_EQ(seen.size(), 2u) << static_cast<int>(kind);
        // Paths come back relative to the watched folder, and files in its subfolders are
        // included.
        EXPECT_EQ(seen[0], std::filesystem::path("scenes/a.json"));
        EXPECT_EQ(seen[1], std::filesystem::path("scenes/b.svg"));
        // Asking hands the changes over: a second call with no write in between must return
        // nothing.
        EXPECT_TRUE(watcher->changes().empty());
    }
}

}  // namespace
}  // namespace bakery::testing
