// No tap in the middle of a cake loses it, on the real binary and content. In each decoration scene, once the
// cream is on, a sweet and a candle are dragged onto the cake, and then everything a finger can press is
// tapped once: every active 2D shape in the window and every interactable button (the tray's sweets, the
// placed ones, the camera, the locked topping last, and the two Home buttons). After each tap the scene is the
// same, and at the end the creamed cake with its toppings is still there, the candle lit by its tap. And the Home guard: one tap only asks (a ring pulses round the house), a second tap within 3 s
// of game time goes home, two taps 4 s apart go nowhere.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bowl_scene_helpers.h"

namespace bakery::testing {
namespace {

using nlohmann::json;

struct Decoration {
    const char* scene;
    const char* cream;  // script steps that cream the cake from the scene's start
    const char* sweet;  // a sweet of its tray
    const char* place;  // the surface the toppings are dropped on
};
void PrintTo(const Decoration& d, std::ostream* os) { *os << d.scene; }

// The filling along the cut face, then the coat in three rows (the layer cakes) or the scoops.
const char* const kCreamTheLayerCake = R"({"wait": 0.5}, {"press_at": [4.8, 1.2]}, {"move_to": [2.3, 0.11], "seconds": 0.3},
    {"move_to": [-2.3, 0.11], "seconds": 0.3}, {"release": true}, {"wait": 0.6},
    {"press_at": [4.8, 1.2]}, {"move_to": [2.3, -0.355], "seconds": 0.3}, {"move_to": [-2.3, -0.355], "seconds": 0.3},
    {"move_to": [-2.3, 0.545], "seconds": 0.3}, {"move_to": [2.3, 0.545], "seconds": 0.3},
    {"move_to": [2.3, 1.495], "seconds": 0.3}, {"move_to": [-2.3, 1.495], "seconds": 0.3}, {"release": true},
    {"wait": 1.0})";
const char* const kCreamTheIceCreamCake = R"({"wait": 0.5}, {"press_at": [4.8, 1.2]}, {"move_to": [2.6, -0.2], "seconds": 0.3},
    {"move_to": [-2.4, -0.2], "seconds": 0.8}, {"move_to": [2.6, -0.15], "seconds": 0.8}, {"release": true},
    {"wait": 1.0}, {"press_at": [4.8, 1.2]}, {"move_to": [2.6, 0.8], "seconds": 0.3},
    {"move_to": [-2.4, 0.8], "seconds": 0.8}, {"move_to": [2.6, 0.85], "seconds": 0.8}, {"release": true},
    {"wait": 1.0})";
const char* const kCreamTheCupcakes = R"({"wait": 1.0}, {"press_at": [4.6, 1.3]}, {"move_to": [2.3, 0.0], "seconds": 0.4},
    {"move_to": [-2.3, 0.0], "seconds": 0.6}, {"move_to": [-2.3, 0.4], "seconds": 0.3},
    {"move_to": [2.3, 0.4], "seconds": 0.6}, {"move_to": [2.3, 0.8], "seconds": 0.3},
    {"move_to": [-2.3, 0.8], "seconds": 0.6}, {"release": true}, {"wait": 1.0})";

const Decoration kDecorations[] = {{"Decoration", kCreamTheLayerCake, "HeartButton", "CakeSurface"},
                                   {"IceCreamDecoration", kCreamTheIceCreamCake, "Scoop_pink", "IceCreamSurface"},
                                   {"CupcakeDecoration", kCreamTheCupcakes, "HeartButton", "CupcakeSurface2"}};

// The cream, then the sweet and the candle dropped side by side on the cake.
std::string cream_and_place(const Decoration& d) {
    return std::string(d.cream) + R"(, {"drag": {"from": ")" + d.sweet +
           R"(", "to": [-0.4, 0.3], "seconds": 0.4}}, {"drag": {"from": "CandleButton", "to": [0.4, 0.3], "seconds": 0.4}},
        {"wait": 0.5})";
}

