// Point, area and ray queries: the one shape they report, layer masks, and shapes that follow their
// object's transform.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/physics_system.h"
#include "platform/physics/shape_2d.h"
#include "platform_systems.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

class QueriesTest : public ::testing::Test {
protected:
    QueriesTest() { install_world_systems(w.engine(), false); }
    // Runs one frame after loading, so the queries start from a world that has been stepped with
    // the scene's objects in it.
    void scene(const std::string& objects) {
        w.add_objects_scene("s", objects);
        ASSERT_TRUE(w.load("s"));
        w.frames(1);
    }
    Physics2DSystem& physics() { return Physics2DSystem::of(w.engine()); }
    // Turns a miss into "none", so that hits and misses can be compared as plain strings.
    std::string name_of(Shape2D* s) { return s ? s->object().name() : "none"; }

    TestWorld w;
};

// Two overlapping boxes at the origin; the case decides which one the queries report.
struct TopmostCase {
    // Also becomes the test's name in the suite below, so it must be unique and made of letters
    // and digits.
    const char* why;
    // Pasted between the name and the components, with the commas already in place: it must be a
    // complete JSON member without a comma of its own.
    const char* first;   // the earlier object's extra JSON
    const char* second;  // the later object's extra JSON
    const char* expect;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const TopmostCase& c, std::ostream* os) { *os << c.why; }

class TopmostTest : public QueriesTest, public ::testing::WithParamInterface<TopmostCase> {};

// One rule has to hold for all three kinds of query, so each case asks the same question three
// ways around the same spot.
TEST_P(TopmostTest, WhereShapesOverlapTheQueriesReportTheTopmost) {
    const TopmostCase& c = GetParam();
    scene(std::string(R"([{"name": "first", )") + c.first + R"(, "components": [{"type": "BoxShape2D", "size": [2, 2]}]},
          {"name": "second", )" + c.second + R"(, "components": [{"type": "BoxShape2D", "size": [2, 2]}]}])");
    EXPECT_EQ(name_of(physics().overlap_point({0.1f, 0.1f})), c.expect);
    EXPECT_EQ(name_of(physics().overlap_area({-0.2f, -0.2f}, {0.2f, 0.2f})), c.expect);
    // With a zero direction the ray goes nowhere; it must still report the topmost shape it starts
    // in.
    EXPECT_EQ(name_of(physics().raycast({0.1f, 0.1f}, {0, 0}).shape), c.expect);
}

// A smaller z is nearer: -1 beats 0, and 2 beats 5. In the first and last case the winner is the
// earlier object, so depth must be compared before the later-wins rule, which settles equal
// depths.
INSTANTIATE_TEST_SUITE_P(
    Rule, TopmostTest,
    ::testing::Values(TopmostCase{"NearerTheCameraWins", R"("position": [0, 0, -1])", R"("position": [0, 0, 0])", "first"},
                      TopmostCase{"LaterShapeWinsATie", R"("position": [0, 0, 0])", R"("position": [0, 0, 0])", "second"},
                      TopmostCase{"NearerWinsOverLater", R"("position": [0, 0, 2])", R"("position": [0, 0, 5])", "first"}),
    [](const auto& info) { return std::string(info.param.why); });

// The object without a sprite comes last in the scene. If a missing sprite did not rank below the
// others, the later-wins rule could put it first.
TEST_F(QueriesTest, AtEqualDepthTheHigherSortingOrderWinsAndNoSpriteCountsLowest) {
    scene(R"([
        {"name": "high", "components": [{"type": "Sprite", "order": 7}, {"type": "BoxShape2D", "size": [2, 2]}]},
        {"name": "low", "components": [{"type": "Sprite", "order": 2}, {"type": "BoxShape2D", "size": [2, 2]}]},
        {"name": "bare", "components": [{"type": "BoxShape2D", "size": [2, 2]}]}])");
    // The full list comes back topmost first, so its order shows the whole ranking.
    auto all = physics().overlap_point_all({0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(name_of(all[0]), "high");
    EXPECT_EQ(name_of(all[1]), "low");
    EXPECT_EQ(name_of(all[2]), "bare");
}

TEST_F(QueriesTest, LayerMasksLeaveOtherLayersOut) {
    scene(R"([
        {"name": "back", "layer": 4, "position": [0, 0, 1], "components": [{"type": "CircleShape2D", "radius": 1}]},
        {"name": "front", "layer": 9, "components": [{"type": "CircleShape2D", "radius": 1, "is_trigger": true}]}])");
    EXPECT_EQ(name_of(physics().overlap_point({0, 0})), "front") << "triggers are found too";
    // The front circle covers the same point but its layer is not in the mask, so it must not hide
    // the one behind it.
    EXPECT_EQ(name_of(physics().overlap_point({0, 0}, layer_bit(4))), "back");
    EXPECT_EQ(name_of(physics().overlap_point({0, 0}, layer_bit(3))), "none");
    // With both layers allowed, depth decides again.
    EXPECT_EQ(name_of(physics().overlap_area({-3, -3}, {3, 3}, layer_bit(4) | layer_bit(9))), "front");
    EXPECT_EQ(name_of(physics().raycast({-5, 0}, {1, 0}, 100, layer_bit(4)).shape), "back");
}

