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
#include "baking/sequence/BowlMove.h"
#include "effects/TweenMoveHelper.h"
#include "platform/anim/animator.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/sprite.h"
#include "sequence_scene.h"
#include "shell/ColorCheck.h"
#include "support/probe.h"

namespace bakery::testing {
namespace {

// The counters and instances these tests touch (newItemComes::i, Beater::f,
// mixing_spoon_drag::instance) are static and outlive a scene, so a test may find values left by
// an earlier one.
class SequenceTest : public ::testing::Test, public BakingWorld {
protected:
    // Loads the sequence scene under a scene name of its own.
    void load_as(const std::string& name, const std::string& extra = "") {
        // sequence_scene returns a bare list of objects, so the brackets and the camera are added
        // here. The scene name is a parameter because one step decides by it.
        w.add_objects_scene(name, std::string("[") + kBowlCamera + ", " + sequence_scene(extra) + "]");
        ASSERT_TRUE(w.load(name));
        w.frames(1);
    }
    // As an animation event calls a scene-bound operation.
    void call(const std::string& object, const std::string& operation) {
        // Looks the object up before the operation runs, so the operation may hide its own object.
        // The object has to be active at the start.
        ASSERT_TRUE(w.world().send_message(w.get(object), operation));
        w.frames(1);
    }
    bool shown(const std::string& name) { return w.find(name) != nullptr; }
    // An object by name, active or not.
    Object& any(const std::string& name) {
        // Goes through the world's whole list, which holds inactive objects as well, and returns
        // the first with that name.
        for (Object* o : w.world().objects())
            if (o->name() == name) return *o;
        // A reference cannot stand for "not found", so a wrong name throws and gtest reports the
        // test as failed.
        throw std::runtime_error("no object " + name);
    }
    // Gives the index of the first matching event, or the size of the list when there is none. A
    // missing event thus counts as later than every recorded one, so a caller comparing two
    // positions should first make sure both happened.
    std::size_t position_of(const std::string& event) {
        auto& events = Probe::events();
        return static_cast<std::size_t>(std::find(events.begin(), events.end(), event) - events.begin());
    }
};

TEST_F(SequenceTest, FiveIngredientsBringButterAndEggAndTheSixthTheCocoaStep) {
    load_as("s");
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // Switched on again in each round, so that every odd round shows checkCount turning it off
        // anew.
        w.get("flour").get_component<Animator>()->set_enabled(true);
        // Odd rounds go to flour and even ones to sugar. The count still rises by one each time,
        // because the two objects share the static counter.
        call(n % 2 ? "flour" : "sugar", "checkCount");
        EXPECT_EQ(newItemComes::i, n);
        EXPECT_TRUE(w.log().contains("Count value : " + std::to_string(n)));
        if (n % 2) {
            EXPECT_FALSE(w.get("flour").get_component<Animator>()->enabled()) << "its own animation stops";
        }
        for (const char* item : {"Butter", "Egg"}) {
            // Nothing comes at 4, both come at 5, and they stay through 7.
            EXPECT_EQ(shown(item), n >= 5) << item;
            if (n >= 5) {
                EXPECT_TRUE(w.get(item).get_component<TweenMoveHelper>()->enabled()) << item;
            }
        }
        EXPECT_EQ(shown("AfterCoco"), n >= 6);
        // Round 7 still expects a single line, so the cocoa step starts at exactly 6 and not at
        // every count from there on.
        EXPECT_EQ(w.log().count("CocoAnimationCOME"), n >= 6 ? 1u : 0u);
    }
    // The tween takes half a second, and several frames have run since round 5, so both slides are
    // over by now.
    w.seconds(0.6);
    EXPECT_NEAR(w.get("Butter").position().x, -16, 1e-4f) << "slid in by its own tween";
    EXPECT_NEAR(w.get("Egg").position().x, -14, 1e-4f);
}

TEST_F(SequenceTest, TheCocoaAnimationObjectComesOneSecondAfterTheSixthCount) {
    load_as("s");
    // Set after the load, since loading puts the count back to 0. The single call below is then
    // the sixth.
    newItemComes::i = 5;
    call("flour", "checkCount");
    EXPECT_TRUE(shown("AfterCoco"));
    // call has already run one frame of 1/60 second, so this reaches about 0.967 seconds, short of
    // the one second delay. The next 0.05 brings it to about 1.017.
    w.seconds(0.95);
    EXPECT_FALSE(shown("AnimAfterCoco"));
    w.seconds(0.05);
    EXPECT_TRUE(shown("AnimAfterCoco"));
}

// A bowl scene counts from 0 however it is entered; a counter that appears in the middle of the
// sequence adds to the same count.
TEST_F(SequenceTest, ABowlSceneCountsFromZeroEvenWhenEnteredWithoutTheSelectionScreen) {
    // Set before the load, to show that the old value does not survive it.
    newItemComes::i = 4;  // left over from a visit that ended early
    load_as("s");
    EXPECT_EQ(newItemComes::i, 0);
    call("flour", "checkCount");
    EXPECT_TRUE(w.log().contains("Count value : 1"));
    EXPECT_FALSE(shown("Butter"));
    call("flour", "checkCount");
    // The object is created when it is switched on and set up in the next frame. By then the count
    // is 2, and its setup must leave that alone: the call below makes it 3.
    any("LateIngredient").set_active(true);
    w.frames(1);
    call("LateIngredient", "checkCount");
    EXPECT_EQ(newItemComes::i, 3);
    // The counter set up last becomes the shared instance, even though the count itself goes on.
    EXPECT_EQ(newItemComes::instance.get(), w.get("LateIngredient").get_component<newItemComes>());
}

TEST_F(SequenceTest, TheSecondButterAndEggStepBringsTheFirstBeatersEntryOneFirst) {
    // A stale value from before the load; without a reset the first step below would count as the
    // eighth.
    Beater::f = 7;
    load_as("s");
    EXPECT_EQ(Beater::f, 0) << "set up anew with the scene";
    call("ButterStep", "checkCount");
    EXPECT_FALSE(shown("Beater0"));
    EXPECT_FALSE(shown("Beater1"));
    call("ButterStep", "checkCount");
    EXPECT_TRUE(w.log().contains("Count value : 2"));
    ASSERT_TRUE(shown("Beater0") && shown("Beater1"));
    // A smaller index means an earlier event, so entry 1 was switched on before entry 0. The
    // assertion above makes sure both events exist.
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
    // The object must still be active, because only its Sprite is switched off and other parts of
    // it go on working.
    EXPECT_TRUE(shown("Plate"));
    EXPECT_FALSE(w.get("Plate").get_component<Sprite>()->enabled());
}

TEST_F(SequenceTest, TheSecondBeatersComeOnlyWhileTheBakingPowderIsUnfaded) {
    struct Case {
        float powder_alpha;
        bool come;
    };
    // An alpha of 0.99 already keeps the beaters away, so any fading at all counts, not just a
    // clearly visible one.
    for (Case c : {Case{1.0f, true}, Case{0.99f, false}, Case{0.65f, false}}) {
        SCOPED_TRACE(c.powder_alpha);
        // Loaded again for each case, or the beaters shown by the first would still be there in
        // the next.
        load_as("s");
        w.get("baking-powder1").get_component<Sprite>()->color.a = c.powder_alpha;
        call("flour", "againBeatersCome");
        EXPECT_EQ(shown("Beater2_0"), c.come);
        EXPECT_EQ(shown("Beater2_1"), c.come);
    }
    load_as("s");
    // This operation brings entry 0 alone, while againBeatersCome brings both.
    call("SecondBeater", "Beaters");
    EXPECT_TRUE(shown("Beater2_0"));
    EXPECT_FALSE(shown("Beater2_1"));
}

TEST_F(SequenceTest, TheCocoaComesInTheChocolateCakeAndTheColourPanelElsewhere) {
    struct Case {
        const char* scene;
        bool cocoa;
    };
    // The name is compared as a whole: a different letter case or one trailing space already leads
    // to the colour panel.
    for (Case c : {Case{"Chocolate Cake", true}, Case{"PinkCake", false}, Case{"chocolate cake", false},
                   Case{"Chocolate Cake ", false}}) {
        SCOPED_TRACE(c.scene);
        // Otherwise the "Position Changed" line from one case would satisfy the check in the next.
        w.log().clear();
        load_as(c.scene);
        call("CocoaStep", "CocoCom");
        EXPECT_EQ(shown("Item5"), c.cocoa);
        EXPECT_FALSE(shown("Item4"));
        EXPECT_EQ(shown("ColourPanel"), !c.cocoa);
        EXPECT_EQ(w.log().contains("Position Changed"), !c.cocoa);
        // In the cocoa case the bowl group must stay at its place from the scene text.
        EXPECT_EQ(w.get("BowlGroup").local_position(), c.cocoa ? Vec3(-15, -1, 0) : Vec3(5.33f, -1.03f, -19.221f));
    }
}

TEST_F(SequenceTest, AfterTheSecondBeatingTheBowlCanBeDraggedAndThePanSlidesIn) {
    load_as("s");
    call("CocoaStep", "animatorStopAfterBeater");
    // The object is still inactive here, so it has to be fetched through any, as get looks for
    // active ones.
    EXPECT_FALSE(any("AnimAfterCoco").get_component<Animator>()->enabled());
    EXPECT_FALSE(w.get("NextStep").get_component<Animator>()->enabled());
    Object& bowl = w.get("Bowl");
    EXPECT_TRUE(bowl.get_component<BoxShape2D>()->enabled());
    EXPECT_TRUE(bowl.get_component<mixing_spoon_drag>()->enabled());
    EXPECT_TRUE(shown("PanHint"));
    ASSERT_TRUE(shown("Pan"));
    // The library's defaults: one second, easeOutQuad (three quarters of the way at half time).
    w.seconds(0.5 - 1.0 / 60);
    // The frame run by call and the wait above make half a second. easeOutQuad gives 1 - 0.5 * 0.5
    // = 0.75 there, so x is about -25 + 0.75 * 33.17 = -0.12. The tolerance leaves room for a
    // difference of a frame.
    EXPECT_NEAR(w.get("Pan").local_position().x, -25 + 0.75f * (8.17f + 25), 0.05f);
    w.seconds(0.6);
    EXPECT_NEAR(w.get("Pan").local_position().x, 8.17f, 1e-4f);
    EXPECT_NEAR(w.get("Pan").local_position().y, -1.06f, 1e-4f);
    w.frames(1);
    // The behaviour is disabled in the scene, so it registers itself only after the step has
    // enabled it and a frame has set it up.
    EXPECT_EQ(mixing_spoon_drag::instance.get(), bowl.get_component<mixing_spoon_drag>()) << "set up once enabled";
}

TEST_F(SequenceTest, BowlAnimationOnlyLogs) {
    load_as("s");
    call("BowlWatcher", "BowlAnimation");
    EXPECT_EQ(w.log().count("Nothing"), 1u);
}

// The end of the pour: the bowl's way out, the pan's drops in the chosen colour, and the objects that
// go quiet.
std::string pour_end_objects() {
    // The four drops become a JSON array of their own, so the comma goes before each one except
    // the first.
    std::string drops;
    for (int i = 0; i < 4; ++i)
        drops += std::string(i ? ", " : "") + R"({"name": "Drop)" + std::to_string(i) + R"(", "components": [{"type": "Sprite"}]})";
    std::string colours;
    // Only Colour4 gets the drops as children. They are inactive with it, so finding Drop2 later
    // also proves that this entry was shown.
    for (int i = 0; i < 6; ++i)
        colours += R"({"id": "colour)" + std::to_string(i) + R"(", "name": "Colour)" + std::to_string(i) +
                   R"(", "active": false)" + (i == 4 ? R"(, "children": [)" + drops + "]" : std::string()) + "},";
    // The text starts without a comma, so callers put ", " in front when they pass it as extra.
    // Pour refers to its own AudioSource for BeaterMixing, which is why the test counts plays on
    // Pour.
    return colours + R"(
        {"name": "Colours", "components": [{"type": "checkColor", "colors": [{"ref": "colour0"}, {"ref": "colour1"},
            {"ref": "colour2"}, {"ref": "colour3"}, {"ref": "colour4"}, {"ref": "colour5"}]}]},
        {"id": "away", "name": "BowlAway", "position": [-15, -1, 0],
         "components": [{"type": "TweenMoveHelper", "enabled": false, "EndPoint": [-30, -1], "time": 0.5}]},
        {"name": "mix 2", "components": [{"type": "Animator"}, {"type": "BoxShape2D"}]},
        {"name": "back", "components": [{"type": "BoxShape2D"}]},
        {"name": "Chocolate", "components": [{"type": "Animator", "enabled": false}]},
        {"id": "drop0", "name": "PanDrop0", "active": false}, {"id": "drop1", "name": "PanDrop1", "active": false},
        {"id": "panOff", "name": "PanOff"}, {"id": "changed", "name": "BowlEmpty", "active": false},
        {"id": "buttonOn", "name": "ToOven", "active": false},
        {"id": "pour", "name": "Pour", "components": [{"type": "AudioSource", "clip": "pour.wav"},
            {"type": "BowlMove", "Bowl": {"ref": "away"}, "Pan": [{"ref": "drop0"}, {"ref": "drop1"}],
             "PanOff": {"ref": "panOff"}, "SpriteChange": {"ref": "changed"}, "ButtonOn": {"ref": "buttonOn"},
             "BeaterMixing": {"ref": "pour", "component": "AudioSource"}}]})";
}

