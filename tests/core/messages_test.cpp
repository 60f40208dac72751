// Named messages, scene-bound operations with their argument kinds, and class-wide fields.

#include <gtest/gtest.h>

#include "support/probe.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Each test starts from a loaded scene with two Probes on object "o" and an object "empty" that
// has no components. The event list is reached through a static call, so it outlives a test's
// world and has to be emptied here.
class MessagesTest : public ::testing::Test {
protected:
    TestWorld w;
    void SetUp() override {
        Probe::events().clear();
        w.add_objects_scene("s", R"([{"name": "o", "components": [
            {"type": "Probe", "label": "first"}, {"type": "Probe", "label": "second"}]},
            {"name": "empty"}])");
        ASSERT_TRUE(w.load("s"));
        w.frames(1);
        // Loading and the first frame write lifecycle events of their own. Without this second
        // clear, the exact list comparisons in the tests would see those as well.
        Probe::events().clear();
    }
};

TEST_F(MessagesTest, EveryBehaviourWithTheOperationRunsIt) {
    EXPECT_TRUE(w.world().send_message(w.get("o"), "Ping"));
    // One send reaches both Probes on the object, in the order the scene file lists them.
    EXPECT_EQ(Probe::events(), (std::vector<std::string>{"first Ping", "second Ping"}));
}

TEST_F(MessagesTest, ArgumentsReachTheOperation) {
    Object& o = w.get("o");
    auto* p = o.get_component<Probe>();
    w.world().send_message(o, "Number", OpArg{2});  // an integer where a number is wanted
    EXPECT_FLOAT_EQ(p->last_number, 2.0f);
    w.world().send_message(o, "Number", OpArg{0.25});
    EXPECT_FLOAT_EQ(p->last_number, 0.25f);
    w.world().send_message(o, "Say", OpArg{std::string("hello")});
    EXPECT_EQ(p->last_text, "hello");
    w.world().send_message(o, "Count", OpArg{3});
    EXPECT_EQ(p->calls, 3);
}

TEST_F(MessagesTest, NoReceiverWritesOneErrorLineAndNothingElse) {
    EXPECT_FALSE(w.world().send_message(w.get("empty"), "Ping"));
    EXPECT_TRUE(w.log().contains(LogLevel::error, "message \"Ping\" sent to \"empty\" has no receiver"));
    // The object does have receivers for "Ping", so only the case of the first letter makes this
    // send fail. It also proves that the empty event list below is not due to a lack of Probes.
    EXPECT_FALSE(w.world().send_message(w.get("o"), "ping"));  // names are exact
    EXPECT_TRUE(Probe::events().empty());
}

TEST_F(MessagesTest, WrongArgumentKindIsAnExceptionLine) {
    w.world().send_message(w.get("o"), "Count", OpArg{std::string("three")});
    // Both Probes have the operation and each refuses the text for itself, so one send gives two
    // lines.
    EXPECT_EQ(w.log().count("Probe.Count: expected an integer as argument, got a text"), 2u);
    EXPECT_TRUE(Probe::events().empty());
}

TEST_F(MessagesTest, ClassWideFieldsAreDumpedAndReset) {
    EXPECT_EQ(ClassRegistry::global().dump_class_fields()["Probe.class_counter"], 7);
    // The counter belongs to the class and outlives the world. The reset below puts back 7, the
    // value the first check of this test relies on.
    Probe::class_counter = 12;
    EXPECT_EQ(ClassRegistry::global().dump_class_fields()["Probe.class_counter"], 12);
    ClassRegistry::global().reset_class_fields();
    EXPECT_EQ(Probe::class_counter, 7);
}