constexpr int kWidth = 1280, kHeight = 720;

bool has_enabled(const json& object, const std::vector<std::string>& types) {
    for (const auto& c : object.value("components", json::array()))
        if (std::find(types.begin(), types.end(), c["type"].get<std::string>()) != types.end() && c.value("enabled", false))
            return true;
    return false;
}

// The taps, in order: every active 2D shape inside the window (at its object's position), then every
// interactable button, the ones that open a panel over the scene (the locked topping) last.
std::vector<json> everything_pressable(const json& dump) {
    const json camera = [&] {
        for (const auto& o : dump["objects"])
            if (o.value("tag", "") == "MainCamera") return o;
        return json::object();
    }();
    const double size = component(camera, "Camera")["fields"]["orthographic_size"];
    const double half_w = size * kWidth / kHeight, cx = camera["position"][0], cy = camera["position"][1];
    std::vector<json> world, buttons, panels;
    for (const auto& o : dump["objects"]) {
        if (!o.value("active", false)) continue;
        if (has_enabled(o, {"BoxShape2D", "CircleShape2D", "PolygonShape2D"})) {
            const double x = o["position"][0], y = o["position"][1];
            if (std::abs(x - cx) < half_w - 0.1 && std::abs(y - cy) < size - 0.1)
                world.push_back({{"tap_at", {x, y}}});
        }
        const json button = component(o, "Button");
        if (!button.is_null() && button["enabled"] && button["fields"]["interactable"]) {
            const bool opens_a_panel = !component(o, "Quillon_Rewarded_Canvas").is_null();
            (opens_a_panel ? panels : buttons).push_back({{"click", o["name"]}});
        }
    }
    world.insert(world.end(), buttons.begin(), buttons.end());
    world.insert(world.end(), panels.begin(), panels.end());
    return world;
}

std::vector<std::string> shape_args(const std::string& scene) {
    return {"--scene", scene, "--width", std::to_string(kWidth), "--height", std::to_string(kHeight)};
}

class CakeStays : public ::testing::TestWithParam<Decoration> {};

TEST_P(CakeStays, TappingEverythingPressableOnceKeepsTheCreamedCake) {
    const Decoration& d = GetParam();
    // First the cream, to see what the scene offers then.
    auto creamed = run_bakery(shape_args(d.scene), "[" + cream_and_place(d) + R"(, {"dump": "creamed.json"}])");
    ASSERT_EQ(creamed.exit_status, 0) << creamed.err;
    const json before = read_dump(creamed, "creamed.json");
    ASSERT_TRUE(active(before, "ToppingTray")) << "the toppings show once the cake is creamed";
    const std::vector<json> taps = everything_pressable(before);
    ASSERT_GE(taps.size(), 11u) << "the sweets, the placed ones, the camera and the Home buttons at least";
    const std::string placed = std::string("CakeForPicture/") + d.place + "/";
    const std::string sweet = placed + d.sweet + " (1)", candle = placed + "CandleButton (2)";
    ASSERT_TRUE(active(before, sweet)) << "the sweet stays where it was dropped";
    ASSERT_TRUE(active(before, candle));

    // Then the same again, and every one of those pressed once, the scene checked after each.
    json script = json::parse("[" + cream_and_place(d) + "]");
    for (const json& tap : taps) {
        script.push_back(tap);
        script.push_back({{"frames", 3}});
        script.push_back({{"expect_scene", d.scene}});
    }
    script.push_back({{"wait", 1.0}});
    script.push_back({{"expect_scene", d.scene}});
    auto run = run_bakery(shape_args(d.scene), script.dump());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.state["scene"], d.scene);
    EXPECT_TRUE(active(run.state, "CakeForPicture"));
    EXPECT_TRUE(active(run.state, "ToppingTray")) << "the cake is still at its toppings, not started afresh";
    EXPECT_TRUE(active(run.state, "Canvas/KeepCakeButton"));
    EXPECT_FALSE(active(run.state, "CreamBagDrag")) << "the cream is still done";
    EXPECT_TRUE(active(run.state, sweet)) << "a tap moves no topping and takes none away";
    EXPECT_TRUE(active(run.state, candle + "/Flame")) << "its tap lit the candle";
}

