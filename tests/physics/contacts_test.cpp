// Trigger and solid contacts: delivered once when two shapes begin to touch, to both objects, for
// things moved by code as well as for dynamic bodies; shapes follow their objects and leave with them.

#include <algorithm>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "physics/contact_probe.h"
#include "platform/physics/body_2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/shape_2d.h"
#include "platform_systems.h"
#include "support/test_world.h"

namespace bakery::testing {

BAKERY_CLASS(ContactProbe)

namespace {

// Takes its argument by value, so the shared list keeps its order. Used where both sides carry a
// probe and the test does not care which of them hears first.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class ContactsTest : public ::testing::Test {
protected:
    // The event list is static and still holds the lines of the previous test, so it is emptied
    // before each test loads its scene.
    ContactsTest() {
        install_world_systems(w.engine(), false);
        ContactProbe::events().clear();
    }
    // Returns void because ASSERT_TRUE can only be used in a function that returns nothing.
    void scene(const std::string& objects) {
        w.add_objects_scene("s", objects);
        ASSERT_TRUE(w.load("s"));
    }
    std::vector<std::string>& events() { return ContactProbe::events(); }
    Physics2DSystem& physics() { return Physics2DSystem::of(w.engine()); }

    TestWorld w;
};

// A bowl that never moves, with a trigger shape, and an item moved only by code.
constexpr const char* kBowlAndItem = R"([
    {"name": "bowl", "position": [0, 0, 0], "components": [
        {"type": "BoxShape2D", "size": [2, 2], "is_trigger": true}, {"type": "ContactProbe"}]},
    {"name": "item", "position": [5, 0, 0], "components": [
        {"type": "BoxShape2D", "size": [1, 1]}, {"type": "ContactProbe"}]}])";

TEST_F(ContactsTest, AnItemMovedByCodeIntoAStaticTriggerGivesOneContactToEachSide) {
    scene(kBowlAndItem);
    // The bowl spans -1 to 1 and the item starts at 4.5 to 5.5, so these frames show that loading
    // alone records nothing.
    w.frames(2);
    EXPECT_TRUE(events().empty());
    w.get("item").set_position({1.2f, 0, -9});  // overlaps by 0.3; z does not matter
    w.frames(1);
    EXPECT_EQ(sorted(events()), (std::vector<std::string>{"bowl trigger item", "item trigger bowl"}));
    // The item now covers 0 to 1 on both axes, wholly within the bowl.
    w.get("item").set_position({0.5f, 0.5f, 0});  // still inside: no new contact
    w.frames(5);
    EXPECT_EQ(events().size(), 2u);
    w.get("item").set_position({5, 0, 0});
    // This frame lets physics see the shapes apart. Without it both moves would fall between two
    // steps, the overlap would never seem to end, and the count would stay at 2.
    w.frames(1);
    w.get("item").set_position({0, 0, 0});
    w.frames(1);
    EXPECT_EQ(events().size(), 4u) << "a second entry after coming apart is a new contact";
}

TEST_F(ContactsTest, ShapesEdgeToEdgeOnlyTouchWhenTheyOverlap) {
    scene(kBowlAndItem);
    w.get("item").set_position({1.6f, 0, 0});  // a gap of 0.1
    w.frames(2);
    EXPECT_TRUE(events().empty());
}

// Neither object has a Body2D. Two circles of radius 0.5 touch once their centres are less than 1
// apart, so moving b from 3 to 0.9 makes them overlap by 0.1.
TEST_F(ContactsTest, TwoSolidShapesMovedByCodeGiveASolidContact) {
    scene(R"([
        {"name": "a", "components": [{"type": "CircleShape2D", "radius": 0.5}, {"type": "ContactProbe"}]},
        {"name": "b", "position": [3, 0, 0], "components": [{"type": "CircleShape2D", "radius": 0.5}]}])");
    w.frames(1);
    w.get("b").set_position({0.9f, 0, 0});
    w.frames(1);
    // Just one line, because b carries no probe; hence no sorting.
    EXPECT_EQ(events(), (std::vector<std::string>{"a solid b"}));
}

TEST_F(ContactsTest, ADynamicBodyFallsOntoAFloorAndRestsThere) {
    scene(R"([
        {"name": "floor", "position": [0, -2, 0], "components": [{"type": "BoxShape2D", "size": [10, 1]},
            {"type": "ContactProbe"}]},
        {"name": "ball", "position": [0, 1, 3], "components": [{"type": "CircleShape2D", "radius": 0.25},
            {"type": "Body2D"}, {"type": "ContactProbe"}]}])");
    // The ball's underside starts at 0.75 and the floor's top is at -1.5, so it has 2.25 to fall
    // and is still in the air when its speed is read.
    w.seconds(0.1);
    Object& ball = w.get("ball");
    EXPECT_LT(ball.position().y, 1.0f) << "gravity moves the object";
    EXPECT_LT(ball.get_component<Body2D>()->velocity.y, 0.0f) << "the body's velocity is read back";
    w.seconds(3);
    EXPECT_NEAR(ball.position().y, -1.25f, 0.03f) << "resting on the floor's top at -1.5";
    // Physics writes back x and y but must leave the object's depth as the scene set it.
    EXPECT_EQ(ball.position().z, 3.0f);
    EXPECT_EQ(sorted(events()), (std::vector<std::string>{"ball solid floor", "floor solid ball"}))
        << "one contact, however long it rests";
}

