// The pink and the ice-cream cake baked by the finger alone, on the real content: from "Selection" through the
// ingredients, the first beating, the colour panel, the second beating at the oven side, greasing, pouring, the
// oven and the cut, into the decoration scene and on to the kept picture. The state is dumped at each hand-over;
// the colour a child picks must show on the batter, in the pan, on the baked and on the decorated cake, and the
// kept pictures of the chocolate and the pink cake must not look alike.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "chocolate_bake_script.h"
#include "support/png_file.h"

namespace bakery::testing {
namespace {

using nlohmann::json;

const char* const kColours[] = {"pink", "green", "brown", "purple", "red", "yellow"};

struct Bake {
    const char* scene;
    const char* button;  // on "Selection"
    const char* colour;  // the pot a child taps
    const char* decoration;
    bool decorate = true;  // on through the decoration to the kept picture
};
void PrintTo(const Bake& b, std::ostream* os) { *os << b.scene << " " << b.colour; }

// The green cakes are beaten with the electric beaters, opened by a watched video; the others decline the
// video and beat with the free hand beaters.
bool watches_the_video(const Bake& b) { return std::string(b.colour) == "green"; }

json press(double x, double y) { return {{"press_at", {x, y}}}; }
json move(double x, double y, double s) { return {{"move_to", {x, y}}, {"seconds", s}}; }
json wait(double s) { return {{"wait", s}}; }
json release() { return {{"release", true}}; }
json drag(const std::string& from, double x, double y) {
    return {{"drag", {{"from", from}, {"to", {x, y}}, {"seconds", 0.4}}}};
}
// Strokes across the bowl: each sweep passes its four mixing zones.
void sweep(json& s, double left, double right, double y, int times) {
    for (int i = 0; i < times; ++i) {
        s.push_back(move(left, y, 0.4));
        s.push_back(move(right, y, 0.4));
    }
}

// Touches and drags only, from the selection screen to the tap on Next after the cut.
json bake_script(const Bake& b) {
    json s = json::array({json{{"frames", 2}}, json{{"click", b.button}}, json{{"expect_scene", b.scene}}, wait(3.1)});
    for (const char* item : {"BakingPowder", "flour", "sugar", "milk", "salt"}) {
        s.push_back(drag(item, -15.25, -1.6));
        s.push_back(wait(0.3));
    }
    s.push_back(wait(1.2));  // the butter and the egg slide in
    s.push_back(drag("butter", -15.25, -1.6));
    s.push_back(wait(0.3));
    s.push_back(drag("Egg", -15.25, -1.6));
    s.push_back(wait(2.0));
    s.push_back({{"dump", "1_butter_and_egg.json"}});
    // The electric beater's lock asks for a video: watched to its end (then closed by touch) or declined; the
    // beater goes back and forth over the bowl at station A.
    const bool electric = watches_the_video(b);
    s.push_back({{"tap", "ElectricBeaterLock"}});
    s.push_back(json{{"frames", 1}});
    s.push_back({{"dump", "1b_video_asked.json"}});
    if (electric) {
        s.push_back({{"click", "ConfirmVideoButton"}});
        s.push_back(json{{"frames", 1}});
        s.push_back({{"parental_gate", "answer"}});
        s.push_back(wait(6.1));
        s.push_back({{"click", "TestAdClose"}});
        s.push_back(json{{"frames", 3}});
    } else {
        s.push_back({{"click", "CancelVideoButton"}});
        s.push_back(json{{"frames", 1}});
    }
    s.push_back(electric ? press(-18.2, 0.9) : press(-12.2, 0.9));
    s.push_back(move(-13.3, -0.5, 0.3));
    sweep(s, -17.2, -13.3, -0.5, 5);
    s.push_back(release());
    s.push_back(wait(1.5));
    s.push_back({{"dump", "2_colour_panel.json"}});
    s.push_back({{"click", std::string("Pot_") + b.colour}});
    s.push_back(wait(0.5));
    s.push_back({{"dump", "3_colour_chosen.json"}});
    s.push_back({{"click", "ColorNext"}});
    s.push_back(wait(1.5));
    s.push_back({{"dump", "4_station_b.json"}});
    // The second beater, over the bowl that now stands at the oven side.
    s.push_back(electric ? press(21.3, 1.0) : press(29.6, 1.0));
    s.push_back(move(27.2, 0.3, 0.3));
    sweep(s, 23.4, 27.2, 0.3, 5);
    s.push_back(release());
    s.push_back(wait(2.0));
    s.push_back({{"dump", "5_pan_came.json"}});
    // Greasing: the butter over the pan and let go (the pan lifts), then rubbed all over it.
    s.push_back(press(25, 1.85));
    s.push_back(move(27.8, -0.6, 0.4));
    s.push_back(release());
    s.push_back(wait(0.5));
    s.push_back(press(25, 1.85));
    s.push_back(move(26.7, 0.75, 0.3));
    for (double y : {0.75, 0.95, 1.15}) {
        s.push_back(move(29.3, y, 0.5));
        s.push_back(move(26.7, y + 0.1, 0.5));
    }
    s.push_back(release());
    s.push_back(wait(0.6));
    s.push_back({{"dump", "6_greased.json"}});
    s.push_back(drag("Bowl", 25.5, 0.0));
    s.push_back(wait(3.0));
    s.push_back({{"dump", "7_poured.json"}});
    // Wrong moves first: the oven's button before the pan is in, the pan let go beside the oven.
    s.push_back({{"tap", "btnOven"}});
    s.push_back(drag("PanTOBake", 27.0, -2.0));
    s.push_back(wait(0.5));
    s.push_back({{"dump", "7b_wrong_moves.json"}});
    s.push_back(drag("PanTOBake", 21.7, 0.0));
    s.push_back(wait(0.8));
    s.push_back({{"tap", "btnOven"}});
    s.push_back(wait(5.5));
    s.push_back({{"dump", "8_baked.json"}});
    // The knife down to the cake and along it from right to left.
    s.push_back(press(28.0, 1.62));
    s.push_back(move(27.3, 1.0, 0.3));
    s.push_back(move(22.6, 1.0, 1.5));
    s.push_back(release());
    s.push_back(wait(1.0));
    s.push_back({{"dump", "9_cut.json"}});
    s.push_back({{"click", "NextButton"}});
    s.push_back(json{{"frames", 2}});
    s.push_back({{"expect_scene", b.decoration}});
    return s;
}

// The bag from its place at the right along a line across the cake, and back.
void pipe(json& s, double y) {
    s.push_back(press(4.8, 1.2));
    s.push_back(move(2.6, y, 0.3));
    s.push_back(move(-2.4, y, 0.8));
    s.push_back(move(2.6, y + 0.05, 0.8));
    s.push_back(release());
    s.push_back(wait(1.0));
}

// The friend's bite of the finished cake, by a tap, and time for its reaction and the photo's flight.
void taste(json& s) {
    s.push_back({{"tap", "TastingFriend"}});
    s.push_back(wait(2.3));
}

// The layer cake decorated: the filling, the coat (two passes of the bag, low and high), a sweet dragged onto
// it, the camera.
void decorate_layer_cake(json& s) {
    s.push_back(wait(0.5));
    pipe(s, -0.2);
    s.push_back({{"dump", "10_filled.json"}});
    pipe(s, -0.7);
    pipe(s, 0.3);
    s.push_back({{"dump", "11_coated.json"}});
    s.push_back({{"drag", {{"from", "HeartButton"}, {"to", {-1.2, 0.6}}, {"seconds", 0.4}}}});
    s.push_back(wait(0.6));
    s.push_back({{"click", "KeepCakeButton"}});
    s.push_back({{"expect_log", "Kept the cake as cake_1"}});
    s.push_back(wait(0.5));
    taste(s);
}

// The ice-cream cake decorated: the filling, the vanilla scoops, then a pink scoop and one of a second colour
// dragged from the tray's pots onto the cake, and the camera button.
void decorate_ice_cream(json& s, const std::string& second_pot) {
    s.push_back(wait(0.5));
    pipe(s, -0.2);
    s.push_back({{"dump", "10_filled.json"}});
    pipe(s, 0.8);
    s.push_back({{"dump", "11_coated.json"}});
    s.push_back({{"drag", {{"from", "Scoop_pink"}, {"to", {-0.65, 1.25}}, {"seconds", 0.4}}}});
    s.push_back(wait(0.6));
    s.push_back({{"drag", {{"from", "Scoop_" + second_pot}, {"to", {0.65, 1.25}}, {"seconds", 0.4}}}});
    s.push_back(wait(0.6));
    s.push_back({{"click", "KeepCakeButton"}});
    s.push_back({{"expect_log", "Kept the cake as cake_1"}});
    s.push_back(wait(0.5));
    taste(s);
}

json component_of(const json& o, const std::string& type) {
    for (const auto& c : o["components"])
        if (c["type"] == type) return c;
    ADD_FAILURE() << "no " << type << " on " << o.value("path", "?");
    return json::object();
}
json sprite(const json& o) { return component_of(o, "Sprite").value("fields", json::object()); }

void expect_at(const json& o, double x, double y) {
    ASSERT_TRUE(o.contains("position")) << o.value("path", "?");
    EXPECT_NEAR(o["position"][0].get<double>(), x, 1e-3) << o["path"];
    EXPECT_NEAR(o["position"][1].get<double>(), y, 1e-3) << o["path"];
}

class ColouredCakeBake : public ::testing::TestWithParam<std::tuple<Bake, Screen>> {};

TEST_P(ColouredCakeBake, EveryStepByTouchShowsTheChosenColourUpToTheKeptPicture) {
    const auto& [b, screen] = GetParam();
    const std::string colour = b.colour;
    json script = bake_script(b);
    const bool ice_cream = b.decoration == std::string("IceCreamDecoration");
    if (b.decorate && ice_cream) decorate_ice_cream(script, colour == "pink" ? "red" : colour);
    if (b.decorate && !ice_cream) decorate_layer_cake(script);
    auto run = run_bakery(run_args("Selection", screen), script.dump());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.state["scene"], b.decoration);
    EXPECT_EQ(run.out.find("[exception]"), std::string::npos) << run.out;

