// The cupcakes played through by touch alone on the real content: from "Selection" every step of the bowl
// scene (ingredients, butter and egg, the first beating, the colour panel, the second beating at the oven
// side, greasing the tray, pouring, the oven's cupcake path) to "CupcakeDecoration", with the state read
// at each hand-over.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bowl_scene_helpers.h"
#include "support/local_http_server.h"

namespace bakery::testing {
namespace {

using nlohmann::json;

json component_of(const json& dump, const std::string& path, const std::string& type) {
    return component(at(dump, path), type);
}

void expect_at(const json& dump, const std::string& path, double x, double y) {
    const json p = at(dump, path)["position"];
    EXPECT_NEAR(p[0].get<double>(), x, 0.01) << path;
    EXPECT_NEAR(p[1].get<double>(), y, 0.01) << path;
}

// A finger pressed at `from`, moved through `points` (each over `seconds`), lifted.
std::string sweep(const std::string& from, const std::vector<std::string>& points, double seconds) {
    std::string s = R"({"press_at": )" + from + "}";
    for (const auto& p : points) s += R"(, {"move_to": )" + p + R"(, "seconds": )" + std::to_string(seconds) + "}";
    return s + R"(, {"release": true}, {"frames": 2})";
}

// A beater picked up at `from` and swept five times back and forth between `left` and `right`.
std::string beat(const std::string& from, const std::string& left, const std::string& right) {
    std::vector<std::string> across{right};
    for (int i = 0; i < 5; ++i) {
        across.push_back(left);
        across.push_back(right);
    }
    return sweep(from, across, 0.4);
}

const char* const kTray = "OvenPlace/PanHolder/PanTOBake";

// The cupcakes baked and decorated by touch from "Selection" to their kept picture, the `kept`th of the run.
std::string bake_script(int kept = 1) {
    std::string s = R"([{"frames": 2}, {"click": "CupCakeButton"}, {"expect_scene": "CupCake"}, {"wait": 3.1})";
    for (const char* name : {"BakingPowder", "flour", "sugar", "milk", "salt"}) s += ", " + drag_step(name, kIntoTheBowl);
    s += R"(, {"wait": 1.2}, {"dump": "1 butter and egg.json"}, )";
    s += drag_step("butter", kIntoTheBowl) + ", " + drag_step("Egg", kIntoTheBowl);
    s += R"(, {"wait": 2.0}, {"dump": "2 beaters.json"}, )" + beat("[-12.2, 0.9]", "[-17.2, -0.5]", "[-13.3, -0.5]");
    s += R"(, {"wait": 1.5}, {"dump": "3 colour panel.json"}, {"click": "Pot_pink"}, {"wait": 0.5},
        {"click": "ColorNext"}, {"wait": 1.5}, {"dump": "4 oven side.json"}, )";
    s += beat("[29.6, 1.0]", "[23.4, 0.3]", "[27.2, 0.3]") + R"(, {"wait": 2.0}, {"dump": "5 second beating.json"}, )";
    // The butter over the tray and let go (the tray lifts), then rubbed over all of it.
    s += sweep("[25, 1.85]", {"[27.8, -0.6]"}, 0.4) + R"(, {"wait": 0.5}, )";
    s += sweep("[25, 1.85]", {"[26.7, 0.75]", "[29.3, 0.75]", "[26.7, 0.85]", "[29.3, 0.95]", "[26.7, 1.05]",
                             "[29.3, 1.15]", "[26.7, 1.25]"},
               0.5);
    s += R"(, {"wait": 0.6}, {"dump": "6 greased.json"}, )" + drag_step("Bowl", "[25.5, 0.0]");
    s += R"(, {"wait": 3.0}, {"dump": "7 poured.json"}, )" + drag_step("PanTOBake", "[21.7, 0.0]");
    s += R"(, {"wait": 0.6}, {"dump": "8 in the oven.json"}, {"tap": "btnOven"}, {"wait": 5.5},
        {"dump": "9 baked.json"}, {"click": "NextButton"}, {"frames": 2}, {"expect_scene": "CupcakeDecoration"},
        {"wait": 1.0}, {"dump": "10 decoration.json"}, )";
    // The bag along the three rows of pieces over the three cupcakes; the bag held, so the tray waits.
    s += R"({"press_at": [4.6, 1.3]}, {"move_to": [2.3, 0.0], "seconds": 0.4}, {"move_to": [-2.3, 0.0], "seconds": 0.6},
        {"move_to": [-2.3, 0.4], "seconds": 0.3}, {"move_to": [2.3, 0.4], "seconds": 0.6},
        {"move_to": [2.3, 0.8], "seconds": 0.3}, {"move_to": [-2.3, 0.8], "seconds": 0.6}, {"frames": 2},
        {"dump": "11 creamed.json"}, {"release": true}, {"wait": 0.6},
        )" + drag_step("HeartButton", "[-1.6, 0.2]") + ", " + drag_step("HeartButton", "[-1.9, -0.2]") + ", " +
         drag_step("HeartButton", "[-1.3, -0.2]") + ", " + drag_step("SunButton", "[1.4, -0.2]") + ", " +
         drag_step("SunButton", "[1.8, -0.2]") + ", " + drag_step("SunButton", "[1.6, 0.2]") + R"(, {"wait": 0.4},
        {"click": "KeepCakeButton"}, {"expect_log": "Kept the cake as cake_)" + std::to_string(kept) +
         R"("}, {"wait": 1.0}, {"tap": "TastingFriend"}, {"wait": 2.3}])";
    return s;
}

