/*
 * Builds the words from the highest place down, leaving out a place that is zero and adding a
 * joining word only after words already there.
 */
#include "platform/services/number_words.h"

namespace bakery {

namespace {

const char* const kUnits[] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                              "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                              "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// 1 to 99.
std::string below_hundred(int n) {
    if (n < 20) return kUnits[n];
    // 47 takes "forty" and adds "-seven"; 40 stops at "forty". Below 20 has returned already, so
    // the empty entries are not reached.
    std::string words = kTens[n / 10];
    if (n % 10) words += std::string("-") + kUnits[n % 10];
    return words;
}

}  // namespace

std::string number_in_words(int number) {
    if (number < 0 || number > 9999) return std::to_string(number);
    // Without this, zero would come out as an empty text, since each part below is skipped.
    if (number == 0) return kUnits[0];
    // 6047 splits into 6, 0 and 47.
    const int thousands = number / 1000, hundreds = number / 100 % 10, rest = number % 100;
    std::string words;
    if (thousands) words = std::string(kUnits[thousands]) + " thousand";
    if (hundreds) words += (words.empty() ? "" : ", ") + std::string(kUnits[hundreds]) + " hundred";
    // "and" before the last part when something comes before it, as the number is said aloud.
    if (rest) words += (words.empty() ? "" : " and ") + below_hundred(rest);
    return words;
}

}  // namespace bakery
