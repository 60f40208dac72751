// Scene loading by name: single mode at the end of the frame, survivors, failures that keep the
// running scene, and errors that name the file, the place and what was expected.

#include <gtest/gtest.h>

#include "support/probe.h"
#include "platform/render/sprite.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// A behaviour that marks its own object to survive scene loads and can ask for a load through a
// message, which lets tests start a load from inside the scene.
class Keeper : public Behaviour {
public:
    // Marking happens at creation, so the object is already kept when a load comes at the end of
    // its very first frame.
    void on_created() override { keep_across_loads(); }
    void Load(std::string scene) { load_scene(scene); }
    static void describe(ClassBuilder<Keeper>& c) { c.op("Load", &Keeper::Load); }
};
BAKERY_CLASS(Keeper)

class SceneLoadingTest : public ::testing::Test {
protected:
    TestWorld w;
    void SetUp() override {
        Probe::events().clear();
        w.add_objects_scene("first", R"([
            {"name": "music", "components": [{"type": "Keeper"}], "children": [{"name": "note"}]},
            {"name": "old", "components": [{"type": "Probe", "label": "old"}]}])");
        w.add_objects_scene("second", R"([
            {"name": "new1", "components": [{"type": "Probe", "label": "n1"}]},
            {"name": "new2", "components": [{"type": "Probe", "label": "n2"}]}])");
        // Adding a bad document does not fail by itself; the unknown class is only found when
        // something tries to load the scene.
        w.add_scene("broken", R"({"format": 1, "objects": [{"name": "x", "components": [{"type": "NoSuchClass"}]}]})");
        ASSERT_TRUE(w.load("first"));
        w.frames(1);
        Probe::events().clear();
    }
};

TEST_F(SceneLoadingTest, LoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    w.world().request_scene_load("second");
    // A request is only noted. The running scene stays in place until the frame ends, so
    // behaviours can finish their step on live objects.
    EXPECT_EQ(w.world().scene_name(), "first");
    w.frames(1);
    EXPECT_EQ(w.world().scene_name(), "second");
    // The old scene's step ran in that frame, then it went; the new scene was created in file order.
    EXPECT_EQ(Probe::events(), (std::vector<std::string>{"old step", "old disabled", "old destroyed", "n1 created",
                                                         "n1 enabled", "n2 created", "n2 enabled"}));
    EXPECT_EQ(w.find("old"), nullptr);
    ASSERT_NE(w.find("music"), nullptr);
    EXPECT_TRUE(w.find("music")->kept());
    EXPECT_NE(w.find("note"), nullptr);  // children of a kept object go with it
    Probe::events().clear();
    w.frames(1);
    // Setup waits for the frame after creation, and every setup in the scene runs before the first
    // step. A step can therefore count on its neighbours being set up.
    EXPECT_EQ(Probe::events(), (std::vector<std::string>{"n1 setup", "n2 setup", "n1 step", "n2 step"}));
}

TEST_F(SceneLoadingTest, LastRequestOfAFrameWins) {
    // The second request replaces the first, so the bad scene asked for here does not stop
    // "second" from loading.
    w.world().request_scene_load("broken");
    w.world().request_scene_load("second");
    w.frames(1);
    EXPECT_EQ(w.world().scene_name(), "second");
}

TEST_F(SceneLoadingTest, FailedLoadKeepsTheRunningSceneWithOneErrorLine) {
    w.world().request_scene_load("broken");
    w.frames(1);
    EXPECT_EQ(w.world().scene_name(), "first");
    EXPECT_NE(w.find("old"), nullptr);
    // This must be an ASSERT, because the lines below index the first entry and would read past
    // the end of an empty log.
    ASSERT_EQ(w.log().lines().size(), 1u);
    EXPECT_EQ(w.log().lines()[0].level, LogLevel::error);
    EXPECT_EQ(w.log().lines()[0].text,
              "cannot load scene \"broken\": broken.json: at /objects/0/components/0/type: the name of a known class, "
              "but there is no class \"NoSuchClass\"");
    // The new document has to be checked before the old scene is torn down. If "old" had been
    // destroyed first, there would be nothing to go back to.
    EXPECT_TRUE(std::find(Probe::events().begin(), Probe::events().end(), "old destroyed") == Probe::events().end());
}

TEST_F(SceneLoadingTest, UnknownSceneNameIsAnErrorLine) {
    // The load is asked for by the Keeper's own operation, so this also covers the way from a
    // message with a text argument to load_scene.
    w.world().send_message(w.get("music"), "Load", OpArg{std::string("chocolate cake")});
    w.frames(1);
    EXPECT_EQ(w.world().scene_name(), "first");
    EXPECT_TRUE(w.log().contains(LogLevel::error, "cannot load scene \"chocolate cake\": there is no scene of that name"));
}