TEST_F(SequenceTest, ThePourEndsWithTheBowlAwayAndThePansDropsInTheChosenColour) {
    // With this static flag set, entry 4 of the colours is shown and its drops get the tint
    // checked below.
    ColorCheck::Redcake = true;
    load_as("s", ", " + pour_end_objects());
    call("Pour", "bowlSprite");
    EXPECT_TRUE(shown("BowlEmpty"));
    EXPECT_EQ(sound("Pour").play_count(), 1);
    call("Pour", "handOff");
    EXPECT_FALSE(shown("PanOff"));
    call("Pour", "animOn");
    EXPECT_TRUE(w.get("Chocolate").get_component<Animator>()->enabled());

    // The reference is taken before Mover runs, because afterwards the object is inactive and a
    // lookup by name would no longer find it.
    Object& pour = w.get("Pour");
    ASSERT_TRUE(w.world().send_message(pour, "Mover"));
    w.frames(1);
    EXPECT_TRUE(w.log().contains("Moved Bowl"));
    EXPECT_FALSE(pour.active()) << "it hides itself";
    EXPECT_FALSE(w.get("mix 2").get_component<Animator>()->enabled());
    EXPECT_FALSE(w.get("mix 2").get_component<BoxShape2D>()->enabled());
    EXPECT_FALSE(w.get("back").get_component<BoxShape2D>()->enabled());
    EXPECT_TRUE(shown("PanDrop0") && shown("PanDrop1"));
    EXPECT_TRUE(shown("Colour4"));
    EXPECT_EQ(w.get("Drop2").get_component<Sprite>()->color, Color(1, 114 / 255.0f, 114 / 255.0f, 1));
    EXPECT_TRUE(shown("ToOven"));
    EXPECT_FALSE(w.log().contains("[exception]"));
    // Longer than the half second of the tween, so the bowl has reached its end point.
    w.seconds(0.6);
    EXPECT_NEAR(w.get("BowlAway").position().x, -30, 1e-4f) << "the bowl leaves by its own tween";
}