    // Five ingredients, then the butter and the egg: the mixing zones and the first beaters are out.
    for (const char* line : {"[log] Count value : 5", "[log] Count value : 2", "[log] Count value : 6"})
        EXPECT_TRUE(run.logged(line)) << line;
    json d = read_dump(run, "1_butter_and_egg.json");
    EXPECT_TRUE(active(d, "Chocolate/Bowl/MixZones"));
    EXPECT_TRUE(active(d, "BeaterPlace1/beaterElectric", 0));
    EXPECT_TRUE(active(d, "BeaterPlace1/beater1", 0));
    d = read_dump(run, "1b_video_asked.json");
    EXPECT_TRUE(active(d, "Canvas/VideoSure"));

    // Fifteen strokes: the batter is mixed, the bowl jumps to the oven side behind the colour panel. The
    // electric beater opened only for a watched video.
    const bool electric = watches_the_video(b);
    EXPECT_TRUE(run.logged("[log] 5 done"));
    d = read_dump(run, "2_colour_panel.json");
    EXPECT_FALSE(active(d, "Canvas/VideoSure"));
    EXPECT_EQ(d["settings"].value("beaterElectric", 0), electric ? 1 : 0);
    EXPECT_TRUE(active(d, "Canvas/ColorPanel"));
    EXPECT_TRUE(active(d, "Canvas/ColorPanel/ColorPots"));
    EXPECT_FALSE(active(d, "Canvas/ColorPanel/ColorNext"));
    expect_at(at(d, "Chocolate/Bowl"), 25.33, -1.03);
    EXPECT_NEAR(at(d, "Chocolate/Bowl")["position"][2].get<double>(), -19.221, 1e-3);
    EXPECT_FLOAT_EQ(sprite(at(d, "Chocolate/Bowl/BatterPlain"))["color"][3].get<float>(), 1.0f);

