// The author's inspector on a small scene, used by touch as an author would: its tree and values match
// the state dump, a tap picks the object drawn topmost, a drag edits a number in place and "write" puts
// only that value into the scene file.

#include <gtest/gtest.h>

#include <map>

#include "authoring/live_content.h"
#include "inspector.h"
#include "object_picker.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "render/render_fixture.h"
#include "scene_text_edit.h"
#include "state_dump.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// The inspector tests load a small scene from a watched folder, open the inspector with F1 and
// drive it by feeding pointer input and running frames. Results are checked on three sides: the
// inspector's own rows and values, the live objects, and the text of the scene file. An edit
// reaches the running object first and the file only when it is written, after which the watcher
// reloads the scene in place. The last two tests need no engine and check the text editing alone.
std::string small_scene(const std::string& name) {
    // The spelling and spacing here are part of the tests, which search for pieces such as "size":
    // [2, 2] and replace them. Front is the third object, after the camera and Back, so its path
    // in the file is /objects/2.
    return std::string(R"({
  "format": 1,
  "scene": ")") + name + R"(",
  "objects": [
    )" + kCamera + R"(,
    {"id": "back", "name": "Back", "components": [
      {"type": "Sprite", "color": "#FF0000", "size": [4, 4], "order": 1}]},
    {"id": "front", "name": "Front", "position": [0.5, 0, 0], "components": [
      {"type": "Sprite",
       "color": "#00FF00",
       "size": [2, 2],
       "order": 5},
      {"type": "BoxShape2D", "size": [1, 1]},
      {"type": "Probe", "label": "front"}],
     "children": [{"name": "Inner", "active": false, "components": [{"type": "Sprite"}]}]},
    {"name": "Menu", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
      {"name": "Panel", "components": [
        {"type": "UiRect", "anchor": [0.5, 0], "pivot": [0.5, 0], "offset": [0, 0], "size": [300, 200]},
        {"type": "UiImage", "color": "#3366CC"},
        {"type": "Button", "on_click": [{"target": {"ref": "front"}, "operation": "Ping"}]}]}]}
  ]
}
)";
}

class InspectorTest : public ::testing::Test {
protected:
    InspectorTest() : live(world.engine(), folder.path()) {
        // The engine owns the inspector; the fixture keeps a plain pointer, good for as long as
        // world lives.
        inspector = &world.engine().add_system(std::make_unique<Inspector>());
        // The list of events is shared by all probes and outlives a test, so each test starts by
        // emptying it.
        Probe::events().clear();
    }

    void start(const std::string& name = "Small") {
        live.scene(name, small_scene(name));
        // Made before the load and kept across it, so that the tree also has an object that does
        // not come from the scene file.
        Object& keeper = world.world().create_object("Keeper");
        world.world().keep_across_loads(keeper);
        ASSERT_TRUE(world.load(name));
        world.frames(1);
        world.engine().input().feed_key_down(Key::f1);  // as the window gives F1
        world.engine().input().feed_key_up(Key::f1);
        world.frames(2);
        ASSERT_TRUE(inspector->is_open());
    }

    // Turns a point on the z = 0 plane into screen pixels through the main camera, so a scene with
    // a camera must be loaded first.
    Vec2 screen(float x, float y) {
        Vec3 s = Camera::main(world.engine())->world_to_screen({x, y, 0});
        return {s.x, s.y};
    }

    // A finger down at one point, moved to another over a few frames, and lifted.
    void drag(Vec2 from, Vec2 to) {
        Input& in = world.engine().input();
        in.feed_pointer_move(from);
        in.feed_pointer_down(from);
        // The press gets a frame of its own before the finger moves.
        world.frames(1);
        // Four equal steps, the last landing exactly on `to`: a drag of 50 pixels moves 12.5 a
        // frame.
        for (int step = 1; step <= 4; ++step) {
            in.feed_pointer_move(from + (to - from) * (static_cast<float>(step) / 4));
            world.frames(1);
        }
        in.feed_pointer_up(to);
        world.frames(2);
    }
    // A press without movement, taking the same seven frames as a drag.
    void tap(Vec2 at) { drag(at, at); }

