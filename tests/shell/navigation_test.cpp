// The scene chain: navigation operations, the timed start screen, the loading overlay, the selection
// reset and the baking hub's recorded instance.

#include <gtest/gtest.h>

#include "baking/newItemComes.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "shell/Brown.h"
#include "shell/ChocolateScript.h"
#include "shell/ColorCheck.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Scene names are matched as exact text, so the mixed spacing and case here has to agree with what
// the scripts request.
const char* const kScenes[] = {"MainMenu",      "Selection",         "Chocolate Cake",     "PinkCake",
                               "IceCreamCake",  "CupCake",           "Decoration",         "CupcakeDecoration",
                               "IceCreamDecoration", "cake cutt",    "SampleScene",        "SampleScene 1"};

// Every scene of the catalogue as a small scene that says its name when created, so loads are visible.
class NavigationTest : public ::testing::Test {
protected:
    TestWorld w;
    void SetUp() override {
        // A catalogue scene holds nothing but a marker, so arriving in one runs no script that
        // could request a further load.
        for (const char* name : kScenes) w.add_objects_scene(name, R"([{"name": "marker"}])");
        // One scene carries an object for each script under test. Creating it therefore also runs
        // SelectionScript's reset, which writes the log line that the GotoScene test expects.
        w.add_objects_scene("hub", R"([{"name": "Hub", "components": [{"type": "ChocolateScript"}]},
                                      {"name": "Selection logic", "components": [{"type": "SelectionScript"}]},
                                      {"name": "Menu logic", "components": [{"type": "MainMenuScript"}]},
                                      {"name": "Back", "components": [{"type": "back"}]},
                                      {"name": "Reload", "components": [{"type": "reload"}]}])");
    }
    // Loads a new hub, sends the named operation to one of its objects and returns the scene that
    // is current one frame later. An operation that requests no load gives back "hub".
    std::string after(const char* object, const char* op) {
        EXPECT_TRUE(w.load("hub"));
        // The first frame sets the scripts up before the message arrives; ChocolateScript, for
        // one, does not record its instance until then.
        w.frames(1);
        w.world().send_message(w.get(object), op);
        EXPECT_EQ(w.world().scene_name(), "hub");  // loads happen at the end of the frame
        w.frames(1);
        return w.world().scene_name();
    }
};

// One row of the table: the object must exist in the hub scene, and the scene is spelled as in
// kScenes. Sending "Cupcake" to "Selection logic", for example, must end in "CupCake".
struct Route {
    const char* object;
    const char* operation;
    const char* scene;
};
// GoogleTest finds this by argument-dependent lookup and prints the operation in failures instead
// of the struct's raw bytes.
void PrintTo(const Route& v, std::ostream* os) { *os << v.operation; }

class RouteTest : public NavigationTest, public ::testing::WithParamInterface<Route> {};

TEST_P(RouteTest, OperationLoadsItsScene) {
    EXPECT_EQ(after(GetParam().object, GetParam().operation), GetParam().scene);
}

// The operation becomes the last part of the test's name, so each row needs a different one, made
// of letters, digits and underscores. "Cupcake" and "CupCake" can both stand because they differ
// in case.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, RouteTest,
    ::testing::Values(Route{"Menu logic", "PlayButton", "Selection"}, Route{"Selection logic", "Cupcake", "CupCake"},
                      Route{"Selection logic", "IceCreamcake", "IceCreamCake"},
                      Route{"Selection logic", "Chocolatecake", "Chocolate Cake"},
                      Route{"Selection logic", "Pinkcake", "PinkCake"}, Route{"Selection logic", "BacktoMain", "MainMenu"},
                      Route{"Hub", "BacktoSelection", "Selection"}, Route{"Hub", "Home", "Selection"},
                      Route{"Hub", "HomeScreen", "MainMenu"}, Route{"Hub", "toDecoration", "Decoration"},
                      Route{"Hub", "toCupCakeDecoration", "CupcakeDecoration"}, Route{"Hub", "IceCream", "IceCreamCake"},
                      Route{"Hub", "IceCreamDecoration", "IceCreamDecoration"}, Route{"Hub", "Chocolate", "Chocolate Cake"},
                      Route{"Hub", "Pink", "PinkCake"}, Route{"Hub", "CupCake", "CupCake"}),
    [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.operation); });

TEST_F(NavigationTest, PressesOnBackAndReloadOpenTheirScenes) {
    ASSERT_TRUE(w.load("hub"));
    w.frames(1);
    // The press goes through the Behaviour base type, which finds the one component this object
    // has.
    w.get("Back").get_component<Behaviour>()->on_press();
    w.frames(1);
    EXPECT_EQ(w.world().scene_name(), "SampleScene");
    // The first press replaced the hub and its objects, so the hub is loaded again before "Reload"
    // can be looked up.
    ASSERT_TRUE(w.load("hub"));
    w.frames(1);
    w.get("Reload").get_component<Behaviour>()->on_press();
    w.frames(1);
    EXPECT_EQ(w.world().scene_name(), "cake cutt");
}

TEST_F(NavigationTest, GotoSceneFollowsTheBrownChoice) {
    // This test has not set Brown::browncake yet, so GotoScene requests nothing and the hub stays.
    EXPECT_EQ(after("Hub", "GotoScene"), "hub");
    // Only the selection reset's line: GotoScene writes nothing. (The menu logic of this small scene has no
    // ad controller to ask for its banner: that is an exception line, not a log line.)
    std::vector<std::string> lines;
    for (const auto& l : w.log().lines())
        if (l.level == LogLevel::log) lines.push_back(l.text);
    EXPECT_EQ(lines, std::vector<std::string>{"Value is Set0"});
    Brown::browncake = true;
    EXPECT_EQ(after("Hub", "GotoScene"), "Chocolate Cake");
    // The second call creates the hub again and with it runs the selection reset. The same result
    // shows that neither that reset nor GotoScene itself clears the choice.
    EXPECT_EQ(after("Hub", "GotoScene"), "Chocolate Cake");  // every time
}

