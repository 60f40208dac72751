#pragma once
// Whole numbers written out in English words, as a grown-up reads them aloud: 4712 is "four thousand,
// seven hundred and twelve", 1005 "one thousand and five", 3040 "three thousand and forty". The grown-ups'
// check shows its number this way, so that reading digits is not enough to answer it.

#include <string>

namespace bakery {

// `number` from 0 to 9999; anything else is written as its digits.
std::string number_in_words(int number);

}  // namespace bakery