// The box spans 2.5 to 3.5 on both axes. An area reaching 2.6 overlaps it by 0.1, even with the
// larger corner given first; one ending at 2.4 stops 0.1 short.
TEST_F(QueriesTest, AreaQueriesTakeTheCornersInEitherOrderAndFindOnlyWhatOverlaps) {
    scene(R"([{"name": "box", "position": [3, 3, 0], "components": [{"type": "BoxShape2D", "size": [1, 1]}]}])");
    EXPECT_EQ(name_of(physics().overlap_area({2.6f, 2.6f}, {0, 0})), "box");
    EXPECT_EQ(name_of(physics().overlap_area({0, 0}, {2.4f, 2.4f})), "none");
}

TEST_F(QueriesTest, RaysReportTheFirstShapeAlongThemWithDistanceAndNormal) {
    scene(R"([
        {"name": "near", "position": [3, 0, 0], "components": [{"type": "BoxShape2D", "size": [1, 1]}]},
        {"name": "far", "position": [6, 0, 0], "components": [{"type": "BoxShape2D", "size": [1, 1]}]}])");
    // The direction has length 2, yet the distance expected is 2.5, the gap from the origin to the
    // near box's left side. Distances are in world units, not multiples of the direction.
    RayHit2D hit = physics().raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(name_of(hit.shape), "near");
    EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // The near box begins at 2.5, past the limit of 2.
    EXPECT_FALSE(physics().raycast({0, 0}, {1, 0}, 2.0f)) << "beyond the ray's length";
    EXPECT_FALSE(physics().raycast({0, 0}, {0, 1}));
    // Starts inside the far box, heading for the near one. The shape around the start wins at
    // distance 0, although another lies ahead.
    RayHit2D inside = physics().raycast({6, 0.2f}, {-1, 0});
    EXPECT_EQ(name_of(inside.shape), "far") << "a ray starting inside a shape hits it at once";
    EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(QueriesTest, ShapesFollowTheirObjectsOffsetRotationAndScale) {
    scene(R"([
        {"name": "parent", "position": [10, 0, 0], "scale": [2, 2, 1], "children": [
            {"name": "bar", "position": [1, 0, 0], "rotation": 90, "components": [
                {"type": "BoxShape2D", "size": [2, 0.5], "offset": [0.5, 0]}]}]}])");
    // The bar's centre is at world (12, 0); its offset (0.5, 0) turned by 90° and doubled puts the box
    // centre at (12, 1); the long side runs along y: 4 units long, 1 wide.
    Shape2D* bar = w.get("bar").get_component<Shape2D>();
    // The box covers x 11.5 to 12.5 and y -1 to 3. The first point is 0.1 inside its top, the
    // second 0.1 beyond its right side.
    EXPECT_EQ(physics().overlap_point({12, 2.9f}), bar);
    EXPECT_EQ(physics().overlap_point({12.6f, 1}), nullptr);
    Bounds2D b = bar->bounds();
    EXPECT_NEAR(b.centre.x, 12, 1e-4f);
    EXPECT_NEAR(b.centre.y, 1, 1e-4f);
    // Extents are half sizes, so 1 by 4 units gives 0.5 and 2.
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2, 1e-4f);
    EXPECT_TRUE(bar->contains_point({12.4f, -0.9f}));
    // The parent moves by -10 in x, which takes the bar's box from x 12 to 2. No frame runs before
    // the query, so the query itself must pick up the new transform, including one inherited from
    // a parent.
    w.get("parent").set_position({0, 0, 0});
    EXPECT_EQ(physics().overlap_point({2, 2.9f}), bar) << "queries see where code moved it, at once";
}

// The corner (0.2, 0.2) lies inside the triangle of the other three, so the hull drops it. The
// long side is x + y = 2: the first point sums to 1 and is inside, the second to 2.4 and is
// outside.
TEST_F(QueriesTest, APolygonTakesTheHullOfItsCorners) {
    scene(R"([{"name": "tri", "components": [{"type": "PolygonShape2D", "points": [[0, 0], [2, 0], [0, 2], [0.2, 0.2]]}]}])");
    EXPECT_EQ(name_of(physics().overlap_point({0.5f, 0.5f})), "tri");
    EXPECT_EQ(name_of(physics().overlap_point({1.2f, 1.2f})), "none");
}

TEST_F(QueriesTest, NothingIsFoundWithoutShapesOrAtPointsThatAreNotNumbers) {
    scene(R"([{"name": "empty"}])");
    EXPECT_EQ(physics().overlap_point({0, 0}), nullptr);
    // NaN makes every ordered comparison false, so range checks cannot be counted on to reject it;
    // it has to end as an ordinary miss.
    EXPECT_FALSE(physics().raycast({NAN, 0}, {1, 0}));
    EXPECT_EQ(physics().overlap_area({NAN, 0}, {1, 1}), nullptr);
}

}  // namespace
}  // namespace bakery::testing
