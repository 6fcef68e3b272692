#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace Engine {

/// Draws a sprite (or, without one, a plain colour) in its rectangle. `Simple` stretches it,
/// or fits it inside keeping its proportions with `preserveAspect`; `Sliced` keeps the sprite's
/// border at its pixel size (in canvas units at the canvas's reference pixels per unit) and
/// stretches the middle; `Tiled` repeats the sprite at its size from the lower-left corner;
/// `Filled` shows only `fillAmount` (0..1) of it, cut straight or swept round a corner, an edge
/// or the centre. In a layout it asks for the sprite's size.
class Image : public Graphic, public LayoutProvider {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom left, 1 top
  /// left, 2 top right, 3 bottom right. Radial180 and Radial360: 0 bottom, 1 left, 2 top,
  /// 3 right.
  using FillOrigin = int;

  Sprite sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = 0;
  bool fillClockwise = true;

  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value);
  /// The sprite's size in canvas units.
  glm::vec2 NativeSize() const;
  void SetNativeSize();

  void Draw(const UiPainter& painter) const override;
  float MinSize(int) const override { return 0; }
  float PreferredSize(int axis) const override { return NativeSize()[axis]; }

 private:
  void DrawSimple(const UiPainter& painter, Color color) const;
  void DrawSliced(const UiPainter& painter, Color color) const;
  void DrawTiled(const UiPainter& painter, Color color) const;
  void DrawFilled(const UiPainter& painter, Color color) const;
  void DrawRadial(const UiPainter& painter, Color color, const Engine::Rect& area) const;
  float PixelsPerCanvasUnit() const;

  float fillAmount = 1;
};

}  // namespace Engine
