#pragma once
// std::to_chars of float and double (the shortest text that reads back as the same number), also where
// the standard library has it only for integers (the web build's library): there the overloads below fill
// the gap with bakery::float_to_chars; elsewhere this is <charconv> alone, and float_to_chars is compared
// with the library's own in the tests.

#include <charconv>

namespace bakery {

// As std::to_chars(first, last, value): the shorter of plain and scientific notation, plain on a tie.
std::to_chars_result float_to_chars(char* first, char* last, double value);
std::to_chars_result float_to_chars(char* first, char* last, float value);
// As std::to_chars(first, last, value, format) with no precision: fixed, scientific or general (as %g);
// "inf", "nan" and a leading '-' as it writes them.
std::to_chars_result float_to_chars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result float_to_chars(char* first, char* last, float value, std::chars_format format);

}  // namespace bakery

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) { return bakery::float_to_chars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return bakery::float_to_chars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return bakery::float_to_chars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return bakery::float_to_chars(first, last, value, format);
}
}  // namespace std
#endif
