/*
 * Pins number formatting and parsing to exact texts. Formatting is tested for the shortest form
 * that reads back, for standard letter formats and for custom digit patterns. Parsing returns
 * false on bad text and keeps the old output value. The cultures are passed in or left to the
 * default, and the last numeric test joins both halves by parsing what was formatted.
 */
#include "base/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Base {
namespace {

const Culture& Invariant() { return Culture::Invariant(); }

TEST(NumberFormat, ShortestTextReadsBackAsTheSameValue) {
  struct Case {
    double value;
    const char* text;
  };
  // Small values switch to an exponent between 0.0001 and 0.00001, and 1e15 switches as well while
  // a 15-digit integer stays plain. Negative zero loses its sign.
  for (const auto& [value, text] : {
           Case{10.0, "10"},
           Case{0.1, "0.1"},
           Case{-60.0, "-60"},
           Case{1.0 / 3.0, "0.3333333333333333"},
           Case{0.0001, "0.0001"},
           Case{0.00001, "1E-05"},
           Case{123456789012345.0, "123456789012345"},
           Case{1e15, "1E+15"},
           Case{1.2345678901234568e17, "1.2345678901234568E+17"},
           Case{-0.0, "0"},
           Case{std::numeric_limits<double>::infinity(), "Infinity"},
           Case{-std::numeric_limits<double>::infinity(), "-Infinity"},
           Case{std::nan(""), "NaN"},
       })
    EXPECT_EQ(FormatNumber(value, {}, Invariant()), text) << text;
  struct FloatCase {
    float value;
    const char* text;
  };
  // Floats need fewer digits than doubles to read back, so a third stops at 0.33333334. Size alone
  // does not decide on the exponent: 1e7 gets one, but 16777216 with its eight significant digits
  // does not.
  for (const auto& [value, text] : {
           FloatCase{50.0f, "50"},
           FloatCase{0.1f, "0.1"},
           FloatCase{1.0f / 3.0f, "0.33333334"},
           FloatCase{16777216.0f, "16777216"},
           FloatCase{1e7f, "1E+07"},
           FloatCase{3.4028235e38f, "3.4028235E+38"},
       })
    EXPECT_EQ(FormatNumber(value, {}, Invariant()), text) << text;
}

TEST(NumberFormat, StandardFormats) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  // F, N and P default to two decimals. Rounding comes before sign and grouping, so -0.001 becomes
  // 0.00 with no minus, and -999.99 carries over to -1,000.0 and gains a separator. G counts
  // significant digits and turns to an exponent when the integer part needs more than that, as
  // 123456 does under G3.
  for (const auto& [value, format, text] : {
           Case{3.14159, "F2", "3.14"}, Case{3.0, "F", "3.00"}, Case{-1234.5678, "F1", "-1234.6"},
           Case{1234567.891, "N0", "1,234,568"}, Case{1234.56, "N1", "1,234.6"},
           Case{-999.99, "N1", "-1,000.0"}, Case{0.5, "N0", "0"}, Case{-0.001, "F2", "0.00"},
           Case{1234.5678, "G5", "1234.6"}, Case{123456.0, "G3", "1.23E+05"},
           Case{1234.5678, "E3", "1.235E+003"}, Case{1234.5678, "R", "1234.5678"},
           Case{0.256, "P", "25.60 %"}, Case{-12.3456, "P1", "-1,234.6 %"},
           Case{0.125, "P0", "12 %"},  // 12.5 %, an exact tie, goes to even
       })
    EXPECT_EQ(FormatNumber(value, format, Invariant()), text) << value << " " << format;
  EXPECT_EQ(FormatNumber(5, "D2", Invariant()), "05");
  // The precision of D counts digits without the sign, hence three digits after the minus.
  EXPECT_EQ(FormatNumber(-5, "D3", Invariant()), "-005");
  EXPECT_EQ(FormatNumber(123, "D2", Invariant()), "123");
  EXPECT_EQ(FormatNumber(1234567, "N0", Invariant()), "1,234,567");
  EXPECT_EQ(FormatNumber(42, "F2", Invariant()), "42.00");
  EXPECT_EQ(FormatNumber(7, "P0", Invariant()), "700 %");
  EXPECT_EQ(FormatNumber(255, "X4", Invariant()), "00FF");
  // Hexadecimal shows the two's complement at the width of the argument's type, eight digits for a
  // 32-bit int, and the case of the letter sets the case of the digits.
  EXPECT_EQ(FormatNumber(-1, "x", Invariant()), "ffffffff");
  EXPECT_EQ(FormatNumber(INT64_MIN, {}, Invariant()), "-9223372036854775808");
  // This value does not fit a signed 64-bit integer, and going through double would lose its last
  // digits.
  EXPECT_EQ(FormatNumber(UINT64_MAX, "N0", Invariant()), "18,446,744,073,709,551,615");
  EXPECT_EQ(FormatNumber(0.1f, "F2", Invariant()), "0.10");
  // D needs an integer type, so a double is refused.
  EXPECT_THROW(FormatNumber(1.5, "D2", Invariant()), FormatError);
  EXPECT_THROW(FormatNumber(1.5, "Q", Invariant()), FormatError);
  EXPECT_THROW(FormatNumber(7, "K3", Invariant()), FormatError);
}

