#pragma once
// Real numbers as the shortest decimal text that reads back as the same number, without an exponent:
// 12.5 -> "12.5", 96.0f -> "96", 1/60 -> "0.016666666666666666". Used where a number becomes part of a
// text others read (report texts, file names), so two different numbers never give the same text.

#include <string>

namespace bakery {

std::string shortest_text(double value);
std::string shortest_text(float value);

}  // namespace bakery