TEST_F(NavigationTest, HubRecordsItselfAtSetupAndNamesTheOldHubAfterLeaving) {
    // was_set tells "never recorded" apart from "recorded, but since destroyed"; the plain truth
    // test is false in both cases.
    EXPECT_FALSE(ChocolateScript::instance.was_set());
    ASSERT_TRUE(w.load("hub"));
    EXPECT_FALSE(ChocolateScript::instance);  // set up on the first frame, not at creation
    w.frames(1);
    ChocolateScript* first = w.get("Hub").get_component<ChocolateScript>();
    EXPECT_EQ(ChocolateScript::instance.get(), first);
    w.world().request_scene_load("Selection");
    w.frames(1);
    EXPECT_TRUE(ChocolateScript::instance.was_set());
    EXPECT_FALSE(ChocolateScript::instance);  // the destroyed hub reads as none
    w.world().request_scene_load("hub");
    // Two frames are needed: the load happens at the end of the first, and the new hub is set up
    // and records itself in the second.
    w.frames(2);
    EXPECT_EQ(ChocolateScript::instance.get(), w.get("Hub").get_component<ChocolateScript>());
}

TEST(SelectionResetTest, CreatingTheSelectionClearsCounterAndColoursButNotTheBrownChoice) {
    TestWorld w;
    w.add_objects_scene("Selection", R"([{"name": "logic", "components": [{"type": "SelectionScript"}]}])");
    // Everything starts away from its reset value, so a field that the reset forgets shows up
    // below.
    newItemComes::i = 6;
    ColorCheck::browncake = ColorCheck::PinkCake = ColorCheck::PurpleCake = true;
    ColorCheck::Redcake = ColorCheck::yellowCake = ColorCheck::Greencake = true;
    Brown::browncake = true;
    ASSERT_TRUE(w.load("Selection"));  // the reset runs at creation, before any frame
    EXPECT_EQ(newItemComes::i, 0);
    for (bool flag : {ColorCheck::browncake, ColorCheck::PinkCake, ColorCheck::PurpleCake, ColorCheck::Redcake,
                      ColorCheck::yellowCake, ColorCheck::Greencake})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(Brown::browncake);
    ASSERT_EQ(w.log().lines().size(), 1u);
    EXPECT_EQ(w.log().lines()[0].level, LogLevel::log);
    EXPECT_EQ(w.log().lines()[0].text, "Value is Set0");
}

TEST(SplashTest, WaitsFourSecondsKeepsTheScreenAwakeThenLoadsItsScene) {
    TestWorld w;
    BuildSettings build = BuildSettings::from_json({{"start_scene", "splash"}, {"application_identifier", "com.test.app"}}, "test");
    AppServices services(build, engine_log());
    w.engine().set_services(&services);
    w.add_objects_scene("splash", R"([{"name": "s", "components": [{"type": "splash", "main_scene": "Next"}]}])");
    w.add_objects_scene("Next", R"([{"name": "n"}])");
    ASSERT_TRUE(w.load("splash"));
    // Frames are 1/60 s apart and the first runs at time 0, so frame 240 is at 239/60 = 3.983 s
    // and frame 241 at 240/60 = 4.0 s.
    w.frames(240);  // up to 3.983 s of game time
    EXPECT_EQ(w.world().scene_name(), "splash");
    EXPECT_TRUE(services.screen_kept_awake());
    w.frames(1);  // the frame at 4.0 s
    EXPECT_EQ(w.world().scene_name(), "Next");
    w.seconds(10);
    EXPECT_TRUE(services.screen_kept_awake());  // never restored
    EXPECT_EQ(w.world().scene_name(), "Next");
}

TEST(LoadingOverlayTest, HidesItselfAfterThreeSecondsUnlessTheSceneGoesFirst) {
    TestWorld w;
    w.add_objects_scene("s", R"([{"name": "overlay", "components": [{"type": "loadingScript"}]}, {"name": "other"}])");
    w.add_objects_scene("t", R"([{"name": "other"}])");
    ASSERT_TRUE(w.load("s"));
    // Frame 180 runs at 179/60 = 2.983 s, just short of the limit; frame 181 runs at 3.0 s and
    // hides the overlay.
    w.frames(180);
    EXPECT_NE(w.find("overlay"), nullptr);
    w.frames(1);
    EXPECT_EQ(w.find("overlay"), nullptr);
    // find passes over the inactive overlay, so the full object list is used to show that it still
    // exists.
    ASSERT_EQ(w.world().objects().size(), 2u);  // hidden, not destroyed
    EXPECT_FALSE(w.world().objects()[0]->active_self());

    // Second case: the overlay is one second into its wait when its scene is replaced. Five more
    // seconds pass the moment it would have hidden itself, and the wait must have ended with the
    // scene, without a log line.
    ASSERT_TRUE(w.load("s"));
    w.frames(60);
    w.world().request_scene_load("t");
    w.frames(1);
    w.seconds(5);
    EXPECT_EQ(w.world().running_sequences(), 0u);
    EXPECT_TRUE(w.log().lines().empty());
}

}  // namespace
}  // namespace bakery::testing