    // The screen box of the inspector's row showing value `index` (on its first page).
    ScreenRect value_row(std::size_t index) {
        const Object* panel = world.find("InspectorValues");
        // Rows are taken in child order and other children of the panel are passed over. The
        // inspector must be open, and at() throws for an index beyond the rows shown, which is why
        // tests compare with kValueRows first.
        std::vector<const Object*> rows;
        for (const Object* child : panel->children())
            if (child->name() == "InspectorValueRow") rows.push_back(child);
        return ui_screen_rect(world.engine(), *rows.at(index));
    }
    // Finds the place of a component's field in the inspector's list, skipping values that belong
    // to the object itself. When there is none it records a failure and returns 0. After select()
    // a frame must run before the list is read.
    std::size_t value_index(const std::string& component, const std::string& field) {
        const auto& values = inspector->values();
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i].component && values[i].component->type_name() == component && values[i].field == field) return i;
        ADD_FAILURE() << "no value " << component << "." << field;
        return 0;
    }

    TempFolder folder;
    TestWorld world;
    LiveContent live;
    Inspector* inspector = nullptr;
};

TEST_F(InspectorTest, TheTreeAndTheSelectedObjectsValuesMatchTheStateDump) {
    start();
    inspector->select(world.find("Front"));
    world.frames(1);
    const nlohmann::json dump = dump_state(world.engine());

    // Maps each path to its entry inside dump, which must outlive the map. The inspector's own
    // objects, whose paths begin with "Inspector", are left out.
    std::map<std::string, const nlohmann::json*> dumped;
    for (const auto& o : dump["objects"])
        if (o["path"].get<std::string>().rfind("Inspector", 0) != 0) dumped[o["path"].get<std::string>()] = &o;
    ASSERT_EQ(inspector->tree().size(), dumped.size());
    for (const InspectorTreeRow& row : inspector->tree()) {
        // Checked before the lookup below, because operator[] would add a null pointer for an
        // unknown path and the next line would follow it.
        ASSERT_TRUE(dumped.count(row.path)) << row.path;
        const nlohmann::json& o = *dumped[row.path];
        EXPECT_EQ(row.active_self, o["active_self"].get<bool>()) << row.path;
        EXPECT_EQ(row.active, o["active"].get<bool>()) << row.path;
        EXPECT_EQ(row.kept, o["kept"].get<bool>()) << row.path;
    }
    EXPECT_EQ(inspector->tree().front().path, "Keeper");
    EXPECT_TRUE(inspector->tree().front().kept);

    const nlohmann::json& front = *dumped["Front"];
    // `component` counts the headings passed so far. A heading comes before its fields, so after
    // Sprite's heading it is 1 and Sprite's fields are compared with components[0].
    std::size_t component = 0, checked = 0;
    for (const InspectorValue& v : inspector->values()) {
        // Values without a component belong to the object itself; of these only active and
        // position are compared.
        if (!v.component) {
            if (v.field == "active") {
                EXPECT_EQ(v.value, front["active_self"]);
            }
            if (v.field == "position") {
                EXPECT_EQ(v.value, front["local_position"]);
            }
            continue;
        }
        if (v.kind == InspectorValue::Kind::heading) {
            const nlohmann::json& c = front["components"][component++];
            EXPECT_EQ(v.component->type_name(), c["type"].get<std::string>());
            EXPECT_EQ(v.value, c["enabled"]);
            continue;
        }
        EXPECT_EQ(v.value, front["components"][component - 1]["fields"][v.field]) << v.field;
        ++checked;
    }
    EXPECT_EQ(component, 3u);
    // Guards against a loop that passes because it compared hardly any fields.
    EXPECT_GT(checked, 10u);
}

