// The second, fluent tweening library on the fixed clock (60 steps per second).

#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "support/probe.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Tolerance for values sampled partway through a tween. End values are compared with EXPECT_EQ
// instead, because a finished tween must land exactly on its target.
constexpr float kNear = 1e-4f;

// Each test gets its own world with the tween system added before the scene loads. The scene's one
// object, "probe", carries the component that the tests of owned callbacks need.
class FluentTest : public ::testing::Test {
protected:
    TestWorld w;
    void SetUp() override {
        w.engine().add_system(std::make_unique<TweenSystem>());
        w.add_objects_scene("s", R"([{"name": "probe", "components": [{"type": "Probe"}]}])");
        ASSERT_TRUE(w.load("s"));
        w.frames(1);
    }
    // The object has no parent, so its local and world positions agree.
    Object& make(Vec3 local) {
        Object& o = w.world().create_object("o");
        o.set_local_position(local);
        return o;
    }
};

// The first 15 frames use up half of the 0.5 s delay, then x jumps from 1 to 3. After the other 15
// frames of delay and 30 of movement, x is 3 + (5 - 3) * 0.5 = 4; a start captured at the call
// would give 3. The parent at x = 100 makes any mix-up of local and world space show.
TEST_F(FluentTest, MovesLocalXAfterItsDelayFromWhereItStandsThen) {
    Object& parent = make({100, 0, 0});
    Object& o = w.world().create_object("child", &parent);
    o.set_local_position({1, 2, 3});
    fluent::move_local_x(o, 5.0f, 1.0).set_delay(0.5).set_ease(FluentEase::Linear);
    w.frames(15);
    o.set_local_position({3, 2, 3});
    w.frames(15 + 30);
    EXPECT_NEAR(o.local_position().x, 4.0f, kNear);
    EXPECT_EQ(o.local_position().y, 2.0f);
    EXPECT_EQ(o.local_position().z, 3.0f);
    w.frames(30);
    EXPECT_EQ(o.local_position().x, 5.0f);
    EXPECT_EQ(TweenSystem::of(w.engine()).fluent().count(o), 0u);
}

TEST_F(FluentTest, UnsetIsTheDefaultEaseAndSnappingRoundsToWholeUnits) {
    Object& unset = make({0, 0, 0});
    Object& out_quad = make({0, 0, 0});
    Object& snapped = make({0, 0, 0});
    fluent::move_local_x(unset, 10.0f, 1.0);
    fluent::move_local_x(out_quad, 10.0f, 1.0).set_ease(fluent_default_ease);
    fluent::move_local_x(snapped, 10.0f, 1.0).set_ease(FluentEase::Linear).set_snapping(true);
    w.frames(20);
    // 20 frames are a third of the second, where OutQuad gives 1 - (2/3)^2 = 5/9, so x is about
    // 5.56. A linear default would give 3.33.
    EXPECT_NEAR(unset.local_position().x, 10.0f * static_cast<float>(fluent_ease(FluentEase::OutQuad, 1.0 / 3.0)), kNear);
    EXPECT_EQ(unset.local_position().x, out_quad.local_position().x);
    EXPECT_EQ(snapped.local_position().x, 3.0f);  // 3.33 rounded
}

TEST_F(FluentTest, CompletionRunsOnceAndMayStartTheNextLeg) {
    Object& o = make({0, 0, 0});
    int done = 0;
    // The second leg is started from inside the first one's completion call, so the library must
    // accept new tweens while it is finishing others. The lambdas capture locals by reference,
    // which works because all frames run before the test returns.
    fluent::move_local_x(o, 2.0f, 0.5).set_ease(FluentEase::Linear).on_complete([&] {
        ++done;
        fluent::move_local_x(o, 0.0f, 0.5).set_ease(FluentEase::Linear).on_complete([&] { done += 10; });
    });
    w.frames(30);
    EXPECT_EQ(done, 1);
    // The new leg does not advance in the frame that created it: x is still 2 here, and 1 after 15
    // more frames.
    EXPECT_EQ(o.local_position().x, 2.0f);
    w.frames(15);
    EXPECT_NEAR(o.local_position().x, 1.0f, kNear);
    w.frames(15);
    EXPECT_EQ(done, 11);
    w.frames(60);
    EXPECT_EQ(done, 11);
}