// The beater sound stopped by Mover belongs to the mixing behaviour set up last; with none, or one
// without a sound, Mover goes on.
TEST_F(SequenceTest, MoverStopsTheLastMixingToolsSoundOrGoesOnWithoutOne) {
    // With the sound set, Mover has to stop it; with the reference cleared, the same sound must
    // play on, which shows that Mover reaches it only through the tool.
    for (bool with_sound : {true, false}) {
        SCOPED_TRACE(with_sound);
        load_as("s", ", " + pour_end_objects());
        call("CocoaStep", "animatorStopAfterBeater");  // the bowl's mixing behaviour is set up
        mixing_spoon_drag& bowl = *w.get("Bowl").get_component<mixing_spoon_drag>();
        ASSERT_EQ(mixing_spoon_drag::instance.get(), &bowl);
        // Started by hand, since a silent source would look the same as a stopped one.
        bowl.beaterSound->play();
        if (!with_sound) bowl.beaterSound.reset();
        call("Pour", "Mover");
        EXPECT_EQ(sound("Bowl").is_playing(), !with_sound) << "stopped only when the tool holds it";
        EXPECT_TRUE(shown("ToOven")) << "carried on to the end";
        EXPECT_FALSE(w.log().contains("[exception]"));
    }
}

}  // namespace
}  // namespace bakery::testing
