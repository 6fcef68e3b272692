#pragma once

#include <cstdint>

/// Small numeric rules the game's arithmetic depends on, written once so that every caller
/// rounds, compares and truncates alike.
namespace Base {

/// The smallest positive float: the smallest denormal, about 1.4e-45.
inline constexpr float FloatEpsilon = 1.401298464e-45f;

/// True when `a` and `b` differ by less than a millionth of the larger magnitude, or by less
/// than eight times `FloatEpsilon` near zero.
bool Approximately(float a, float b);

/// `current` moved towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);

/// Rounds to the nearest whole number, a tie going to the even neighbour (2.5 gives 2, 3.5 gives
/// 4).
double RoundHalfToEven(double value);
float RoundHalfToEven(float value);
/// Rounds to `decimals` places (0..15): the value is scaled by that power of ten, rounded half to
/// even and scaled back, so a tie is one in the scaled binary value.
double RoundHalfToEven(double value, int decimals);

/// The float truncated toward zero; NaN gives 0 and values beyond the range the nearest limit.
std::int32_t TruncateToInt32(float value);
/// The product computed in single precision, then truncated toward zero, as the game's counts of
/// lives and rewards are.
std::int32_t MultiplyTruncated(float a, float b);

/// The remainder of a division truncating toward zero: its sign is that of `dividend`. A zero
/// divisor throws `std::domain_error`.
std::int32_t Remainder(std::int32_t dividend, std::int32_t divisor);
std::int64_t Remainder(std::int64_t dividend, std::int64_t divisor);
/// The floating remainder, with the sign of `dividend` (NaN for a zero divisor).
float Remainder(float dividend, float divisor);
double Remainder(double dividend, double divisor);

}  // namespace Base
