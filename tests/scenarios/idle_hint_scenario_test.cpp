// The idle hint, played by touch alone on the real content at every screen shape: each cake from "Selection"
// to the kept picture, the practice scenes and the gallery's arrow. At every step the child waits without touching, and the screen
// is looked at four times over one showing of the move (three to five seconds after the last touch). The table
// of what the screen must then show is written here by hand, from playing the game: the thing to touch and the
// move, or the scene's own hint where it already shows the step (the hand then stays away).
//
// A hand that shows must lie inside the window every time, must meet the thing at least once (its fingertip on
// the thing's edge) and must not cover it; it goes at the first touch on the right thing and, after a try that
// did not count, comes back sooner than at a step's start.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "bowl_scene_helpers.h"

namespace bakery::testing {
namespace {

using nlohmann::json;

const char* const kHand = "IdleHintCanvas/IdleHand";

// What the screen shows when the child waits at a step.
struct Look {
    const char* label;     // the dumps of this wait
    const char* thing;     // the hand points at this object (path)
    const char* move;      // and shows this move
    const char* own_hint;  // or, when set, this hint of the scene's own shows the step and no hand does
};

json wait(double s) { return {{"wait", s}}; }
json frames(int n) { return {{"frames", n}}; }
json press(double x, double y) { return {{"press_at", {x, y}}}; }
json move(double x, double y, double s) { return {{"move_to", {x, y}}, {"seconds", s}}; }
json release() { return {{"release", true}}; }

// A script of touches, with waits at the steps.
class Play {
public:
    json steps = json::array();

