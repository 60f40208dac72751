/*
 * Checks two families of easing functions, ease() and fluent_ease(), against one set of reference
 * curves written out here. Two tables pair each enumeration value with its reference, and the
 * tests sample both sides and compare them within a small tolerance. Hand-worked values, exact end
 * points and out-of-range times cover what such a comparison could miss. The name tests check that
 * names and numbers convert both ways, that chosen numbers stay fixed and that unknown input is
 * refused.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace bakery {
namespace {

// Reference curves, written the textbook way: t is the elapsed time, b the start value, c the
// change and d the duration. They are deliberately not shared with the code under test.
using Reference = double (*)(double t, double b, double c, double d);

constexpr double PI = 3.14159265358979323846;

double linear(double t, double b, double c, double d) { return c * t / d + b; }

double in_quad(double t, double b, double c, double d) { t /= d; return c * t * t + b; }
// Halfway through, -0.5 * (0.5 - 2) gives 0.75 of the change.
double out_quad(double t, double b, double c, double d) { t /= d; return -c * t * (t - 2) + b; }
// Time is rescaled to 0..2, so each half of the curve spans one unit. At three quarters t is 1.5,
// then 0.5 after the shift, and the result is 0.875 of the change.
double in_out_quad(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

double in_cubic(double t, double b, double c, double d) { t /= d; return c * t * t * t + b; }
double out_cubic(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
double in_out_cubic(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    // Taking off 2 puts the second half on -1..0. At the middle t is -1 and the sum is 1, so both
    // halves meet at half the change.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

double in_quart(double t, double b, double c, double d) { t /= d; return c * t * t * t * t + b; }
double out_quart(double t, double b, double c, double d) {
    t = t / d - 1;
    return -c * (t * t * t * t - 1) + b;
}
double in_out_quart(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}

double in_quint(double t, double b, double c, double d) { t /= d; return c * t * t * t * t * t + b; }
double out_quint(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
// At a quarter of the duration t is 0.5, and half of 0.5 to the fifth gives 0.015625 of the
// change.
double in_out_quint(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

// cos(PI / 2) is not exactly zero in doubles, so the end is only very near b + c; comparisons with
// it need a tolerance.
double in_sine(double t, double b, double c, double d) { return -c * std::cos(t / d * (PI / 2)) + c + b; }
double out_sine(double t, double b, double c, double d) { return c * std::sin(t / d * (PI / 2)) + b; }
double in_out_sine(double t, double b, double c, double d) { return -c / 2 * (std::cos(PI * t / d) - 1) + b; }

// The power alone would give 1/1024 of the change at time zero, so the start is set apart.
double in_expo(double t, double b, double c, double d) {
    return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
}
// Here it is the end that needs its own case: the formula would stop 1/1024 of the change short.
double out_expo(double t, double b, double c, double d) {
    return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
}
double in_out_expo(double t, double b, double c, double d) {
    // Both end checks must come before t is rescaled, since they compare raw elapsed time.
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
}

// Follows a quarter circle: at t = 0.6 the root is 0.8, so the progress is 0.2.
double in_circ(double t, double b, double c, double d) { t /= d; return -c * (std::sqrt(1 - t * t) - 1) + b; }
double out_circ(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}
// Each half is a quarter circle at half height: at 0.3 of the duration t is 0.6 and the progress
// is 0.1.
double in_out_circ(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

// Four parabolas with the same steepness. 7.5625 is 2.75 squared, so the first arc reaches the
// full change at 1 / 2.75. Each later arc is shifted to be centred on its lowest point, at 0.75,
// 0.9375 and 0.984375 of the change. At half time the second arc applies: 7.5625 * 0.04545 squared
// is 0.015625, giving 0.765625.
double out_bounce(double t, double b, double c, double d) {
    t /= d;
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + .75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + .9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + .984375) + b;
}
// The outward bounce played backwards and turned upside down. The inner call starts from 0, so
// that b is added only once.
double in_bounce(double t, double b, double c, double d) { return c - out_bounce(d - t, 0, c, d) + b; }
// Each half plays a whole bounce at double speed and half height: at a quarter of the duration
// in_bounce gives 0.234375, so the result is 0.1171875.
double in_out_bounce(double t, double b, double c, double d) {
    if (t < d / 2) return in_bounce(t * 2, 0, c, d) * .5 + b;
    return out_bounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
}

// The curve runs below the start while t is under s / (s + 1), about 0.63, and dips by about a
// tenth of the change.
double in_back(double t, double b, double c, double d) {
    const double s = 1.70158;
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}
double out_back(double t, double b, double c, double d) {
    const double s = 1.70158;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double in_out_back(double t, double b, double c, double d) {
    // Each half is scaled by one half, so the larger s is what keeps the dip near a tenth of the
    // change.
    const double s = 1.70158 * 1.525;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

// A sine wave with a period of 0.3 of the duration, growing as a power of two. The shift s is a
// quarter period, so at the end the sine is -1 and the formula lands on b + c. Near the start the
// wave is at most 1/1024 of the change, and the check for zero makes the start exact.
double in_elastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const double p = d * .3;
    const double a = c;
    const double s = p / 4;
    t -= 1;
    return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
}
// The mirror of in_elastic, fading out instead of growing. At a quarter of the duration the angle
// is 210 degrees, the sine is -0.5 and the progress is 1 - 2^-2.5 / 2, about 0.912.
double out_elastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const double p = d * .3;
    const double a = c;
    const double s = p / 4;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) + c + b;
}
double in_out_elastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    t /= d / 2;
    // Time now runs over 0..2, so 2 is the end. In the middle both branches have a sine of -1 and
    // give half the change, so they join without a step.
    if (t == 2) return b + c;
    const double p = d * (.3 * 1.5);
    const double a = c;
    const double s = p / 4;
    if (t < 1) {
        t -= 1;
        return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
    }
    t -= 1;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) * .5 + c + b;
}

// Our own two curves, as docs/easing.md defines them.
double spring(double t, double b, double c, double d) {
    // The fourth power fades two full cosine swings and is zero at the end, so the curve finishes
    // on b + c. At t = 0.25 the cosine is -1 and the progress is 1 + 0.75^4, about 1.316.
    t /= d;
    return c * (1 - std::pow(1 - t, 4) * std::cos(4 * PI * t)) + b;
}
// Three full sine swings that fade in a straight line, returning to b and not to b + c. At t =
// 1/12 the sine is 1 and the offset is 11/12 of the change.
double punch(double t, double b, double c, double d) {
    t /= d;
    return c * (1 - t) * std::sin(6 * PI * t) + b;
}

struct Curve {
    EaseType type;
    Reference reference;
};

// In the enumeration's order, so the table itself checks that every value is covered.
const std::vector<Curve> curves = {
    {EaseType::easeInQuad, in_quad},           {EaseType::easeOutQuad, out_quad},
    {EaseType::easeInOutQuad, in_out_quad},    {EaseType::easeInCubic, in_cubic},
    {EaseType::easeOutCubic, out_cubic},       {EaseType::easeInOutCubic, in_out_cubic},
    {EaseType::easeInQuart, in_quart},         {EaseType::easeOutQuart, out_quart},
    {EaseType::easeInOutQuart, in_out_quart},  {EaseType::easeInQuint, in_quint},
    {EaseType::easeOutQuint, out_quint},       {EaseType::easeInOutQuint, in_out_quint},
    {EaseType::easeInSine, in_sine},           {EaseType::easeOutSine, out_sine},
    {EaseType::easeInOutSine, in_out_sine},    {EaseType::easeInExpo, in_expo},
    {EaseType::easeOutExpo, out_expo},         {EaseType::easeInOutExpo, in_out_expo},
    {EaseType::easeInCirc, in_circ},           {EaseType::easeOutCirc, out_circ},
    {EaseType::easeInOutCirc, in_out_circ},    {EaseType::linear, linear},
    {EaseType::spring, spring},                {EaseType::easeInBounce, in_bounce},
    {EaseType::easeOutBounce, out_bounce},     {EaseType::easeInOutBounce, in_out_bounce},
    {EaseType::easeInBack, in_back},           {EaseType::easeOutBack, out_back},
    {EaseType::easeInOutBack, in_out_back},    {EaseType::easeInElastic, in_elastic},
    {EaseType::easeOutElastic, out_elastic},   {EaseType::easeInOutElastic, in_out_elastic},
    {EaseType::punch, punch},
};

struct Span {
    double start;
    double change;
};

// A plain unit span, a non-zero start with a negative change, and a negative start.
const std::vector<Span> spans = {{0.0, 1.0}, {2.5, -4.0}, {-3.0, 10.0}};

// Rounding error grows with the size of the numbers, so the allowance does too: 2e-12 for the unit
// span, 7.5e-12 for the span from 2.5 with change -4.
double tolerance(const Span& span) { return 1e-12 * (1.0 + std::abs(span.start) + std::abs(span.change)); }

TEST(EaseCurves, TableCoversEveryTypeInOrder) {
    // A fatal check, because the loop below indexes the table up to ease_type_count.
    ASSERT_EQ(static_cast<int>(curves.size()), ease_type_count);
    for (int i = 0; i < ease_type_count; ++i) EXPECT_EQ(static_cast<int>(curves[i].type), i);
}

TEST(EaseCurves, MatchTextbookCurvesAtQuarterSamples) {
    const double duration = 2.0;  // the reference runs over two seconds; ease() takes normalised time
    for (const Curve& curve : curves) {
        for (const Span& span : spans) {
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                // The reference takes elapsed time, so sample 0.25 becomes 0.5 seconds here; a
                // duration other than 1 also exercises the references' own division by d.
                const double expected = curve.reference(t * duration, span.start, span.change, duration);
                EXPECT_NEAR(ease(curve.type, span.start, span.start + span.change, t), expected, tolerance(span))
                    << ease_type_name(curve.type) << " start " << span.start << " change " << span.change
                    << " t " << t;
            }
        }
    }
}

// The quarter samples miss some pieces of the piecewise curves (the last bounce arc, for one).
TEST(EaseCurves, MatchTextbookCurvesAcrossTheWholeRange) {
    const Span span{2.5, -4.0};
    for (const Curve& curve : curves) {
        double worst = 0.0;
        for (int i = 0; i <= 1000; ++i) {
            const double t = i / 1000.0;
            const double expected = curve.reference(t, span.start, span.change, 1.0);
            // Only the largest error is kept, so a wrong curve reports one failure, not up to
            // 1001.
            worst = std::max(worst, std::abs(ease(curve.type, span.start, span.start + span.change, t) - expected));
        }
        EXPECT_LT(worst, tolerance(span)) << ease_type_name(curve.type);
    }
}

// A few values worked out by hand, so a fault shared by both sides of the table would still show.
TEST(EaseCurves, KnownValues) {
    // Half time is 1 - 0.765625 = 0.234375 of the way, and 10 + 10 * 0.234375 is 12.34375.
    EXPECT_NEAR(ease(EaseType::easeInBounce, 10.0, 20.0, 0.5), 12.34375, 1e-12);  // non-zero start
    EXPECT_NEAR(ease(EaseType::easeOutBounce, 0.0, 1.0, 0.5), 0.765625, 1e-12);
    EXPECT_NEAR(ease(EaseType::easeInOutSine, 0.0, 1.0, 0.25), (1.0 - std::sqrt(0.5)) / 2.0, 1e-12);
    EXPECT_NEAR(ease(EaseType::easeInBack, 0.0, 1.0, 0.5), 0.25 * (2.70158 * 0.5 - 1.70158), 1e-12);
    EXPECT_NEAR(ease(EaseType::easeOutElastic, 0.0, 1.0, 0.25), 1.0 - std::pow(2.0, -2.5) / 2.0, 1e-12);
    // Three quarters of a change of -4 is -3, which takes 4 down to 1.
    EXPECT_NEAR(ease(EaseType::easeOutQuad, 4.0, 0.0, 0.5), 1.0, 1e-12);  // negative change
    EXPECT_NEAR(ease(EaseType::linear, -1.0, 1.0, 0.75), 0.5, 1e-12);
}

// Uses exact equality, so an implementation that merely computes start + change * progress fails
// on some pairs. The pair (5, 5) covers a change of zero.
TEST(EaseCurves, EndPointsAreExactForEveryCurve) {
    const std::vector<std::pair<double, double>> ends = {
        // (0.7, 2.9) and (0.2, -0.9) are pairs where start + (end - start) * 1 is not end in doubles.
        {0.0, 1.0}, {0.1, 0.3}, {0.7, 2.9}, {0.2, -0.9}, {2.5, -1.5}, {-7.3, 1e6}, {1.0 / 3.0, 2.0 / 3.0},
        {5.0, 5.0}};
    for (int i = 0; i < ease_type_count; ++i) {
        const auto type = static_cast<EaseType>(i);
        for (const auto& [start, end] : ends) {
            EXPECT_EQ(ease(type, start, end, 0.0), start) << ease_type_name(type);
            // punch is the one curve that finishes where it began.
            EXPECT_EQ(ease(type, start, end, 1.0), type == EaseType::punch ? start : end) << ease_type_name(type);
        }
    }
}

// Just inside either end an elastic curve is within a wiggle of that end (the textbook curve is off by
// at most 1/1024 of the change there), so a tween does not jump when it starts or finishes.
TEST(EaseCurves, ElasticCurvesDoNotSnapNearTheEnds) {
    // The change is -8, so the allowance below is 0.008, just above the textbook offset of 8 /
    // 1024, about 0.0078.
    const double start = 3.0, end = -5.0, change = end - start;
    for (EaseType type : {EaseType::easeInElastic, EaseType::easeOutElastic, EaseType::easeInOutElastic}) {
        EXPECT_NEAR(ease(type, start, end, 1e-9), start, 1e-3 * std::abs(change)) << ease_type_name(type);
        EXPECT_NEAR(ease(type, start, end, 1.0 - 1e-9), end, 1e-3 * std::abs(change)) << ease_type_name(type);
    }
}

TEST(EaseCurves, SpringOvershootsThenSettlesAndPunchShakesAboutTheStart) {
    double spring_peak = 0.0, punch_high = 0.0, punch_low = 0.0;
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0;
        spring_peak = std::max(spring_peak, ease_progress(EaseType::spring, t));
        // Taking off the start leaves the bare swing, whose sign shows the side it is on.
        const double shake = ease(EaseType::punch, 10.0, 12.0, t) - 10.0;
        punch_high = std::max(punch_high, shake);
        punch_low = std::min(punch_low, shake);
    }
    EXPECT_GT(spring_peak, 1.2);
    EXPECT_LT(spring_peak, 1.4);
    // At 0.999 the fading factor is 0.001 to the fourth power, so the spring is practically at
    // rest.
    EXPECT_NEAR(ease_progress(EaseType::spring, 0.999), 1.0, 1e-6);
    // Amplitude is the change (2), swinging to both sides of the start, largest first.
    EXPECT_GT(punch_high, 1.8);
    EXPECT_LE(punch_high, 2.0);
    // The deepest swing comes just before t = 0.25, where it slightly exceeds 0.75 * 2, so -1.5
    // itself is passed.
    EXPECT_LT(punch_low, -1.5);
    EXPECT_NEAR(ease(EaseType::punch, 10.0, 12.0, 0.999), 10.0, 0.02);
}

TEST(EaseCurves, TimeOutsideTheRangeIsLimited) {
    for (int i = 0; i < ease_type_count; ++i) {
        const auto type = static_cast<EaseType>(i);
        EXPECT_EQ(ease(type, 2.0, 6.0, -0.5), 2.0) << ease_type_name(type);
        // Compared with the value at time 1 and not with 6, because punch ends at its start value
        // of 2.
        EXPECT_EQ(ease(type, 2.0, 6.0, 1.5), ease(type, 2.0, 6.0, 1.0)) << ease_type_name(type);
        // NaN fails every ordinary comparison, so a plain clamp could let it through; it must
        // count as time 0.
        EXPECT_EQ(ease(type, 2.0, 6.0, std::numeric_limits<double>::quiet_NaN()), 2.0) << ease_type_name(type);
    }
}

TEST(EaseNames, EveryTypeRoundTripsByNameAndNumber) {
    for (int i = 0; i < ease_type_count; ++i) {
        const auto type = static_cast<EaseType>(i);
        const std::string_view name = ease_type_name(type);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(ease_type_from_name(name), type) << name;
        EXPECT_EQ(ease_type_from_number(i), type) << name;
    }
}

// The round trip above would still pass if a value were inserted in the middle of the enumeration.
// These fixed pairs would not, as every later number would shift.
TEST(EaseNames, StoredNumbersKeepTheirOrder) {
    const std::vector<std::pair<int, std::string_view>> positions = {
        {0, "easeInQuad"},     {2, "easeInOutQuad"},    {13, "easeOutSine"}, {14, "easeInOutSine"},
        {21, "linear"},        {22, "spring"},          {23, "easeInBounce"}, {28, "easeInOutBack"},
        {30, "easeOutElastic"}, {32, "punch"}};
    for (const auto& [number, name] : positions) {
        ASSERT_TRUE(ease_type_from_number(number).has_value()) << number;
        EXPECT_EQ(ease_type_name(*ease_type_from_number(number)), name) << number;
    }
}

// Names must match exactly: wrong case, stray spaces, a missing prefix and a missing last letter
// are each refused. The number checks sit just outside both ends of the range.
TEST(EaseNames, UnknownNamesAndNumbersAreRefused) {
    for (std::string_view bad : {"", "EaseInQuad", "easeinquad", "easeInQuad ", " linear", "Linear", "InOutSine",
                                 "easeInOutSin", "punch\n", "Unset"}) {
        EXPECT_EQ(ease_type_from_name(bad), std::nullopt) << '"' << bad << '"';
    }
    EXPECT_EQ(ease_type_from_number(-1), std::nullopt);
    EXPECT_EQ(ease_type_from_number(ease_type_count), std::nullopt);
    EXPECT_EQ(ease_type_name(static_cast<EaseType>(ease_type_count)), "");
}

// The fluent library's names for the textbook curves, matched to the first library's.
struct FluentCurve {
    FluentEase type;
    Reference reference;
};

// Leaves out the four flash curves and INTERNAL_Zero, which have no reference curve and are
// checked by their own tests below.
const std::vector<FluentCurve> fluent_textbook_curves = {
    {FluentEase::Linear, linear},           {FluentEase::InSine, in_sine},
    {FluentEase::OutSine, out_sine},        {FluentEase::InOutSine, in_out_sine},
    {FluentEase::InQuad, in_quad},          {FluentEase::OutQuad, out_quad},
    {FluentEase::InOutQuad, in_out_quad},   {FluentEase::InCubic, in_cubic},
    {FluentEase::OutCubic, out_cubic},      {FluentEase::InOutCubic, in_out_cubic},
    {FluentEase::InQuart, in_quart},        {FluentEase::OutQuart, out_quart},
    {FluentEase::InOutQuart, in_out_quart}, {FluentEase::InQuint, in_quint},
    {FluentEase::OutQuint, out_quint},      {FluentEase::InOutQuint, in_out_quint},
    {FluentEase::InExpo, in_expo},          {FluentEase::OutExpo, out_expo},
    {FluentEase::InOutExpo, in_out_expo},   {FluentEase::InCirc, in_circ},
    {FluentEase::OutCirc, out_circ},        {FluentEase::InOutCirc, in_out_circ},
    {FluentEase::InElastic, in_elastic},    {FluentEase::OutElastic, out_elastic},
    {FluentEase::InOutElastic, in_out_elastic}, {FluentEase::InBack, in_back},
    {FluentEase::OutBack, out_back},        {FluentEase::InOutBack, in_out_back},
    {FluentEase::InBounce, in_bounce},      {FluentEase::OutBounce, out_bounce},
    {FluentEase::InOutBounce, in_out_bounce},
    // The default ease, and the custom slot that falls back to it.
    {FluentEase::Unset, out_quad},          {FluentEase::INTERNAL_Custom, out_quad},
};

TEST(FluentEase, TextbookCurvesMatchTheReference) {
    for (const FluentCurve& curve : fluent_textbook_curves) {
        for (int i = 0; i <= 100; ++i) {
            const double t = i / 100.0;
            // fluent_ease() returns bare progress, so the reference runs from 0 with a change and
            // duration of 1, and one fixed tolerance is enough.
            EXPECT_NEAR(fluent_ease(curve.type, t), curve.reference(t, 0.0, 1.0, 1.0), 1e-12)
                << fluent_ease_name(curve.type) << " t " << t;
        }
    }
}

// The duration splits into five legs of 0.2 that go up, down, up, down and up, so progress is 1 at
// 0.2, 0.6 and 1.0 and 0 at 0.4 and 0.8.
TEST(FluentEase, FlashCurvesFlashThreeTimesAndEndShowing) {
    struct Sample {
        FluentEase type;
        double t;
        double progress;
    };
    // The variants bend each leg with a quadratic curve. At 0.1 a rising leg is half done, so
    // InFlash gives 0.5 squared, 0.25; at 0.3 a falling leg is half done and gives 1 - 0.25 =
    // 0.75. For InOutFlash, 0.35 is three quarters down a falling leg: 1 - 0.875 = 0.125.
    const std::vector<Sample> samples = {
        {FluentEase::Flash, 0.1, 0.5},       {FluentEase::Flash, 0.2, 1.0},      {FluentEase::Flash, 0.3, 0.5},
        {FluentEase::Flash, 0.4, 0.0},       {FluentEase::Flash, 0.5, 0.5},      {FluentEase::Flash, 0.8, 0.0},
        {FluentEase::Flash, 0.9, 0.5},       {FluentEase::InFlash, 0.1, 0.25},   {FluentEase::InFlash, 0.3, 0.75},
        {FluentEase::OutFlash, 0.1, 0.75},   {FluentEase::OutFlash, 0.3, 0.25},  {FluentEase::InOutFlash, 0.05, 0.125},
        {FluentEase::InOutFlash, 0.35, 0.125}, {FluentEase::InOutFlash, 0.9, 0.5},
    };
    for (const Sample& s : samples) {
        EXPECT_NEAR(fluent_ease(s.type, s.t), s.progress, 1e-9) << fluent_ease_name(s.type) << " t " << s.t;
    }
}

TEST(FluentEase, EndPointsAreExact) {
    for (int i = 0; i < fluent_ease_count; ++i) {
        const auto type = static_cast<FluentEase>(i);
        // INTERNAL_Zero is already complete at time 0, so it is the only type that does not start
        // at 0.
        const bool zero_length = type == FluentEase::INTERNAL_Zero;
        EXPECT_EQ(fluent_ease(type, 0.0), zero_length ? 1.0 : 0.0) << fluent_ease_name(type);
        EXPECT_EQ(fluent_ease(type, 1.0), 1.0) << fluent_ease_name(type);
        EXPECT_EQ(fluent_ease(type, -2.0), fluent_ease(type, 0.0)) << fluent_ease_name(type);
        EXPECT_EQ(fluent_ease(type, 3.0), 1.0) << fluent_ease_name(type);
    }
    EXPECT_EQ(fluent_ease(FluentEase::INTERNAL_Zero, 0.5), 1.0);
}

TEST(FluentEaseNames, EveryTypeRoundTripsAndKeepsItsNumber) {
    for (int i = 0; i < fluent_ease_count; ++i) {
        const auto type = static_cast<FluentEase>(i);
        const std::string_view name = fluent_ease_name(type);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(fluent_ease_from_name(name), type) << name;
        EXPECT_EQ(fluent_ease_from_number(i), type) << name;
    }
    // Fixed pairs again guard against renumbering, here up to the last value, 37.
    const std::vector<std::pair<int, std::string_view>> positions = {
        {0, "Unset"},      {1, "Linear"},       {2, "InSine"},        {4, "InOutSine"}, {5, "InQuad"},
        {23, "InElastic"}, {26, "InBack"},      {31, "InOutBounce"},  {32, "Flash"},    {36, "INTERNAL_Zero"},
        {37, "INTERNAL_Custom"}};
    for (const auto& [number, name] : positions) {
        ASSERT_TRUE(fluent_ease_from_number(number).has_value()) << number;
        EXPECT_EQ(fluent_ease_name(*fluent_ease_from_number(number)), name) << number;
    }
}

TEST(FluentEaseNames, UnknownNamesAndNumbersAreRefused) {
    // Includes "linear" and "easeInOutSine", which are valid in the other family, so the two sets
    // of names must not be mixed.
    for (std::string_view bad : {"", "linear", "easeInOutSine", "inOutSine", "OutQuad ", "Internal_Zero", "None"}) {
        EXPECT_EQ(fluent_ease_from_name(bad), std::nullopt) << '"' << bad << '"';
    }
    EXPECT_EQ(fluent_ease_from_number(-1), std::nullopt);
    EXPECT_EQ(fluent_ease_from_number(fluent_ease_count), std::nullopt);
    EXPECT_EQ(fluent_ease_name(static_cast<FluentEase>(-1)), "");
}

}  // namespace
}  // namespace bakery