// "F" and "N" round the exact binary value with ties to even; custom patterns round 15
// significant digits half away from zero. Both are the documented choice.
TEST(NumberFormat, RoundingRules) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  // 1.005 is stored slightly below the tie, so F2 gives 1.00. Cut to 15 significant digits it
  // reads as exactly 1.005, and the custom pattern rounds it up to 1.01.
  for (const auto& [value, format, text] : {
           Case{2.5, "F0", "2"},
           Case{3.5, "F0", "4"},
           Case{-2.5, "F0", "-2"},
           Case{0.125, "F2", "0.12"},
           Case{0.375, "N2", "0.38"},
           Case{1.005, "F2", "1.00"},  // 1.00499999999999989...
           Case{2.5, "0", "3"},
           Case{0.125, "0.00", "0.13"},
           Case{1.005, "0.00", "1.01"},
           Case{-2.5, "0", "-3"},
       })
    EXPECT_EQ(FormatNumber(value, format, Invariant()), text) << value << " " << format;
}

TEST(NumberFormat, CustomPatterns) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  // A # prints nothing for an absent digit, so zero gives an empty text and 0.5 loses its leading
  // zero. A comma after the last digit place divides by 1,000, turning 1234567 into 1,235, and %
  // multiplies by 100. Semicolons separate the positive, negative and zero sections, and the
  // negative section replaces the minus sign.
  for (const auto& [value, format, text] : {
           Case{5.0, "00", "05"},
           Case{123.0, "00", "123"},
           Case{1.5, "0", "2"},
           Case{0.0, "#", ""},
           Case{5.0, "#", "5"},
           Case{0.5, "0.00", "0.50"},
           Case{0.5, "0.000", "0.500"},
           Case{1.25, "0.000", "1.250"},
           Case{0.5, "#.##", ".5"},
           Case{1.0, "0.##", "1"},
           Case{1234567.0, "#,##0", "1,234,567"},
           Case{1234567.0, "#,##0,", "1,235"},
           Case{0.256, "0%", "26%"},
           Case{-5.0, "0;(0)", "(5)"},
           Case{0.0, "0;(0);'zero'", "zero"},
           Case{-0.001, "0.00", "0.00"},
           Case{42.0, "'#'0 \\#", "#42 #"},
       })
    EXPECT_EQ(FormatNumber(value, format, Invariant()), text) << value << " " << format;
  EXPECT_EQ(FormatNumber(7, "000", Invariant()), "007");
  // A pattern without digit places prints its literal text and drops the number.
  EXPECT_EQ(FormatNumber(7, "'none'", Invariant()), "none");
  // Integer digits are kept even where the pattern has no place for them.
  EXPECT_EQ(FormatNumber(7, ".00", Invariant()), "7.00");
  // The letter e in plain text is copied, while the exponent form in the next check is refused.
  EXPECT_EQ(FormatNumber(7, "Level 0", Invariant()), "Level 7");
  EXPECT_THROW(FormatNumber(7.0, "0.0E+00", Invariant()), FormatError);
  // Widened to double, 0.1f is about 0.100000001, so the float's own shorter precision has to
  // apply before the nine decimals are filled.
  EXPECT_EQ(FormatNumber(0.1f, "0.000000000", Invariant()), "0.100000000");
}