    Play& add(json step) {
        steps.push_back(std::move(step));
        return *this;
    }
    // Waits without touching and looks at the screen four times over a showing of the move.
    Play& idle(const std::string& label) {
        add(wait(3.2));
        for (int i = 0; i < 4; ++i) {
            add({{"dump", label + "_" + std::to_string(i) + ".json"}});
            if (i < 3) add(wait(0.6));
        }
        return *this;
    }
    Play& drag(const std::string& from, double x, double y) {
        return add({{"drag", {{"from", from}, {"to", {x, y}}, {"seconds", 0.5}}}}).add(frames(2));
    }
    Play& into_bowl(const std::string& from) { return drag(from, -15.25, -1.6); }
    Play& sweep(double x, double y, const std::vector<std::pair<double, double>>& points, double seconds) {
        add(press(x, y));
        for (const auto& [px, py] : points) add(move(px, py, seconds));
        return add(release()).add(frames(2));
    }
    // A beater picked up at (x, y) and swept back and forth across the bowl.
    Play& beat(double x, double y, double left, double right, double across_y) {
        std::vector<std::pair<double, double>> points{{(left + right) / 2, across_y}};
        for (int i = 0; i < 6; ++i) {
            points.emplace_back(left, across_y);
            points.emplace_back(right, across_y);
        }
        return sweep(x, y, points, 0.25);
    }
};

// The flour pressed and held: the hand must go at once; then carried into the bowl.
void touch_the_flour(Play& p) {
    p.add(press(-18.5, 1.4)).add(frames(2)).add({{"dump", "flour touched.json"}});
    p.add(move(-15.25, -1.6, 0.5)).add(release()).add(frames(2));
}

// The five ingredients, butter and egg, and the first beating with the free hand beater.
void into_the_bowl(Play& p, const std::vector<Look>& looks) {
    p.idle(looks[0].label).into_bowl("BakingPowder");
    p.idle(looks[1].label);
    touch_the_flour(p);
    p.idle(looks[2].label).into_bowl("sugar");
    p.idle(looks[3].label).into_bowl("milk");
    p.idle(looks[4].label).into_bowl("salt");
    p.idle(looks[5].label).into_bowl("butter");
    p.idle(looks[6].label).into_bowl("Egg");
    p.idle(looks[7].label).beat(-12.2, 0.9, -16.9, -13.6, -0.6);
}

const std::vector<Look> kIngredients = {
    {"01 baking powder", "BakingPowder", "carry", "IndicatorHolder"},
    {"02 flour", "flour", "carry", nullptr},
    {"03 sugar", "sugar", "carry", nullptr},
    {"04 milk", "milk", "carry", nullptr},
    {"05 salt", "salt", "carry", nullptr},
    {"06 butter", "butter", "carry", "butter/HandToBowl"},
    {"07 egg", "Egg", "carry", nullptr},
    {"08 beating", "BeaterPlace1/beater1", "rub", "StirHint"},
};

// At the oven side: the butter over the pan and rubbed over it, the bowl poured, the pan into the oven, baked.
void at_the_oven(Play& p, const std::vector<Look>& looks, std::size_t first) {
    p.idle(looks[first].label).sweep(25, 2.0, {{28.2, -0.5}}, 0.4).add(wait(0.5));
    p.sweep(25, 2.0, {{26.8, 0.9}, {29.5, 0.9}, {26.8, 0.6}, {29.5, 0.6}, {26.8, 0.9}, {29.5, 0.75}, {26.8, 1.1},
                      {29.5, 1.2}},
            0.3);
    p.add(wait(0.6));
    p.idle(looks[first + 1].label).sweep(21.17, 0.0, {{25.5, 0.2}}, 0.4).add(wait(2.9));
    p.idle(looks[first + 2].label).sweep(28, 0.5, {{21.7, 0.2}}, 0.5).add(wait(0.6));
    p.idle(looks[first + 3].label).add({{"tap", "btnOven"}}).add(wait(5.6));
}

const std::vector<Look> kOvenSide = {
    {"12 grease", "ButterForPan", "rub", "ButterForPan/ButterHint"},
    {"13 pour", "Chocolate/Bowl", "carry", nullptr},
    {"14 to the oven", "OvenPlace/PanTOBake", "slide", "OvenPlace/HandObj"},
    {"15 oven button", "OvenPlace/Oven/btnOven", "tap", "OvenPlace/Oven/OvenButtonHint"},
};

// The cut and the Next that leads to the decoration.
void cut_and_go_on(Play& p, const std::vector<Look>& looks, std::size_t first, const std::string& decoration) {
    p.idle(looks[first].label).sweep(28, 1.62, {{27.5, 0.9}, {22.0, 0.9}}, 1.0).add(wait(1.0));
    p.idle(looks[first + 1].label).add({{"click", "NextButton"}}).add(wait(3.5)).add({{"expect_scene", decoration}});
}

// A sweet from the tray dropped on the layer cake.
json a_sweet_onto_the_cake() { return {{"drag", {{"from", "HeartButton"}, {"to", {-1.2, 0.6}}, {"seconds", 0.5}}}}; }

// The layer cake's filling and coat: the coat begun with one short pass that does not finish it, so the hand
// comes back sooner; then the topping and the picture.
void decorate(Play& p, const std::vector<Look>& looks, std::size_t first, const json& topping, double top_y) {
    p.idle(looks[first].label).sweep(4.8, 1.2, {{2.3, 0.11}, {-2.3, 0.11}}, 0.5).add(wait(0.8));
    p.idle(looks[first + 1].label).sweep(4.8, 1.2, {{2.3, -0.355}, {-2.3, -0.355}}, 0.5);
    // A try that did not count: the hand is back after the shorter wait, where the step's start waits longer.
    p.add(wait(1.9)).add({{"dump", "after a try.json"}});
    p.sweep(4.8, 1.2, {{2.3, -0.355}, {-2.3, -0.355}, {-2.3, 0.545}, {2.3, 0.545}, {2.3, top_y}, {-2.3, top_y}}, 0.5);
    p.add(wait(0.8));
    p.idle(looks[first + 2].label);
    // The locked topping asks for a video: while its panel covers the tray, no hand points under it.
    p.add({{"click", "SprinklesLock"}}).add(wait(3.5)).add({{"dump", "panel up.json"}});
    p.add({{"click", "RewardCancel"}}).add(wait(3.5)).add({{"dump", "panel gone.json"}});
    p.add(topping).add(wait(0.6));
    p.idle(looks[first + 3].label).add({{"click", "KeepCakeButton"}}).add({{"expect_log", "Kept the cake as cake_1"}});
}

struct Cake {
    const char* scene;
    const char* button;  // on "Selection"
    std::vector<Look> looks;
    json (*script)(const Cake&);
};
void PrintTo(const Cake& c, std::ostream* os) { *os << c.scene; }

std::vector<Look> joined(std::initializer_list<std::vector<Look>> parts) {
    std::vector<Look> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Play begin(const Cake& c) {
    Play p;
    p.add(frames(2)).add({{"click", c.button}}).add({{"expect_scene", c.scene}}).add(wait(3.5));
    return p;
}

json chocolate_script(const Cake& c) {
    Play p = begin(c);
    into_the_bowl(p, c.looks);
    p.idle(c.looks[8].label).into_bowl("coco");
    p.idle(c.looks[9].label).beat(-12.2, 0.9, -16.9, -13.6, -0.6);
    p.idle(c.looks[10].label).add({{"click", "GoOnButton"}}).add(wait(1.5));
    at_the_oven(p, c.looks, 11);
    cut_and_go_on(p, c.looks, 15, "Decoration");
    decorate(p, c.looks, 17, a_sweet_onto_the_cake(), 1.495);
    return p.steps;
}

// The colour panel after the first beating (the pink pot, then on), and the second beating at the oven side.
template <class Looks>
void colour_and_second_beating(Play& p, const Looks& looks) {
    p.add(wait(1.0));
    p.idle(looks[8].label).add({{"click", "Pot_pink"}}).add(wait(0.5));
    p.idle(looks[9].label).add({{"click", "ColorNext"}}).add(wait(1.5));
    p.idle(looks[10].label).beat(29.6, 1.0, 23.4, 27.2, 0.3).add(wait(1.5));
}

// The pink and the ice-cream cake: the colour panel after the first beating, the second beating at the oven side.
json coloured_script(const Cake& c) {
    Play p = begin(c);
    into_the_bowl(p, c.looks);
    colour_and_second_beating(p, c.looks);
    at_the_oven(p, c.looks, 11);
    const bool ice_cream = std::string(c.scene) == "IceCreamCake";
    cut_and_go_on(p, c.looks, 15, ice_cream ? "IceCreamDecoration" : "Decoration");
    const json scoop = {{"drag", {{"from", "Scoop_pink"}, {"to", {-0.65, 1.25}}, {"seconds", 0.5}}}};
    decorate(p, c.looks, 17, ice_cream ? scoop : a_sweet_onto_the_cake(), ice_cream ? 0.8 : 1.495);
    return p.steps;
}

json cupcake_script(const Cake& c) {
    Play p = begin(c);
    into_the_bowl(p, c.looks);
    colour_and_second_beating(p, c.looks);
    at_the_oven(p, c.looks, 11);
    p.idle(c.looks[15].label).add({{"click", "NextButton"}}).add(wait(1.0)).add({{"expect_scene", "CupcakeDecoration"}});
    // The bag over the row of cupcake tops: half of it first, a try that does not finish it.
    p.idle(c.looks[16].label).sweep(4.6, 1.3, {{2.3, 0.0}, {0.6, 0.0}}, 0.5);
    p.add(wait(1.9)).add({{"dump", "after a try.json"}});
    p.sweep(4.6, 1.3, {{2.3, 0.0}, {-2.3, 0.0}, {-2.3, 0.4}, {2.3, 0.4}, {2.3, 0.8}, {-2.3, 0.8}}, 0.5).add(wait(0.6));
    p.idle(c.looks[17].label).add({{"drag", {{"from", "HeartButton"}, {"to", {0.0, 0.0}}, {"seconds", 0.5}}}}).add(wait(0.6));
    p.idle(c.looks[18].label).add({{"click", "KeepCakeButton"}}).add({{"expect_log", "Kept the cake as cake_1"}});
    return p.steps;
}

const std::vector<Look> kLayerCakeDecoration = {
    {"18 filling", "CreamBagDragInside", "sweep", "BagHint"},
    {"19 cream", "CreamBagDrag", "sweep", "BagHint2"},
    {"20 topping", "ToppingTray/HeartButton", "carry", nullptr},
    {"21 picture", "Canvas/KeepCakeButton", "tap", nullptr},
};

const std::vector<Look> kColourPanel = {
    {"09 colour pot", "Canvas/ColorPanel/ColorPots/Pot_red", "tap", nullptr},
    {"10 on to the oven", "Canvas/ColorPanel/ColorNext", "tap", nullptr},
    {"11 second beating", "BeaterPlace1/SecondBeaters/beater1", "rub", "BeaterPlace1/SecondBeaters/beater1/BeaterHint"},
};

const Cake kCakes[] = {
    {"Chocolate Cake", "ChocolateButton",
     joined({kIngredients,
             {{"09 cocoa", "coco", "carry", "coco/CocoHint"},
              {"10 second beating", "BeaterPlace1/SecondBeaters/beater1", "rub", "BeaterPlace1/SecondBeaters/beater1/BeaterHint"},
              {"11 go on", "Canvas/GoOnButton", "tap", nullptr}},
             kOvenSide,
             {{"16 cut", "KnifePlace/knife1", "cut", "CutHint"}, {"17 next", "Canvas/NextButton", "tap", nullptr}},
             kLayerCakeDecoration}),
     chocolate_script},
    {"PinkCake", "PinkButton",
     joined({kIngredients, kColourPanel, kOvenSide,
             {{"16 cut", "KnifePlace/knife1", "cut", "CutHint"}, {"17 next", "Canvas/NextButton", "tap", nullptr}},
             kLayerCakeDecoration}),
     coloured_script},
    {"IceCreamCake", "IceCreamButton",
     joined({kIngredients, kColourPanel, kOvenSide,
             {{"16 cut", "KnifePlace/knife1", "cut", "CutHint"}, {"17 next", "Canvas/NextButton", "tap", nullptr}},
             {{"18 filling", "CreamBagDragInside", "sweep", "BagHint"},
              {"19 cream", "CreamBagDrag", "sweep", "BagHint2"},
              {"20 scoop", "ToppingTray/Scoop_pink", "carry", nullptr},
              {"21 picture", "Canvas/KeepCakeButton", "tap", nullptr}}}),
     coloured_script},
    {"CupCake", "CupCakeButton",
     joined({kIngredients, kColourPanel,
             {{"12 grease", "ButterForPan", "rub", "ButterForPan/ButterHint"},
              {"13 pour", "Chocolate/Bowl", "carry", nullptr},
              {"14 to the oven", "OvenPlace/PanHolder/PanTOBake", "slide", "OvenPlace/HandObj"},
              {"15 oven button", "OvenPlace/Oven/btnOven", "tap", "OvenPlace/Oven/OvenButtonHint"},
              {"16 next", "Canvas/NextButton", "tap", nullptr},
              {"17 cream", "CreamBagDrag", "sweep", "BagHint"},
              {"18 topping", "ToppingTray/HeartButton", "carry", nullptr},
              {"19 picture", "Canvas/KeepCakeButton", "tap", nullptr}}}),
     cupcake_script},
};

// Where an object shows in the window: its UI rectangle or the box around its sprite and shapes.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool meets(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    double overlap(const Box& o) const {
        const double ow = std::min(x + w, o.x + o.w) - std::max(x, o.x), oh = std::min(y + h, o.y + o.h) - std::max(y, o.y);
        return std::max(0.0, ow) * std::max(0.0, oh);
    }
};
bool box_of(const json& o, Box& out) {
    const char* key = o.contains("screen_rect") ? "screen_rect" : o.contains("screen_bounds") ? "screen_bounds" : nullptr;
    if (!key) return false;
    const json& r = o[key];
    out = {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
    return true;
}

const json* find(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

bool hand_shows(const json& dump) {
    const json* hand = find(dump, kHand);
    return hand && hand->value("active", false);
}

// Checks one wait at a step against the table.
void check_look(const BakeryRun& run, const Look& look, const Screen& screen) {
    SCOPED_TRACE(look.label);
    int met = 0;
    for (int i = 0; i < 4; ++i) {
        const json d = read_dump(run, std::string(look.label) + "_" + std::to_string(i) + ".json");
        if (look.own_hint) {
            EXPECT_FALSE(hand_shows(d)) << "dump " << i << ": the scene's own hint shows this step; no hand doubles it";
            if (i == 1) {
                EXPECT_TRUE(active(d, look.own_hint)) << "the scene's own hint " << look.own_hint;
            }
            continue;
        }
        if (!hand_shows(d)) continue;
        Box hand, thing;
        ASSERT_TRUE(box_of(*find(d, kHand), hand));
        const json* target = find(d, look.thing);
        ASSERT_TRUE(target) << look.thing;
        ASSERT_TRUE(box_of(*target, thing)) << look.thing << " has no screen_rect or screen_bounds";
        EXPECT_GE(hand.x, -0.5) << i;
        EXPECT_GE(hand.y, -0.5) << i;
        EXPECT_LE(hand.x + hand.w, screen.width + 0.5) << i;
        EXPECT_LE(hand.y + hand.h, screen.height + 0.5) << i;
        EXPECT_LT(hand.overlap(thing), 0.3 * thing.w * thing.h) << "dump " << i << ": the hand covers " << look.thing;
        const json hint = component(at(d, "IdleHintCanvas"), "IdleHint");
        EXPECT_EQ(hint["thing"], look.thing) << i;
        EXPECT_EQ(hint["move"], look.move) << i;
        met += hand.meets(thing);
    }
    if (!look.own_hint) {
        EXPECT_GT(met, 0) << "the hand never met " << look.thing << " while the child waited";
    }
}

class IdleHintPlay : public ::testing::TestWithParam<std::tuple<Cake, Screen>> {};

TEST_P(IdleHintPlay, AtEveryStepTheWaitingChildIsShownTheNextMoveOnTheThingToTouch) {
    const auto& [cake, screen] = GetParam();
    auto run = run_bakery(run_args("Selection", screen), cake.script(cake).dump());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out.find("[exception]"), std::string::npos) << run.out.substr(0, 3000);
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out.substr(0, 3000);
    for (const Look& look : cake.looks) check_look(run, look, screen);

    // The hand went at the first touch on the flour, and after a pass of cream that did not finish the coat it
    // was back within two seconds (at a step's start it waits three).
    EXPECT_TRUE(hand_shows(read_dump(run, "02 flour_3.json")));
    EXPECT_FALSE(hand_shows(read_dump(run, "flour touched.json")));
    EXPECT_TRUE(hand_shows(read_dump(run, "after a try.json")));
    if (std::string(cake.scene) != "CupCake") {
        EXPECT_FALSE(hand_shows(read_dump(run, "panel up.json")));
        EXPECT_TRUE(hand_shows(read_dump(run, "panel gone.json")));
    }
}

INSTANTIATE_TEST_SUITE_P(Cakes, IdleHintPlay, ::testing::Combine(::testing::ValuesIn(kCakes), ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).scene) + "_" + std::get<1>(info.param).aspect;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// The practice scenes: what to touch there, with nothing touched since the scene began.
struct Practice {
    const char* scene;
    Look look;
};
void PrintTo(const Practice& p, std::ostream* os) { *os << p.scene; }

const Practice kPractice[] = {
    {"cake cutt", {"cut", "CutPractice/KnifePlace/knife1", "cut", "CutPractice/CutHint"}},
    {"SampleScene 1", {"back", "BackToSelection", "tap", nullptr}},
    {"SampleScene", {"spoon", "Spoon", "rub", nullptr}},
};

class IdleHintPractice : public ::testing::TestWithParam<std::tuple<Practice, Screen>> {};

TEST_P(IdleHintPractice, TheWaitingChildIsShownWhatToTouch) {
    const auto& [practice, screen] = GetParam();
    Play p;
    p.add(frames(2)).idle(practice.look.label);
    auto run = run_bakery(run_args(practice.scene, screen), p.steps.dump());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out.find("[exception]"), std::string::npos) << run.out.substr(0, 3000);
    check_look(run, practice.look, screen);
}

INSTANTIATE_TEST_SUITE_P(Scenes, IdleHintPractice,
                         ::testing::Combine(::testing::ValuesIn(kPractice), ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).scene) + "_" + std::get<1>(info.param).aspect;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// The gallery with two kept cakes: the arrow to the older one is shown to a child who waits.
class IdleHintGallery : public ::testing::TestWithParam<Screen> {};

TEST_P(IdleHintGallery, TheWaitingChildIsShownTheArrowToTheOlderCake) {
    Play p;
    p.add(wait(0.5)).sweep(4.8, 1.2, {{2.3, 0.11}, {-2.3, 0.11}}, 0.3).add(wait(0.6));
    p.sweep(4.8, 1.2, {{2.3, -0.355}, {-2.3, -0.355}, {-2.3, 0.545}, {2.3, 0.545}, {2.3, 1.495}, {-2.3, 1.495}}, 0.3);
    p.add(wait(0.5)).add({{"click", "KeepCakeButton"}}).add({{"expect_log", "Kept the cake as cake_1"}}).add(wait(2));
    p.add({{"click", "KeepCakeButton"}}).add({{"expect_log", "Kept the cake as cake_2"}}).add(wait(0.5));
    // Home asks again in the middle of a cake: the second tap goes.
    p.add({{"click", "HomeScreenButton"}}).add(wait(0.5)).add({{"click", "HomeScreenButton"}});
    p.add({{"expect_scene", "MainMenu"}}).add(frames(1));
    p.add({{"click", "ConsentOkButton"}}).add({{"click", "GalleryButton"}}).add({{"expect_scene", "Gallery"}});
    const Look look{"older", "Canvas/NextButton", "tap", nullptr};
    p.idle(look.label).add({{"click", "NextButton"}}).add(wait(0.5)).add({{"dump", "flipped.json"}});
    auto run = run_bakery(run_args("Decoration", GetParam()), p.steps.dump());
    ASSERT_EQ(run.exit_status, 0) << run.err;
    check_look(run, look, GetParam());
    EXPECT_FALSE(hand_shows(read_dump(run, "flipped.json"))) << "the step is done once the older cake shows";
}

INSTANTIATE_TEST_SUITE_P(Screens, IdleHintGallery, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.aspect); });

}  // namespace
}  // namespace bakery::testing
