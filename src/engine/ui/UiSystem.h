#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

namespace Engine {

class Canvas;
class DrawList;
class GameObject;
class SceneManager;

/// Brings the canvases of a scene manager up to date and draws them. `UpdateCanvases` fits each
/// screen-space canvas to the screen and runs the layout of every canvas; `Draw` then adds every
/// visible graphic to a draw list, canvas by canvas in sorting order and, within one, in
/// hierarchy order, faded by the canvas groups above and clipped by the masks above. Camera
/// and world canvases draw among the world's sprites, on the layer `WorldRenderer::LayerFor`
/// gives their camera and sorting order; overlay canvases draw above everything, from
/// `overlayLayer` up.
class UiSystem {
 public:
  static constexpr int overlayLayer = 1 << 28;

  explicit UiSystem(SceneManager& scenes);

  void UpdateCanvases();
  void Draw(DrawList& list);
  /// The canvases that draw on their own, bottom first.
  std::vector<Canvas*> SortedCanvases() const;

 private:
  /// `parentAlpha` is the canvas groups' fade at the object's parent, `parentToWorld` the
  /// parent's local-to-world matrix.
  void DrawTree(DrawList& list, Canvas& canvas, GameObject& object, float parentAlpha,
                const glm::mat4& parentToWorld);
  /// Fills `sorted` with the canvases that draw on their own, bottom first.
  void SortCanvases() const;
  SceneManager& scenes;
  mutable std::vector<Canvas*> sorted;  // kept to spare an allocation a frame
};

}  // namespace Engine
