#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace Engine {

/// An axis-aligned rectangle: a corner and a size. Which corner depends on the space: drawing
/// works in window pixels with the origin at the top left and y pointing down, so there `x, y`
/// is the top-left corner; texture coordinates are normalised with (0, 0) at the texture's top
/// left.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static constexpr Rect FromCorners(glm::vec2 min, glm::vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  constexpr glm::vec2 Min() const { return {x, y}; }
  constexpr glm::vec2 Max() const { return {x + width, y + height}; }
  constexpr glm::vec2 Size() const { return {width, height}; }
  constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool Contains(glm::vec2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
  }
  /// The common part of two rectangles; empty (zero size) when they do not overlap.
  constexpr Rect Intersect(const Rect& other) const {
    const float left = std::max(x, other.x), top = std::max(y, other.y);
    const float right = std::min(x + width, other.x + other.width);
    const float bottom = std::min(y + height, other.y + other.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