// The cart has no gravity_scale of its own, so its steady height shows that gravity passes
// kinematic bodies by. At 2 units a second it covers 2 units in the one second run.
TEST_F(ContactsTest, GravityScaleZeroHoldsADynamicBodyAndKinematicBodiesMoveByTheirVelocity) {
    scene(R"([
        {"name": "float", "components": [{"type": "CircleShape2D"}, {"type": "Body2D", "gravity_scale": 0}]},
        {"name": "cart", "position": [0, 5, 0], "components": [{"type": "BoxShape2D"},
            {"type": "Body2D", "body_type": "kinematic", "velocity": [2, 0]}]}])");
    w.seconds(1);
    // Compared exactly, since nothing should have moved it. The cart gets a tolerance because its
    // path is a sum of many small float steps.
    EXPECT_EQ(w.get("float").position(), Vec3(0, 0, 0));
    EXPECT_NEAR(w.get("cart").position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(w.get("cart").position().y, 5.0f, 1e-4f);
}

// Box2D skips a contact unless at least one of its bodies is awake and not static. A static tool
// and a sleeping ball fail that test, so moving the tool has to bring the pair back into play. The
// ball starts exactly at rest: the floor's top is at -0.5, and its centre is one radius above, at
// -0.25.
TEST_F(ContactsTest, AStaticTriggerMovedOntoASleepingBodyStillGetsItsContact) {
    scene(R"([
        {"name": "floor", "position": [0, -1, 0], "components": [{"type": "BoxShape2D", "size": [10, 1]}]},
        {"name": "ball", "position": [0, -0.25, 0], "components": [{"type": "CircleShape2D", "radius": 0.25},
            {"type": "Body2D"}]},
        {"name": "tool", "position": [4, 3, 0], "components": [{"type": "BoxShape2D", "is_trigger": true},
            {"type": "ContactProbe"}]}])");
    w.seconds(2);  // long enough for the ball to fall asleep
    b2Body* body = nullptr;
    // The scene has one Body2D, so the single dynamic body in Box2D's list is the ball.
    for (b2Body* b = physics().box2d().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) body = b;
    ASSERT_NE(body, nullptr);
    // An assertion and not an expectation: with the ball awake the rest of the test would pass
    // without covering the sleeping case.
    ASSERT_FALSE(body->IsAwake());
    // The ball's top is at y 0, so a tool centred at 0.2 reaches it once its box extends more than
    // 0.2 downwards.
    w.get("tool").set_position({0, 0.2f, 0});
    w.frames(2);
    // The ball's contact with the floor leaves no line because neither of them has a probe.
    EXPECT_EQ(events(), (std::vector<std::string>{"tool trigger ball"}));
}

TEST_F(ContactsTest, AnInactiveObjectLeavesPhysicsAndComesBackWhenActive) {
    scene(kBowlAndItem);
    w.get("item").set_position({0, 0, 0});
    w.frames(1);
    ASSERT_EQ(events().size(), 2u);
    Object& item = w.get("item");
    item.set_active(false);
    w.frames(1);
    // The point lies inside both boxes, so finding the bowl shows that the inactive item no longer
    // hides it.
    EXPECT_EQ(physics().overlap_point({0.2f, 0.2f}), w.get("bowl").get_component<Shape2D>());
    EXPECT_EQ(physics().shape_count(), 1u);
    item.set_active(true);
    // The item has not moved since it was switched off; becoming active again is enough to start
    // the contact.
    w.frames(2);
    EXPECT_EQ(events().size(), 4u) << "back in the bowl: a new contact";
}

TEST_F(ContactsTest, ADisabledShapeTouchesNothingUntilEnabled) {
    scene(kBowlAndItem);
    auto* shape = w.get("item").get_component<Shape2D>();
    shape->set_enabled(false);
    w.get("item").set_position({0, 0, 0});
    w.frames(2);
    EXPECT_TRUE(events().empty());
    // The shape is enabled where it already overlaps the bowl, so the contact must start without
    // any further move.
    shape->set_enabled(true);
    w.frames(1);
    EXPECT_EQ(events().size(), 2u);
}

// Changing size or scale alters the geometry physics works with, and replacing a shape there could
// look like a fresh touch. The contacts already begun have to carry over.
TEST_F(ContactsTest, ChangingAShapeOrScalingItsObjectDoesNotStartTheContactAgain) {
    scene(R"([
        {"name": "zone", "components": [{"type": "BoxShape2D", "size": [4, 4], "is_trigger": true},
            {"type": "ContactProbe"}]},
        {"name": "moved", "position": [0.5, 0, 0], "components": [{"type": "BoxShape2D"}]},
        {"name": "falling", "position": [-1, 0, 0], "components": [{"type": "CircleShape2D", "radius": 0.2},
            {"type": "Body2D", "gravity_scale": 0}]}])");
    w.frames(1);
    // One line for each object in the zone, both recorded by the zone's probe.
    ASSERT_EQ(events().size(), 2u);
    // Each turn changes scale and size together. The zone's width goes from 1.05 × 3.9 = 4.095 to
    // 1.25 × 3.5 = 4.375, so both objects stay well inside and no contact has a reason to end.
    for (int i = 1; i <= 5; ++i) {
        w.get("zone").set_local_scale({1.0f + 0.05f * i, 1, 1});
        w.get("zone").get_component<BoxShape2D>()->size = {4.0f - 0.1f * i, 4};
        w.frames(1);
    }
    EXPECT_EQ(events().size(), 2u);
}

