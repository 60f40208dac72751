// The input helpers: single-touch tests on a 2D shape, touch positions and phases, the area query
// over a shape's box, and the swipe detector.

#include <stdexcept>

#include <gtest/gtest.h>

#include "baking/Swipe.h"
#include "baking/Utility.h"
#include "baking_world.h"
#include "platform/physics/shape_2d.h"

namespace bakery::testing {
namespace {

// Checks the touch helpers and the swipe detector by feeding raw input, running a frame so the
// engine takes it in, and then asking the helper. The Utility functions are static and leave their
// last answer in static members, which the tests read next to the return values. The swipe
// detector is a component reached through its Instance call, so a scene holding one must be loaded
// first. Utility tests mostly give world points, while swipe tests work in screen pixels, where y
// grows downwards.
class UtilityTest : public ::testing::Test, public BakingWorld {
protected:
    void two_boxes() {
        // The target covers x from -16 to -14 and the cover x from -14.5 to -13.5, so they overlap
        // in a narrow strip. A point at x = -15.5 meets the target alone. The separate layers let
        // a test leave either one out of the query.
        scene(R"({"name": "target", "layer": 8, "position": [-15, 0, 0], "components": [{"type": "BoxShape2D", "size": [2, 2]}]},
                 {"name": "cover", "layer": 9, "position": [-14, 0, -1], "components": [{"type": "BoxShape2D", "size": [1, 1]}]})");
    }
    // Asking for the base type finds the box shape, so the helper does not depend on the kind of
    // shape.
    Shape2D& shape(const std::string& name) { return *w.get(name).get_component<Shape2D>(); }
};

TEST_F(UtilityTest, ATouchCountsAsAClickOnItsFirstFrameOnly) {
    two_boxes();
    press({-15.5f, 0});
    w.frames(1);
    EXPECT_TRUE(Utility::isClicked_2D(shape("target")));
    EXPECT_TRUE(Utility::status);
    EXPECT_EQ(Utility::getTouched_Phase2D(w.engine(), 0), TouchPhase::began);
    // No new input is fed, so the finger is still down on the target; only its phase has moved on
    // from began, and that alone ends the click.
    w.frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(shape("target")));
    EXPECT_FALSE(Utility::status);
    EXPECT_EQ(Utility::getTouched_Phase2D(w.engine(), 0), TouchPhase::stationary);
    EXPECT_EQ(Utility::touchPhase, TouchPhase::stationary);
}

TEST_F(UtilityTest, OnlyTheShapeThePointQueryReportsIsClicked) {
    two_boxes();
    press({-14, 0});  // inside both: the nearer cover is the one reported
    w.frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(shape("target")));
    EXPECT_TRUE(Utility::isClicked_2D(shape("cover")));
    // The mask leaves out the cover on layer 9, so the query now reports the target behind it.
    EXPECT_TRUE(Utility::isClicked_2Dlayer(shape("target"), layer_bit(8)));
    EXPECT_FALSE(Utility::isClicked_2Dlayer(shape("cover"), layer_bit(8)));
}

TEST_F(UtilityTest, TwoFingersAreNoTouchAndKeepTheLastSinglePosition) {
    two_boxes();
    EXPECT_EQ(Utility::getPositionVector2(w.engine()), Vec2(0, 0)) << "nothing found yet";
    press({-15.5f, 1});
    w.frames(1);
    EXPECT_TRUE(Utility::isTouched(w.engine()));
    Vec2 single = Utility::getPositionVector2(w.engine());
    EXPECT_NEAR(single.x, -15.5f, 1e-3f);
    EXPECT_NEAR(single.y, 1.0f, 1e-3f);
    w.engine().input().feed_touch_down(1, screen({-15.5f, -1}));
    w.frames(1);
    EXPECT_FALSE(Utility::isTouched(w.engine()));
    EXPECT_FALSE(Utility::isClicked_2D(shape("target")));
    // With two fingers down the helper returns the position remembered from the single touch, not
    // that of either finger now.
    EXPECT_EQ(Utility::getPositionVector2(w.engine()), single);
    EXPECT_EQ(Utility::vector2D_getPositonVector2, single);
    EXPECT_EQ(Utility::getTouched_Phase2D(w.engine(), 1), TouchPhase::began);
    // Two touches make 0 and 1 the valid indices, so 2 must throw.
    EXPECT_THROW(Utility::getTouched_Phase2D(w.engine(), 2), std::out_of_range);
}

TEST_F(UtilityTest, TheAreaQueryCoversTheShapesBoxAroundItsObject) {
    scene(R"({"name": "probe", "layer": 8, "position": [-15, 0, 0], "components": [{"type": "BoxShape2D", "size": [2, 2]}]},
             {"name": "near", "layer": 9, "position": [-13.8, 0, 0], "components": [{"type": "BoxShape2D", "size": [0.5, 0.5]}]},
             {"name": "away", "layer": 9, "position": [-10, 0, 0], "components": [{"type": "BoxShape2D"}]})");
    Shape2D& probe = shape("probe");
    // The query does not leave out the shape it is given, so callers looking for others need a
    // mask without its layer.
    EXPECT_EQ(Utility::getCollider2DFromOverlapArea(&probe, layer_bit(8)), &probe) << "its own layer: itself";
    // The probe's box ends at x = -14 and the near box begins at -14.05. Its centre, -13.8, is
    // outside, so touching the area is enough.
    EXPECT_EQ(Utility::getCollider2DFromOverlapArea(&probe, layer_bit(9)), &shape("near"));
    EXPECT_EQ(Utility::getCollider2DFromOverlapArea(&probe, layer_bit(3)), nullptr);
    EXPECT_THROW(Utility::getCollider2DFromOverlapArea(nullptr, kAllLayers), MissingReferenceError);
}

