/*
 * Turns sprites into quads and triangle fans in a DrawList, laid out in window pixels. Sliced and
 * tiled images split each axis into spans with SliceAxis, then cross columns with rows and pass
 * each pair to AddSpans. Filled images either trim one quad or go through RadialSweep and
 * AddRadial, which work in a unit square with y up and flip y only when vertices are made. World
 * sprites take their scale and centre from the camera instead of a rectangle. Calls share no state
 * apart from the scratch vectors in AddTiledImage, which are emptied before use.
 */
#include "engine/render/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace Engine {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int MaxTiles = 256;  // per axis; past that, tiles grow instead of multiplying

/// A stretch along one axis: where it goes on screen and which part of the texture fills it.
struct Span {
  float from, to;
  float uvFrom, uvTo;
};

/// Three spans for a nine-slice axis: border, middle, border.
std::array<Span, 3> SliceAxis(float start, float length, float uvStart, float uvLength,
                              float pixels, float lowBorder, float highBorder, float scale) {
  // The border scale applies on screen only; the texture cuts below use the unscaled borders. With
  // start 10, length 100, borders 20 and 30, scale 1 and a 100 pixel picture over uv 0..1, the
  // lines are 10, 30, 80, 110 and the uv cuts 0.2 and 0.7.
  const std::array<float, 4> lines =
      NineSliceLines(start, length, lowBorder * scale, highBorder * scale);
  const float uvPerPixel = pixels > 0 ? uvLength / pixels : 0;
  const float uvLow = uvStart + lowBorder * uvPerPixel;
  const float uvHigh = uvStart + uvLength - highBorder * uvPerPixel;
  // Slices meet on whole pixels, so no rasteriser leaves a hairline gap between them.
  const float a = std::round(lines[0]), b = std::round(lines[1]);
  const float c = std::round(lines[2]), d = std::round(lines[3]);
  // Borders shrunk to fit meet at one point, where float error may round b past c. The maximum
  // then makes the middle empty instead of negative, and the last span still starts where the
  // middle ends.
  return {Span{a, b, uvStart, uvLow}, Span{b, std::max(b, c), uvLow, uvHigh},
          Span{std::max(b, c), d, uvHigh, uvStart + uvLength}};
}

void AddSpans(DrawList& list, const Sprite& sprite, const Span& x, const Span& y, Color color) {
  // Zero borders and squeezed-out middles arrive here as empty spans, so callers need not filter
  // them. A negative extent must not reach AddQuad, which would take it for a mirrored rectangle.
  if (x.to <= x.from || y.to <= y.from) return;
  list.AddQuad(sprite.texture, Rect{x.from, y.from, x.to - x.from, y.to - y.from},
               Rect{x.uvFrom, y.uvFrom, x.uvTo - x.uvFrom, y.uvTo - y.uvFrom}, color);
}

/// The middle span repeated every `tile` pixels, the last repeat cut short.
void Tile(const Span& middle, float tile, std::vector<Span>& out) {
  const float length = middle.to - middle.from;
  if (length <= 0) return;
  // The negated test also catches a NaN tile, which would otherwise break the stepping below. A
  // length of 1000 with tiles of 2 would need 500 repeats, so the tile grows to about 3.9 and 256
  // fill the span.
  if (!(tile > 0) || length / tile > MaxTiles) tile = length / MaxTiles;
  // The small slack stops accumulated rounding from adding a sliver of a tile at the end.
  for (float at = middle.from; at < middle.to - 1e-4f; at += tile) {
    const float end = std::min(at + tile, middle.to);
    // A cut tile shows the same share of the texture, so it is cropped and not squeezed: length
    // 100 with tiles of 40 gives 40, 40 and 20, the last with half the uv range.
    const float share = (end - at) / tile;
    out.push_back(
        Span{at, end, middle.uvFrom, middle.uvFrom + (middle.uvTo - middle.uvFrom) * share});
  }
}

