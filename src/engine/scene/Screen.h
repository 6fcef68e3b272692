#pragma once

#include <glm/vec2.hpp>

namespace Engine {

/// The window as the game sees it: its size in pixels, the part of it safe from notches and
/// rounded corners, and its pixel density. Screen coordinates have their origin at the bottom
/// left with y pointing up, as in the world. The window sets these; canvases follow them.
struct Screen {
  int width = 1920;
  int height = 1080;
  float dpi = 96;
  /// x, y of the bottom-left corner and the size, in pixels; empty means the whole screen.
  glm::vec2 safeMin{0, 0};
  glm::vec2 safeSize{0, 0};

  glm::vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  glm::vec2 SafeMin() const { return safeSize.x > 0 ? safeMin : glm::vec2(0, 0); }
  glm::vec2 SafeSize() const { return safeSize.x > 0 ? safeSize : Size(); }
};

}  // namespace Engine