    // One pot: the pots go, its splash and the go-on arrow show, the batter takes its colour.
    d = read_dump(run, "3_colour_chosen.json");
    EXPECT_FALSE(active(d, "Canvas/ColorPanel/ColorPots"));
    EXPECT_TRUE(active(d, "Canvas/ColorPanel/ColorNext"));
    for (const char* c : kColours)
        EXPECT_EQ(active(d, std::string("Canvas/ColorPanel/Splash_") + c), colour == c) << c;
    EXPECT_TRUE(active(d, "Chocolate/Bowl/ColourBatter"));
    EXPECT_EQ(sprite(at(d, "Chocolate/Bowl/ColourBatter"))["image"], "bowl/batter_" + colour);

    // The arrow: the view at the oven side, the panel gone, the second beater beside the bowl.
    d = read_dump(run, "4_station_b.json");
    expect_at(at(d, "CameraRig/Main Camera"), 25, 0);
    EXPECT_FALSE(active(d, "Canvas/ColorPanel"));
    EXPECT_TRUE(active(d, "BeaterPlace1/SecondBeaters/beater1"));
    expect_at(at(d, "BeaterPlace1/SecondBeaters/beater1"), 29.6, 1.0);
    expect_at(at(d, "BeaterPlace1/SecondBeaters/beaterElectric"), 21.3, 1.0);