/// Where the ray from `centre` at `angle` (radians, y up) leaves the rectangle.
glm::vec2 Exit(glm::vec2 centre, float angle, glm::vec2 min, glm::vec2 max) {
  const glm::vec2 direction{std::cos(angle), std::sin(angle)};
  float distance = 1e30f;
  for (int axis = 0; axis < 2; ++axis) {
    // Besides avoiding a division by zero, this skips directions that are parallel to a wall but
    // for rounding. The cosine of the float π/2 is about -4e-8; from the corner (0, 0) that would
    // hit the wall x = 0 at distance 0 and collapse the exit onto the centre.
    if (std::abs(direction[axis]) < 1e-7f) continue;
    const float wall = direction[axis] > 0 ? max[axis] : min[axis];
    const float t = (wall - centre[axis]) / direction[axis];
    // The nearest wall ahead wins. From (0.5, 0.5) at angle 0 in the unit square, only the x axis
    // counts, t is 0.5 and the exit is (1, 0.5).
    if (t >= 0) distance = std::min(distance, t);
  }
  if (distance > 1e29f) distance = 0;
  return centre + direction * distance;
}

float Wrap(float angle) {
  // fmod keeps the sign of its input, so negative remainders are moved up a turn: -π/2 becomes
  // 3π/2.
  angle = std::fmod(angle, 2 * Pi);
  return angle < 0 ? angle + 2 * Pi : angle;
}

/// The sweep of a radial fill: its centre in the unit square (y up), where it starts and how
/// far it can go, counter-clockwise.
struct Sweep {
  glm::vec2 centre;
  float start;
  float range;
};

Sweep RadialSweep(const ImageFill& fill) {
  // The origin indexes the four-entry tables below, so it is clamped first. Each start is paired
  // with its centre so that the whole range faces into the square: Radial90 with origin 0 sits at
  // the bottom left and sweeps from 0 (right) to π/2 (up). Any method other than Radial90 and
  // Radial180 gets the full circle.
  const int origin = std::clamp(fill.origin, 0, 3);
  Sweep sweep{};
  if (fill.method == FillMethod::Radial90) {
    static constexpr glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float starts[4] = {0, -Pi / 2, Pi, Pi / 2};  // counter-clockwise start
    sweep = {corners[origin], starts[origin], Pi / 2};
  } else if (fill.method == FillMethod::Radial180) {
    static constexpr glm::vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static constexpr float starts[4] = {0, -Pi / 2, Pi, Pi / 2};
    sweep = {edges[origin], starts[origin], Pi};
  } else {
    static constexpr float starts[4] = {-Pi / 2, 0, Pi / 2, Pi};  // bottom, right, top, left
    sweep = {{0.5f, 0.5f}, starts[origin], 2 * Pi};
  }
  return sweep;
}

void AddRadial(DrawList& list, const Sprite& sprite, const Rect& rect, Color color,
               const ImageFill& fill, float amount) {
  const Sweep sweep = RadialSweep(fill);
  const float length = sweep.range * amount;
  // A clockwise fill starts where the counter-clockwise one would end, and sweeps back.
  const float from = fill.clockwise ? sweep.start + sweep.range - length : sweep.start;
  const float to = from + length;
  const glm::vec2 min{0, 0}, max{1, 1};

  // The fan: centre, the exit at `from`, every corner strictly inside the sweep, the exit at `to`.
  std::array<glm::vec2, 8> outline{};
  std::size_t count = 0;
  outline[count++] = Exit(sweep.centre, from, min, max);
  std::array<std::pair<float, glm::vec2>, 4> corners{};
  std::size_t cornerCount = 0;
  for (glm::vec2 corner : {glm::vec2{1, 0}, glm::vec2{1, 1}, glm::vec2{0, 1}, glm::vec2{0, 0}}) {
    const glm::vec2 offset = corner - sweep.centre;
    // A sweep centred on a corner has no direction towards that corner, which is already the fan's
    // hub.
    if (glm::length(offset) < 1e-5f) continue;
    // Angles are measured from the start of the sweep, so sorting by them gives sweep order even
    // where atan2 jumps from π to -π. Corners that coincide with either exit are left out, as they
    // would only add triangles without area.
    const float along = Wrap(std::atan2(offset.y, offset.x) - from);
    if (along > 1e-5f && along < length - 1e-5f) corners[cornerCount++] = {along, corner};
  }
  for (std::size_t i = 1; i < cornerCount; ++i)  // at most four: insertion sort
    for (std::size_t j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
      std::swap(corners[j], corners[j - 1]);
  for (std::size_t i = 0; i < cornerCount; ++i) outline[count++] = corners[i].second;
  outline[count++] = Exit(sweep.centre, to, min, max);

  const Color32 packed = Color32::From(color);
  const auto vertex = [&](glm::vec2 unit) {
    // Unit square, y up, to window pixels, y down.
    const glm::vec2 position{rect.x + unit.x * rect.width, rect.y + (1 - unit.y) * rect.height};
    const glm::vec2 uv{sprite.uv.x + unit.x * sprite.uv.width,
                       sprite.uv.y + (1 - unit.y) * sprite.uv.height};
    return DrawVertex{position, packed, uv};
  };
  // Two exits and at most four corners make six outline points, so with the hub at most seven
  // vertices and five triangles (15 indices) are used.
  std::array<DrawVertex, 9> vertices{};
  std::array<std::uint32_t, 21> indices{};
  vertices[0] = vertex(sweep.centre);
  for (std::size_t i = 0; i < count; ++i) vertices[i + 1] = vertex(outline[i]);
  std::size_t indexCount = 0;
  // Outline point i sits at vertex i + 1, so the last triangle joins vertices count - 1 and count.
  for (std::uint32_t i = 1; i < count; ++i) {
    indices[indexCount++] = 0;
    indices[indexCount++] = i;
    indices[indexCount++] = i + 1;
  }
  list.AddMesh(sprite.texture, std::span(vertices.data(), count + 1),
               std::span(indices.data(), indexCount));
}

}  // namespace