class CupcakeBake : public ::testing::TestWithParam<Screen> {};

TEST_P(CupcakeBake, BakedByTouchFromTheSelectionToTheDecoration) {
    auto run = run_bakery(run_args("Selection", GetParam()), bake_script());
    ASSERT_EQ(run.exit_status, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    EXPECT_EQ(run.out.find("[exception]"), std::string::npos);
    EXPECT_EQ(run.out.find("[error]"), std::string::npos);

    json d = read_dump(run, "1 butter and egg.json");
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(run.logged("[log] Count value : " + std::to_string(n))) << n;
    EXPECT_EQ(d["class_fields"]["newItemComes.i"], 5);
    EXPECT_TRUE(active(d, "butter"));
    EXPECT_TRUE(active(d, "Egg"));

    d = read_dump(run, "2 beaters.json");
    EXPECT_EQ(d["class_fields"]["Beater.f"], 2);
    EXPECT_EQ(d["class_fields"]["newItemComes.i"], 6);
    EXPECT_TRUE(active(d, "BeaterPlace1/beaterElectric"));
    EXPECT_TRUE(active(d, "Chocolate/Bowl/MixZones"));

    // Mixed: the beaters are gone, the bowl waits at the oven side behind the panel.
    d = read_dump(run, "3 colour panel.json");
    EXPECT_TRUE(active(d, "Canvas/ColorPanel"));
    EXPECT_FALSE(active(d, "Canvas/ColorPanel/ColorNext"));
    expect_at(d, "Chocolate/Bowl", 25.33, -1.03);
    expect_at(d, "CameraRig", -15, 0);

    // One pot: the colour is kept, the panel goes and the view is at the oven side with the second beater.
    d = read_dump(run, "4 oven side.json");
    EXPECT_EQ(d["class_fields"]["ColorCheck.PinkCake"], true);
    EXPECT_FALSE(active(d, "Canvas/ColorPanel"));
    expect_at(d, "CameraRig", 25, 0);
    EXPECT_TRUE(active(d, "Chocolate/Bowl/ColourBatter"));

    // The second beating brings the tray and the butter for it.
    d = read_dump(run, "5 second beating.json");
    expect_at(d, "Chocolate/PanCome", 28.17, -1.06);
    EXPECT_TRUE(active(d, "ButterForPan"));
    EXPECT_TRUE(active(d, "ButterForPan/ButterHint")) << "the hint rides on the butter, in view at the oven side";

    d = read_dump(run, "6 greased.json");
    EXPECT_EQ(component_of(d, "ButterForPan", "ColliderCheck")["pancount"], 28);
    EXPECT_FALSE(active(d, "ButterForPan"));
    expect_at(d, "Chocolate/Bowl", 21.17, -0.5);
    EXPECT_TRUE(active(d, "PourHint"));

    // Poured: the filled tray and the oven take the bowl's place.
    d = read_dump(run, "7 poured.json");
    EXPECT_FALSE(active(d, "Chocolate"));
    EXPECT_TRUE(active(d, kTray));
    EXPECT_TRUE(active(d, "OvenPlace/Oven"));
    EXPECT_TRUE(active(d, "OvenPlace/HandObj")) << "the hand from the tray to the oven";
    EXPECT_TRUE(run.logged("[log] PinkDrop0Check  Color Name "));

    d = read_dump(run, "8 in the oven.json");
    EXPECT_EQ(component_of(d, kTray, "Animator")["state"], "IntoOven");
    EXPECT_FALSE(active(d, "OvenPlace/HandObj"));
    EXPECT_TRUE(active(d, "OvenPlace/Oven/OvenButtonHint")) << "now a hand on the button";
    EXPECT_TRUE(run.logged("[log] count"));

    // Baked on the cupcake path: pink tops risen in the middle of the view, the oven away, Next shown.
    d = read_dump(run, "9 baked.json");
    const json tray = component_of(d, kTray, "Animator");
    EXPECT_EQ(tray["state"], "BakingCups");
    EXPECT_EQ(tray["values"]["CupCakeBake"], true);
    EXPECT_EQ(tray["values"]["BakeCake"], false);
    EXPECT_TRUE(active(d, std::string(kTray) + "/PanPicture/CupTops/Tops_pink"));
    EXPECT_FALSE(active(d, std::string(kTray) + "/PanPicture/CupTops/Tops_green"));
    expect_at(d, std::string(kTray) + "/PanPicture", 25, -0.5);
    expect_at(d, "OvenPlace/Oven", 125, -2.03);
    EXPECT_TRUE(active(d, "Canvas/NextButton"));
    EXPECT_EQ(component_of(d, "OvenPlace/Oven", "Animator")["state"], "Ding");

    // The decoration: the pink tops, the bag and its hint; the sweets and the camera wait for the cream.
    d = read_dump(run, "10 decoration.json");
    const std::string cakes = "CakeForPicture/Cupcakes";
    EXPECT_TRUE(active(d, cakes + "/Tops_pink"));
    EXPECT_FALSE(active(d, cakes + "/Tops_yellow"));
    EXPECT_TRUE(active(d, "CreamBagDrag"));
    EXPECT_TRUE(active(d, "BagHint"));
    for (const char* later : {"ToppingTray", "Canvas/KeepCakeButton"}) EXPECT_FALSE(active(d, later)) << later;

    // Eighteen pieces: every swirl whole, the bag and the ghost swirls gone, the sweets and the camera shown.
    d = read_dump(run, "11 creamed.json");
    EXPECT_EQ(run.count("[log] Cream Detected"), 18u);
    EXPECT_EQ(component_of(d, "CreamBagDrag", "ColliderCheck")["count"], 18);
    EXPECT_FALSE(active(d, "CreamBagDrag"));
    EXPECT_FALSE(active(d, cakes + "/OutsideCreamChocolate"));
    EXPECT_EQ(component_of(d, cakes + "/CreamSwirls/MiddleSwirl/OutsideCreamOriginal", "Sprite")["enabled"], true);
    for (const char* now : {"ToppingTray", "Canvas/KeepCakeButton"}) EXPECT_TRUE(active(d, now)) << now;

    EXPECT_EQ(plays(run, "CreamBagDrag"), 1) << "the squish of the bag";
    EXPECT_EQ(plays(run, "SparklesOutside"), 1) << "the chime when the cream is done";

    // Three hearts on the first cupcake and three suns on the last, each on the cupcake it was dropped on; the
    // picture kept.
    EXPECT_TRUE(active(run.state, "CakeForPicture/CupcakeSurface1/HeartButton (1)"));
    EXPECT_TRUE(active(run.state, "CakeForPicture/CupcakeSurface1/HeartButton (3)"));
    EXPECT_TRUE(active(run.state, "CakeForPicture/CupcakeSurface3/SunButton (4)"));
    EXPECT_TRUE(active(run.state, "CakeForPicture/CupcakeSurface3/SunButton (6)"));
    for (const auto& o : run.state["objects"])
        EXPECT_NE(o["path"].get<std::string>().rfind("CakeForPicture/CupcakeSurface2/", 0), 0u) << "the middle cupcake got none";
    EXPECT_TRUE(std::filesystem::exists(run.data_dir / "kept_cakes" / "cake_1.png"));
    EXPECT_EQ(run.state["scene"], "CupcakeDecoration");
    EXPECT_EQ(fields_of(run.state, "GalleryBadge", "GalleryBadge")["arrived"], 1) << "the photo flew to the badge";

    // The friend's bite: six sweets bring hearts.
    const json taster = fields_of(run.state, "TastingFriend", "TastingFriend");
    EXPECT_EQ(taster["reaction"], "hearts");
    EXPECT_EQ(taster["bites"], 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, CupcakeBake, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.aspect); });

