/*
 * Pins the edge behaviour of the float helpers: tolerance, rounding, truncation and remainder,
 * including NaN, infinities and integer limits.
 */
#include "base/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Base {
namespace {

TEST(Math, ApproximatelyScalesWithMagnitudeAndHasAFloorNearZero) {
  struct Case {
    float a, b;
    bool close;
  };
  // The tolerance grows with the operands, so a gap of 0.5 is close at one million. Near zero a
  // tiny fixed floor takes over, which lies between 1e-44 and 1e-43.
  for (const auto& [a, b, close] : {
           Case{1.0f, 1.0f, true},
           Case{1.0f, 1.0000005f, true},
           Case{1.0f, 1.000002f, false},
           Case{1e6f, 1e6f + 0.5f, true},
           Case{1e6f, 1e6f + 2.0f, false},
           Case{0.0f, 1e-44f, true},
           Case{0.0f, 1e-43f, false},
           Case{-1.0f, 1.0f, false},
       })
    EXPECT_EQ(Approximately(a, b), close) << a << " " << b;
  EXPECT_EQ(FloatEpsilon, std::numeric_limits<float>::denorm_min());
}

TEST(Math, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  // The remaining distance of 1 is less than the step of 3, so the target itself is returned.
  EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(MoveTowards(5.0f, 5.0f, 0.0f), 5.0f);
}

TEST(Math, RoundsHalfToEven) {
  for (const auto& [value, rounded] :
       {std::pair{0.5, 0.0}, std::pair{1.5, 2.0}, std::pair{2.5, 2.0}, std::pair{-2.5, -2.0},
        std::pair{-3.5, -4.0}, std::pair{2.4999, 2.0}, std::pair{2.5001, 3.0}})
    EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
  EXPECT_EQ(RoundHalfToEven(2.5f), 2.0f);
  // 0.125 and 0.375 are exact in binary and therefore true ties: 0.12 and 0.38 both end in an even
  // digit.
  EXPECT_EQ(RoundHalfToEven(0.125, 2), 0.12);
  EXPECT_EQ(RoundHalfToEven(0.375, 2), 0.38);
  EXPECT_EQ(RoundHalfToEven(1e300, 2), 1e300);
  EXPECT_TRUE(std::isinf(RoundHalfToEven(std::numeric_limits<double>::infinity())));
  EXPECT_THROW(RoundHalfToEven(1.0, 16), std::out_of_range);
}

TEST(Math, TruncatesSinglePrecisionProductsTowardZero) {
  EXPECT_EQ(MultiplyTruncated(2.5f, 3.0f), 7);
  // -7.5 is cut to -7, where rounding down would give -8.
  EXPECT_EQ(MultiplyTruncated(-2.5f, 3.0f), -7);
  EXPECT_EQ(MultiplyTruncated(0.1f, 30.0f), 3);  // 3.0000001 in single precision
  EXPECT_EQ(MultiplyTruncated(0.7f, 10.0f), 7);  // 7.0000005 in single precision
  // NaN becomes 0 and values out of range stop at the integer limits, since a plain C++ cast would
  // be undefined for them.
  EXPECT_EQ(TruncateToInt32(std::nanf("")), 0);
  EXPECT_EQ(TruncateToInt32(1e20f), INT32_MAX);
  EXPECT_EQ(TruncateToInt32(-1e20f), INT32_MIN);
}

TEST(Math, RemainderTakesTheSignOfTheDividend) {
  EXPECT_EQ(Remainder(7, 3), 1);
  EXPECT_EQ(Remainder(-7, 3), -1);
  EXPECT_EQ(Remainder(7, -3), 1);
  // The plain % operator is undefined here because the quotient overflows.
  EXPECT_EQ(Remainder(INT32_MIN, -1), 0);
  EXPECT_EQ(Remainder(std::int64_t{-9}, std::int64_t{4}), -1);
  // A zero divisor throws for integers but yields NaN for floating point.
  EXPECT_THROW(Remainder(1, 0), std::domain_error);
  EXPECT_FLOAT_EQ(Remainder(-7.5f, 2.0f), -1.5f);
  EXPECT_TRUE(std::isnan(Remainder(1.0, 0.0)));
}

}  // namespace
}  // namespace Base