TEST_F(FluentTest, ACallbackOwnedByAGoneComponentIsNotCalled) {
    Object& owner_object = w.get("probe");
    Object& o = make({0, 0, 0});
    int done = 0;
    // The component passed first owns the callback, while the tween belongs to `o`, so the two can
    // end separately.
    fluent::move_local_x(o, 1.0f, 0.5).on_complete(*owner_object.get_component<Probe>(), [&] { ++done; });
    w.world().destroy(owner_object);
    w.frames(60);
    EXPECT_EQ(o.local_position().x, 1.0f);  // the tween itself ran: it belongs to `o`
    EXPECT_EQ(done, 0);
}

TEST_F(FluentTest, ACallbackThatThrowsIsReportedAgainstItsOwner) {
    Object& o = w.get("probe");
    fluent::move_local_x(o, 1.0f, 0.1).on_complete(*o.get_component<Probe>(), [] { throw std::runtime_error("boom"); });
    // Both tweens last 6 frames and end together, so the first exception must not keep the second
    // callback from running. With no owner, the log line has no component name in front.
    fluent::move_local_x(make({0, 0, 0}), 1.0f, 0.1).on_complete([] { throw std::runtime_error("bang"); });
    w.frames(6);
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "Probe.tween completion: boom"));
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "tween completion: bang"));
}

TEST_F(FluentTest, ADestroyedObjectEndsItsTweenWithoutTheCallback) {
    Object& o = make({0, 0, 0});
    int done = 0;
    FluentTween handle = fluent::move_local_x(o, 1.0f, 1.0).on_complete([&] { ++done; });
    w.frames(10);
    w.world().destroy(o);
    w.frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(handle.active());
    handle.set_ease(FluentEase::Linear).set_delay(1.0);  // a handle of an ended tween does nothing
    EXPECT_EQ(TweenSystem::of(w.engine()).fluent().count(), 0u);
}

TEST_F(FluentTest, KillStopsWhereItStandsAndItsSlotIsReusedSafely) {
    Object& o = make({0, 0, 0});
    int done = 0;
    FluentTween first = fluent::move_local_x(o, 1.0f, 1.0).set_ease(FluentEase::Linear).on_complete([&] { ++done; });
    w.frames(30);
    first.kill();
    FluentTween second = fluent::move_local_x(o, -1.0f, 1.0);  // takes the freed slot
    // If this reached the second tween, its 5 s delay would outlast the 60 frames below and x
    // would stay at 0.5, where the kill left it.
    first.set_delay(5.0);  // must not reach the new tween
    EXPECT_FALSE(first.active());
    EXPECT_TRUE(second.active());
    w.frames(60);
    EXPECT_EQ(o.local_position().x, -1.0f);
    EXPECT_EQ(done, 0);
}

TEST_F(FluentTest, ZeroLengthEndsAtOnceAndBadValuesAreRefused) {
    Object& o = make({0, 0, 0});
    fluent::move_local_x(o, 4.0f, 0.0);
    // This ease finishes at once despite the 10 s duration; the total count of 0 below covers it
    // as well as the zero-length tween.
    fluent::move_local_x(make({0, 0, 0}), 4.0f, 10.0).set_ease(FluentEase::INTERNAL_Zero);
    w.frames(1);
    EXPECT_EQ(o.local_position().x, 4.0f);
    EXPECT_EQ(TweenSystem::of(w.engine()).fluent().count(), 0u);

    EXPECT_THROW(fluent::move_local_x(o, 1.0f, -1.0), std::invalid_argument);
    EXPECT_THROW(fluent::move_local_x(o, std::numeric_limits<float>::infinity(), 1.0), std::invalid_argument);
    // The setters check their arguments too, so a valid running tween is needed to reach those
    // checks.
    FluentTween t = fluent::move_local_x(o, 1.0f, 1.0);
    EXPECT_THROW(t.set_delay(-0.1), std::invalid_argument);
    EXPECT_THROW(t.set_ease(static_cast<FluentEase>(38)), std::invalid_argument);
}

}  // namespace
}  // namespace bakery::testing
