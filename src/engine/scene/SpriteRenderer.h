#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;
class DrawList;
class SceneManager;

/// Draws a sprite in the world at its object: the sprite's pivot at the object's position, its
/// world size (pixels over pixels per unit) scaled, turned and mirrored (by a negative scale or
/// the flips) with the object. Sprites draw in `sortingOrder`, and within one order the farther
/// (larger z) first. The sorting layer (`SortingLayers`) comes before the order.
class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  std::string sortingLayerName;  // empty: the default layer
  bool flipX = false;
  bool flipY = false;

  /// World corners of the drawn quad: the texture's top left, top right, bottom right, bottom
  /// left.
  std::array<glm::vec3, 4> WorldCorners() const;
  /// The same corners round the part of the picture that is drawn, past its transparent margin.
  std::array<glm::vec3, 4> DrawnWorldCorners() const;
  /// The world-space box around the drawn sprite: centre and half size.
  void Bounds(glm::vec2& center, glm::vec2& extents) const;

 private:
  std::array<glm::vec3, 4> CornersOf(Rect part) const;
};

/// Draws the enabled sprite renderers, figures and particle effects outside windows as each
/// enabled camera sees them (those whose layer is in its culling mask), cameras in depth order,
/// into a draw list.
class WorldRenderer {
 public:
  explicit WorldRenderer(SceneManager& scenes) : scenes(scenes) {}

  /// The draw-list layer of something with `sortingOrder` on the named sorting layer seen by a
  /// camera of `depth`: a deeper camera draws above every layer and order of a shallower one.
  static int LayerFor(float depth, int sortingOrder, std::string_view sortingLayer = {});
  void Draw(DrawList& list);

 private:
  SceneManager& scenes;
};

}  // namespace Engine
