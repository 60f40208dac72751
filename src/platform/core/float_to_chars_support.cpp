// The shortest round-trip text of float and double, for a standard library that has std::to_chars only for
// integers (see float_to_chars_support.h); built everywhere, so the tests compare it with a full library's.
// The digits are the fewest that printf's correctly rounded scientific form needs to read back as the same
// number; they are then laid out as std::to_chars lays them out for each format.
#include "platform/core/float_to_chars_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct Digits {
    std::string digits;  // no leading or trailing zero, at least one digit ("0" for zero)
    int exponent = 0;    // the value is d.ddd x 10^exponent
};

template <class Real>
Real read_back(const char* text) {
    if constexpr (sizeof(Real) == sizeof(float)) return std::strtof(text, nullptr);
    else return std::strtod(text, nullptr);
}

template <class Real>
Digits shortest_digits(Real magnitude) {
    if (magnitude == 0) return {"0", 0};
    constexpr int most = sizeof(Real) == sizeof(float) ? 9 : 17;
    char text[64];
    for (int precision = 1; precision <= most; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(magnitude));
        if (precision == most || read_back<Real>(text) == magnitude) break;
    }
    Digits out;
    const char* e = std::strchr(text, 'e');
    for (const char* p = text; p < e; ++p)
        if (*p != '.') out.digits += *p;
    out.exponent = std::atoi(e + 1);
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

// Plain notation. A whole number that the shortest digits would end in made-up zeros is written exactly.
template <class Real>
std::string plain(const Digits& d, Real magnitude) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent > count - 1) {
        std::string exact(400, '\0');
        exact.resize(static_cast<std::size_t>(
            std::snprintf(exact.data(), exact.size(), "%.0f", static_cast<double>(magnitude))));
        return exact;
    }
    if (d.exponent == count - 1) return d.digits + std::string(static_cast<std::size_t>(d.exponent - (count - 1)), '0');
    if (d.exponent >= 0)
        return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
               d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

std::string scientific(const Digits& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

template <class Real>
std::to_chars_result write(char* first, char* last, Real value, std::optional<std::chars_format> format) {
    std::string text;
    if (std::signbit(value)) text = "-";
    if (std::isnan(value)) {
        text += "nan";
    } else if (std::isinf(value)) {
        text += "inf";
    } else {
        const Real magnitude = std::fabs(value);
        const Digits d = shortest_digits<Real>(magnitude);
        if (format == std::chars_format::fixed) {
            text += plain(d, magnitude);
        } else if (format == std::chars_format::scientific) {
            text += scientific(d);
        } else if (format == std::chars_format::general) {
            // As printf's %g at its default precision (6), with the shortest digits.
            text += d.exponent < -4 || d.exponent >= 6 ? scientific(d) : plain(d, magnitude);
        } else {
            // No format: the shorter of the two, plain on a tie.
            std::string fixed = plain(d, magnitude);
            std::string sci = scientific(d);
            text += sci.size() < fixed.size() ? sci : fixed;
        }
    }
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

}  // namespace

namespace bakery {

std::to_chars_result float_to_chars(char* first, char* last, double value) {
    return write(first, last, value, std::nullopt);
}
std::to_chars_result float_to_chars(char* first, char* last, float value) {
    return write(first, last, value, std::nullopt);
}
std::to_chars_result float_to_chars(char* first, char* last, double value, std::chars_format format) {
    return write(first, last, value, format);
}
std::to_chars_result float_to_chars(char* first, char* last, float value, std::chars_format format) {
    return write(first, last, value, format);
}

}  // namespace bakery
