#include "game/tutorial/BubblePlacement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Simmerak::Tutorial {

namespace {

/// Room left between the bubble and a ring it moved away from, in the overlay's units.
constexpr float ClearGap = 16;
/// How many times its drawn width a long tail's base takes at most.
constexpr float MostTailWidening = 1.5f;
/// How much worse it is to cover the pointed ring's bright line than anything else to keep clear.
constexpr float PointedWeight = 100;
/// How many places along a row, beside those next to the marks, a bubble whose tail keeps off
/// them may stand at.
constexpr int TailPlaces = 24;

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

RingMark RingMark::Line(float share) const {
  if (corner <= 0) return {centre, halfAxes * share};
  return {centre, halfAxes - glm::vec2((1 - share) * corner), corner * share};
}

float RingMark::Measure(glm::vec2 point) const {
  const glm::vec2 from = glm::abs(point - centre);
  if (corner <= 0) return glm::length(from / halfAxes);
  const glm::vec2 straight = glm::max(halfAxes - glm::vec2(corner), glm::vec2(0));
  return glm::length(glm::max(from - straight, glm::vec2(0))) / corner;
}

float RingMark::OffScreen(const Engine::Rect& screen) const {
  const glm::vec2 low = centre - halfAxes, high = centre + halfAxes;
  return std::max(0.0f, screen.x - low.x) + std::max(0.0f, screen.y - low.y) +
         std::max(0.0f, high.x - (screen.x + screen.width)) +
         std::max(0.0f, high.y - (screen.y + screen.height));
}

bool RingMark::Shows(const Engine::Rect& screen) const {
  const glm::vec2 half = halfAxes * 0.5f;
  return centre.x - half.x >= screen.x && centre.y - half.y >= screen.y &&
         centre.x + half.x <= screen.x + screen.width &&
         centre.y + half.y <= screen.y + screen.height;
}

std::pair<float, float> RingMark::NearAndFar(const Engine::Rect& rect) const {
  if (corner <= 0) {
    const glm::vec2 low = (rect.Min() - centre) / halfAxes, high = (rect.Max() - centre) / halfAxes;
    const glm::vec2 nearest{std::clamp(0.0f, low.x, high.x), std::clamp(0.0f, low.y, high.y)};
    const glm::vec2 farthest = glm::max(glm::abs(low), glm::abs(high));
    return {glm::length(nearest), glm::length(farthest)};
  }
  // The measure grows with the distance from the straight sides' box, so the nearest point is
  // the rectangle's point nearest the centre and the farthest one of its corners.
  const glm::vec2 nearest = glm::clamp(centre, rect.Min(), rect.Max());
  const glm::vec2 farthest =
      centre + glm::max(glm::abs(rect.Min() - centre), glm::abs(rect.Max() - centre));
  return {Measure(nearest), Measure(farthest)};
}

glm::vec2 RingEdgeTowards(const RingMark& ring, glm::vec2 towards) {
  const glm::vec2 away = towards - ring.centre;
  const float length = glm::length(away);
  if (length <= 0 || ring.halfAxes.x <= 0 || ring.halfAxes.y <= 0) return ring.centre;
  const glm::vec2 direction = away / length;
  if (ring.corner > 0) {
    // The line round a rounded ring, found along the ray: the measure grows along it.
    float inside = 0, outside = glm::length(ring.halfAxes) * 2;
    for (int step = 0; step < 40; ++step) {
      const float middle = (inside + outside) / 2;
      (ring.Measure(ring.centre + direction * middle) <= 1 ? inside : outside) = middle;
    }
    return ring.centre + direction * inside;
  }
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

bool BubblePlacement::ClearerThan(const BubblePlacement& other) const {
  if (covered != other.covered) return covered < other.covered;
  if (facesCovered != other.facesCovered) return facesCovered < other.facesCovered;
  return tailOver < other.tailOver;
}

namespace {

struct Tail {
  glm::vec2 base, tip;
};

/// The tail from the bubble's body to the ring: from the edge nearest the ring's centre, of those
/// that face it, as near the ring's centre as the corners allow; none when the ring's centre lies
/// under the bubble or the bubble's edge already reaches its line.
std::optional<Tail> TailTo(const Engine::Rect& body, const RingMark& ring, float cornerInset) {
  const glm::vec2 target = ring.centre;
  const glm::vec2 low = body.Min(), high = body.Max();
  std::optional<Tail> nearest;
  float nearestGap = 0;
  bool touches = false;
  auto consider = [&](glm::vec2 base, float gap) {
    const glm::vec2 tip = RingEdgeTowards(ring, base);
    if (glm::length(base - target) <= glm::length(tip - target)) touches = true;
    if (!nearest || gap < nearestGap) {
      nearest = Tail{base, tip};
      nearestGap = gap;
    }
  };
  const float alongX = ClampInto(target.x, low.x + cornerInset, high.x - cornerInset);
  const float alongY = ClampInto(target.y, low.y + cornerInset, high.y - cornerInset);
  if (target.y > high.y) consider({alongX, high.y}, target.y - high.y);
  if (target.y < low.y) consider({alongX, low.y}, low.y - target.y);
  if (target.x > high.x) consider({high.x, alongY}, target.x - high.x);
  if (target.x < low.x) consider({low.x, alongY}, low.x - target.x);
  if (touches) return std::nullopt;
  return nearest;
}

/// How long a stretch of the line from `from` to `to` runs inside the rectangle.
float LengthInside(glm::vec2 from, glm::vec2 to, const Engine::Rect& rect) {
  const glm::vec2 step = to - from;
  float low = 0, high = 1;
  for (int axis : {0, 1}) {
    const float min = axis == 0 ? rect.x : rect.y;
    const float max = min + (axis == 0 ? rect.width : rect.height);
    if (std::abs(step[axis]) < 1e-6f) {
      if (from[axis] < min || from[axis] > max) return 0;
      continue;
    }
    float t0 = (min - from[axis]) / step[axis], t1 = (max - from[axis]) / step[axis];
    if (t0 > t1) std::swap(t0, t1);
    low = std::max(low, t0);
    high = std::min(high, t1);
  }
  return high > low ? (high - low) * glm::length(step) : 0;
}

/// How much of the rectangle a tail covers: a wedge from `rootWidth` wide at `base` to a point
/// at `tip`, taken in slices across it.
float TailOverlap(glm::vec2 base, glm::vec2 tip, float rootWidth, const Engine::Rect& rect) {
  constexpr int Slices = 16;
  const glm::vec2 along = tip - base;
  const float length = glm::length(along);
  if (length <= 0) return 0;
  const glm::vec2 across = glm::vec2(-along.y, along.x) / length;
  float area = 0;
  for (int i = 0; i < Slices; ++i) {
    const float share = (i + 0.5f) / Slices;
    const glm::vec2 at = base + along * share;
    const glm::vec2 half = across * (rootWidth * 0.5f * (1 - share));
    area += LengthInside(at - half, at + half, rect) * length / Slices;
  }
  return area;
}

}  // namespace

namespace {

/// The bubble's place, its tail keeping off what the bubble keeps clear when `manners` give its
/// width.
BubblePlacement PlaceOnce(glm::vec2 wanted, glm::vec2 size, Engine::Rect screen, float margin,
                          std::span<const Engine::Rect> keepClear,
                          const std::optional<RingMark>& pointed, float cornerInset,
                          const BubbleManners& manners) {
  const glm::vec2 half = size * 0.5f;
  const float lowY = screen.y + margin + half.y, highY = screen.y + screen.height - margin - half.y;
  const float lowX = screen.x + margin + half.x, highX = screen.x + screen.width - margin - half.x;
  const float x = ClampInto(wanted.x, lowX, highX);

  std::vector<float> heights{ClampInto(wanted.y, lowY, highY)};
  std::vector<float> sides{x};
  for (std::span<const Engine::Rect> rects : {keepClear, manners.faces, manners.devices})
    for (const Engine::Rect& clear : rects) {
      heights.push_back(ClampInto(clear.y + clear.height + ClearGap + half.y, lowY, highY));
      heights.push_back(ClampInto(clear.y - ClearGap - half.y, lowY, highY));
      sides.push_back(ClampInto(clear.x + clear.width + ClearGap + half.x, lowX, highX));
      sides.push_back(ClampInto(clear.x - ClearGap - half.x, lowX, highX));
    }
  // Where its tail is to pass what it keeps clear by, places along each row between those
  // beside the marks, so that the tail may leave its edge beside one and miss it.
  if (pointed && manners.tailWidth > 0)
    for (int step = 0; step <= TailPlaces; ++step)
      sides.push_back(lowX > highX ? x : lowX + (highX - lowX) * step / TailPlaces);
  // The places where the tail leaves the bubble's edge right across from the ring's centre.
  if (pointed) {
    const glm::vec2 reach = glm::max(half - glm::vec2(cornerInset), glm::vec2(0));
    for (float sign : {-1.0f, 1.0f}) {
      sides.push_back(ClampInto(pointed->centre.x + sign * reach.x, lowX, highX));
      heights.push_back(ClampInto(pointed->centre.y + sign * reach.y, lowY, highY));
    }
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

  auto placeAt = [&](glm::vec2 centre) {
    BubblePlacement at;
    at.centre = centre;
    const Engine::Rect body = RectAround(centre, size);
    for (const Engine::Rect& clear : keepClear) at.covered += OverlapArea(body, clear);
    // Where nothing clears them all, what the step asks the player to tap shows first.
    if (pointed) at.covered += PointedWeight * OverlapArea(body, pointed->Bounds());
    for (const Engine::Rect& face : manners.faces) at.facesCovered += OverlapArea(body, face);
    if (pointed && (manners.mostTail > 0 || manners.tailWidth > 0))
      if (const std::optional<Tail> tail = TailTo(body, *pointed, cornerInset)) {
        if (manners.mostTail > 0)
          at.tailOver = std::max(0.0f, glm::distance(tail->base, tail->tip) - manners.mostTail);
        // The tail covers what it passes on its way to the ring it ends on, and a tail longer
        // than a wedge may be covers the screen with the rest of its length.
        if (manners.tailWidth > 0) {
          const float length = glm::distance(tail->base, tail->tip);
          const float root = TailBaseWidth(length, manners.tailWidth, manners.mostTail);
          for (const Engine::Rect& clear : keepClear)
            if (!clear.Contains(tail->tip))
              at.covered += TailOverlap(tail->base, tail->tip, root, clear);
          at.covered +=
              std::max(0.0f, length + manners.tailRoot - TailMostSlenderness * root) * root;
        }
      }
    return at;
  };
  auto onDevices = [&](glm::vec2 centre) {
    const Engine::Rect body = RectAround(centre, size);
    float area = 0;
    for (const Engine::Rect& device : manners.devices) area += OverlapArea(body, device);
    return area;
  };
  // What it covers of what it keeps clear, then of the faces.
  auto shows = [](const BubblePlacement& a, const BubblePlacement& b) {
    return a.covered != b.covered ? a.covered < b.covered : a.facesCovered < b.facesCovered;
  };

  // The clearest place of those in `row` (all rows when none), the nearest of equals.
  auto clearest = [&](std::optional<float> row) {
    std::optional<BubblePlacement> best;
    for (glm::vec2 centre : places) {
      if (row && centre.y != *row) continue;
      const BubblePlacement at = placeAt(centre);
      if (!best || shows(at, *best)) best = at;
      if (best->covered <= 0 && best->facesCovered <= 0) break;
    }
    return best.value_or(placeAt(asked));
  };
  // A bubble asked to stand at the screen's foot, where a lesson speaks, stays there as long as
  // a place along the foot shows what the step must.
  BubblePlacement placement = clearest(wanted.y <= lowY ? std::optional(lowY) : std::nullopt);
  if (placement.covered > 0 || placement.facesCovered > 0) placement = clearest(std::nullopt);
  // Along the row it stands in, where that shows as much: nearer its ring, so that its tail is
  // short, and then off the devices.
  auto better = [&](const BubblePlacement& a, float aDevices, const BubblePlacement& b,
                    float bDevices) {
    if (a.tailOver != b.tailOver) return a.tailOver < b.tailOver;
    return aDevices <= 0 && bDevices > 0;
  };
  float placedDevices = onDevices(placement.centre);
  if (placement.tailOver > 0 || placedDevices > 0) {
    const BubblePlacement first = placement;
    for (glm::vec2 centre : places) {
      if (centre.y != first.centre.y) continue;
      const BubblePlacement at = placeAt(centre);
      if (shows(at, first) || shows(first, at)) continue;
      if (const float devices = onDevices(centre); better(at, devices, placement, placedDevices)) {
        placement = at;
        placedDevices = devices;
      }
    }
  }
  if (!pointed) return placement;
  if (const std::optional<Tail> tail =
          TailTo(RectAround(placement.centre, size), *pointed, cornerInset)) {
    placement.tail = true;
    placement.tailBase = tail->base;
    placement.tailTip = tail->tip;
  }
  return placement;
}

}  // namespace

BubblePlacement PlaceBubble(glm::vec2 wanted, glm::vec2 size, Engine::Rect screen, float margin,
                            std::span<const Engine::Rect> keepClear,
                            const std::optional<RingMark>& pointed, float cornerInset,
                            const BubbleManners& manners) {
  // The bubble stands where neither it nor a short tail covers what it keeps clear, a bubble
  // asked to stand at the screen's foot staying there; where no such place is, it stands as
  // though its tail covered nothing.
  if (pointed && manners.tailWidth > 0) {
    const BubblePlacement placed =
        PlaceOnce(wanted, size, screen, margin, keepClear, pointed, cornerInset, manners);
    const float lowY = screen.y + margin + size.y * 0.5f;
    if (placed.covered <= 0 && (wanted.y > lowY || placed.centre.y <= lowY)) return placed;
  }
  BubbleManners untailed = manners;
  untailed.tailWidth = 0;
  return PlaceOnce(wanted, size, screen, margin, keepClear, pointed, cornerInset, untailed);
}

float TailBaseWidth(float length, float drawnWidth, float mostTail) {
  if (mostTail <= 0 || length <= mostTail) return drawnWidth;
  return std::min(drawnWidth * length / mostTail, MostTailWidening * drawnWidth);
}

RingMark FitRingRound(const Engine::Rect& box, const Engine::Rect& screen, float margin,
                      std::span<const Engine::Rect> keepOff) {
  const glm::vec2 middle = box.Center();
  const glm::vec2 half = glm::vec2(box.width, box.height) * 0.5f + glm::vec2(margin);
  const float reach = std::max(half.x, half.y);
  // A ring flatter or larger than it needs runs off less, but reads less as a ring round the
  // control: what it runs off is weighed against how far it reaches.
  struct Score {
    int crossed;
    float cost;
    bool operator<(const Score& other) const {
      if (crossed != other.crossed) return crossed < other.crossed;
      return cost < other.cost;
    }
  };
  std::optional<std::pair<Score, RingMark>> best;
  for (int i = 0; i <= RingCentres; ++i)
    for (int j = 0; j <= RingCentres; ++j) {
      const glm::vec2 shift{reach * (2.0f * i / RingCentres - 1),
                            reach * (2.0f * j / RingCentres - 1)};
      // The box's farthest corner from this centre, which the band's inner edge passes round.
      const glm::vec2 corner = half + glm::abs(shift);
      for (int k = 1; k <= RingShapes; ++k) {
        // How much of the inner edge's height the corner takes: low for a tall ring, high for a
        // flat one.
        const float share = RingFlattestShare * k / RingShapes;
        const glm::vec2 inner{corner.x / std::sqrt(1 - share * share), corner.y / share};
        const RingMark ring{middle + shift, inner / RingBandInner};
        const RingMark outer = ring.Line(RingBandOuter);
        int crossed = 0;
        for (const Engine::Rect& beside : keepOff) {
          if (outer.NearAndFar(beside).first <= 1) ++crossed;
        }
        const Score score{
            crossed + (ring.Shows(screen) ? 0 : 1),
            outer.OffScreen(screen) + RingReachWeight * (outer.halfAxes.x + outer.halfAxes.y)};
        if (!best || score < best->first) best = std::pair{score, ring};
      }
    }
  return best->second;
}

}  // namespace Simmerak::Tutorial
