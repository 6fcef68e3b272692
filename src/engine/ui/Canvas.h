#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of a tree of UI elements, which it draws and offers to the pointer. An overlay
/// canvas covers the screen and draws above the world, its units being screen pixels divided by
/// the scale factor; a camera canvas covers the screen too, but stands in the world in front of
/// its camera, `planeDistance` away; a world canvas is an element of the world like any other
/// and keeps the rectangle it is given. Canvases draw, and take the pointer, in order of
/// `sortingOrder` (higher on top). A canvas inside another draws with it unless it overrides
/// the sorting.
///
/// A screen-space canvas places its own rect transform each frame; set `scaleFactor` through a
/// `CanvasScaler`.
class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;
  Base::Handle<Camera> worldCamera;
  float planeDistance = 100;
  float scaleFactor = 1;
  float referencePixelsPerUnit = 100;

  RectTransform& Rect() const;
  /// A canvas with no canvas above it, or one that overrides the sorting: it draws on its own.
  bool IsRootCanvas() const;
  Canvas& RootCanvas() const;
  /// The canvas an element belongs to: the nearest at or above it.
  static Canvas* Of(const GameObject& object);
  /// The camera that sees the canvas: null for overlay, else the world camera or the main one.
  /// A nested canvas is seen as the outermost canvas around it is.
  Camera* EventCamera() const;
  /// Whether the outermost canvas around this one is a screen overlay.
  bool IsOverlay() const;

  /// Fits a screen-space canvas to the screen (and its camera) and applies its scaler.
  void Place();
  /// Screen pixels (y up) of a world point on this canvas.
  glm::vec2 WorldToScreen(glm::vec3 world) const;
  /// The world point on the plane of `element` under a screen point; false when the plane is
  /// seen edge-on.
  bool ScreenToPlane(glm::vec2 screen, const RectTransform& element, glm::vec3& world) const;
  /// A screen point in `element`'s local space (x-y).
  bool ScreenToLocal(glm::vec2 screen, const RectTransform& element, glm::vec2& local) const;
  /// Whether a screen point falls inside an element's rectangle, seen through its canvas.
  static bool RectContainsScreenPoint(const RectTransform& element, glm::vec2 screen);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Scales a screen-space canvas to the screen. With `ScaleWithScreenSize`, the canvas is laid
/// out at `referenceResolution` and scaled to the screen by width, by height, or by a blend of
/// the two in log space (`matchWidthOrHeight` 0 = width, 1 = height); `Expand` keeps the whole
/// reference area on screen, `Shrink` fills the screen with it.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1920, 1080};
  MatchMode screenMatchMode = MatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 1;
  float constantScaleFactor = 1;
  float referencePixelsPerUnit = 100;

  float ScaleFor(glm::vec2 screen) const;
};

/// Fades and gates a subtree: its alpha multiplies the alpha of every graphic below (with the
/// groups above, unless `ignoreParentGroups`); without `interactable` no control below reacts;
/// without `blocksRaycasts` the pointer passes through everything below.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// The combined effect of the enabled groups at and above `object`.
  static float AlphaAt(const GameObject& object);
  static bool InteractableAt(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace Engine
