#pragma once

#include <cstdint>

namespace Engine {

/// A colour with four float channels, straight (not premultiplied) alpha. Channels may leave
/// 0..1 while colours are mixed; they are clamped only when packed for drawing.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// From 0xRRGGBB, or 0xRRGGBBAA when `withAlpha` is set.
  static constexpr Color FromHex(std::uint32_t hex, bool withAlpha = false) {
    if (!withAlpha) hex = (hex << 8) | 0xFFu;
    return {static_cast<float>((hex >> 24) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr bool operator==(Color, Color) = default;
};

/// A colour packed to four bytes in memory order r, g, b, a, as the vertex stream holds it.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  static constexpr std::uint8_t Channel(float value) {
    if (!(value > 0)) return 0;  // NaN too
    if (value >= 1) return 255;
    return static_cast<std::uint8_t>(value * 255.0f + 0.5f);
  }
  static constexpr Color32 From(Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  }
  friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace Engine
