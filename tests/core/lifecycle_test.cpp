// The order of lifecycle hooks: created, enabled, setup, per-frame step, disabled, destroyed, for objects
// active at load, inactive at load, activated later and destroyed.

#include <gtest/gtest.h>

#include "support/probe.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// The Probe writes each hook it receives into one list shared by all probes, as its label and the
// hook's name. The tests compare that list as a whole, so a missing, extra or misplaced hook fails
// them.
class LifecycleTest : public ::testing::Test {
protected:
    TestWorld w;
    // The list is static and would otherwise still hold the events of the test before.
    void SetUp() override { Probe::events().clear(); }
    std::vector<std::string>& events() { return Probe::events(); }
};

TEST_F(LifecycleTest, ObjectsActiveAtLoadAreAllCreatedBeforeAnySetup) {
    w.add_objects_scene("s", R"([
        {"name": "a", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "b", "components": [{"type": "Probe", "label": "b"}],
         "children": [{"name": "c", "components": [{"type": "Probe", "label": "c"}]}]}])");
    ASSERT_TRUE(w.load("s"));
    // Loading alone creates and enables, object by object in scene order, with a child after its
    // parent. Setup waits for the first frame, so it can rely on every active object having been
    // created.
    EXPECT_EQ(events(), (std::vector<std::string>{"a created", "a enabled", "b created", "b enabled", "c created",
                                                  "c enabled"}));
    events().clear();
    // The first frame does all setups and then all steps; the second only steps.
    w.frames(2);
    EXPECT_EQ(events(), (std::vector<std::string>{"a setup", "b setup", "c setup", "a step", "b step", "c step",
                                                  "a step", "b step", "c step"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivatedAndSetUpOnTheNextFrame) {
    w.add_objects_scene("s", R"([{"name": "sleeper", "active": false, "components": [{"type": "Probe", "label": "z"}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(3);
    EXPECT_TRUE(events().empty());
    // The object is inactive, so it is taken from the world's list and not looked up by name.
    Object* sleeper = w.world().objects().front();
    sleeper->set_active(true);
    EXPECT_EQ(events(), (std::vector<std::string>{"z created", "z enabled"}));
    w.frames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"z created", "z enabled", "z setup", "z step"}));
    events().clear();
    // Switching off and on within one frame still gives both hooks, at once and in order.
    sleeper->set_active(false);
    sleeper->set_active(true);
    w.frames(1);
    // Created and set up once only; enabled and disabled each time.
    EXPECT_EQ(events(), (std::vector<std::string>{"z disabled", "z enabled", "z step"}));
}

TEST_F(LifecycleTest, ActivatedDuringAFrameGetsNoStepBeforeItsSetup) {
    w.add_objects_scene("s", R"([
        {"id": "t", "name": "target", "active": false, "components": [{"type": "Probe", "label": "t"}]},
        {"name": "switch", "components": [{"type": "Probe", "label": "s", "activate_on_step": {"ref": "t"}}]}])");
    ASSERT_TRUE(w.load("s"));
    events().clear();
    w.frames(1);  // s's step activates t: created and enabled at once, no step this frame
    // t stands before s in the scene, so its turn has passed when s switches it on. It is set up
    // at the start of the next frame and then steps ahead of s.
    EXPECT_EQ(events(), (std::vector<std::string>{"s setup", "s step", "t created", "t enabled"}));
    events().clear();
    w.frames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"t setup", "t step", "s step"}));  // scene order
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotSetUpUntilEnabled) {
    w.add_objects_scene("s", R"([{"name": "o", "components": [{"type": "Probe", "label": "p", "enabled": false}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(2);
    // A disabled behaviour on an active object still gets its created hook at load, but neither
    // enabled, setup nor step.
    EXPECT_EQ(events(), (std::vector<std::string>{"p created"}));
    auto* probe = w.get("o").get_component<Probe>();
    probe->set_enabled(true);
    w.frames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"p created", "p enabled", "p setup", "p step"}));
    events().clear();
    probe->set_enabled(false);
    w.frames(2);
    // Two frames without a step, and no second setup either.
    EXPECT_EQ(events(), (std::vector<std::string>{"p disabled"}));
}

