#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace Engine {

class DrawList;
struct OrthographicCamera;
struct Sprite;

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Where a fill starts, by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
/// Radial90: the corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180 and
/// Radial360: the edge 0 bottom, 1 left, 2 top, 3 right (Radial360: 1 right, 3 left).
struct ImageFill {
  FillMethod method = FillMethod::Radial360;
  int origin = 0;
  float amount = 1;       // 0..1, clamped
  bool clockwise = true;  // radial fills only
};

/// Geometry for a sprite drawn into a rectangle of window pixels (top-left origin, y down), as
/// images draw themselves. Each adds its triangles to the list with the sprite's texture.
///
/// Simple: the sprite stretched over the rectangle, or, with `preserveAspect`, the largest
/// rectangle of the sprite's aspect centred in it.
void AddSimpleImage(DrawList& list, const Sprite& sprite, const Rect& rect, Color color,
                    bool preserveAspect = false);
/// Nine-slice: corners keep their size (times `borderScale`), edges stretch along one axis, the
/// centre stretches both ways and is left out unless `fillCenter`. Borders wider than the
/// rectangle shrink in proportion.
void AddSlicedImage(DrawList& list, const Sprite& sprite, const Rect& rect, Color color,
                    bool fillCenter = true, float borderScale = 1);
/// Tiled: the sprite (its centre, when it has a border) repeated at its pixel size times
/// `tileScale` from the top-left, the last row and column cut; borders as in sliced.
void AddTiledImage(DrawList& list, const Sprite& sprite, const Rect& rect, Color color,
                   float tileScale = 1);
/// Filled: only the part `fill.amount` of the sprite, cut straight or swept round its centre,
/// edge midpoint or corner.
void AddFilledImage(DrawList& list, const Sprite& sprite, const Rect& rect, Color color,
                    const ImageFill& fill, bool preserveAspect = false);

/// A sprite in the world seen through `camera`: its pivot at `position`, its world size
/// (pixels over pixels-per-unit) times `scale` (a negative x mirrors it), turned `rotation`
/// radians counter-clockwise about the pivot.
void AddWorldSprite(DrawList& list, const Sprite& sprite, const OrthographicCamera& camera,
                    glm::ivec2 viewport, glm::vec3 position, glm::vec2 scale, float rotation,
                    Color color);

/// The four lines that cut one axis of a nine-slice from `start` over `length`: start, end of
/// the low border, start of the high border, end. Borders (already in the rectangle's units)
/// that do not fit together shrink in proportion. Images on a canvas and sprites drawn in window
/// pixels cut their slices alike through this.
std::array<float, 4> NineSliceLines(float start, float length, float lowBorder, float highBorder);

/// The largest rectangle of the sprite's aspect centred in `rect`.
Rect FitAspect(const Sprite& sprite, const Rect& rect);

}  // namespace Engine
