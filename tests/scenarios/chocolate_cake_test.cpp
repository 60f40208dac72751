// The chocolate cake played through by touch alone on the real content: from "Selection" every step of the
// bowl scene (ingredients, butter and egg, the first beating, the cocoa, the second beating, the way to the
// oven side, greasing, pouring, the oven, the cut) to "Decoration", and there the filling, the cream, the
// sweets and the kept picture, with the state read at each hand-over.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chocolate_bake_script.h"

namespace bakery::testing {
namespace {

using nlohmann::json;

// Every object of a dump at `path` (names may repeat under one parent).
std::vector<json> all_at(const json& dump, const std::string& path) {
    std::vector<json> found;
    for (const auto& o : dump["objects"])
        if (o["path"] == path) found.push_back(o);
    return found;
}

void expect_near(const json& position, double x, double y, const std::string& what) {
    EXPECT_NEAR(position[0].get<double>(), x, 0.01) << what;
    EXPECT_NEAR(position[1].get<double>(), y, 0.01) << what;
}

class ChocolateCakeScenario : public ::testing::TestWithParam<Screen> {};

TEST_P(ChocolateCakeScenario, BakedAndDecoratedByTouchFromTheSelectionToTheKeptPicture) {
    auto run = run_bakery(run_args("Selection", GetParam()), chocolate_bake_script());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_FALSE(run.out.find("[exception]") != std::string::npos) << run.out.substr(0, 4000);
    EXPECT_FALSE(run.out.find("[error]") != std::string::npos) << run.out.substr(0, 4000);

    // The friend waits, and hops for joy once the first declared step is done.
    json d = read_dump(run, "0 waiting.json");
    EXPECT_EQ(fields_of(d, "TastingFriend", "TastingFriend")["cheers"], 0);
    d = read_dump(run, "0 first step.json");
    EXPECT_EQ(component(at(d, "Steps"), "SceneStep")["done"], true);
    EXPECT_EQ(fields_of(d, "TastingFriend", "TastingFriend")["cheers"], 1);
    EXPECT_GT(at(d, "CameraRig/Main Camera/TastingFriend/FriendRig")["local_position"][1].get<double>(), 0.01) << "hopping";

    // Five ingredients counted; butter and egg slide in.
    d = read_dump(run, "1 butter and egg.json");
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(run.logged("[log] Count value : " + std::to_string(n)));
    EXPECT_EQ(d["class_fields"]["newItemComes.i"], 5);
    for (const char* pile : {"flour1", "sugar1", "salt1", "milk1", "baking-powder1"})
        EXPECT_TRUE(active(d, std::string("Chocolate/Bowl/") + pile)) << pile;
    EXPECT_TRUE(active(d, "butter"));
    EXPECT_TRUE(active(d, "Egg"));
    EXPECT_FALSE(active(d, "BeaterPlace1/beater1"));

    // Butter and egg counted by the beater count (1, 2) and the egg also as the sixth ingredient.
    d = read_dump(run, "2 beaters.json");
    EXPECT_EQ(d["class_fields"]["Beater.f"], 2);
    EXPECT_EQ(d["class_fields"]["newItemComes.i"], 6);
    EXPECT_TRUE(active(d, "BeaterPlace1/beater1"));
    EXPECT_TRUE(active(d, "Chocolate/Bowl/MixZones"));
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(active(d, "butter/butter (" + std::to_string(n) + ")")) << n;
    EXPECT_TRUE(active(d, "Egg/egg"));
    EXPECT_TRUE(active(d, "BeaterPlace1/beaterElectric")) << "the first pair";
    EXPECT_TRUE(active(d, "BeaterPlace1/beaterElectric/ElectricBeaterLock")) << "locked until a video opens it";
    EXPECT_FALSE(active(d, "BeaterPlace1/SecondBeaters")) << "the second pair waits for the cocoa";

    // Opened by the video, then fifteen strokes: the beaters leave, the batter is mixed, the cocoa comes.
    d = read_dump(run, "3 cocoa.json");
    EXPECT_EQ(d["settings"]["beaterElectric"], 1);
    EXPECT_TRUE(all_at(d, "BeaterPlace1/beaterElectric/ElectricBeaterLock").empty());
    json electric = at(d, "BeaterPlace1/beaterElectric");
    EXPECT_EQ(component(electric, "mixing_spoon_drag")["strokes"], 15);
    expect_near(electric["local_position"], 20.34, -0.2933, "the beater has gone");
    EXPECT_FALSE(active(d, "BeaterPlace1/beater1")) << "pressing one beater hides the other";
    EXPECT_EQ(component(at(d, "Chocolate/Bowl/BatterPlain"), "Sprite")["fields"]["color"][3], 1.0);
    EXPECT_TRUE(active(d, "coco"));

    // The cocoa makes the cake brown and brings the second beater.
    d = read_dump(run, "4 second beater.json");
    EXPECT_TRUE(run.logged("[log] Brown Orsk"));
    EXPECT_EQ(d["class_fields"]["ColorCheck.browncake"], true);
    EXPECT_EQ(d["class_fields"]["Brown.browncake"], true);
    EXPECT_EQ(d["class_fields"]["newItemComes.i"], 7);
    EXPECT_EQ(component(at(d, "Chocolate/Bowl/ColourBatter"), "Sprite")["fields"]["image"], "bowl/batter_brown");
    EXPECT_TRUE(active(d, "BeaterPlace1/SecondBeaters/beaterElectric"));
    EXPECT_TRUE(all_at(d, "BeaterPlace1/SecondBeaters/beaterElectric/ElectricBeaterLock").empty()) << "open at once";

    // The second beating: the pan comes at the oven side, the bowl can be dragged, the go-on arrow shows.
    d = read_dump(run, "5 go on.json");
    EXPECT_EQ(component(at(d, "BeaterPlace1/SecondBeaters/beaterElectric"), "mixing_spoon_drag")["strokes"], 15);
    expect_near(at(d, "Chocolate/PanCome")["local_position"], 8.17, -1.06, "the pan");
    EXPECT_TRUE(active(d, "ButterForPan"));
    EXPECT_TRUE(active(d, "Canvas/GoOnButton"));
    EXPECT_EQ(component(at(d, "Chocolate/Bowl"), "mixing_spoon_drag")["enabled"], true);

    // The view at the oven side; the pan greased with all 28 smears; the bowl ready to pour.
    d = read_dump(run, "6 greased.json");
    expect_near(at(d, "CameraRig")["position"], 25, 0, "the camera rig");
    EXPECT_FALSE(active(d, "Canvas/GoOnButton"));
    EXPECT_TRUE(run.logged("[log] PanCount28"));
    EXPECT_TRUE(run.logged("[log] Its Done"));
    EXPECT_FALSE(active(d, "ButterForPan"));
    expect_near(at(d, "Chocolate/PanCome")["local_position"], 8, 0.5, "the pan lifted at the first release");
    expect_near(at(d, "Chocolate/Bowl")["local_position"], 1.17, -0.5, "the bowl by the pan");
    EXPECT_TRUE(active(d, "PourHint"));

    // Poured: the bowl and its pan go, the filled pan and the oven come, the drops are brown.
    d = read_dump(run, "7 poured.json");
    EXPECT_TRUE(run.logged("[log] Moved Bowl"));
    EXPECT_FALSE(active(d, "Chocolate"));
    EXPECT_TRUE(active(d, "OvenPlace/PanTOBake"));
    EXPECT_TRUE(active(d, "OvenPlace/Oven"));
    EXPECT_TRUE(active(d, "OvenPlace/PanTOBake/PanPicture/PanDripList/Drips_brown"));
    EXPECT_FALSE(active(d, "OvenPlace/PanTOBake/PanPicture/PanDripList/Drips_pink"));

    // The pan in the oven: the door shuts and the button can be pressed.
    d = read_dump(run, "8 in the oven.json");
    EXPECT_EQ(component(at(d, "OvenPlace/Oven/btnOven"), "ToolkitButton")["enabled"], true);
    EXPECT_EQ(component(at(d, "OvenPlace/Oven/OvenDoor"), "Animator")["state"], "Shut");
    EXPECT_TRUE(active(d, "OvenPlace/Oven/OvenButtonHint"));

    // Baked: out of the oven in the middle, the knife and the cut hint come.
    d = read_dump(run, "9 baked.json");
    EXPECT_EQ(component(at(d, "OvenPlace/Oven"), "Animator")["state"], "Ding");
    expect_near(at(d, "OvenPlace/PanTOBake")["position"], 25, -0.58, "the baked cake");
    EXPECT_TRUE(active(d, "KnifePlace/knife1"));
    EXPECT_TRUE(active(d, "KnifePlace/CutPieces"));
    EXPECT_TRUE(active(d, "CutHint"));
    EXPECT_FALSE(active(d, "Canvas/NextButton"));

    // Cut right to left through the last piece: the halves, and the way on.
    d = read_dump(run, "10 cut.json");
    const json touched = component(at(d, "KnifePlace/knife1"), "knife_drag")["touched"];
    EXPECT_EQ(touched.back(), 17);
    EXPECT_TRUE(active(d, "Canvas/NextButton"));
    EXPECT_FALSE(active(d, "CutHint")) << "the cut hint goes once Next shows, off the two halves";
    EXPECT_EQ(component(at(d, "OvenPlace/PanTOBake/PanPicture/CakeBottom"), "Sprite")["enabled"], true);
    EXPECT_EQ(component(at(d, "OvenPlace/PanTOBake/PanPicture/CakeWhole"), "Sprite")["enabled"], false);

    // The decoration: the brown cake; six pieces of filling, then the top layer and the outside bag.
    d = read_dump(run, "11 filled.json");
    EXPECT_EQ(d["scene"], "Decoration");
    const std::string layers = "CakeForPicture/CakeLayers/";
    EXPECT_TRUE(active(d, layers + "CakeBottomLayer/BottomBrown")) << "the cocoa's colour";
    EXPECT_FALSE(active(d, layers + "CakeBottomLayer/BottomPink"));
    EXPECT_EQ(component(at(d, layers + "InsideCreamChocolateOriginal"), "Sprite")["enabled"], true);
    EXPECT_FALSE(active(d, "CreamBagDragInside"));
    EXPECT_TRUE(active(d, layers + "CakeTopLayer/TopBrown"));
    EXPECT_TRUE(active(d, "CreamBagDrag"));
    EXPECT_FALSE(active(d, "ToppingTray"));
    EXPECT_FALSE(active(d, "Canvas/KeepCakeButton")) << "the camera waits for the finished cake";

    // Eighteen pieces of cream: the whole coat, the toppings and the camera.
    d = read_dump(run, "12 creamed.json");
    EXPECT_EQ(run.count("[log] Cream Detected"), 24u) << "6 inside and 18 outside, each once";
    EXPECT_EQ(component(at(d, layers + "OutsideCreamOriginal"), "Sprite")["enabled"], true);
    EXPECT_FALSE(active(d, layers + "OutsideCreamChocolate"));
    EXPECT_FALSE(active(d, "CreamBagDrag"));
    EXPECT_TRUE(active(d, "ToppingTray"));
    EXPECT_TRUE(active(d, "Canvas/KeepCakeButton"));

    // Each sweet where it was dropped on the cake, part of the cake; the picture kept.
    const std::string surface = "CakeForPicture/CakeSurface/";
    expect_near(at(run.state, surface + "HeartButton (1)")["position"], -1.2, 0.6, "the heart");
    expect_near(at(run.state, surface + "StarButton (2)")["position"], 0.3, -1.2, "the star");
    expect_near(at(run.state, surface + "CherryButton (3)")["position"], 1.3, 0.5, "the cherry");
    EXPECT_EQ(component(dumped(run, "ToppingTray"), "ToppingTray")["placed"], 3);
    EXPECT_TRUE(run.logged("[log] Kept the cake as cake_1"));
    EXPECT_TRUE(std::filesystem::exists(run.data_dir / "kept_cakes" / "cake_1.png"));

    // The kept photo flew into the top bar's badge, which now shows it.
    EXPECT_EQ(fields_of(run.state, "GalleryBadge", "GalleryBadge")["arrived"], 1);
    EXPECT_FALSE(active(run.state, "Canvas/KeptPhoto"));
    EXPECT_TRUE(active(run.state, "Canvas/GalleryBadge/GalleryBadgePicture"));
    EXPECT_EQ(component(at(run.state, "Canvas/GalleryBadge/GalleryBadgePicture"), "UiImage")["fields"]["image"], "kept/cake_1");

    // The friend's bite, by a tap: three sweets of three kinds bring a giggle.
    d = read_dump(run, "13 bite.json");
    EXPECT_TRUE(active(d, "TastingFriend/FriendRig/FriendMouthOpen"));
    const json taster = fields_of(run.state, "TastingFriend", "TastingFriend");
    EXPECT_EQ(taster["reaction"], "giggle");
    EXPECT_EQ(taster["bites"], 1);
    EXPECT_TRUE(run.logged("[log] The friend tastes the cake: giggle"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ChocolateCakeScenario, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.aspect); });

}  // namespace
}  // namespace bakery::testing