TEST_F(UtilityTest, TheAreaIsCentredOnTheObjectNotOnAnOffsetShape) {
    scene(R"({"name": "probe", "layer": 8, "position": [-15, 0, 0], "components": [
                {"type": "BoxShape2D", "size": [1, 1], "offset": [3, 0]}]},
             {"name": "left", "layer": 9, "position": [-15.3, 0, 0], "components": [{"type": "BoxShape2D", "size": [0.2, 0.2]}]})");
    // The offset puts the probe's shape at x -12.5 to -11.5, far from the left box at -15.4 to
    // -15.2. It is found only because the area, -15.5 to -14.5, is centred on the object.
    EXPECT_EQ(Utility::getCollider2DFromOverlapArea(&shape("probe"), layer_bit(9)), &shape("left"));
}

struct SwipeCase {
    const char* why;
    Vec2 move;  // pixels on screen, y up
    // The direction as a sum of bits: left 1, right 2, up 4, down 8.
    int expect;
};
// GoogleTest finds this overload by argument type and prints the label in place of the raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.why; }

class SwipeTest : public ::testing::TestWithParam<SwipeCase>, public BakingWorld {
protected:
    void press_px(Vec2 p) {
        w.engine().input().feed_pointer_move(p);
        w.engine().input().feed_pointer_down(p);
    }
    Swipe& swipe() { return *Swipe::Instance(); }
};

TEST_P(SwipeTest, TheMovementSincePressIsClassified) {
    scene(R"({"name": "Swiper", "components": [{"type": "Swipe"}]})");
    const SwipeCase& c = GetParam();
    press_px({400, 300});
    w.frames(1);
    EXPECT_EQ(static_cast<int>(swipe().Direction), 0);
    w.engine().input().feed_pointer_move({400 + c.move.x, 300 - c.move.y});  // screen y grows downwards
    w.frames(1);
    EXPECT_EQ(static_cast<int>(swipe().Direction), c.expect);
    w.frames(1);
    // Movement is measured from the press point. Measured from the previous frame it would now be
    // zero and the direction would be lost.
    EXPECT_EQ(static_cast<int>(swipe().Direction), c.expect) << "held still, the direction stays";
}

// Each axis is judged alone and must pass 20 pixels: (20, -20) is over 28 pixels long yet gives 0,
// and (-21, 5) gives left only. For (21, 30) both axes pass, so 2 + 4 = 6.
INSTANTIATE_TEST_SUITE_P(Moves, SwipeTest,
                         ::testing::Values(SwipeCase{"TwentyPixelsIsNoSwipe", {20, -20}, 0},
                                           SwipeCase{"Right", {21, 0}, 2}, SwipeCase{"Left", {-21, 5}, 1},
                                           SwipeCase{"Up", {0, 25}, 4}, SwipeCase{"Down", {3, -40}, 8},
                                           SwipeCase{"RightUp", {21, 30}, 6}, SwipeCase{"LeftDown", {-50, -50}, 9}),
                         [](const auto& info) { return std::string(info.param.why); });

class SwipeDetectorTest : public ::testing::Test, public BakingWorld {};

TEST_F(SwipeDetectorTest, IsSwipingWantsEveryBitAndTheDirectionClearsAfterRelease) {
    scene(R"({"name": "Swiper", "components": [{"type": "Swipe"}]})");
    Input& in = w.engine().input();
    in.feed_pointer_move({400, 300});
    in.feed_pointer_down({400, 300});
    w.frames(1);
    // This is 21 pixels right and 30 up, so the direction holds the bits 2 and 4.
    in.feed_pointer_move({421, 270});
    w.frames(1);
    Swipe& s = *Swipe::Instance();
    EXPECT_TRUE(s.IsSwiping(SwipeDirection::Right));
    EXPECT_TRUE(s.IsSwiping(SwipeDirection::RightUp));
    // None has no bits to look for, so it matches even during a swipe.
    EXPECT_TRUE(s.IsSwiping(SwipeDirection::None));
    EXPECT_FALSE(s.IsSwiping(SwipeDirection::Left));
    // The right bit is shared, but the down bit is missing; one common bit is not enough.
    EXPECT_FALSE(s.IsSwiping(SwipeDirection::RightDown));
    // The press point, y up from the screen's bottom (720 − 300), on every held frame.
    EXPECT_EQ(w.log().count("(400.00, 420.00, 0.00)"), 2u);
    in.feed_pointer_up({421, 270});
    w.frames(1);
    EXPECT_EQ(s.Direction, SwipeDirection::None);
    EXPECT_TRUE(s.IsSwiping(SwipeDirection::None));
}

}  // namespace
}  // namespace bakery::testing