TEST(RefTest, ReadsAsNoneOnceItsTargetIsDestroyed) {
    TestWorld w;
    Object& a = w.world().create_object("a");
    auto& probe = a.add_component<Probe>();
    Ref<Object> obj(a);
    Ref<Probe> comp(probe);
    // A Ref to a derived class converts to a Ref to its base, and the copy must follow the same
    // target: it reads as none below without being touched itself.
    Ref<Component> base = comp;
    EXPECT_EQ(obj.get(), &a);
    EXPECT_EQ(base.get(), &probe);
    w.world().destroy_now(a);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(base);
    // An emptied Ref still remembers that it once had a target, although get() gives null just as
    // for one that was never set.
    EXPECT_TRUE(obj.was_set());
    EXPECT_THROW(obj->name(), MissingReferenceError);
    EXPECT_THROW(*comp, MissingReferenceError);
    Ref<Object> never;
    EXPECT_THROW(never->name(), MissingReferenceError);
    w.frames(1);  // the memory goes; the Ref still reads as none
    EXPECT_EQ(obj.get(), nullptr);
    // Later objects take the freed liveness slots again (and may get the same memory): old Refs stay none.
    std::vector<Ref<Object>> later;
    for (int i = 0; i < 8; ++i) later.emplace_back(w.world().create_object("later"));
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(base);
    for (const Ref<Object>& r : later) EXPECT_TRUE(r);
}

TEST(FindTest, FindsActiveObjectsByExactNameOnly) {
    TestWorld w;
    w.add_objects_scene("s", R"([{"name": "Flour"}, {"name": "Sugar", "active": false},
        {"name": "box", "active": false, "children": [{"name": "Salt"}]}, {"name": "Flour "}])");
    ASSERT_TRUE(w.load("s"));
    EXPECT_NE(w.find("Flour"), nullptr);
    EXPECT_EQ(w.find("flour"), nullptr);
    EXPECT_EQ(w.find("Flour")->name(), "Flour");
    EXPECT_EQ(w.find("Sugar"), nullptr);
    EXPECT_EQ(w.find("Salt"), nullptr);  // its parent is inactive
    // The trailing space is part of the name, so "Flour " is a different object from "Flour".
    EXPECT_NE(w.find("Flour "), nullptr);
}

TEST(TransformTest, WorldAndLocalComposeThroughParents) {
    TestWorld w;
    Object& parent = w.world().create_object("parent");
    parent.set_local_position({2, 1, 0});
    parent.set_local_rotation({0, 0, 90});
    parent.set_local_scale({2, 2, 1});
    Object& child = w.world().create_object("child", &parent);
    child.set_local_position({1, 0, 0});
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 2, 1e-5);  // (1,0) scaled by 2, turned 90 degrees, moved by (2,1)
    EXPECT_NEAR(p.y, 3, 1e-5);
    child.set_position({0, 0, 0});
    EXPECT_NEAR(child.position().x, 0, 1e-5);
    EXPECT_NEAR(child.position().y, 0, 1e-5);
    // World to local runs the parent's steps backwards: (0,0) minus (2,1) is (-2,-1), turned by
    // -90 degrees is (-1,2), and divided by the scale 2 is (-0.5,1).
    EXPECT_NEAR(child.local_position().x, -0.5, 1e-5);
    EXPECT_NEAR(child.local_position().y, 1, 1e-5);
    EXPECT_FLOAT_EQ(child.rotation().z, 90);
    EXPECT_FLOAT_EQ(child.lossy_scale().x, 2);
    child.set_parent(nullptr, true);  // keeps where it is
    EXPECT_NEAR(child.position().x, 0, 1e-5);
    EXPECT_NEAR(child.local_position().y, 0, 1e-5);
    // With no parent left, the child's own scale must take over the 2 it used to inherit, or it
    // would shrink on screen.
    EXPECT_FLOAT_EQ(child.local_scale().x, 2);
    EXPECT_EQ(parent.child_count(), 0u);
}

TEST(TransformTest, ChildrenKeepFileOrderAndSiblingIndex) {
    TestWorld w;
    w.add_objects_scene("s", R"([{"name": "p", "children": [{"name": "c0"}, {"name": "c1"}, {"name": "c2"}]}])");
    ASSERT_TRUE(w.load("s"));
    Object& p = w.get("p");
    ASSERT_EQ(p.child_count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p.child(i)->name(), "c" + std::to_string(i));
        EXPECT_EQ(p.child(i)->sibling_index(), i);
    }
    EXPECT_EQ(p.child(2)->path(), "p/c2");
    // An index past the last child gives null rather than throwing.
    EXPECT_EQ(p.child(3), nullptr);
}

}  // namespace
}  // namespace bakery::testing