TEST(NumberFormat, TurkishUsesADecimalComma) {
  const Culture* turkish = Culture::Find("tr-TR");
  ASSERT_NE(turkish, nullptr);
  EXPECT_EQ(FormatNumber(10.5, {}, *turkish), "10,5");
  EXPECT_EQ(FormatNumber(10.0f, {}, *turkish), "10");
  EXPECT_EQ(FormatNumber(1234.5, "N1", *turkish), "1.234,5");
  EXPECT_EQ(FormatNumber(0.5, "0.00", *turkish), "0,50");
  double parsed = 0;
  // The point separates groups and the comma starts the fraction, the reverse of the invariant
  // culture.
  EXPECT_TRUE(TryParseDouble("1.234,5", parsed, NumberStyle::Float, *turkish));
  EXPECT_EQ(parsed, 1234.5);
}

TEST(NumberParse, IntegersAreStrict) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  // Outer whitespace, one leading sign and leading zeros are accepted, and the last two values are
  // the exact 32-bit limits.
  for (const auto& [text, value] : {
           Case{"0", 0},
           Case{"42", 42},
           Case{" -17 ", -17},
           Case{"+5", 5},
           Case{"\t007\n", 7},
           Case{"2147483647", 2147483647},
           Case{"-2147483648", -2147483648LL},
       }) {
    std::int32_t parsed32 = 99;
    EXPECT_TRUE(TryParseInt32(text, parsed32)) << text;
    EXPECT_EQ(parsed32, value) << text;
    std::int64_t parsed64 = 99;
    EXPECT_TRUE(TryParseInt64(text, parsed64)) << text;
    EXPECT_EQ(parsed64, value) << text;
  }
  // One step beyond either 32-bit limit fails and does not wrap. Separators, fractions, exponents,
  // hex prefixes and digits outside ASCII are refused too.
  for (const char* bad : {"", " ", "+", "-", "2147483648", "-2147483649", "1.0", "1e3", "0x10",
                          "1 2", "1,000", "--1", "99999999999999999999", "١٢"}) {
    std::int32_t parsed = 99;
    EXPECT_FALSE(TryParseInt32(bad, parsed)) << bad;
    EXPECT_EQ(parsed, 99);
  }
  std::int64_t big = 0;
  EXPECT_TRUE(TryParseInt64("-9223372036854775808", big));
  EXPECT_EQ(big, INT64_MIN);
  // The positive range ends one lower than the negative one, so 2^63 without a minus fails.
  EXPECT_FALSE(TryParseInt64("9223372036854775808", big));
}

