#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

/// An orthographic view of the world. `size` is half the visible height in world units, so the
/// visible half width is `size` times the aspect; `position` is the world point at the centre of
/// the view (its z plays no part in the projection). Cameras draw in `depth` order, lowest
/// first. World space has y up; window pixels have the origin top left and y down, screen
/// pixels the origin bottom left and y up. Converting back keeps the camera's own z.
struct OrthographicCamera {
  glm::vec3 position{0, 0, -10};
  float size = 5;
  int depth = 0;

  /// Drawing pixels per world unit for a viewport of that many pixels.
  float PixelsPerUnit(glm::ivec2 viewport) const;
  glm::vec2 HalfExtent(glm::ivec2 viewport) const;  // world units

  glm::vec2 WorldToWindow(glm::vec3 world, glm::ivec2 viewport) const;
  glm::vec3 WindowToWorld(glm::vec2 window, glm::ivec2 viewport) const;
  glm::vec2 WorldToScreen(glm::vec3 world, glm::ivec2 viewport) const;
  glm::vec3 ScreenToWorld(glm::vec2 screen, glm::ivec2 viewport) const;
  /// 0..1 across the view, (0, 0) at the bottom left.
  glm::vec2 WorldToViewport(glm::vec3 world, glm::ivec2 viewport) const;
};

}  // namespace Engine