    // The second beating brings the pan and the greasing butter with its hint.
    d = read_dump(run, "5_pan_came.json");
    expect_at(at(d, "Chocolate/PanCome"), 28.17, -1.06);
    EXPECT_TRUE(active(d, "ButterForPan"));
    EXPECT_TRUE(active(d, "ButterForPan/ButterHint"));
    expect_at(at(d, electric ? "BeaterPlace1/SecondBeaters/beaterElectric" : "BeaterPlace1/SecondBeaters/beater1"), 40.34,
              -0.2933);

    // Twenty-eight smears: the butter goes, the bowl waits at the pan's left with the pouring hint.
    EXPECT_TRUE(run.logged("[log] PanCount28"));
    d = read_dump(run, "6_greased.json");
    EXPECT_FALSE(active(d, "ButterForPan"));
    EXPECT_TRUE(active(d, "PourHint"));
    expect_at(at(d, "Chocolate/Bowl"), 21.17, -0.5);

    // Poured: the filled pan in the chosen colour, its drips in it, the oven in.
    d = read_dump(run, "7_poured.json");
    EXPECT_FALSE(active(d, "Chocolate"));
    const std::string pan = "OvenPlace/PanTOBake";
    EXPECT_TRUE(active(d, pan));
    EXPECT_EQ(sprite(at(d, pan + "/PanPicture/PanBatter"))["image"], "bowl/batter_" + colour);
    for (const char* c : kColours) {
        std::string drips = pan + "/PanPicture/PanDripList/Drips_" + c;
        EXPECT_EQ(active(d, drips), colour == c) << drips;
    }
    EXPECT_TRUE(active(d, "OvenPlace/Oven"));

    d = read_dump(run, "7b_wrong_moves.json");
    expect_at(at(d, pan), 28, 0.5);
    EXPECT_EQ(component_of(at(d, pan), "Animator")["enabled"], false) << "not on its way into the oven";

    // Baked and out of the oven: the cake in the chosen colour, the knife and the cut hint.
    d = read_dump(run, "8_baked.json");
    expect_at(at(d, pan), 25, -0.58);
    EXPECT_TRUE(active(d, "KnifePlace/knife1"));
    EXPECT_TRUE(active(d, "CutHint"));
    for (const char* c : kColours) {
        EXPECT_EQ(active(d, pan + "/PanPicture/CakeTop/TopColour/" + c), colour == c) << c;
        EXPECT_EQ(active(d, pan + "/PanPicture/CakeBottom/BottomColour/" + c), colour == c) << c;
    }

    // Cut along: the top lifts, confetti, Next.
    d = read_dump(run, "9_cut.json");
    EXPECT_TRUE(active(d, "Canvas/NextButton"));
    EXPECT_FALSE(active(d, "CutHint")) << "the cut hint goes once Next shows, off the two halves";
    EXPECT_GT(at(d, pan + "/PanPicture/CakeTop")["local_position"][1].get<double>(), 1.3);
    if (!b.decorate) return;

