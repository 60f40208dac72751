// The bowl scene's chain of steps: the ingredient count and what 5 and 6 bring, where the count starts,
// the butter-and-egg count and the first beaters, the second beaters, the cocoa or colour step by scene
// name, and the bowl made ready for pouring.

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "baking/baking_world.h"
#include "baking/mixing/mixing_spoon_drag.h"
#include "baking/newItemComes.h"
#include "baking/sequence/Beater.h"
#include "effects/TweenMoveHelper.h"
#include "platform/anim/animator.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/sprite.h"
#include "sequence_scene.h"
#include "support/probe.h"

namespace bakery::testing {
namespace {

class SequenceTest : public ::testing::Test, public BakingWorld {
protected:
    // Loads the sequence scene under a scene name of its own.
    void load_as(const std::string& name, const std::string& extra = "") {
        w.add_objects_scene(name, std::string("[") + kBowlCamera + ", " + sequence_scene(extra) + "]");
        ASSERT_TRUE(w.load(name));
        w.frames(1);
    }
    // As an animation event calls a scene-bound operation.
    void call(const std::string& object, const std::string& operation) {
        ASSERT_TRUE(w.world().send_message(w.get(object), operation));
        w.frames(1);
    }
    bool shown(const std::string& name) { return w.find(name) != nullptr; }
    // An object by name, active or not.
    Object& any(const std::string& name) {
        for (Object* o : w.world().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    std::size_t position_of(const std::string& event) {
        auto& events = Probe::events();
        return static_cast<std::size_t>(std::find(events.begin(), events.end(), event) - events.begin());
    }
};

TEST_F(SequenceTest, FiveIngredientsBringButterAndEggAndTheSixthTheCocoaStep) {
    load_as("s");
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        w.get("flour").get_component<Animator>()->set_enabled(true);
        call(n % 2 ? "flour" : "sugar", "checkCount");
        EXPECT_EQ(newItemComes::i, n);
        EXPECT_TRUE(w.log().contains("Count value : " + std::to_string(n)));
        if (n % 2) {
            EXPECT_FALSE(w.get("flour").get_component<Animator>()->enabled()) << "its own animation stops";
        }
        for (const char* item : {"Butter", "Egg"}) {
            EXPECT_EQ(shown(item), n >= 5) << item;
            if (n >= 5) {
                EXPECT_TRUE(w.get(item).get_component<TweenMoveHelper>()->enabled()) << item;
            }
        }
        EXPECT_EQ(shown("AfterCoco"), n >= 6);
        EXPECT_EQ(w.log().count("CocoAnimationCOME"), n >= 6 ? 1u : 0u);
    }
    w.seconds(0.6);
    EXPECT_NEAR(w.get("Butter").position().x, -16, 1e-4f) << "slid in by its own tween";
    EXPECT_NEAR(w.get("Egg").position().x, -14, 1e-4f);
}

TEST_F(SequenceTest, TheCocoaAnimationObjectComesOneSecondAfterTheSixthCount) {
    load_as("s");
    newItemComes::i = 5;
    call("flour", "checkCount");
    EXPECT_TRUE(shown("AfterCoco"));
    w.seconds(0.95);
    EXPECT_FALSE(shown("AnimAfterCoco"));
    w.seconds(0.05);
    EXPECT_TRUE(shown("AnimAfterCoco"));
}

// A bowl scene counts from 0 however it is entered; a counter that appears in the middle of the
// sequence adds to the same count.
TEST_F(SequenceTest, ABowlSceneCountsFromZeroEvenWhenEnteredWithoutTheSelectionScreen) {
    newItemComes::i = 4;  // left over from a visit that ended early
    load_as("s");
    EXPECT_EQ(newItemComes::i, 0);
    call("flour", "checkCount");
    EXPECT_TRUE(w.log().contains("Count value : 1"));
    EXPECT_FALSE(shown("Butter"));
    call("flour", "checkCount");
    any("LateIngredient").set_active(true);
    w.frames(1);
    call("LateIngredient", "checkCount");
    EXPECT_EQ(newItemComes::i, 3);
    EXPECT_EQ(newItemComes::instance.get(), w.get("LateIngredient").get_component<newItemComes>());
}

TEST_F(SequenceTest, TheSecondButterAndEggStepBringsTheFirstBeatersEntryOneFirst) {
    Beater::f = 7;
    load_as("s");
    EXPECT_EQ(Beater::f, 0) << "set up anew with the scene";
    call("ButterStep", "checkCount");
    EXPECT_FALSE(shown("Beater0"));
    EXPECT_FALSE(shown("Beater1"));
    call("ButterStep", "checkCount");
    EXPECT_TRUE(w.log().contains("Count value : 2"));
    ASSERT_TRUE(shown("Beater0") && shown("Beater1"));
    EXPECT_LT(position_of("Beater1 enabled"), position_of("Beater0 enabled"));
    EXPECT_FALSE(shown("Beater2_0"));

    // A Beater that appears later starts the count again.
    any("LateButterStep").set_active(true);
    w.frames(1);
    EXPECT_EQ(Beater::f, 0);
}

TEST_F(SequenceTest, PlateOutsHidesThePlatesPictureOnly) {
    load_as("s");
    call("ButterStep", "PlateOuts");
    EXPECT_TRUE(shown("Plate"));
    EXPECT_FALSE(w.get("Plate").get_component<Sprite>()->enabled());
}

TEST_F(SequenceTest, TheSecondBeatersComeOnlyWhileTheBakingPowderIsUnfaded) {
    struct Case {
        float powder_alpha;
        bool come;
    };
    for (Case c : {Case{1.0f, true}, Case{0.99f, false}, Case{0.65f, false}}) {
        SCOPED_TRACE(c.powder_alpha);
        load_as("s");
        w.get("baking-powder1").get_component<Sprite>()->color.a = c.powder_alpha;
        call("flour", "againBeatersCome");
        EXPECT_EQ(shown("Beater2_0"), c.come);
        EXPECT_EQ(shown("Beater2_1"), c.come);
    }
    load_as("s");
    call("SecondBeater", "Beaters");
    EXPECT_TRUE(shown("Beater2_0"));
    EXPECT_FALSE(shown("Beater2_1"));
}

TEST_F(SequenceTest, TheCocoaComesInTheChocolateCakeAndTheColourPanelElsewhere) {
    struct Case {
        const char* scene;
        bool cocoa;
    };
    for (Case c : {Case{"Chocolate Cake", true}, Case{"PinkCake", false}, Case{"chocolate cake", false},
                   Case{"Chocolate Cake ", false}}) {
        SCOPED_TRACE(c.scene);
        w.log().clear();
        load_as(c.scene);
        call("CocoaStep", "CocoCom");
        EXPECT_EQ(shown("Item5"), c.cocoa);
        EXPECT_FALSE(shown("Item4"));
        EXPECT_EQ(shown("ColourPanel"), !c.cocoa);
        EXPECT_EQ(w.log().contains("Position Changed"), !c.cocoa);
        EXPECT_EQ(w.get("BowlGroup").local_position(), c.cocoa ? Vec3(-15, -1, 0) : Vec3(5.33f, -1.03f, -19.221f));
    }
}

TEST_F(SequenceTest, AfterTheSecondBeatingTheBowlCanBeDraggedAndThePanSlidesIn) {
    load_as("s");
    call("CocoaStep", "animatorStopAfterBeater");
    EXPECT_FALSE(any("AnimAfterCoco").get_component<Animator>()->enabled());
    EXPECT_FALSE(w.get("NextStep").get_component<Animator>()->enabled());
    Object& bowl = w.get("Bowl");
    EXPECT_TRUE(bowl.get_component<BoxShape2D>()->enabled());
    EXPECT_TRUE(bowl.get_component<mixing_spoon_drag>()->enabled());
    EXPECT_TRUE(shown("PanHint"));
    ASSERT_TRUE(shown("Pan"));
    // The library's defaults: one second, easeOutQuad (three quarters of the way at half time).
    w.seconds(0.5 - 1.0 / 60);
    EXPECT_NEAR(w.get("Pan").local_position().x, -25 + 0.75f * (8.17f + 25), 0.05f);
    w.seconds(0.6);
    EXPECT_NEAR(w.get("Pan").local_position().x, 8.17f, 1e-4f);
    EXPECT_NEAR(w.get("Pan").local_position().y, -1.06f, 1e-4f);
    w.frames(1);
    EXPECT_EQ(mixing_spoon_drag::instance.get(), bowl.get_component<mixing_spoon_drag>()) << "set up once enabled";
}

TEST_F(SequenceTest, BowlAnimationOnlyLogs) {
    load_as("s");
    call("BowlWatcher", "BowlAnimation");
    EXPECT_EQ(w.log().count("Nothing"), 1u);
}

}  // namespace
}  // namespace bakery::testing
