#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Culture.h"
#include "base/FormatError.h"

/// Number text as the game's data and logs expect it. The empty format gives the shortest text
/// that reads back as the same value ("10" for 10.0, a float with float precision); standard
/// formats are a letter and an optional precision ("D2", "F2", "N0", "G5", "E3", "P1", "X8", "R");
/// anything else is a custom pattern of '0', '#', '.', ',', '%', quoted literals and ';'
/// sections ("0.00", "#,##0", "00").
///
/// Rounding: "F", "N", "P", "E" and "G" round the exact binary value, ties to even, so 2.5 gives
/// "2" with "F0" and 0.125 gives "0.12" with "F2". Custom patterns first take 15 significant digits
/// of a double (7 of a float) and then round half away from zero, so 1.005 gives "1.01" with
/// "0.00". A result that rounds to zero carries no minus sign.
///
/// An unknown standard letter, or "D" or "X" on a floating-point value, throws `FormatError`.
namespace Base {

std::string FormatSigned(std::int64_t value, int bits, std::string_view format,
                         const Culture& culture);
std::string FormatUnsigned(std::uint64_t value, std::string_view format, const Culture& culture);

template <typename T>
concept NumericInteger = std::integral<T> && !std::same_as<T, bool>;

template <NumericInteger T>
std::string FormatNumber(T value, std::string_view format = {},
                         const Culture& culture = Culture::Current()) {
  if constexpr (std::is_signed_v<T>)
    return FormatSigned(value, static_cast<int>(sizeof(T) * 8), format, culture);
  else
    return FormatUnsigned(value, format, culture);
}
std::string FormatNumber(double value, std::string_view format = {},
                         const Culture& culture = Culture::Current());
std::string FormatNumber(float value, std::string_view format = {},
                         const Culture& culture = Culture::Current());

/// What a floating-point text may hold besides digits. `Float`: surrounding white space, a
/// leading sign, a decimal separator, group separators in the integer part and an exponent.
/// `Any` also takes a trailing sign, parentheses for a negative value and the culture's currency
/// sign (the invariant one is "¤").
enum class NumberStyle { Float, Any };

/// Decimal digits with an optional leading sign and surrounding white space; false on anything
/// else or when the value does not fit. `result` is left unchanged on failure.
bool TryParseInt32(std::string_view text, std::int32_t& result);
bool TryParseInt64(std::string_view text, std::int64_t& result);
/// Also reads "NaN" and "[+-]Infinity" in any case. Values beyond the range read as infinity.
bool TryParseDouble(std::string_view text, double& result, NumberStyle style = NumberStyle::Float,
                    const Culture& culture = Culture::Invariant());
bool TryParseFloat(std::string_view text, float& result, NumberStyle style = NumberStyle::Float,
                   const Culture& culture = Culture::Invariant());
/// "true" or "false" in any case, with surrounding white space.
bool TryParseBool(std::string_view text, bool& result);

}  // namespace Base
