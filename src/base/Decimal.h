#pragma once

#include <compare>
#include <cstdint>

namespace Base {

/// A 96-bit decimal number as stored data holds it: an unsigned coefficient in three 32-bit
/// words, and a flags word with the power-of-ten scale (0 to 28) in bits 16 to 23 and the sign in
/// bit 31. It only carries values from one format to another; it does no arithmetic. Values
/// compare by their words, so 1.0 and 1.00 differ.
class Decimal {
 public:
  static constexpr std::uint32_t SignBit = 0x8000'0000u;
  static constexpr int ScaleShift = 16;
  static constexpr std::uint32_t ScaleMask = 0x00FF'0000u;
  static constexpr int MaxScale = 28;

  constexpr Decimal() = default;
  constexpr Decimal(std::uint32_t low, std::uint32_t middle, std::uint32_t high,
                    std::uint32_t flags)
      : low(low), middle(middle), high(high), flags(flags) {}
  /// A whole number.
  static constexpr Decimal FromInt64(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    return Decimal(static_cast<std::uint32_t>(magnitude),
                   static_cast<std::uint32_t>(magnitude >> 32), 0, negative ? SignBit : 0);
  }

  constexpr std::uint32_t Low() const { return low; }
  constexpr std::uint32_t Middle() const { return middle; }
  constexpr std::uint32_t High() const { return high; }
  constexpr std::uint32_t Flags() const { return flags; }
  constexpr int Scale() const { return static_cast<int>((flags & ScaleMask) >> ScaleShift); }
  constexpr bool Negative() const { return (flags & SignBit) != 0; }
  /// Whether the flags word is one that stored data may hold: only scale and sign bits, and a
  /// scale of at most 28.
  constexpr bool Valid() const {
    return (flags & ~(SignBit | ScaleMask)) == 0 && Scale() <= MaxScale;
  }

  friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

 private:
  std::uint32_t low = 0;
  std::uint32_t middle = 0;
  std::uint32_t high = 0;
  std::uint32_t flags = 0;
};

}  // namespace Base
