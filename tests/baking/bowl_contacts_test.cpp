// The bowl's contacts: each ingredient by its exact name shows its slot, plays the bowl's sound and
// starts its animation; the baking powder stays in the bowl; other names do nothing.

#include <gtest/gtest.h>

#include "baking/Drag.h"
#include "baking/collisionDetection.h"
#include "baking_world.h"
#include "bowl_scene.h"
#include "platform/anim/animator.h"
#include "platform/render/particle_system.h"

namespace bakery::testing {
namespace {

struct IngredientCase {
    const char* name;
    int slot;  // -1: no picture and no particles
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name when a case
// fails, instead of a dump of the struct's bytes.
void PrintTo(const IngredientCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest constructs the fixture anew for each case, so every ingredient gets its own world and
// the play counts start afresh.
class BowlIngredientTest : public ::testing::TestWithParam<IngredientCase>, public BakingWorld {};

// The ingredient starts at (-20, 2.5), clear of the bowl's trigger, and ends at (-15, -1.5),
// inside it: the trigger spans x from -17.05 to -13.45 and y from -2.9 to -0.3.
TEST_P(BowlIngredientTest, DraggedIntoTheBowlItShowsItsSlotPlaysTheSoundAndAnimates) {
    const IngredientCase& c = GetParam();
    scene(bowl_scene(ingredient(c.name, -20, 2.5f)));
    drag_and_hold(c.name, {-15, -1.5f});
    for (int i = 0; i < 6; ++i) {
        bool shown = i == c.slot;
        // All slots start inactive and find passes over inactive objects, so a non-null result
        // means the contact switched that slot on. With slot -1 no index matches and all twelve
        // objects must stay hidden.
        EXPECT_EQ(w.find("P" + std::to_string(i)) != nullptr, shown) << "particles " << i;
        EXPECT_EQ(w.find("I" + std::to_string(i)) != nullptr, shown) << "picture " << i;
    }
    // Without this guard a slot of -1 would look up an object named "P-1", which the scene does
    // not have.
    if (c.slot >= 0) {
        EXPECT_TRUE(w.get("P" + std::to_string(c.slot)).get_component<ParticleSystem>()->is_playing());
    }
    // The pointer is still down inside the bowl here, so a count of 1 also shows that staying in
    // contact does not replay the sound.
    EXPECT_EQ(plays("Bowl"), 1);
    EXPECT_TRUE(collisionDetection::checks);
    EXPECT_TRUE(w.get(c.name).get_component<Animator>()->enabled());
    release();
    w.frames(1);
    // The three counts are added because the check is about whether a miss sound played, not which
    // one.
    EXPECT_EQ(plays("tp1") + plays("tp2") + plays("tp3"), 0) << "no miss sound after a contact";
}

INSTANTIATE_TEST_SUITE_P(Ingredients, BowlIngredientTest,
                         ::testing::Values(IngredientCase{"flour", 1}, IngredientCase{"sugar", 2},
                                           IngredientCase{"milk", 3}, IngredientCase{"salt", 4},
                                           IngredientCase{"coco", 5}, IngredientCase{"Egg", -1},
                                           IngredientCase{"butter", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class BowlTest : public ::testing::Test, public BakingWorld {};

TEST_F(BowlTest, TheBakingPowderStaysInTheBowlAndCanNoLongerBeDragged) {
    scene(bowl_scene(ingredient("BakingPowder", -20, 2.5f)));
    drag_and_hold("BakingPowder", {-15, -1.5f});
    EXPECT_NE(w.find("P0"), nullptr);
    EXPECT_NE(w.find("I0"), nullptr);
    Object& powder = w.get("BakingPowder");
    EXPECT_EQ(powder.get_component<Drag>(), nullptr);
    // Taken before the release, so that a return to the starting place would show as a difference.
    Vec3 in_bowl = powder.position();
    release();
    w.frames(2);
    EXPECT_EQ(powder.position(), in_bowl) << "no spring-back";
    EXPECT_EQ(plays("tp1") + plays("tp2") + plays("tp3"), 0);
    EXPECT_FALSE(w.log().contains("RandomSounds"));
    drag("BakingPowder", {-21, 3});
    EXPECT_EQ(powder.position(), in_bowl) << "nothing drags it any more";
}

// "flour" owns slot 1, so P1 and I1 are what a match that ignored case would have shown.
TEST_F(BowlTest, ANameThatDiffersOnlyInLetterCaseDoesNothing) {
    scene(bowl_scene(ingredient("Flour", -20, 2.5f)));
    drag_and_hold("Flour", {-15, -1.5f});
    EXPECT_EQ(w.find("P1"), nullptr);
    EXPECT_EQ(w.find("I1"), nullptr);
    EXPECT_EQ(plays("Bowl"), 0);
    EXPECT_FALSE(collisionDetection::checks);
    EXPECT_FALSE(w.get("Flour").get_component<Animator>()->enabled());
    release();
    w.frames(1);
    EXPECT_EQ(plays("tp1") + plays("tp2") + plays("tp3"), 1) << "a miss, as far as the bowl knows";
}

TEST_F(BowlTest, ASecondContactOfTheSameIngredientRepeatsItsRow) {
    scene(bowl_scene(ingredient("milk", -20, 2.5f)));
    drag("milk", {-15, -1.5f});
    // Hiding the picture between the drags gives the last check its meaning; otherwise I3 would
    // still be active from the first contact.
    w.get("I3").set_active(false);
    drag("milk", {-15, -1.5f});
    EXPECT_EQ(plays("Bowl"), 2);
    EXPECT_NE(w.find("I3"), nullptr);
}

TEST_F(BowlTest, WithoutTheHubTheContactIsRecordedThenStopsWithAnExceptionLine) {
    // Passing false leaves out the hub but keeps the slots, the bowl and its sound. The flag and
    // the sound checked below therefore do not depend on the hub, while showing a slot does.
    scene(bowl_scene(ingredient("sugar", -20, 2.5f), false));
    drag_and_hold("sugar", {-15, -1.5f});
    EXPECT_TRUE(collisionDetection::checks);
    EXPECT_EQ(plays("Bowl"), 1);
    EXPECT_TRUE(w.log().contains(LogLevel::exception,
                                 "collisionDetection.trigger_contact: a reference that is not set was used"));
}

TEST_F(BowlTest, SolidContactsWithTheBowlWriteTheirLinesAndShowAnActiveBakingPart) {
    // This bowl is solid, not a trigger, and its top is at y = 1. The two bodies fall towards it
    // from y = 3 and y = 5, and each log line must appear exactly once even though the simulation
    // runs on for two seconds.
    scene(R"({"name": "Bowl", "components": [{"type": "BoxShape2D", "size": [2, 2]}, {"type": "collisionDetection"}]},
             {"name": "BakingPart", "position": [9, 9, 0], "components": [{"type": "Sprite"}]},
             {"name": "BakingPowder", "position": [0, 3, 0], "components": [{"type": "CircleShape2D", "radius": 0.3},
                 {"type": "Body2D"}]},
             {"name": "ball", "tag": "Player", "position": [0.5, 5, 0], "components": [{"type": "CircleShape2D", "radius": 0.3},
                 {"type": "Body2D"}]})");
    w.seconds(2);
    EXPECT_EQ(w.log().count("Do something here"), 1u);
    EXPECT_EQ(w.log().count("Do something else here"), 1u);
    EXPECT_TRUE(w.get("BakingPart").active_self());
}

}  // namespace
}  // namespace bakery::testing