    // Decorated: the layers in the chosen colour, the filling whole, then the coat or the scoops (the tray's
    // second pot leaves only its own colour's scoops); the picture is kept.
    const std::string layers = "CakeForPicture/CakeLayers";
    d = read_dump(run, "10_filled.json");
    EXPECT_TRUE(active(d, layers + "/CakeTopLayer"));
    EXPECT_TRUE(active(d, "CreamBagDrag"));
    EXPECT_FALSE(active(d, "CreamBagDragInside"));
    d = read_dump(run, "11_coated.json");
    EXPECT_EQ(component_of(at(d, layers + "/OutsideCreamOriginal"), "Sprite")["enabled"], true);
    EXPECT_FALSE(active(d, layers + "/OutsideCreamChocolate"));
    EXPECT_TRUE(active(d, "ToppingTray"));
    EXPECT_TRUE(active(d, "Canvas/KeepCakeButton"));
    const std::string second = colour == "pink" ? "red" : colour;
    if (ice_cream) {
        // The scoops add up: both stay, each where it was dropped; the melting drips show the cake's colour.
        const std::string surface = "CakeForPicture/IceCreamSurface/";
        EXPECT_EQ(sprite(at(run.state, surface + "Scoop_pink (1)"))["image"], "toppings/scoop_pink");
        EXPECT_EQ(sprite(at(run.state, surface + "Scoop_" + second + " (2)"))["image"], "toppings/scoop_" + second);
        EXPECT_TRUE(active(run.state, layers + "/MeltingDrips"));
        const json drip = sprite(at(run.state, layers + "/MeltingDrips/Drip (0)"));
        const json panel_tint = sprite(at(read_dump(run, "7_poured.json"), pan + "/PanPicture/PanDripList/Drips_" + colour));
        EXPECT_EQ(drip["color"], panel_tint["color"]) << "the drips in the colour the child chose";
    } else {
        EXPECT_TRUE(active(run.state, "CakeForPicture/CakeSurface/HeartButton (1)")) << "the sweet stays where it was dropped";
    }
    for (const char* c : kColours) {
        std::string u = c;
        u[0] = static_cast<char>(std::toupper(u[0]));
        EXPECT_EQ(active(run.state, layers + "/CakeBottomLayer/Bottom" + u), colour == c) << c;
        EXPECT_EQ(active(run.state, layers + "/CakeTopLayer/Top" + u), colour == c) << c;
    }
    EXPECT_TRUE(std::filesystem::exists(run.data_dir / "kept_cakes" / "cake_1.png"));
    EXPECT_EQ(fields_of(run.state, "GalleryBadge", "GalleryBadge")["arrived"], 1) << "the photo flew to the badge";

    // The friend tasted it: four hearts of one colour, or one set of scoops, is a cake to lick its lips over.
    const json taster = fields_of(run.state, "TastingFriend", "TastingFriend");
    EXPECT_EQ(taster["reaction"], "lick_lips");
    EXPECT_EQ(taster["bites"], 1);
}

INSTANTIATE_TEST_SUITE_P(Cakes, ColouredCakeBake,
                         ::testing::Combine(
                             ::testing::Values(Bake{"PinkCake", "PinkButton", "pink", "Decoration"},
                                               Bake{"PinkCake", "PinkButton", "purple", "Decoration"},
                                               Bake{"IceCreamCake", "IceCreamButton", "green", "IceCreamDecoration"},
                                               Bake{"IceCreamCake", "IceCreamButton", "yellow", "IceCreamDecoration"},
                                               Bake{"IceCreamCake", "IceCreamButton", "pink", "IceCreamDecoration"}),
                             ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             const Bake& bake = std::get<0>(info.param);
                             return std::string(bake.scene) + "_" + bake.colour + "_" + std::get<1>(info.param).aspect;
                         });

// Whether two pixels differ clearly: by more than a shade in some channel.
bool differ_clearly(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 60) return true;
    return false;
}

TEST(KeptPictures, TheChocolateAndThePinkCakeBakedByTouchLookClearlyApart) {
    const Screen& screen = kScreens[3];
    auto chocolate = run_bakery(run_args("Selection", screen), chocolate_bake_script());
    ASSERT_EQ(chocolate.exit_status, 0) << chocolate.err;
    json pink_script = bake_script(Bake{"PinkCake", "PinkButton", "pink", "Decoration"});
    decorate_layer_cake(pink_script);
    auto pink = run_bakery(run_args("Selection", screen), pink_script.dump());
    ASSERT_EQ(pink.exit_status, 0) << pink.err;

    const Png a = read_png(chocolate.data_dir / "kept_cakes" / "cake_1.png");
    const Png b = read_png(pink.data_dir / "kept_cakes" / "cake_1.png");
    ASSERT_GT(a.width, 100);
    ASSERT_EQ(a.width, b.width) << "the same cake on its stand";
    ASSERT_EQ(a.height, b.height);
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) differing += differ_clearly(a.at(x, y), b.at(x, y));
    EXPECT_GE(differing, 0.15 * a.width * a.height) << "the two kept cakes look alike";

    // The coat's front, below the glaze and above its foot, is the pink of the colour checks (255, 146, 255).
    int in_area = 0, pink_ones = 0;
    for (int y = b.height * 45 / 100; y < b.height * 60 / 100; ++y)
        for (int x = b.width * 30 / 100; x < b.width * 70 / 100; ++x) {
            ++in_area;
            pink_ones += !differ_clearly(b.at(x, y), {255, 146, 255}) && std::abs(b.at(x, y)[1] - 146) <= 30;
        }
    EXPECT_GT(pink_ones, in_area / 2) << pink_ones << " of " << in_area << " pixels of the pink cake's front are pink";
}

}  // namespace
}  // namespace bakery::testing
