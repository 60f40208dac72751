// The tasting friend: the reaction a cake's contents choose, what it finds on a cake, and a bite by a tap
// that shows in the state of its behaviour; alive while it waits; a cheer that never cuts a bite short.

#include <cmath>

#include <gtest/gtest.h>

#include "../baking/baking_world.h"
#include "friend/TastingFriend.h"

namespace bakery::testing {
namespace {

TEST(FriendReaction, WhatIsOnTheCakeChoosesAJoyfulReaction) {
    struct Case {
        CakeContents cake;
        const char* reaction;
    };
    const Case cases[] = {
        {{}, "lick_lips"},                                  // a plain cream cake is loved too
        {{.toppings = 2, .colours = 2}, "lick_lips"},
        {{.toppings = 3, .colours = 3}, "giggle"},          // colourful
        {{.toppings = 6, .colours = 1}, "hearts"},          // full of toppings
        {{.toppings = 6, .colours = 4}, "hearts"},
        {{.toppings = 1, .sprinkles = true}, "happy_spin"},
        {{.toppings = 9, .colours = 5, .sprinkles = true}, "happy_spin"},
        {{.toppings = 2, .candles = 2}, "lick_lips"},       // candles not lit yet
        {{.toppings = 2, .candles = 2, .lit_candles = 1, .sprinkles = true}, "sparkly_eyes"},
    };
    for (const Case& c : cases) EXPECT_EQ(choose_reaction(c.cake), c.reaction) << c.reaction;
}

// A cake with a coat of cream, a ring of three pink hearts (one of them hidden), two green leaves and a sun,
// and a friend beside it with its parts.
std::string decoration(const std::string& extra_toppings = "") {
    return R"j(
      {"id": "cake", "name": "Cake", "position": [-15, 0, 0], "children": [
        {"name": "Coat", "components": [{"type": "Sprite", "image": "toppings/cream_layer", "size": [3, 1]}]},
        {"name": "Heart (0)", "components": [{"type": "Sprite", "image": "toppings/candy_heart", "color": "#F06292"}]},
        {"name": "Heart (1)", "components": [{"type": "Sprite", "image": "toppings/candy_heart", "color": "#F06292"}]},
        {"name": "Heart (2)", "active": false, "components": [{"type": "Sprite", "image": "toppings/candy_heart", "color": "#F06292"}]},
        {"name": "Leaf (0)", "components": [{"type": "Sprite", "image": "toppings/candy_leaf", "color": "#66BB6A"}]},
        {"name": "Leaf (1)", "components": [{"type": "Sprite", "image": "toppings/candy_leaf", "color": "#66BB6A"}]},
        {"name": "Sun", "components": [{"type": "Sprite", "image": "toppings/candy_sun", "color": "#FDD835"}]})j" +
           extra_toppings + R"j(]},
      {"id": "friend", "name": "TastingFriend", "position": [-19, -1, 0], "components": [
        {"type": "BoxShape2D", "size": [1.6, 1.8]},
        {"type": "TastingFriend", "cake": {"ref": "cake"}, "rig": {"ref": "rig"}, "body": {"ref": "body"},
         "left_pupil": {"ref": "pupil"}, "left_lid": {"ref": "lid"}, "smile": {"ref": "smile"},
         "mouth_open": {"ref": "open"}, "tongue": {"ref": "tongue"}, "hearts": {"ref": "hearts"},
         "sparkles": {"ref": "sparkles"}}],
       "children": [{"id": "rig", "name": "Rig", "children": [
         {"id": "body", "name": "Body", "components": [{"type": "Sprite", "image": "friend/body", "size": [1.6, 1.76]}]},
         {"id": "eye", "name": "Eye", "position": [-0.3, 0.2, -0.01], "children": [
           {"id": "pupil", "name": "Pupil", "components": [{"type": "Sprite", "image": "friend/pupil", "size": [0.2, 0.2]}]}]},
         {"id": "lid", "name": "Lid", "active": false, "components": [{"type": "Sprite", "image": "friend/lid"}]},
         {"id": "smile", "name": "Smile", "components": [{"type": "Sprite", "image": "friend/mouth_smile"}]},
         {"id": "open", "name": "Open", "active": false, "components": [{"type": "Sprite", "image": "friend/mouth_open"}]},
         {"id": "tongue", "name": "Tongue", "active": false, "components": [{"type": "Sprite", "image": "friend/tongue"}]},
         {"id": "hearts", "name": "Hearts", "active": false, "components": [{"type": "Sprite", "image": "friend/hearts"}]},
         {"id": "sparkles", "name": "Sparkles", "active": false, "components": [{"type": "Sprite", "image": "friend/sparkles"}]}]}]})j";
}

// A finger's tap on the friend, and the frame after it.
void tap_friend(BakingWorld& b) {
    b.press({-19, -1});
    b.w.frames(1);
    b.release();
    b.w.frames(1);
}

TEST(TastingFriend, SeesTheActiveToppingsAndTheirColoursButNotTheCoat) {
    BakingWorld b;
    b.scene(decoration(R"j(, {"name": "Sprinkles (0)", "components": [{"type": "Sprite", "image": "toppings/sprinkles"}]})j"));
    auto* f = b.w.get("TastingFriend").get_component<TastingFriend>();
    const CakeContents seen = f->look_at_cake();
    EXPECT_EQ(seen.toppings, 5);
    EXPECT_EQ(seen.colours, 3);
    EXPECT_TRUE(seen.sprinkles);
    EXPECT_EQ(seen.candles, 0);
}

// A tap on the friend is a bite: the mouth opens, then the reaction the cake chooses plays, and the friend
// comes back to its place, smiling. Taps while it eats are not a second bite.
TEST(TastingFriend, ATapIsABiteAndTheCakeChoosesTheReaction) {
    BakingWorld b;
    b.scene(decoration());
    auto* f = b.w.get("TastingFriend").get_component<TastingFriend>();
    EXPECT_EQ(f->reaction, "");
    const Vec3 rig_place = b.w.get("Rig").local_position();
    tap_friend(b);
    EXPECT_EQ(f->reaction, "giggle");  // three colours, five toppings
    EXPECT_EQ(f->bites, 1);
    EXPECT_TRUE(b.w.log().contains("The friend tastes the cake: giggle"));
    EXPECT_NE(b.w.find("Open"), nullptr) << "the mouth is open for the bite";
    EXPECT_EQ(b.w.find("Smile"), nullptr);
    tap_friend(b);  // a second tap while it eats
    b.w.seconds(0.6);
    EXPECT_EQ(f->bites, 1);
    EXPECT_NE(b.w.find("Smile"), nullptr);
    EXPECT_NE(b.w.get("Rig").local_rotation().z, 0.0f) << "it giggles";
    b.w.seconds(TastingFriend::kReactionSeconds);
    EXPECT_FALSE(f->busy());
    EXPECT_EQ(b.w.get("Rig").local_position().x, rig_place.x);
    EXPECT_EQ(b.w.get("Rig").local_rotation().z, 0.0f);
    EXPECT_EQ(b.w.find("Open"), nullptr);
}

TEST(TastingFriend, LitCandlesMakeItsEyesSparkleAndSprinklesMakeItSpin) {
    struct Case {
        const char* extra;
        const char* reaction;
        const char* shown;  // a part shown during the reaction, or ""
    };
    const Case cases[] = {
        {R"j(, {"name": "Candle", "components": [{"type": "Sprite", "image": "toppings/candle"}]},
              {"name": "Flame", "components": [{"type": "Sprite", "image": "toppings/flame"}]})j",
         "sparkly_eyes", "Sparkles"},
        {R"j(, {"name": "Sprinkles (0)", "components": [{"type": "Sprite", "image": "toppings/sprinkles"}]})j", "happy_spin", ""},
        {R"j(, {"name": "Cherry", "components": [{"type": "Sprite", "image": "toppings/candy_cherry", "color": "#E53935"}]})j",
         "hearts", "Hearts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reaction);
        BakingWorld b;
        b.scene(decoration(c.extra));
        auto* f = b.w.get("TastingFriend").get_component<TastingFriend>();
        b.w.world().send_message(b.w.get("TastingFriend"), "Taste");
        b.w.seconds(TastingFriend::kBiteSeconds + 0.3);
        EXPECT_EQ(f->reaction, c.reaction);
        if (*c.shown) {
            EXPECT_NE(b.w.find(c.shown), nullptr);
        }
        if (std::string(c.reaction) == "happy_spin") {
            EXPECT_GT(b.w.get("Rig").local_rotation().z, 10.0f);
        }
    }
}

// Waiting, it breathes, blinks now and then, and looks at the finger.
TEST(TastingFriend, WhileItWaitsItBreathesBlinksAndFollowsTheFinger) {
    BakingWorld b;
    b.scene(decoration());
    float lowest = 2, highest = 0;
    int blinks = 0;
    bool closed = false;
    for (int i = 0; i < 60 * 12; ++i) {
        b.w.frames(1);
        const float s = b.w.get("Body").local_scale().y;
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
        const bool now = b.w.find("Lid") != nullptr;
        blinks += now && !closed;
        closed = now;
    }
    EXPECT_GT(highest - lowest, 0.03f);
    EXPECT_GE(blinks, 2);
    EXPECT_LE(blinks, 6);
    b.press({-25, 3});  // a finger up and to the left of the friend, away from it
    b.w.frames(20);
    const Vec3 p = b.w.get("Pupil").local_position();
    EXPECT_LT(p.x, -0.03f);
    EXPECT_GT(p.y, 0.0f);
    b.release();
}

TEST(TastingFriend, ACheerHopsButNeverCutsABiteShort) {
    BakingWorld b;
    b.scene(decoration());
    auto* f = b.w.get("TastingFriend").get_component<TastingFriend>();
    b.w.world().send_message(b.w.get("TastingFriend"), "Cheer");
    b.w.seconds(0.25);
    EXPECT_GT(b.w.get("Rig").local_position().y, 0.1f);
    EXPECT_EQ(f->cheers, 1);
    b.w.seconds(TastingFriend::kCheerSeconds);
    b.w.world().send_message(b.w.get("TastingFriend"), "Taste");
    b.w.world().send_message(b.w.get("TastingFriend"), "Cheer");
    EXPECT_EQ(f->cheers, 1);
    EXPECT_EQ(f->bites, 1);
}

// A step done just before the child taps the friend (the camera's picture, the last topping): the tap is a
// bite all the same, the hop gives way to it.
TEST(TastingFriend, ATapWhileItCheersIsABite) {
    BakingWorld b;
    b.scene(decoration());
    auto* f = b.w.get("TastingFriend").get_component<TastingFriend>();
    b.w.world().send_message(b.w.get("TastingFriend"), "Cheer");
    b.w.seconds(0.25);
    tap_friend(b);
    EXPECT_EQ(f->bites, 1);
    EXPECT_EQ(f->reaction, "giggle");
    EXPECT_EQ(b.w.get("Rig").local_position().y, 0.0f) << "back on its seat for the bite";
}


// The scene's idle clip plays while the friend waits and stands still while it acts.
TEST(TastingFriend, TheIdleClipPlaysWhileItWaitsAndStandsStillWhileItActs) {
    BakingWorld b;
    b.scene(R"j(
      {"id": "friend", "name": "TastingFriend", "position": [-19, -1, 0], "components": [
        {"type": "BoxShape2D", "size": [1.6, 1.8]},
        {"type": "TastingFriend", "rig": {"ref": "rig"}, "body": {"ref": "body"}, "idle": {"ref": "body"}}],
       "children": [{"id": "rig", "name": "Rig", "children": [
         {"id": "body", "name": "Body", "components": [{"type": "Sprite", "image": "friend/body", "size": [1.6, 1.76]},
           {"type": "Animator", "states": [{"name": "Sway", "clip": "friend/sway"}]}]}]}]})j");
    b.w.seconds(1.0);
    const float swayed = b.w.get("Body").local_rotation().z;
    EXPECT_GT(std::abs(swayed), 1.0f) << "the body sways while the friend waits";
    b.w.world().send_message(b.w.get("TastingFriend"), "Cheer");
    b.w.frames(1);
    const float held = b.w.get("Body").local_rotation().z;
    b.w.seconds(0.5);
    EXPECT_EQ(b.w.get("Body").local_rotation().z, held) << "it stands still while the friend cheers";
    b.w.seconds(TastingFriend::kCheerSeconds);
    const float back = b.w.get("Body").local_rotation().z;
    b.w.seconds(0.5);
    EXPECT_NE(b.w.get("Body").local_rotation().z, back) << "and sways again once it waits";
}

}  // namespace
}  // namespace bakery::testing
