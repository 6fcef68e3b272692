#include "game/tutorial/BubblePlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Simmerak::Tutorial {

namespace {

/// Room left between the bubble and a ring it moved away from, in the overlay's units.
constexpr float ClearGap = 16;
/// How much worse it is to cover the pointed ring's bright line than anything else to keep clear.
constexpr float PointedWeight = 100;
/// How much covering what the bubble should avoid counts against covering what it keeps clear.
constexpr float AvoidWeight = 0.05f;

float OverlapArea(const Engine::Rect& a, const Engine::Rect& b) {
  const Engine::Rect common = a.Intersect(b);
  return common.width * common.height;
}

Engine::Rect RectAround(glm::vec2 centre, glm::vec2 size) {
  return Engine::Rect::FromCorners(centre - size * 0.5f, centre + size * 0.5f);
}

float ClampInto(float value, float low, float high) {
  // A bubble larger than the screen stays centred on it.
  return low > high ? (low + high) * 0.5f : std::clamp(value, low, high);
}

}  // namespace

glm::vec2 RingEdgeTowards(const RingMark& ring, glm::vec2 towards) {
  const glm::vec2 away = towards - ring.centre;
  const float length = glm::length(away);
  if (length <= 0 || ring.halfAxes.x <= 0 || ring.halfAxes.y <= 0) return ring.centre;
  const glm::vec2 direction = away / length;
  const float across = std::hypot(direction.x / ring.halfAxes.x, direction.y / ring.halfAxes.y);
  return ring.centre + direction / across;
}

glm::vec2 ShiftRingOnScreen(glm::vec2 picture, glm::vec2 centre, Engine::Rect screen,
                            float shownShare, float mostShare) {
  glm::vec2 shift{0, 0};
  if (!screen.Contains(centre)) return shift;
  // A long ring moves along its length no further than across it.
  const glm::vec2 reach = picture * 0.5f * shownShare;
  const float most = std::min(picture.x, picture.y) * 0.5f * mostShare;
  const glm::vec2 low{screen.x, screen.y}, high{screen.x + screen.width, screen.y + screen.height};
  for (int axis : {0, 1}) {
    const float below = reach[axis] - (centre[axis] - low[axis]);
    const float above = reach[axis] - (high[axis] - centre[axis]);
    // Squeezed between both edges it stays where it is, to be flattened instead.
    if (below > 0 && above <= 0) shift[axis] = std::min(below, std::min(most, -above));
    if (above > 0 && below <= 0) shift[axis] = -std::min(above, std::min(most, -below));
  }
  return shift;
}

glm::vec2 FitRingOnScreen(glm::vec2 picture, glm::vec2 centre, Engine::Rect screen,
                          float shownShare, float leastShare) {
  const glm::vec2 room{std::min(centre.x - screen.x, screen.x + screen.width - centre.x),
                       std::min(centre.y - screen.y, screen.y + screen.height - centre.y)};
  for (int axis : {0, 1})
    if (room[axis] > 0 && shownShare > 0)
      picture[axis] = std::min(picture[axis],
                               std::max(2 * room[axis] / shownShare, picture[axis] * leastShare));
  return picture;
}

BubblePlacement PlaceBubble(glm::vec2 wanted, glm::vec2 size, Engine::Rect screen, float margin,
                            std::span<const Engine::Rect> keepClear,
                            const std::optional<RingMark>& pointed, float cornerInset,
                            std::span<const Engine::Rect> avoid) {
  const glm::vec2 half = size * 0.5f;
  const float lowY = screen.y + margin + half.y, highY = screen.y + screen.height - margin - half.y;
  const float lowX = screen.x + margin + half.x, highX = screen.x + screen.width - margin - half.x;
  const float x = ClampInto(wanted.x, lowX, highX);

  std::vector<float> heights{ClampInto(wanted.y, lowY, highY)};
  std::vector<float> sides{x};
  for (std::span<const Engine::Rect> rects : {keepClear, avoid})
    for (const Engine::Rect& clear : rects) {
      heights.push_back(ClampInto(clear.y + clear.height + ClearGap + half.y, lowY, highY));
      heights.push_back(ClampInto(clear.y - ClearGap - half.y, lowY, highY));
      sides.push_back(ClampInto(clear.x + clear.width + ClearGap + half.x, lowX, highX));
      sides.push_back(ClampInto(clear.x - ClearGap - half.x, lowX, highX));
    }
  // Every place beside or above and below the marks, the least way from where the step asks
  // first; a move up or down before one aside of the same length.
  std::vector<glm::vec2> places;
  for (float side : sides)
    for (float y : heights) places.push_back({side, y});
  const glm::vec2 asked{x, ClampInto(wanted.y, lowY, highY)};
  std::stable_sort(places.begin(), places.end(), [&](glm::vec2 a, glm::vec2 b) {
    const glm::vec2 da = glm::abs(a - asked), db = glm::abs(b - asked);
    return da.x + da.y < db.x + db.y || (da.x + da.y == db.x + db.y && da.x < db.x);
  });
  BubblePlacement placement;
  float leastCovered = -1;
  for (glm::vec2 centre : places) {
    const Engine::Rect body = RectAround(centre, size);
    float covered = 0;
    for (const Engine::Rect& clear : keepClear) covered += OverlapArea(body, clear);
    for (const Engine::Rect& device : avoid) covered += AvoidWeight * OverlapArea(body, device);
    // Where nothing clears them all, what the step asks the player to tap shows first.
    if (pointed) covered += PointedWeight * OverlapArea(body, pointed->Bounds());
    if (leastCovered < 0 || covered < leastCovered) {
      leastCovered = covered;
      placement.centre = centre;
      placement.covered = covered;
    }
    if (covered <= 0) break;
  }
  if (!pointed) return placement;

  // The tail leaves the edge that faces the ring: the top or bottom when the ring lies above or
  // below the bubble, a side when it lies beside it.
  const Engine::Rect body = RectAround(placement.centre, size);
  const glm::vec2 target = pointed->centre;
  const glm::vec2 low = body.Min(), high = body.Max();
  glm::vec2 base;
  if (target.y > high.y || target.y < low.y) {
    base = {ClampInto(target.x, low.x + cornerInset, high.x - cornerInset),
            target.y > high.y ? high.y : low.y};
  } else if (target.x > high.x || target.x < low.x) {
    base = {target.x > high.x ? high.x : low.x,
            ClampInto(target.y, low.y + cornerInset, high.y - cornerInset)};
  } else {
    return placement;  // the ring's centre lies under the bubble: nothing to point along
  }
  const glm::vec2 tip = RingEdgeTowards(*pointed, base);
  if (glm::length(base - target) <= glm::length(tip - target)) return placement;
  placement.tail = true;
  placement.tailBase = base;
  placement.tailTip = tip;
  return placement;
}

}  // namespace Simmerak::Tutorial
