/*
 * Turns scalar values into culture-independent text and reads decimals back. ScalarToString picks
 * a format by the reflected kind of the slot and passes decimals to DecimalToString, whose output
 * TryParseDecimal can read with the scale intact. Both decimal functions treat the value as a
 * 96-bit integer, a power-of-ten scale and a sign.
 */
#include "framework/kernel/json/ScalarText.h"

#include <cstdint>

#include "base/Culture.h"
#include "base/DateTime.h"
#include "base/Guid.h"
#include "base/Number.h"
#include "base/TimeSpan.h"

namespace Tarvello::JsonText {
namespace {

using uint128 = unsigned __int128;
// Staying at or below this bound leaves room in 128 bits for one more multiplication by ten plus a
// digit, so the overflow tests below cannot wrap themselves.
constexpr uint128 MaxCoefficient = (uint128{1} << 96) - 1;

// Nothing checks the cast: the slot must really hold a T, which ScalarToString ensures by choosing
// T from the type's kind.
template <typename T>
const T& As(const void* slot) {
  return *static_cast<const T*>(slot);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string DecimalToString(const Base::Decimal& value) {
  uint128 coefficient =
      (uint128{value.High()} << 64) | (uint128{value.Middle()} << 32) | uint128{value.Low()};
  std::string digits;
  // Digits come out lowest first, hence the insertion at the front. The body runs once even for
  // zero, which gives "0" rather than an empty text.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(coefficient % 10)));
    coefficient /= 10;
  } while (coefficient != 0);
  const auto scale = static_cast<std::size_t>(value.Scale());
  if (scale > 0) {
    // Pads so that a digit stands before the point: coefficient 5 with scale 3 becomes "0005",
    // then "0.005".
    if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
    digits.insert(digits.size() - scale, ".");
  }
  if (value.Negative()) digits.insert(digits.begin(), '-');
  return digits;
}

// Leaves result untouched on failure. For "1.5e3" the scan yields coefficient 15 and scale 1; the
// exponent first uses up the scale, then multiplies by ten twice, giving 1500 with scale 0.
bool TryParseDecimal(std::string_view text, Base::Decimal& result) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  uint128 coefficient = 0;
  int scale = 0;
  bool digits = false;
  bool point = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      // Digits beyond what 96 bits hold are dropped after the point and overflow before it.
      if (coefficient * 10 + static_cast<unsigned>(c - '0') > MaxCoefficient) {
        if (!point) return false;
        continue;
      }
      // Fraction digits past the largest scale are cut, not rounded.
      if (point && scale >= Base::Decimal::MaxScale) continue;
      coefficient = coefficient * 10 + static_cast<unsigned>(c - '0');
      if (point) ++scale;
    } else if (c == '.' && !point) {
      // Commas are skipped wherever they stand before the point, so "1,2,3" reads as 123; after
      // the point a comma ends the scan and the text is refused.
      point = true;
    } else if (c == ',' && !point) {
      continue;
    } else {
      break;
    }
  }
  // Refuses texts such as "", "-" or "." that hold no digit at all.
  if (!digits) return false;
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E') return false;
    std::int32_t exponent = 0;
    if (!Base::TryParseInt32(text.substr(i + 1), exponent) || exponent < -60 || exponent > 60)
      return false;
    for (; exponent > 0; --exponent) {
      if (scale > 0) {
        --scale;
      } else {
        // Tested after each step, while the product still fits 128 bits.
        coefficient *= 10;
        if (coefficient > MaxCoefficient) return false;
      }
    }
    // A negative exponent only raises the scale: "5e-2" keeps coefficient 5 and gets scale 2, that
    // is 0.05. It fails rather than lose digits when the scale is used up.
    for (; exponent < 0; ++exponent) {
      if (scale >= Base::Decimal::MaxScale) return false;
      ++scale;
    }
  }
  // Scale and sign share one word. Zero never gets the sign bit, so "-0" reads as plain zero.
  const std::uint32_t flags = (static_cast<std::uint32_t>(scale) << Base::Decimal::ScaleShift) |
                              (negative && coefficient != 0 ? Base::Decimal::SignBit : 0u);
  result = Base::Decimal(static_cast<std::uint32_t>(coefficient),
                         static_cast<std::uint32_t>(coefficient >> 32),
                         static_cast<std::uint32_t>(coefficient >> 64), flags);
  return true;
}

std::string ScalarToString(const Base::Type& type, const void* slot) {
  const Base::Culture& invariant = Base::Culture::Invariant();
  switch (type.GetKind()) {
    case Base::Kind::Bool:
      return As<bool>(slot) ? "true" : "false";
    // Written as a number, so 'A' gives "65".
    case Base::Kind::Char16:
      return std::to_string(static_cast<unsigned>(As<char16_t>(slot)));
    case Base::Kind::Int8:
      return std::to_string(As<std::int8_t>(slot));
    case Base::Kind::UInt8:
      return std::to_string(As<std::uint8_t>(slot));
    case Base::Kind::Int16:
      return std::to_string(As<std::int16_t>(slot));
    case Base::Kind::UInt16:
      return std::to_string(As<std::uint16_t>(slot));
    case Base::Kind::Int32:
      return std::to_string(As<std::int32_t>(slot));
    case Base::Kind::UInt32:
      return std::to_string(As<std::uint32_t>(slot));
    case Base::Kind::Int64:
      return std::to_string(As<std::int64_t>(slot));
    case Base::Kind::UInt64:
      return std::to_string(As<std::uint64_t>(slot));
    case Base::Kind::Float:
      return Base::FormatNumber(As<float>(slot), {}, invariant);
    case Base::Kind::Double:
      return Base::FormatNumber(As<double>(slot), {}, invariant);
    case Base::Kind::Decimal:
      return DecimalToString(As<Base::Decimal>(slot));
    case Base::Kind::DateTime:
      // Sortable, to the second, with no zone. Texts with a fraction, as earlier builds wrote
      // them, still read back whole.
      return As<Base::DateTime>(slot).ToString("s", invariant);
    case Base::Kind::TimeSpan:
      return As<Base::TimeSpan>(slot).ToString("c");
    case Base::Kind::Guid:
      return As<Base::Guid>(slot).ToString();
    case Base::Kind::String: {
      const std::string* text = type.ReadText(slot);
      return text ? *text : "null";
    }
    // Kinds without a case give an empty text, not an error.
    default:
      return {};
  }
}

}  // namespace Tarvello::JsonText