TEST_F(SceneLoadingTest, ReloadingTheSameSceneMakesItAnew) {
    Object* before = w.find("old");
    w.world().request_scene_load("first");
    w.frames(1);
    ASSERT_NE(w.find("old"), nullptr);
    // The old pointer is only compared as an address. Its object is gone after the load, so it
    // must not be dereferenced here.
    EXPECT_NE(w.find("old"), before);
    // The keeper of the first load survived; the second load made another, which also keeps itself.
    int musics = 0;
    // The comparison counts as 0 or 1, so the sum is the number of root objects with that name.
    for (Object* o : w.world().roots()) musics += o->name() == "music";
    EXPECT_EQ(musics, 2);
}

// Broken documents: each error names the file, the JSON path and what was expected.
struct BrokenScene {
    std::string document;
    // What follows "bad.json" in the log line. It therefore begins with the colon, and the test
    // puts the common start in front.
    std::string message;
    // When false, only the start is compared, which keeps long shown values such as a text of 1001
    // characters out of the table.
    bool whole = true;  // false: the message's start (the value shown follows)
};
// GoogleTest finds this by its name and argument types and uses it to show a failing parameter.
// Documents here run to 100,000 characters, so only the message is printed.
void PrintTo(const BrokenScene& v, std::ostream* os) { *os << v.message; }

class SceneFileErrorsTest : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(SceneFileErrorsTest, NamesFilePathAndExpectation) {
    TestWorld w;
    w.add_scene("bad", GetParam().document);
    // A failing load returns false instead of throwing, and the reason goes to the log as a single
    // line.
    EXPECT_FALSE(w.load("bad"));
    ASSERT_EQ(w.log().lines().size(), 1u);
    // The whole message, or for malformed JSON its start (the parser's wording follows).
    std::string want = std::string("cannot load scene \"bad\": bad.json") + GetParam().message;
    // The start is compared first for every case. The check below then demands equal length too,
    // unless the message is a malformed JSON one or the case is marked as not whole.
    EXPECT_EQ(w.log().lines()[0].text.substr(0, want.size()), want);
    EXPECT_TRUE(w.log().lines()[0].text.size() == want.size() || want.find("malformed") != std::string::npos ||
                !GetParam().whole);
    // Nothing built before the error was met may remain in the world, even when the fault is in a
    // later object or a nested child.
    EXPECT_EQ(w.world().object_count(), 0u);
}

// Columns count from 1. The shared opening up to the first "[" takes 26 characters, so the stray
// "}" is at 27. In the nesting case the outer object and the list are levels 1 and 2 and column 27
// opens level 3, which puts level 101 at column 125. The large integers are picked for what a
// 32-bit wrap would give: 4294967297 would become 1 and pass as a valid format, and 4294967301
// would become layer 5. Test names come from the index, since GoogleTest needs them unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Documents, SceneFileErrorsTest,
    ::testing::Values(
        BrokenScene{R"({"format": 1, "objects": [})", ": malformed JSON: parse error at line 1, column 27"},
        // Nesting deep enough to overflow the stack is refused before anything walks it.
        BrokenScene{R"({"format": 1, "objects": [)" + std::string(50000, '[') + std::string(50000, ']') + "]}",
                    ": malformed JSON: at line 1, column 125: lists and objects nest deeper than 100 levels"},
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", "position": [1e999, 0]}]})",
                    ": malformed JSON: at line 1, column 54: the number 1e999 is too large"},
        // Brackets in a text do not nest, whatever its escapes; the place counts every byte before it.
        BrokenScene{R"({"format": 1, "objects": [{"name": "\" )" + std::string(150, '[') +
                        R"( \\", "position": [1e999, 0]}]})",
                    ": malformed JSON: at line 1, column 209: the number 1e999 is too large"},
        // Out-of-range integers are refused, never wrapped.
        BrokenScene{R"({"format": 4294967297, "objects": []})",
                    ": at /format: expected format 1, got the number 4294967297"},
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", "layer": 4294967301}]})",
                    ": at /objects/0/layer: expected an integer from -2147483648 to 2147483647, got the number "
                    "4294967301"},
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", "layer": 1e20}]})",
                    ": at /objects/0/layer: expected an integer from -2147483648 to 2147483647, got the number "
                    "1e+20"},
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", "components": [{"type": "Sprite", "order": -3e9}]}]})",
                    ": at /objects/0/components/0/order: expected an integer from -2147483648 to 2147483647, got the "
                    "number -3000000000.0"},
        // What would take long to draw is bounded.
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", "components": [{"type": "Text", "text": ")" +
                        std::string(1001, 'w') + R"("}]}]})",
                    ": at /objects/0/components/0/text: expected a text of at most 1000 characters, got the text", false},
        BrokenScene{[] {
                        std::string points = "[0, 0]";
                        // The first point plus these 1000 make 1001, one more than the limit, so
                        // the case fails on the bound itself and not on some larger size.
                        for (int i = 1; i <= 1000; ++i) points += ", [" + std::to_string(i) + ", 1]";
                        // The closing run ends, in order, the points, the component, the component
                        // list, the object, the object list and the document. The JSON has to be
                        // well formed, or the parser's error would hide the one about the points.
                        return R"({"format": 1, "objects": [{"name": "a", "components": [{"type": "Sprite", )"
                               R"("shape": "polygon", "points": [)" + points + "]}]}]}";
                    }(),
                    ": at /objects/0/components/0/points: expected a polygon of at most 1000 points, got the list", false},
        BrokenScene{R"({"format": 2, "objects": []})", ": at /format: expected format 1, got the number 2"},
        BrokenScene{R"({"format": 1})", ": at /: an \"objects\" list"},
        BrokenScene{R"({"format": 1, "objects": [{"components": []}]})",
                    ": at /objects/0/name: expected the object's name (a text), got null"},
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", "colour": 1}]})",
                    ": at /objects/0/colour: no key \"colour\" on an object"},
        // A key from the file is cut in the path and the message, so the error stays one short line.
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", ")" + std::string(3000, 'k') + R"(": 1}]})",
                    ": at /objects/0/" + std::string(80, 'k') + "... (3000 characters): no key \"" +
                        std::string(80, 'k') + "... (3000 characters)\" on an object"},
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", "components": [{"type": "Probe", "lable": "x"}]}]})",
                    ": at /objects/0/components/0/lable: a field of Probe, but it has no field \"lable\""},
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", "components": [{"type": "Probe", "label": 3}]}]})",
                    ": at /objects/0/components/0/label: expected a text, got the number 3"},
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", "children": [{"name": "b", "components": [
                        {"type": "Probe", "target": {"ref": "ghost"}}]}]}]})",
                    ": at /objects/0/children/0/components/0/target/ref: the id of an object in this file, but there "
                    "is no object \"ghost\""},
        BrokenScene{R"({"format": 1, "objects": [{"id": "a", "name": "a"}, {"id": "a", "name": "b"}]})",
                    ": at /objects/1/id: an id not used before in this file, but \"a\" is"},
        BrokenScene{R"({"format": 1, "objects": [{"name": "a", "position": [1, "x"]}]})",
                    ": at /objects/0/position: expected a 3D vector [x, y, z] of numbers, got the list [1,\"x\"]"},
        BrokenScene{R"({"format": 1, "objects": [{"id": "a", "name": "a", "components": [
                        {"type": "UiRect"}, {"type": "Button", "on_click": [{"target": "a", "operation": "Play"}]}]}]})",
                    ": at /objects/0/components/1/on_click/0/operation: an operation of a behaviour on \"a\", but "
                    "none has \"Play\""}),
    [](const ::testing::TestParamInfo<BrokenScene>& info) { return "case" + std::to_string(info.index); });

