#pragma once

#include <array>
#include <compare>
#include <cstdint>

namespace Base {

/// A 128-bit identifier. Its text form is 36 lower-case characters, 8-4-4-4-12.
class Guid {
 public:
  constexpr Guid() = default;
  constexpr explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes(bytes) {}

  constexpr const std::array<std::uint8_t, 16>& Bytes() const { return bytes; }
  constexpr bool IsEmpty() const { return *this == Guid(); }

  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

 private:
  std::array<std::uint8_t, 16> bytes{};
};

}  // namespace Base
