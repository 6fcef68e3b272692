#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace Engine {

/// A flat tap area in the world, in its object's x-y plane, for pointer events on world objects
/// (after the UI has had its turn). Sizes and offsets are in the object's local units, so they
/// follow its scale and rotation.
class Collider2D : public Component {
 public:
  glm::vec2 offset{0, 0};

  /// Whether a world point, projected along z onto the collider's plane, lies inside.
  virtual bool OverlapPoint(glm::vec2 world) const = 0;
  /// The world-space box around the collider: centre and half size.
  virtual void Bounds(glm::vec2& center, glm::vec2& extents) const = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1, 1};

  bool OverlapPoint(glm::vec2 world) const override;
  void Bounds(glm::vec2& center, glm::vec2& extents) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  bool OverlapPoint(glm::vec2 world) const override;
  void Bounds(glm::vec2& center, glm::vec2& extents) const override;
};

}  // namespace Engine