TEST_F(InspectorTest, ATapInTheGamePicksTheObjectDrawnTopmostAndTheGameGetsNoPress) {
    start();
    struct Case {
        const char* where;
        Vec2 at;
        const char* picked;  // nullptr: nothing
    };
    // Back covers x from -2 to 2 and Front from -0.5 to 1.5 with a higher order. So 0.5 lies on
    // both and Front wins, -1.6 lies on Back alone, and (6, -4) is outside both.
    const Case cases[] = {
        {"where both sprites are", screen(0.5f, 0), "Front"},
        {"where only the back one is", screen(-1.6f, 0), "Back"},
        {"on the UI panel over the world", {640, 40}, "Panel"},
        {"where nothing is drawn", screen(6, -4), nullptr},
    };
    for (const Case& c : cases) {
        Object* expected = c.picked ? world.find(c.picked) : nullptr;
        EXPECT_EQ(ObjectPicker::pick(world.engine(), c.at, inspector->canvas()), expected) << c.where;
    }
    // By touch: the inspector's own panels do not count, and the button under the tap is not pressed.
    tap({640, 360});
    EXPECT_EQ(inspector->selected(), world.find("Front"));
    tap({600, 60});
    EXPECT_EQ(inspector->selected(), world.find("Panel"));
    // Panel's button would call Ping on Front, whose probe would record it as "front Ping". None
    // recorded means the tap chose the object without reaching the game.
    EXPECT_EQ(std::count(Probe::events().begin(), Probe::events().end(), "front Ping"), 0);
    // The picked object is outlined where it is drawn.
    const Object* outline = world.find("InspectorDrawnOutline");
    ASSERT_NE(outline, nullptr);
    const ScreenRect drawn = ui_screen_rect(world.engine(), *outline);
    const ScreenRect panel = ui_screen_rect(world.engine(), *world.find("Panel"));
    EXPECT_NEAR(drawn.x, panel.x, 1);
    EXPECT_NEAR(drawn.w, panel.w, 1);
}

TEST_F(InspectorTest, ADragOnANumberEditsItInPlaceAndWriteChangesOnlyThatValueInTheFile) {
    start();
    tap(screen(0.5f, 0));
    ASSERT_EQ(inspector->selected(), world.find("Front"));
    const std::size_t size = value_index("Sprite", "size");
    ASSERT_LT(size, Inspector::kValueRows);
    const ScreenRect row = value_row(size);
    const Vec2 on_x{row.x + row.w * 0.55f, row.y + row.h / 2};  // the left half of the value: x
    // 50 pixels are 75 panel units, and x grows from 2 to 2.75, so one unit of dragging adds 0.01.
    drag(on_x, on_x + Vec2{50, 0});
    Sprite* sprite = world.find("Front")->get_component<Sprite>();
    EXPECT_NEAR(sprite->size.x, 2.75f, 1e-4) << "50 pixels of 1280 are 75 of the 1920 the panels are drawn at";
    EXPECT_FLOAT_EQ(sprite->size.y, 2);

    // Read after the drag but before the write: the file must still hold the old value, or the
    // search for it below finds nothing and replace() throws.
    const std::string before = read_file(live.scene_file("Small"));
    tap(ui_screen_rect(world.engine(), *world.find("InspectorWrite")).centre());
    std::string expected = before;
    const std::string old_value = "\"size\": [2, 2]";
    expected.replace(expected.find(old_value), old_value.size(), "\"size\": [2.75, 2]");
    EXPECT_EQ(read_file(live.scene_file("Small")), expected);
    EXPECT_NE(inspector->status().find("wrote size = [2.75, 2] to Small.json at /objects/2/components/0/size"),
              std::string::npos)
        << inspector->status();
    // The file changed under the running scene: it reloads in place, with what the inspector shows.
    world.frames(1);
    // The same pointer shows that the reload updated the component and did not build a new one.
    EXPECT_EQ(world.find("Front")->get_component<Sprite>(), sprite);
    EXPECT_NEAR(sprite->size.x, 2.75f, 1e-4);
}

