/*
 * Turns a sprite and a rectangle into textured quads or, for radial fills, a triangle fan. `Draw`
 * picks the routine by type, and several routines fall back to `DrawSimple` when their special
 * handling does not apply. Geometry is worked out in local units with y up, while texture
 * coordinates have y down, so vertical fractions are flipped on the way. The painter then maps the
 * points to window pixels.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ImageGeometry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

constexpr int maxTiles = 4096;  // a guard against a tiny sprite in a huge rectangle
const Rect fullUv{0, 0, 1, 1};

/// The part of `uv` that a sub-rectangle `part` of `whole` shows (uv has y down, local y up).
Rect SubUv(const Rect& uv, const Rect& whole, const Rect& part) {
  // An empty rectangle has no proportions to take, and dividing by its size would fail.
  if (whole.width <= 0 || whole.height <= 0) return uv;
  const float left = (part.x - whole.x) / whole.width;
  const float right = (part.x + part.width - whole.x) / whole.width;
  const float bottom = (part.y - whole.y) / whole.height;
  const float top = (part.y + part.height - whole.y) / whole.height;
  // For the lowest 4 units of a rectangle 10 high, bottom is 0 and top is 0.4, so the part starts
  // 0.6 down the texture and covers 0.4 of its height.
  return {uv.x + uv.width * left, uv.y + uv.height * (1 - top), uv.width * (right - left),
          uv.height * (top - bottom)};
}

glm::vec2 Direction(float angle) { return {std::cos(angle), std::sin(angle)}; }

/// Where a ray from `from` (inside or on `rect`) leaves the rectangle.
glm::vec2 RayToEdge(glm::vec2 from, float angle, const Rect& rect) {
  // The nearest side the ray is heading for decides the distance. Sides it runs almost parallel to
  // are left out, which also avoids dividing by nearly zero.
  const glm::vec2 d = Direction(angle);
  float t = INFINITY;
  if (d.x > 1e-6f) t = std::min(t, (rect.x + rect.width - from.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (rect.x - from.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (rect.y + rect.height - from.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (rect.y - from.y) / d.y);
  if (!std::isfinite(t)) t = 0;
  return from + d * t;
}

}  // namespace

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

float Image::PixelsPerCanvasUnit() const {
  const Canvas* canvas = Canvas::Of(Object());
  const float reference = canvas ? canvas->referencePixelsPerUnit : 100;
  // Sprite pixels per canvas unit: 200 against a reference of 100 gives 2, so a sprite 64 pixels
  // wide measures 32 units. A reference of zero or less counts as a ratio of 1.
  return reference > 0 ? sprite.pixelsPerUnit / reference : 1;
}

glm::vec2 Image::NativeSize() const {
  if (!sprite) return {0, 0};
  return sprite.size / PixelsPerCanvasUnit();
}

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform& rect = Rect();
  const glm::vec2 size = NativeSize();
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void Image::Draw(const UiPainter& painter) const {
  const Color drawn = DrawColor(painter);
  if (drawn.a <= 0) return;
  // Without a sprite there is no border, tile size or texture part to work with, so the type is
  // ignored.
  switch (sprite ? type : Type::Simple) {
    case Type::Simple:
      return DrawSimple(painter, drawn);
    case Type::Sliced:
      return sprite.border.Empty() ? DrawSimple(painter, drawn) : DrawSliced(painter, drawn);
    case Type::Tiled:
      return DrawTiled(painter, drawn);
    case Type::Filled:
      return DrawFilled(painter, drawn);
  }
}

void Image::DrawSimple(const UiPainter& painter, Color color) const {
  Engine::Rect area = Rect().LocalRect();
  if (preserveAspect && sprite && sprite.size.y > 0 && area.height > 0) {
    const float aspect = sprite.size.x / sprite.size.y;
    const glm::vec2 pivot = Rect().Pivot();
    // The spare room is shared out by the pivot. A square sprite in a 200 by 100 area becomes 100
    // wide, and a pivot of 0.5 moves it right by 50.
    if (area.width / area.height > aspect) {
      const float width = area.height * aspect;
      area.x += (area.width - width) * pivot.x;
      area.width = width;
    } else {
      const float height = area.width / aspect;
      area.y += (area.height - height) * pivot.y;
      area.height = height;
    }
  }
  painter.Quad(sprite.texture, area, sprite ? sprite.uv : fullUv, color);
}

namespace {

/// Moves the slice lines of an upright image onto whole window pixels, so that neighbouring
/// slices share their edges exactly and no hairline gap opens between them. Each line is moved
/// by what the painter itself makes of it: a step found from the scale alone lands a few
/// thousandths of a pixel off through a camera, and a slice cut down to whole pixels from there
/// left a column of the screen between two slices uncovered.
void SnapToPixels(const UiPainter& painter, float (&xs)[4], float (&ys)[4]) {
  const glm::vec2 origin = painter.ToWindow({0, 0});
  const glm::vec2 alongX = painter.ToWindow({1, 0}) - origin;
  const glm::vec2 alongY = painter.ToWindow({0, 1}) - origin;
  constexpr float Straight = 1e-4f;
  constexpr int Refinements = 3;
  // The slice lines of a rotated image do not follow pixel lines, and a nearly flattened one would
  // make the divisions below blow up.
  if (std::abs(alongX.y) > Straight || std::abs(alongY.x) > Straight) return;  // turned
  if (std::abs(alongX.x) < Straight || std::abs(alongY.y) < Straight) return;  // squashed
  for (float& x : xs) {
    // The target pixel is fixed before the loop; each step measures the error that remains and
    // turns it back into local units.
    const float whole = std::round(painter.ToWindow({x, 0}).x);
    for (int step = 0; step < Refinements; ++step)
      x += (whole - painter.ToWindow({x, 0}).x) / alongX.x;
  }
  for (float& y : ys) {
    const float whole = std::round(painter.ToWindow({0, y}).y);
    // `alongY.y` is normally negative, as window y runs down; dividing by the signed value moves
    // the line the right way.
    for (int step = 0; step < Refinements; ++step)
      y += (whole - painter.ToWindow({0, y}).y) / alongY.y;
  }
}

}  // namespace

void Image::DrawSliced(const UiPainter& painter, Color color) const {
  const Engine::Rect area = Rect().LocalRect();
  // Canvas units per sprite pixel, the inverse of the ratio above, since borders are given in
  // sprite pixels.
  const float scale = 1 / PixelsPerCanvasUnit();
  const auto columns =
      NineSliceLines(area.x, area.width, sprite.border.left * scale, sprite.border.right * scale);
  const auto rows =
      NineSliceLines(area.y, area.height, sprite.border.bottom * scale, sprite.border.top * scale);
  float xs[4] = {columns[0], columns[1], columns[2], columns[3]};
  float ys[4] = {rows[0], rows[1], rows[2], rows[3]};
  SnapToPixels(painter, xs, ys);
  const float pixel = painter.PixelScale();
  // Half a window pixel expressed in local units, used for the overlap between slices.
  const glm::vec2 seam = pixel > 0 ? glm::vec2(0.5f / pixel) : glm::vec2(0);
  const glm::vec2 size = sprite.size;
  // Fractions of the sprite at the four slice lines: 10-pixel borders on a 30-pixel sprite give 0,
  // 1/3, 2/3 and 1. `vs` falls from 1 to 0 because rows are counted from the bottom.
  const float us[4] = {0, sprite.border.left / size.x, 1 - sprite.border.right / size.x, 1};
  const float vs[4] = {1, 1 - sprite.border.bottom / size.y, sprite.border.top / size.y, 0};
  const Engine::Rect& uv = sprite.uv;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter) continue;
      // Each slice reaches half a pixel under its right and upper neighbours: the software
      // rasteriser is not watertight between triangles of different quads.
      const Engine::Rect part{xs[column], ys[row],
                              xs[column + 1] - xs[column] + (column < 2 ? seam.x : 0),
                              ys[row + 1] - ys[row] + (row < 2 ? seam.y : 0)};
      // The upper line of a row has the smaller v, so the part starts at `row + 1`. The overlap is
      // not added here; it stretches the slice very slightly.
      const Engine::Rect partUv{uv.x + uv.width * us[column], uv.y + uv.height * vs[row + 1],
                                uv.width * (us[column + 1] - us[column]),
                                uv.height * (vs[row] - vs[row + 1])};
      painter.Quad(sprite.texture, part, partUv, color);
    }
  }
}

void Image::DrawTiled(const UiPainter& painter, Color color) const {
  const Engine::Rect area = Rect().LocalRect();
  const glm::vec2 tile = NativeSize();
  if (tile.x <= 0 || tile.y <= 0) return;
  // Rounded up so that a partial tile fills the remainder: 100 units with 30-unit tiles make 4
  // columns, the last cut to 10.
  const int columns = static_cast<int>(std::ceil(area.width / tile.x));
  const int rows = static_cast<int>(std::ceil(area.height / tile.y));
  if (columns <= 0 || rows <= 0) return;
  // 100 by 100 tiles exceed the limit, so the sprite is stretched once instead. The product is
  // taken in 64 bits because it could overflow an int.
  if (static_cast<long long>(columns) * rows > maxTiles) return DrawSimple(painter, color);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Engine::Rect whole{area.x + column * tile.x, area.y + row * tile.y, tile.x, tile.y};
      const Engine::Rect part =
          Engine::Rect::FromCorners(whole.Min(), glm::min(whole.Max(), area.Max()));
      // A cut tile shows only the matching part of the sprite and is not squeezed.
      painter.Quad(sprite.texture, part, SubUv(sprite.uv, whole, part), color);
    }
  }
}

void Image::DrawFilled(const UiPainter& painter, Color color) const {
  if (fillAmount <= 0) return;
  const Engine::Rect area = Rect().LocalRect();
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Engine::Rect part = area;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = area.width * fillAmount;
      // Origin 1 keeps the far edge fixed: a quarter of a 200-unit width is 50 wide and begins 150
      // from the left.
      if (fillOrigin == 1) part.x = area.x + area.width - part.width;
    } else {
      part.height = area.height * fillAmount;
      if (fillOrigin == 1) part.y = area.y + area.height - part.height;
    }
    painter.Quad(sprite.texture, part, SubUv(sprite.uv, area, part), color);
    return;
  }
  if (fillAmount >= 1) return DrawSimple(painter, color);
  DrawRadial(painter, color, area);
}

void Image::DrawRadial(const UiPainter& painter, Color color, const Engine::Rect& area) const {
  constexpr float pi = std::numbers::pi_v<float>;
  // Wraps any origin into 0..3, negative ones too: 5 becomes 1 and -1 becomes 3.
  const int origin = ((fillOrigin % 4) + 4) % 4;
  glm::vec2 center = area.Center();
  float start = 0, sweep = 0;
  const glm::vec2 low = area.Min(), high = area.Max();
  if (fillMethod == FillMethod::Radial360) {
    // Angles are in radians, anticlockwise from the positive x axis.
    const float starts[4] = {-pi / 2, pi, pi / 2, 0};  // bottom, left, top, right
    start = starts[origin];
    sweep = 2 * pi;
  } else if (fillMethod == FillMethod::Radial180) {
    // The fan turns about the middle of the chosen edge, and the start angle points along that
    // edge.
    const glm::vec2 centers[4] = {
        {center.x, low.y}, {low.x, center.y}, {center.x, high.y}, {high.x, center.y}};
    const float starts[4] = {pi, pi / 2, 0, -pi / 2};
    center = centers[origin];
    start = starts[origin];
    sweep = pi;
  } else {
    // The fan turns about the chosen corner, and the start angle points along one of its two
    // sides.
    const glm::vec2 corners[4] = {low, {low.x, high.y}, high, {high.x, low.y}};
    const float starts[4] = {pi / 2, 0, -pi / 2, pi};
    center = corners[origin];
    start = starts[origin];
    sweep = pi / 2;
  }
  const float direction = fillClockwise ? -1.0f : 1.0f;
  // A clockwise quarter of a full circle from the bottom runs from -pi/2 to -pi, ending at the
  // left.
  const float end = start + direction * sweep * fillAmount;

  // The outline of the shown part: the edge point where the sweep starts, the corners it
  // passes, and the edge point where it ends.
  std::vector<glm::vec2> outline{RayToEdge(center, start, area)};
  const glm::vec2 corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
  std::vector<std::pair<float, glm::vec2>> passed;
  for (glm::vec2 corner : corners) {
    const glm::vec2 offset = corner - center;
    // With `Radial90` one corner is the centre itself and has no angle.
    if (glm::length(offset) < 1e-5f) continue;
    float relative = (std::atan2(offset.y, offset.x) - start) * direction;
    // The angle swept before reaching the corner, brought into 0..2 pi. In that quarter on a
    // square, the lower left corner lies at pi/4 and is passed, while the upper left lies at 3
    // pi/4 and is not.
    relative = std::fmod(relative + 4 * pi, 2 * pi);
    if (relative > 1e-5f && relative < sweep * fillAmount) passed.emplace_back(relative, corner);
  }
  // Corners were visited in a fixed order, but the outline must follow the sweep or the triangles
  // would cross.
  std::sort(passed.begin(), passed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [angle, corner] : passed) outline.push_back(corner);
  outline.push_back(RayToEdge(center, end, area));

  std::vector<DrawVertex> vertices;
  std::vector<std::uint32_t> indices;
  const Color32 packed = Color32::From(color);
  auto vertex = [&](glm::vec2 local) {
    const float u = area.width > 0 ? (local.x - area.x) / area.width : 0;
    const float v = area.height > 0 ? 1 - (local.y - area.y) / area.height : 0;
    const Engine::Rect& uv = sprite.uv;
    vertices.push_back(
        {painter.ToWindow(local), packed, {uv.x + uv.width * u, uv.y + uv.height * v}});
  };
  vertex(center);
  for (glm::vec2 point : outline) vertex(point);
  // A fan about vertex 0: with a start, one corner and an end there are four vertices, giving
  // triangles 0 1 2 and 0 2 3.
  for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i)
    indices.insert(indices.end(), {0, i, i + 1});
  painter.list.AddMesh(sprite.texture, vertices, indices);
}

}  // namespace Engine
