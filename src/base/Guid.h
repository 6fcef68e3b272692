#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Base {

/// A 128-bit identifier. Its text form is 36 lower-case characters, 8-4-4-4-12, the bytes in
/// order two hexadecimal digits each. New identifiers are random (version 4) and come from the
/// operating system's secure source, not the game's generator, so that a seeded run does not
/// hand out identifiers that another run with the same seed also made.
class Guid {
 public:
  constexpr Guid() = default;
  constexpr explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes(bytes) {}

  static Guid NewGuid();
  /// A version-4 identifier made of the given random bytes (its version and variant bits set).
  static Guid FromRandomBytes(std::array<std::uint8_t, 16> bytes);

  constexpr const std::array<std::uint8_t, 16>& Bytes() const { return bytes; }
  constexpr bool IsEmpty() const { return *this == Guid(); }

  std::string ToString() const;
  /// Reads 8-4-4-4-12 with or without braces or parentheses around it, or 32 digits without
  /// hyphens; hexadecimal digits in any case, surrounding white space allowed. False, leaving
  /// `result` unchanged, on anything else.
  static bool TryParse(std::string_view text, Guid& result);

  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

 private:
  std::array<std::uint8_t, 16> bytes{};
};

}  // namespace Base