void AddWorldSprite(DrawList& list, const Sprite& sprite, const OrthographicCamera& camera,
                    glm::ivec2 viewport, glm::vec3 position, glm::vec2 scale, float rotation,
                    Color color) {
  // Positive rotation, in radians, turns counter-clockwise in the world, since y is negated only
  // when the offsets become window pixels. The offsets use the same pixels per unit as the centre,
  // which keeps the sprite in step with the camera's zoom.
  const glm::vec2 size = sprite.WorldSize() * scale;
  const float cosine = std::cos(rotation), sine = std::sin(rotation);
  const float pixels = camera.PixelsPerUnit(viewport);
  const glm::vec2 centre = camera.WorldToWindow(position, viewport);
  // Corners relative to the pivot in world units (y up): top-left, top-right, bottom-right,
  // bottom-left of the picture; a mirrored sprite swaps them, which mirrors the texture too.
  const glm::vec2 low = -sprite.pivot * size, high = (glm::vec2{1, 1} - sprite.pivot) * size;
  const std::array<glm::vec2, 4> local{glm::vec2{low.x, high.y}, high, glm::vec2{high.x, low.y},
                                       low};
  std::array<glm::vec2, 4> corners{};
  for (std::size_t i = 0; i < 4; ++i) {
    const glm::vec2 turned{local[i].x * cosine - local[i].y * sine,
                           local[i].x * sine + local[i].y * cosine};
    corners[i] = {centre.x + turned.x * pixels, centre.y - turned.y * pixels};
  }
  list.AddQuad(sprite.texture, corners, sprite.uv, color);
}

Rect FitAspect(const Sprite& sprite, const Rect& rect) {
  // A sprite without a usable size has no aspect to keep and would cause a division by zero, so
  // the rectangle comes back unchanged.
  if (sprite.size.x <= 0 || sprite.size.y <= 0 || rect.Empty()) return rect;
  // The tighter axis decides and the other is centred: a 200 by 100 sprite in a 100 by 100
  // rectangle scales by 0.5 to 100 by 50, starting 25 pixels down.
  const float scale = std::min(rect.width / sprite.size.x, rect.height / sprite.size.y);
  const glm::vec2 size = sprite.size * scale;
  return {rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2, size.x, size.y};
}

void AddSimpleImage(DrawList& list, const Sprite& sprite, const Rect& rect, Color color,
                    bool preserveAspect) {
  if (rect.Empty()) return;
  list.AddQuad(sprite.texture, preserveAspect ? FitAspect(sprite, rect) : rect, sprite.uv, color);
}

void AddSlicedImage(DrawList& list, const Sprite& sprite, const Rect& rect, Color color,
                    bool fillCenter, float borderScale) {
  if (rect.Empty()) return;
  if (sprite.border.Empty()) {
    AddSimpleImage(list, sprite, rect, color);
    return;
  }
  // Zero, negative and NaN scales all fail the comparison and fall back to 1.
  const float scale = borderScale > 0 ? borderScale : 1;
  const auto columns = SliceAxis(rect.x, rect.width, sprite.uv.x, sprite.uv.width, sprite.size.x,
                                 sprite.border.left, sprite.border.right, scale);
  const auto rows = SliceAxis(rect.y, rect.height, sprite.uv.y, sprite.uv.height, sprite.size.y,
                              sprite.border.top, sprite.border.bottom, scale);
  // Row 1, column 1 is the middle cell, the one that `fillCenter` set to false leaves open.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (fillCenter || row != 1 || column != 1)
        AddSpans(list, sprite, columns[column], rows[row], color);
}

