#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace Engine {

/// An orthographic view of the world, from its object's position and rotation, looking along its
/// forward axis. `orthographicSize` is half the height of the view in world units; the width
/// follows from the screen's aspect. Screen points are pixels from the bottom left, y up; their
/// z is the distance in front of the camera. The camera sees objects whose layer is in its
/// culling mask; cameras with a higher depth draw later, on top.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  float nearClip = -10;
  float farClip = 10;
  float depth = 0;
  std::uint32_t cullingMask = ~0u;
  /// The main camera is the one world taps and screen conversions use when none is named.
  bool isMain = false;

  /// The main camera that is enabled, or else the first enabled one; null when none is.
  static Camera* Main(const SceneManager& manager);

  float Aspect() const;
  /// The view's width and height in world units.
  glm::vec2 ViewSize() const;
  /// Screen pixels per world unit.
  float PixelsPerUnit() const;
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  /// Viewport points run 0..1 across the screen.
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
};

}  // namespace Engine