TEST_F(LifecycleTest, DestroyAtEndOfFrameAndDestroyAtOnce) {
    w.add_objects_scene("s", R"([
        {"name": "parent", "components": [{"type": "Probe", "label": "p"}],
         "children": [{"name": "kid", "components": [{"type": "Probe", "label": "k"}]}]},
        {"name": "other", "components": [{"type": "Probe", "label": "o"}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(1);
    events().clear();
    Object& parent = w.get("parent");
    // Only marks the object. It and its child still step in the coming frame and go at its end, so
    // the reference above must not be used after that frame; the later checks search by name.
    w.world().destroy(parent);
    EXPECT_NE(w.find("parent"), nullptr);  // still there until the end of the frame
    w.frames(1);
    // The whole subtree is disabled before any of it is destroyed, with the parent ahead of the
    // child in both rounds.
    EXPECT_EQ(events(), (std::vector<std::string>{"p step", "k step", "o step", "p disabled", "k disabled",
                                                  "p destroyed", "k destroyed"}));
    EXPECT_EQ(w.find("parent"), nullptr);
    EXPECT_EQ(w.find("kid"), nullptr);
    events().clear();
    // Runs both hooks before it returns, with no frame needed.
    w.world().destroy_now(w.get("other"));
    EXPECT_EQ(events(), (std::vector<std::string>{"o disabled", "o destroyed"}));
    EXPECT_EQ(w.find("other"), nullptr);
    w.frames(1);
    EXPECT_EQ(w.world().object_count(), 0u);
}

TEST_F(LifecycleTest, RemovingABehaviourLeavesTheObject) {
    w.add_objects_scene("s", R"([{"name": "o", "components": [{"type": "Probe", "label": "p"}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(1);
    Object& o = w.get("o");
    w.world().destroy(*o.get_component<Probe>());
    // The removal happens at the end of this frame, and the object itself lives on, so the
    // reference o stays usable.
    w.frames(1);
    EXPECT_EQ(o.get_component<Probe>(), nullptr);
    // Added while running, the new Probe is set up and stepped in the very next frame. The label
    // is given after its creation, so only later hooks carry it.
    auto& added = o.add_component<Probe>();
    added.label = "new";
    w.frames(1);
    EXPECT_EQ(events().back(), "new step");
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    w.add_objects_scene("s", R"([
        {"name": "bad", "components": [{"type": "Probe", "label": "b", "throw_in_step": true}]},
        {"name": "good", "components": [{"type": "Probe", "label": "g"}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(2);
    // One line for each of the two frames: a behaviour that throws is not switched off, and it
    // gets its step again in the next frame.
    EXPECT_EQ(w.log().count("Probe.step: probe failed on purpose"), 2u);
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "Probe.step: probe failed on purpose"));
    // The good probe comes after the bad one, so its two steps show that the exception did not end
    // the round.
    EXPECT_EQ(std::count(events().begin(), events().end(), "g step"), 2);
}

TEST_F(LifecycleTest, MissingReferenceThrowsAndIsCaughtAsOneLine) {
    // The Probe is told to use its target in setup, but the scene text sets none.
    w.add_objects_scene("s", R"([{"name": "o", "components": [{"type": "Probe", "label": "p", "use_target_in_setup": true}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(1);
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "Probe.setup: a reference that is not set was used"));
}

}  // namespace
}  // namespace bakery::testing

namespace bakery::testing {
namespace {

// A behaviour that removes its own object as soon as it is created, as a later copy of a kept singleton does.
class SelfRemover : public Behaviour {
public:
    // The event is recorded first, because destroy_now takes this behaviour away along with its
    // object, and no member may be touched after it.
    void on_created() override {
        Probe::events().push_back("remover created");
        world().destroy_now(object());
    }
    // Empty because no field is read from the scene text.
    static void describe(ClassBuilder<SelfRemover>&) {}
};
// Registers the class by name, which lets the scene below ask for the type "SelfRemover".
BAKERY_CLASS(SelfRemover)

TEST(LifecycleEdgeTest, AnObjectMayDestroyItselfWhileTheSceneLoads) {
    // This test does not use the LifecycleTest fixture, so it has to clear the shared list itself.
    Probe::events().clear();
    TestWorld w;
    w.add_objects_scene("s", R"([
        {"name": "copy", "components": [{"type": "SelfRemover"}, {"type": "Probe", "label": "sibling"}],
         "children": [{"name": "kid", "components": [{"type": "Probe", "label": "kid"}]}]},
        {"name": "after", "components": [{"type": "Probe", "label": "after"}]}])");
    // The load must succeed and go on to the next object, although one vanishes while its
    // components are being created.
    ASSERT_TRUE(w.load("s"));
    w.frames(2);
    EXPECT_EQ(w.find("copy"), nullptr);
    EXPECT_EQ(w.find("kid"), nullptr);
    ASSERT_NE(w.find("after"), nullptr);
    // The sibling and the child were never created, so they get no hooks at all.
    EXPECT_EQ(Probe::events(), (std::vector<std::string>{"remover created", "after created", "after enabled",
                                                         "after setup", "after step", "after step"}));
    // The parent and its child are both gone from the world's list, which leaves only "after".
    EXPECT_EQ(w.world().object_count(), 1u);
}

}  // namespace
}  // namespace bakery::testing