INSTANTIATE_TEST_SUITE_P(Decorations, CakeStays, ::testing::ValuesIn(kDecorations),
                         [](const auto& info) { return std::string(info.param.scene); });

// One case of the Home guard: the taps on a button (and when), and where the child is afterwards.
struct GuardCase {
    const char* name;
    const char* scene;
    const char* button;   // tapped first
    const char* second;   // tapped second (nullptr: no second tap)
    double apart;         // game seconds between the taps
    const char* ends_in;
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class HomeGuardScenario : public ::testing::TestWithParam<GuardCase> {};

// The picture that a Home button asks with.
std::string question_of(const std::string& button) {
    return button == "HomeButton" ? "Canvas/HomeAsk" : "Canvas/HomeScreenAsk";
}

TEST_P(HomeGuardScenario, OneTapAsksASecondWithinThreeSecondsGoesHome) {
    const GuardCase& c = GetParam();
    const std::string ask = question_of(c.button);
    std::string script = R"([{"wait": 3.2}, {"click": ")" + std::string(c.button) + R"("}, {"frames": 2},
        {"dump": "asked.json"})";
    if (c.second)
        script += R"(, {"wait": )" + std::to_string(c.apart) + R"(}, {"click": ")" + std::string(c.second) +
                  R"("}, {"frames": 2})";
    else
        script += R"(, {"wait": 3.2})";
    script += R"(, {"expect_scene": ")" + std::string(c.ends_in) + R"("}])";
    auto run = run_bakery({"--scene", c.scene}, script);
    ASSERT_EQ(run.exit_status, 0) << run.err;

    // The first tap: nothing but the ring asking, pulsing round the button.
    const json asked = read_dump(run, "asked.json");
    EXPECT_EQ(asked["scene"], c.scene);
    EXPECT_TRUE(active(asked, ask));
    EXPECT_EQ(component(at(asked, std::string("Canvas/") + c.button), "HomeGuard")["asking"], true);
    EXPECT_FALSE(active(asked, question_of(std::string(c.button) == "HomeButton" ? "HomeScreenButton" : "HomeButton")));

    if (std::string(c.ends_in) == c.scene) {
        // Nothing happened: the cake is there. After a lone tap the picture has gone again; after a second
        // tap that did not confirm, only that button's picture asks.
        for (const char* button : {"HomeButton", "HomeScreenButton"})
            EXPECT_EQ(dumped(run, question_of(button))["active"], c.second && std::string(c.second) == button) << button;
        EXPECT_EQ(run.count("[log] Value is Set0"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Taps, HomeGuardScenario,
    ::testing::Values(
        GuardCase{"one_tap_only_asks", "Chocolate Cake", "HomeButton", nullptr, 0, "Chocolate Cake"},
        GuardCase{"two_taps_go_to_the_cake_choice", "Chocolate Cake", "HomeButton", "HomeButton", 2.9, "Selection"},
        GuardCase{"two_taps_go_to_the_menu", "CupCake", "HomeScreenButton", "HomeScreenButton", 2.9, "MainMenu"},
        GuardCase{"two_taps_in_a_decoration_go_home", "Decoration", "HomeButton", "HomeButton", 1.0, "Selection"},
        GuardCase{"two_taps_4s_apart_go_nowhere", "Decoration", "HomeScreenButton", "HomeScreenButton", 4.0,
                  "Decoration"},
        GuardCase{"the_other_button_only_asks", "IceCreamDecoration", "HomeButton", "HomeScreenButton", 1.0,
                  "IceCreamDecoration"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bakery::testing