void AddTiledImage(DrawList& list, const Sprite& sprite, const Rect& rect, Color color,
                   float tileScale) {
  if (rect.Empty()) return;
  const float scale = tileScale > 0 ? tileScale : 1;
  const auto columns = SliceAxis(rect.x, rect.width, sprite.uv.x, sprite.uv.width, sprite.size.x,
                                 sprite.border.left, sprite.border.right, scale);
  const auto rows = SliceAxis(rect.y, rect.height, sprite.uv.y, sprite.uv.height, sprite.size.y,
                              sprite.border.top, sprite.border.bottom, scale);
  // Only the part between the borders repeats: a 64 pixel wide sprite with borders of 8 at scale 2
  // gives tiles of 96 pixels.
  const float tileWidth = (sprite.size.x - sprite.border.left - sprite.border.right) * scale;
  const float tileHeight = (sprite.size.y - sprite.border.top - sprite.border.bottom) * scale;
  // Kept between calls so their memory is reused, with one pair for each thread. The previous
  // image's spans are still in them, hence the clearing.
  thread_local std::vector<Span> xs, ys;
  xs.clear();
  ys.clear();
  xs.push_back(columns[0]);
  Tile(columns[1], tileWidth, xs);
  xs.push_back(columns[2]);
  ys.push_back(rows[0]);
  Tile(rows[1], tileHeight, ys);
  ys.push_back(rows[2]);
  // Crossing the full lists draws each corner once and repeats the edges along their length as
  // well as the middle in both directions.
  for (const Span& y : ys)
    for (const Span& x : xs) AddSpans(list, sprite, x, y, color);
}

void AddFilledImage(DrawList& list, const Sprite& sprite, const Rect& area, Color color,
                    const ImageFill& fill, bool preserveAspect) {
  const Rect rect = preserveAspect ? FitAspect(sprite, area) : area;
  // clamp would pass a NaN through, because its comparisons with NaN are false, so NaN is turned
  // into 0 first and draws nothing.
  const float amount = std::clamp(std::isnan(fill.amount) ? 0.0f : fill.amount, 0.0f, 1.0f);
  if (rect.Empty() || amount <= 0) return;
  // A full image is one plain quad whatever the method, so the cases below work with amounts
  // strictly between 0 and 1.
  if (amount >= 1) {
    list.AddQuad(sprite.texture, rect, sprite.uv, color);
    return;
  }
  // Position and uv are trimmed by the same share, so the fill uncovers the picture without
  // squeezing it.
  Rect part = rect, uv = sprite.uv;
  switch (fill.method) {
    case FillMethod::Horizontal:
      part.width *= amount;
      uv.width *= amount;
      // Origin 1 anchors the fill at the right: a width of 200 with amount 0.25 draws 50 pixels
      // starting 150 in, with the last quarter of the texture.
      if (fill.origin == 1) {
        part.x = rect.x + rect.width - part.width;
        uv.x = sprite.uv.x + sprite.uv.width - uv.width;
      }
      list.AddQuad(sprite.texture, part, uv, color);
      return;
    case FillMethod::Vertical:
      part.height *= amount;
      uv.height *= amount;
      if (fill.origin != 1) {  // from the bottom, which is the far end in window pixels
        part.y = rect.y + rect.height - part.height;
        uv.y = sprite.uv.y + sprite.uv.height - uv.height;
      }
      list.AddQuad(sprite.texture, part, uv, color);
      return;
    default:
      AddRadial(list, sprite, rect, color, fill, amount);
      return;
  }
}

std::array<float, 4> NineSliceLines(float start, float length, float lowBorder, float highBorder) {
  float low = lowBorder, high = highBorder;
  // Borders too long for the space shrink in proportion until they meet: length 30 with borders 20
  // and 40 halves them to 10 and 20, giving lines at 0, 10, 10 and 30 from the start. The second
  // condition prevents a division by zero when a negative length meets zero borders.
  if (low + high > length && low + high > 0) {
    const float shrink = length / (low + high);
    low *= shrink;
    high *= shrink;
  }
  return {start, start + low, start + length - high, start + length};
}

}  // namespace Engine