TEST(SceneFileTest, AFailedLoadDuringPlayKeepsTheRunningScene) {
    TestWorld w;
    w.add_objects_scene("good", R"([{"name": "still here"}])");
    // 1e999 is beyond what a double can hold, so the document is refused while it is being parsed,
    // before any object is read from it.
    w.add_scene("huge", R"({"format": 1, "objects": [{"name": "a", "scale": 1e999}]})");
    ASSERT_TRUE(w.load("good"));
    w.world().request_scene_load("huge");
    // The first frame ends with the failed load; the second shows that the old scene goes on
    // running afterwards.
    w.frames(2);
    EXPECT_EQ(w.world().scene_name(), "good");
    EXPECT_NE(w.find("still here"), nullptr);
    ASSERT_FALSE(w.log().lines().empty());
    // Only the start is looked for, so the column and the rest of the wording may change without
    // breaking this test.
    EXPECT_NE(w.log().lines().back().text.find("cannot load scene \"huge\": huge.json: malformed JSON: at line 1"),
              std::string::npos);
}

TEST(SceneFileTest, FieldKindsReadFromTheFile) {
    TestWorld w;
    w.add_objects_scene("s", R"([
        {"id": "t", "name": "target", "tag": "Player", "layer": 5, "position": [1, 2], "rotation": 30, "scale": 2,
         "components": [{"type": "Sprite", "color": "#FF000080", "order": 4, "size": [2, 3]}]},
        {"name": "p", "components": [{"type": "Probe", "label": "hi", "target": {"ref": "t"}, "enabled": false}]}])");
    ASSERT_TRUE(w.load("s"));
    Object& t = w.get("target");
    EXPECT_EQ(t.tag(), "Player");
    EXPECT_EQ(t.layer(), 5);
    // Two numbers are enough for a position, and z is then 0.
    EXPECT_EQ(t.local_position(), Vec3(1, 2, 0));
    // A single number for the rotation is a turn about z.
    EXPECT_FLOAT_EQ(t.local_rotation().z, 30);
    // A single number for the scale applies to x and y and leaves z at 1.
    EXPECT_EQ(t.local_scale(), Vec3(2, 2, 1));
    auto* sprite = t.get_component<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->color.r, 1);
    // The last pair of hex digits is the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(sprite->color.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(sprite->order, 4);
    auto* probe = w.get("p").get_component<Probe>();
    EXPECT_EQ(probe->label, "hi");
    // The reference in the file names an id, not an object name: "t" leads to the object called
    // "target".
    EXPECT_EQ(probe->target.get(), &t);
    EXPECT_FALSE(probe->enabled());
}

}  // namespace
}  // namespace bakery::testing
