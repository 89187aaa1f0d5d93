/*
 * Runs ParseInteger over a table of texts at and around the edges of what it accepts, then repeats
 * the edge cases with a wider and an unsigned type, since the target variable's type sets the
 * range.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/ParseInteger.h"

using engine::IntegerParse;
using engine::ParseInteger;

// The one rule for whole numbers written as text, for every reader of settings, maps,
// command lines, scripts and stored progress.
TEST(ParseInteger, TakesAnOptionalSignAndDecimalDigitsOnly) {
  struct Case {
    const char* text;
    IntegerParse result;
    int value;
  };
  // Bad form wins over bad size: "99999999999x" is too large for an int before the x is reached,
  // yet must be NotInteger. So the whole text has to be checked before OutOfRange is reported.
  for (const Case& c : {Case{"0", IntegerParse::Ok, 0}, Case{"42", IntegerParse::Ok, 42},
                        Case{"-7", IntegerParse::Ok, -7}, Case{"+5", IntegerParse::Ok, 5},
                        Case{"007", IntegerParse::Ok, 7}, Case{"2147483647", IntegerParse::Ok, 2147483647},
                        Case{"-2147483648", IntegerParse::Ok, INT32_MIN},
                        Case{"2147483648", IntegerParse::OutOfRange, 0},
                        Case{"-99999999999999999999999", IntegerParse::OutOfRange, 0},
                        Case{"", IntegerParse::NotInteger, 0}, Case{"+", IntegerParse::NotInteger, 0},
                        Case{"-", IntegerParse::NotInteger, 0}, Case{"+-1", IntegerParse::NotInteger, 0},
                        Case{"--1", IntegerParse::NotInteger, 0}, Case{" 1", IntegerParse::NotInteger, 0},
                        Case{"1 ", IntegerParse::NotInteger, 0}, Case{"1.5", IntegerParse::NotInteger, 0},
                        Case{"0x10", IntegerParse::NotInteger, 0}, Case{"12abc", IntegerParse::NotInteger, 0},
                        Case{"99999999999x", IntegerParse::NotInteger, 0}}) {
    // A value that no row expects, so a failed parse that writes anything, even 0, is noticed.
    int v = 12345;
    EXPECT_EQ(ParseInteger(c.text, v), c.result) << '"' << c.text << '"';
    EXPECT_EQ(v, c.result == IntegerParse::Ok ? c.value : 12345) << '"' << c.text << "\": set only when read";
  }
  long long wide = 0;
  EXPECT_EQ(ParseInteger("2147483648", wide), IntegerParse::Ok) << "the range is the type's";
  EXPECT_EQ(wide, 2147483648LL);
  // A minus sign is a matter of form for unsigned types, hence NotInteger and not OutOfRange.
  unsigned u = 0;
  EXPECT_EQ(ParseInteger("-1", u), IntegerParse::NotInteger) << "no sign makes a negative unsigned";
}