TEST_F(ContactsTest, TriggerAndSizeChangesApplyAtTheNextStep) {
    scene(R"([
        {"name": "floor", "position": [0, -1, 0], "components": [{"type": "BoxShape2D", "size": [10, 1]}]},
        {"name": "ball", "position": [0, 0, 0], "components": [{"type": "CircleShape2D", "radius": 0.25},
            {"type": "Body2D"}]}])");
    // Changed on the component after loading, before the test runs a frame, so the first step it
    // runs must already use the new value.
    w.get("floor").get_component<BoxShape2D>()->is_trigger = true;
    w.seconds(1);
    // A solid floor would stop the ball's centre at -0.25. Below -1.5 it has passed the floor's
    // underside.
    EXPECT_LT(w.get("ball").position().y, -1.5f) << "a trigger floor holds nothing up";
}

TEST_F(ContactsTest, LayersSwitchedApartMakeNoContacts) {
    scene(R"([
        {"name": "bowl", "layer": 3, "components": [{"type": "BoxShape2D", "size": [2, 2], "is_trigger": true},
            {"type": "ContactProbe"}]},
        {"name": "item", "layer": 5, "position": [5, 0, 0], "components": [{"type": "BoxShape2D"}]}])");
    // Switched off while the item is still far away, so there is no contact under way when the
    // rule changes.
    physics().layer_collisions().set(3, 5, false);
    w.get("item").set_position({0, 0, 0});
    w.frames(2);
    EXPECT_TRUE(events().empty());
    // Asked in the opposite order to the call that set it: the rule belongs to the pair of layers,
    // whichever comes first.
    EXPECT_FALSE(physics().layer_collisions().collide(5, 3));
    EXPECT_TRUE(physics().layer_collisions().collide(3, 3));
}

TEST_F(ContactsTest, AThrowingHandlerIsReportedAndTheOtherSideStillHearsOfTheContact) {
    scene(R"([
        {"name": "bowl", "components": [{"type": "BoxShape2D", "size": [2, 2], "is_trigger": true},
            {"type": "ContactProbe", "throw_on_contact": true}]},
        {"name": "item", "position": [5, 0, 0], "components": [{"type": "BoxShape2D"}, {"type": "ContactProbe"}]}])");
    w.get("item").set_position({0, 0, 0});
    w.frames(1);
    // The probe records before it throws, so the bowl's line is expected too. The item's line
    // shows that the exception did not stop delivery to the other side.
    EXPECT_EQ(sorted(events()), (std::vector<std::string>{"bowl trigger item", "item trigger bowl"}));
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "ContactProbe.trigger_contact: probe refuses the contact"));
}

// Three ways to have no area: a box of width 0, three corners on the line y = x, and a sound box
// whose object is scaled to 0. The first two are mistakes in the content and are logged; the third
// is not.
TEST_F(ContactsTest, AShapeWithNoAreaIsLeftOutWithOneErrorLine) {
    scene(R"([
        {"name": "flat", "components": [{"type": "BoxShape2D", "size": [0, 1]}]},
        {"name": "line", "components": [{"type": "PolygonShape2D", "points": [[0, 0], [1, 1], [2, 2]]}]},
        {"name": "squeezed", "scale": [0, 1, 1], "components": [{"type": "BoxShape2D"}]}])");
    // Several frames, so that a count of 1 also proves the error is not repeated at each step.
    w.frames(3);
    EXPECT_EQ(w.log().count("physics: BoxShape2D on \"flat\" has no area (or too many corners) and takes no part in physics"), 1u);
    EXPECT_EQ(w.log().count("physics: PolygonShape2D on \"line\" has no area (or too many corners) and takes no part in physics"), 1u);
    EXPECT_EQ(w.log().lines().size(), 2u) << "a shape squeezed by its object's scale is no content error";
    EXPECT_EQ(physics().overlap_point({0, 0}), nullptr);
}

TEST_F(ContactsTest, DestroyingAnObjectInItsOwnContactLeavesTheOtherHandlersAlone) {
    scene(kBowlAndItem);
    w.get("item").set_position({0, 0, 0});
    w.frames(1);
    // Destroyed between frames while it still overlaps the bowl. Its shape must leave physics, and
    // the end of the overlap must add no line, so the count stays at the two from entering.
    w.world().destroy(w.get("item"));
    w.frames(2);
    EXPECT_EQ(physics().shape_count(), 1u);
    EXPECT_EQ(events().size(), 2u);
}

}  // namespace
}  // namespace bakery::testing