TEST_F(InspectorTest, ATapOnAFlagTurnsItOverAndAFieldTheFileLacksIsAddedBesideTheFirstKey) {
    start();
    inspector->select(world.find("Front"));
    world.frames(1);
    const std::size_t trigger = value_index("BoxShape2D", "is_trigger");
    ASSERT_LT(trigger, Inspector::kValueRows);
    // The scene file does not mention is_trigger, so the inspector starts from the component's own
    // value, false, and the tap makes it true.
    tap(value_row(trigger).centre());
    EXPECT_EQ(inspector->values()[trigger].value, true);
    const std::string before = read_file(live.scene_file("Small"));
    ASSERT_TRUE(inspector->write_last_edit(world.engine())) << inspector->status();
    std::string expected = before;
    const std::string box = R"({"type": "BoxShape2D")";
    // The new key goes straight after the first member, giving {"type": "BoxShape2D",
    // "is_trigger": true, "size": [1, 1]}.
    expected.insert(expected.find(box) + box.size(), R"(, "is_trigger": true)");
    EXPECT_EQ(read_file(live.scene_file("Small")), expected);
}

TEST_F(InspectorTest, AGeneratedSceneIsNotWrittenAndTheAuthorIsToldWhichSceneToEdit) {
    // The contents are those of the other tests; only the scene's name differs, so the refusal
    // comes from the name.
    start("PinkCake");
    inspector->select(world.find("Front"));
    world.frames(1);
    tap(value_row(value_index("BoxShape2D", "is_trigger")).centre());
    const std::string before = read_file(live.scene_file("PinkCake"));
    EXPECT_FALSE(inspector->write_last_edit(world.engine()));
    EXPECT_EQ(inspector->status(),
              "\"PinkCake\" is written from \"Chocolate Cake\" by tools/coloured_cakes.py: make the edit in \"Chocolate Cake\"");
    EXPECT_EQ(read_file(live.scene_file("PinkCake")), before);
}

TEST(SceneTextEdit, AKeyAddedToAnObjectWrittenOneMemberALineGoesOnALineOfItsOwn) {
    // The new key follows the first member and takes over the one-space indent of its neighbours.
    const std::string text = "{\n \"type\": \"Sprite\",\n \"order\": 2\n}\n";
    EXPECT_EQ(SceneTextEdit::set(text, "/size", "[1, 2]"), "{\n \"type\": \"Sprite\",\n \"size\": [1, 2],\n \"order\": 2\n}\n");
}

TEST(SceneTextEdit, OneValueChangesAndEveryOtherCharacterStays) {
    // Mixes layouts on purpose: an escaped quote inside a string, an array spread over lines, and
    // several members on one line.
    const std::string text = "{\n \"objects\": [\n  {\"name\": \"a\\\"b\", \"position\": [\n   1,\n   2.5\n  ],\n"
                             "   \"components\": [{\"type\": \"Sprite\", \"color\": \"#FFFFFF\"}]}\n ]\n}\n";
    struct Case {
        const char* pointer;
        const char* value;
        std::string expected;  // empty: refused
    };
    // Builds the expected text by replacing the first match in the original, so a stray change to
    // any other character fails the comparison.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The first four replace a value that is there and the next two add a missing key after the
    // first member. The last three are refused: no second object, no eighth array element, and a
    // pointer without its leading slash.
    const Case cases[] = {
        {"/objects/0/position/1", "3", with("2.5", "3")},
        {"/objects/0/position", "[0, 0]", with("[\n   1,\n   2.5\n  ]", "[0, 0]")},
        {"/objects/0/components/0/color", "\"#FF00FF\"", with("\"#FFFFFF\"", "\"#FF00FF\"")},
        {"/objects/0/name", "\"c\"", with("\"a\\\"b\"", "\"c\"")},
        {"/objects/0/components/0/order", "4", with("\"Sprite\"", "\"Sprite\", \"order\": 4")},
        {"/objects/0/scale", "2", with("\"a\\\"b\",", "\"a\\\"b\", \"scale\": 2,")},
        {"/objects/1/name", "\"x\"", ""},
        {"/objects/0/position/7", "1", ""},
        {"no pointer", "1", ""},
    };
    for (const Case& c : cases) {
        auto out = SceneTextEdit::set(text, c.pointer, c.value);
        // An empty text can stand for a refusal because an edited scene is never empty.
        if (c.expected.empty()) {
            EXPECT_FALSE(out.has_value()) << c.pointer;
            continue;
        }
        ASSERT_TRUE(out.has_value()) << c.pointer;
        EXPECT_EQ(*out, c.expected) << c.pointer;
    }
}

}  // namespace
}  // namespace bakery::testing