TEST(NumberParse, FloatingPointIsInvariantAndLenient) {
  struct Case {
    const char* text;
    double value;
  };
  // Group commas may stand at odd places after the first digit, so "1,2,3" is 123. Overflow still
  // succeeds and gives infinity, and underflow gives zero; the comparison cannot tell -0.0 from
  // 0.0.
  for (const auto& [text, value] : {
           Case{"1.5", 1.5},
           Case{" -0.25 ", -0.25},
           Case{"1,234.5", 1234.5},
           Case{"1,2,3", 123},
           Case{"1e3", 1000},
           Case{"2.5E-2", 0.025},
           Case{".5", 0.5},
           Case{"5.", 5},
           Case{"+7", 7},
           Case{"1e400", std::numeric_limits<double>::infinity()},
           Case{"-1e-400", -0.0},
           Case{"infinity", std::numeric_limits<double>::infinity()},
           Case{"-Infinity", -std::numeric_limits<double>::infinity()},
       }) {
    double parsed = 99;
    EXPECT_TRUE(TryParseDouble(text, parsed)) << text;
    EXPECT_EQ(parsed, value) << text;
  }
  double nan = 0;
  EXPECT_TRUE(TryParseDouble("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
  // A comma before the first digit, a second point and an exponent without digits fail.
  // Parentheses, a trailing minus and a currency sign fail under the default style but pass under
  // Any below.
  for (const char* bad : {"", ".", "abc", "1.2.3", ",5", "1e", "1e+", "1,5.5.", "(5)", "5-",
                          "\u00A45", "1 000", "0x1p3"}) {
    double parsed = 99;
    EXPECT_FALSE(TryParseDouble(bad, parsed)) << bad;
    EXPECT_EQ(parsed, 99);
  }
  struct AnyCase {
    const char* text;
    double value;
  };
  for (const auto& [text, value] : {
           AnyCase{"\u00A41,234.50", 1234.5},
           AnyCase{"(5)", -5},
           AnyCase{"5-", -5},
           AnyCase{"\u00A4 -3", -3},
       }) {
    double parsed = 99;
    EXPECT_TRUE(TryParseDouble(text, parsed, NumberStyle::Any)) << text;
    EXPECT_EQ(parsed, value) << text;
  }
  double parsed = 0;
  // Any still needs a closing parenthesis and at most one sign, and it accepts the culture's
  // currency symbol, not the dollar.
  EXPECT_FALSE(TryParseDouble("(5", parsed, NumberStyle::Any));
  EXPECT_FALSE(TryParseDouble("-5-", parsed, NumberStyle::Any));
  EXPECT_FALSE(TryParseDouble("$5", parsed, NumberStyle::Any));
  float single = 0;
  EXPECT_TRUE(TryParseFloat("0.1", single));
  EXPECT_EQ(single, 0.1f);
  // 1e39 fits a double but exceeds the largest float, so it reads as infinity and still succeeds.
  EXPECT_TRUE(TryParseFloat("1e39", single));
  EXPECT_TRUE(std::isinf(single));
}

TEST(NumberParse, RoundTripsShortestText) {
  // The list includes 5e-324, the smallest positive double, where the steps between values are
  // coarsest relative to their size.
  for (double value : {0.1, 1.0 / 3.0, 1e-300, 123456.789e200, 5e-324}) {
    double parsed = 0;
    ASSERT_TRUE(TryParseDouble(FormatNumber(value, {}, Invariant()), parsed));
    EXPECT_EQ(parsed, value);
  }
  for (float value : {0.1f, 1.0f / 3.0f, 1e-45f, 3.4028235e38f}) {
    float parsed = 0;
    // The float text has just enough digits for a float, so it must be read back as a float and
    // not as a double.
    ASSERT_TRUE(TryParseFloat(FormatNumber(value, {}, Invariant()), parsed));
    EXPECT_EQ(parsed, value);
  }
}

TEST(NumberParse, BoolsInAnyCase) {
  for (const auto& [text, value] : {std::pair{"True", true}, std::pair{"false", false},
                                    std::pair{" TRUE ", true}, std::pair{"fAlSe", false}}) {
    // Starting from the opposite value proves that a successful parse really writes its result.
    bool parsed = !value;
    EXPECT_TRUE(TryParseBool(text, parsed)) << text;
    EXPECT_EQ(parsed, value);
  }
  // Numbers, abbreviations and words that merely begin like "true" do not count.
  for (const char* bad : {"", "1", "yes", "truth", "t"}) {
    bool parsed = true;
    EXPECT_FALSE(TryParseBool(bad, parsed)) << bad;
    EXPECT_TRUE(parsed);
  }
}

}  // namespace
}  // namespace Base