TEST(CupcakeScenario, TheCameraButtonWaitsForTheCreamAndAMissedStrokeCostsNothing) {
    // Entered directly (no colour chosen): plain tops. A stroke beside the cupcakes and one over a part of them.
    auto run = run_bakery({"--scene", "CupcakeDecoration"}, R"([{"wait": 1.0},
        {"press_at": [4.6, 1.3]}, {"move_to": [4.0, -2.0], "seconds": 0.4}, {"release": true}, {"wait": 0.5},
        {"press_at": [4.6, 1.3]}, {"move_to": [0.0, 0.0], "seconds": 0.4}, {"release": true}, {"wait": 0.5}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const int pieces = component(dumped(run, "CreamBagDrag"), "ColliderCheck")["count"];
    EXPECT_GT(pieces, 0);
    EXPECT_LT(pieces, 18);
    EXPECT_NEAR(dumped(run, "CreamBagDrag")["position"][0].get<double>(), 4.6, 1e-4) << "the bag springs back";
    EXPECT_EQ(dumped(run, "CakeForPicture/Cupcakes/OutsideCreamChocolate")["active"], true);
    EXPECT_EQ(dumped(run, "Canvas/KeepCakeButton")["active"], false);
    EXPECT_EQ(dumped(run, "CakeForPicture/Cupcakes/Tops_pink")["active"], false);
    EXPECT_EQ(miss_plays(run), 2) << "a soft squish on each release, never a sound of failure";
}


// Three cakes in a row by touch, with no least time between breaks (a served setting): a full-screen ad comes
// at each return to "Selection" after a kept cake and nowhere else, none before the first cake is kept and
// none between a bake's first touch and its kept picture. The interstitial is closed by touch.
TEST(CupcakeScenario, ThreeCakesInARowMeetAFullScreenAdOnlyAtEachReturnAfterAKeptCake) {
    auto folder = test_folder();
    LocalHttpServer server(folder / "www");
    server.put("remote.json", R"({"ad_break_seconds": 0})");
    nlohmann::json config{{"start_scene", "splash"}, {"application_identifier", "com.bakery.cakemaker"},
                          {"remote_settings_address", server.address("remote.json")}, {"reachability", "online"}};
    std::ofstream(folder / "config.json") << config.dump();
    std::string script = bake_script(1);
    for (int cake = 2; cake <= 3; ++cake) {
        const std::string next = bake_script(cake);
        script.pop_back();  // the closing bracket
        script += R"(, {"click": "HomeButton"}, {"click": "HomeButton"}, {"expect_scene": "Selection"}, {"frames": 2},
            {"dump": "break )" + std::to_string(cake - 1) + R"(.json"}, {"wait": 5.1}, {"click": "TestAdClose"}, )" +
                  next.substr(1);
    }
    auto run = run_bakery({"--config", (folder / "config.json").string(), "--scene", "Selection"}, script);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.exit_status, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);

    // Where each full-screen ad came: the log in order, the scene of each.
    std::vector<std::string> seen;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[log] Kept the cake as ", 0) == 0) seen.push_back("kept");
        if (line.rfind("[log] Ad break after cake ", 0) == 0) seen.push_back("break");
        // "[test ad] network A interstitial closed", "... network B video closed": each full-screen ad as it goes.
        if (line.rfind("[log] [test ad] network ", 0) == 0)
            seen.push_back(line.find("rewarded") != std::string::npos ? "rewarded video" : "ad");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"kept", "break", "ad", "kept", "break", "ad", "kept"}));
    for (int n = 1; n <= 2; ++n) {
        json d = read_dump(run, "break " + std::to_string(n) + ".json");
        EXPECT_EQ(d["scene"], "Selection");
        ASSERT_TRUE(d["ads"]["full_screen"].is_object()) << n;  // network A's interstitial, or B's video
    }
    EXPECT_EQ(run.state["class_fields"]["AdBreak.breaks"], 2);
    for (const auto& r : run.state["ads"]["requests"]) EXPECT_TRUE(r["child_directed"]) << r;
    EXPECT_EQ(run.state["ads"]["network_b"]["child_directed"], true);
}

}  // namespace
}  // namespace bakery::testing
