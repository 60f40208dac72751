// The cupcakes played through by touch alone on the real content: from "Selection" every step of the bowl
// scene (ingredients, butter and egg, the first beating, the colour panel, the second beating at the oven
// side, greasing the tray, pouring, the oven's cupcake path) to "CupcakeDecoration", with the state read
// at each hand-over.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bowl_scene_helpers.h"

namespace bakery::testing {
namespace {

using nlohmann::json;

json read_dump(const BakeryRun& run, const std::string& name) {
    std::ifstream in(run.data_dir / name);
    EXPECT_TRUE(in) << "no dump " << name;
    return in ? json::parse(in) : json::object();
}

json at(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o;
    ADD_FAILURE() << "no object \"" << path << "\"";
    return json::object();
}

bool active(const json& dump, const std::string& path) { return at(dump, path)["active"].get<bool>(); }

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

std::string bake_script() {
    std::string s = R"([{"frames": 2}, {"click": "CupCakeButton"}, {"expect_scene": "CupCake"}, {"wait": 3.1})";
    for (const char* name : {"BakingPowder", "flour", "sugar", "milk", "salt"}) s += ", " + drag_step(name, kIntoTheBowl);
    s += R"(, {"wait": 1.2}, {"dump": "1 butter and egg.json"}, )";
    s += drag_step("butter", kIntoTheBowl) + ", " + drag_step("Egg", kIntoTheBowl);
    s += R"(, {"wait": 2.0}, {"dump": "2 beaters.json"}, )" + beat("[-12.2, 0.9]", "[-17.2, -0.5]", "[-13.3, -0.5]");
    s += R"(, {"wait": 1.5}, {"dump": "3 colour panel.json"}, {"click": "Pot_pink"}, {"wait": 0.5},
        {"click": "ColorNext"}, {"wait": 1.5}, {"dump": "4 oven side.json"}, )";
    s += beat("[29.6, 1.0]", "[23.4, 0.3]", "[27.2, 0.3]") + R"(, {"wait": 2.0}, {"dump": "5 second beating.json"}, )";
    // The butter over the tray and let go (the tray lifts), then rubbed over all of it.
    s += sweep("[25, 2.0]", {"[27.8, -0.6]"}, 0.4) + R"(, {"wait": 0.5}, )";
    s += sweep("[25, 2.0]", {"[26.7, 0.75]", "[29.3, 0.75]", "[26.7, 0.85]", "[29.3, 0.95]", "[26.7, 1.05]",
                             "[29.3, 1.15]", "[26.7, 1.25]"},
               0.5);
    s += R"(, {"wait": 0.6}, {"dump": "6 greased.json"}, )" + drag_step("Bowl", "[25.5, 0.0]");
    s += R"(, {"wait": 3.0}, {"dump": "7 poured.json"}, )" + drag_step("PanTOBake", "[21.7, 0.0]");
    s += R"(, {"wait": 0.6}, {"dump": "8 in the oven.json"}, {"tap": "btnOven"}, {"wait": 5.5},
        {"dump": "9 baked.json"}, {"click": "NextButton"}, {"frames": 2}, {"expect_scene": "CupcakeDecoration"},
        {"wait": 0.5}])";
    return s;
}

TEST(CupcakeScenario, BakedByTouchFromTheSelectionToTheDecoration) {
    auto run = run_bakery({"--scene", "Selection"}, bake_script());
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
    EXPECT_TRUE(run.logged("[log] PinkDrop0Check  Color Name "));

    d = read_dump(run, "8 in the oven.json");
    EXPECT_EQ(component_of(d, kTray, "Animator")["state"], "IntoOven");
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

    EXPECT_EQ(run.state["scene"], "CupcakeDecoration");
}

}  // namespace
}  // namespace bakery::testing
