/*
 * Implements comparison, stepping, rounding, truncation and remainder as stateless functions.
 * Rounding, truncation and integer remainder go through shared templates, so that float and
 * double, or 32-bit and 64-bit integers, follow one rule. Values that an operation cannot take are
 * dealt with before it runs: NaN and out-of-range values before a cast, zero and -1 divisors
 * before `%`, non-finite values before rounding.
 */
#include "base/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Base {
namespace {

constexpr float RelativeTolerance = 1e-6f;
constexpr float EpsilonFactor = 8.0f;
constexpr int MaxRoundingDecimals = 15;

template <typename Int, typename Float>
Int Truncate(Float value) {
  if (std::isnan(value)) return 0;
  // The 32-bit maximum 2147483647 becomes 2147483648 as a float, so the test must be `>=`. With
  // `>` that value would reach the cast, which is undefined outside the range.
  if (value >= static_cast<Float>(std::numeric_limits<Int>::max()))
    return std::numeric_limits<Int>::max();
  if (value <= static_cast<Float>(std::numeric_limits<Int>::min()))
    return std::numeric_limits<Int>::min();
  return static_cast<Int>(value);
}

template <typename Int>
Int IntegerRemainder(Int dividend, Int divisor) {
  if (divisor == 0) throw std::domain_error("Attempted to divide by zero.");
  if (divisor == -1) return 0;  // also keeps the minimum value from overflowing
  return dividend % divisor;
}

template <typename Float>
Float NearestEven(Float value) {
  // Independent of the current rounding mode.
  const Float floor = std::floor(value);
  const Float difference = value - floor;
  if (difference < Float(0.5)) return floor;
  if (difference > Float(0.5)) return floor + 1;
  // Flooring keeps the rule right below zero: -2.5 has floor -3 and difference 0.5, and since -3
  // is odd the result is -2.
  return std::fmod(floor, Float(2)) == 0 ? floor : floor + 1;
}

}  // namespace

bool Approximately(float a, float b) {
  const float tolerance = std::max(RelativeTolerance * std::max(std::fabs(a), std::fabs(b)),
                                   FloatEpsilon * EpsilonFactor);
  return std::fabs(b - a) < tolerance;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

double RoundHalfToEven(double value) {
  if (!std::isfinite(value)) return value;
  return NearestEven(value);
}

float RoundHalfToEven(float value) {
  if (!std::isfinite(value)) return value;
  return NearestEven(value);
}

double RoundHalfToEven(double value, int decimals) {
  if (decimals < 0 || decimals > MaxRoundingDecimals)
    throw std::out_of_range("Rounding digits must be between 0 and 15, inclusive.");
  if (!std::isfinite(value)) return value;
  const double power = std::pow(10.0, decimals);
  const double scaled = value * power;
  // Also catches a product that overflowed to infinity, which dividing by `power` could not bring
  // back.
  if (std::fabs(scaled) >= 1e16) return value;  // no fraction left to round
  return NearestEven(scaled) / power;
}

std::int32_t TruncateToInt32(float value) { return Truncate<std::int32_t>(value); }

std::int32_t MultiplyTruncated(float a, float b) {
  const float product = a * b;
  return Truncate<std::int32_t>(product);
}

std::int32_t Remainder(std::int32_t dividend, std::int32_t divisor) {
  return IntegerRemainder(dividend, divisor);
}

std::int64_t Remainder(std::int64_t dividend, std::int64_t divisor) {
  return IntegerRemainder(dividend, divisor);
}

float Remainder(float dividend, float divisor) { return std::fmod(dividend, divisor); }
double Remainder(double dividend, double divisor) { return std::fmod(dividend, divisor); }

}  // namespace Base
