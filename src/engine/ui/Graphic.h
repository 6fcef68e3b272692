#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;
class Canvas;
class DrawList;
class FontLibrary;
class RectTransform;

/// Maps an element's local points to window pixels (top left, y down) for drawing, through the
/// element's world matrix and its canvas's view.
class UiPainter {
 public:
  UiPainter(DrawList& list, const RectTransform& element, const Canvas& canvas, float alpha,
            FontLibrary* fonts);
  /// The same for an element whose local-to-world matrix is already known.
  UiPainter(DrawList& list, const glm::mat4& toWorld, const Canvas& canvas, float alpha,
            FontLibrary* fonts);

  DrawList& list;
  float alpha;
  FontLibrary* fonts;

  glm::vec2 ToWindow(glm::vec2 local) const;
  /// Window corners of a local rectangle, in the order a textured quad takes them: top left,
  /// top right, bottom right, bottom left.
  std::array<glm::vec2, 4> Corners(const Rect& local) const;
  /// Window pixels per local unit, along x (for sizing text and outlines).
  float PixelScale() const;
  /// Adds `local` with the part `uv` of `texture`; a corner within a rounding error of a whole
  /// window pixel is put on it.
  void Quad(Texture texture, const Rect& local, const Rect& uv, Color color) const;

 private:
  glm::mat4 toWorld;
  const Camera* camera;
  float screenHeight;
};

/// A visible UI element: something drawn in its rect transform's rectangle with a colour, which
/// the pointer can hit when it is a raycast target. The drawn colour is `color` times `tint`,
/// which `CrossFadeColor` moves over time (controls use it for their states); the canvas groups
/// above fade it further.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform& Rect() const;
  Color Tint() const { return tint; }
  /// Moves the tint to `target` over `duration` seconds (at once for 0), in unscaled time if
  /// `ignoreTimeScale`.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale);
  /// Moves only the tint's alpha.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(fadeDuration > 0 ? fadeTo.WithAlpha(alpha) : tint.WithAlpha(alpha), duration,
                   ignoreTimeScale);
  }
  /// Whether the pointer at `local` (in the element's rectangle space) hits this graphic;
  /// by default anywhere inside the rectangle.
  virtual bool HitTest(glm::vec2 local) const;
  virtual void Draw(const UiPainter& painter) const = 0;

 protected:
  void Update() override;
  Color DrawColor(const UiPainter& painter) const;

 private:
  Color tint = Color::White();
  Color fadeFrom = Color::White();
  Color fadeTo = Color::White();
  float fadeElapsed = 0;
  float fadeDuration = 0;
  bool fadeUnscaled = false;
};

/// Clips the drawing and the pointer hits of everything below it to its rectangle (as seen on
/// screen, axis-aligned).
class RectMask2D : public Component {
 public:
  RectTransform& Rect() const;
};

/// Clips like `RectMask2D`, to the rectangle of the graphic on the same object, and may hide that
/// graphic itself.
class Mask : public RectMask2D {
 public:
  bool showMaskGraphic = true;
};

}  // namespace Engine
