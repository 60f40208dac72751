// The web build's own shortest float text must write what a full standard library writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/core/float_to_chars_support.h"

namespace bakery {
namespace {

// format 0: none (the shortest text).
template <class Real>
void expect_same_as_library(Real value, std::chars_format format) {
    // The longest text is a subnormal double in fixed form, up to 327 characters with its sign, so
    // 512 leaves room.
    char ours[512];
    char library[512];
    // The overload without a format picks the shorter of fixed and scientific, so it is tested
    // apart from general: 1e5 becomes "1e+05", one character less than "100000".
    const bool none = format == std::chars_format{};
    auto a = none ? float_to_chars(ours, ours + sizeof ours, value) : float_to_chars(ours, ours + sizeof ours, value, format);
    auto b = none ? std::to_chars(library, library + sizeof library, value)
                  : std::to_chars(library, library + sizeof library, value, format);
    ASSERT_EQ(a.ec, std::errc{});
    ASSERT_EQ(b.ec, std::errc{});
    // No terminating zero is written, so each string ends at the returned pointer, which the
    // checks above showed to be good.
    EXPECT_EQ(std::string(ours, a.ptr), std::string(library, b.ptr)) << "format " << static_cast<int>(format);
}

constexpr std::chars_format kFormats[] = {std::chars_format{}, std::chars_format::general, std::chars_format::fixed,
                                          std::chars_format::scientific};

TEST(FloatToChars, WritesWhatTheLibraryWritesForChosenValues) {
    // 9007199254740993 is 2^53 + 1, which a double can't hold; it is stored as 9007199254740992.
    const double doubles[] = {0.0, -0.0, 1.0, -1.5, 0.1, 0.3, 1.0 / 3, 100.0, 1e20, 1e21, 1e22, 123456789012345678.0,
                              1e-5, 1e-7, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 0.5, 2.5e-3,
                              1234.5678, 9007199254740993.0, 1e5, 123456.0, 1234567.0, 1e-4, 1.23e-4, 1e-5, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double v : doubles)
        for (auto f : kFormats) expect_same_as_library(v, f);
    const float floats[] = {0.0f, 1.0f, 0.1f, -0.25f, 1.0f / 3, 16777217.0f, 1e-45f, 3.4028235e38f, 1e10f, 0.0625f};
    for (float v : floats)
        for (auto f : kFormats) expect_same_as_library(v, f);
}

TEST(FloatToChars, WritesWhatTheLibraryWritesForRandomBitPatterns) {
    // The fixed seed gives the same patterns on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        std::uint32_t small = static_cast<std::uint32_t>(bits >> 32);
        float f;
        std::memcpy(&f, &small, sizeof f);
        for (auto format : kFormats) {
            // NaN is unequal to itself and is skipped here; infinities still go through.
            if (d == d) expect_same_as_library(d, format);
            if (f == f) expect_same_as_library(f, format);
        }
        // A fatal check leaves only the helper, so this stops the loop after the first bad
        // pattern.
        if (HasFailure()) return;
    }
}

TEST(FloatToChars, ReportsABufferTooSmall) {
    // "1234.5" needs six characters; on failure the returned pointer is the buffer's end.
    char buffer[3];
    auto result = float_to_chars(buffer, buffer + sizeof buffer, 1234.5, std::chars_format::general);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

}  // namespace
}  // namespace bakery
