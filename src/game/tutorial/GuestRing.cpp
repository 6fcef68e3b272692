#include "game/tutorial/GuestRing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Simmerak::Tutorial {

namespace {

/// How many centres about the box, along each axis, and how many shapes at each centre, the
/// ring is chosen from.
constexpr int RingCentres = 24;
constexpr int RingShapes = 48;
/// The most of its inner edge's height the box takes: a flatter ring would read as a bar.
constexpr float FlattestShare = 0.9f;
/// How far the centre may stand off the box's centre, as a share of the box's half-size.
constexpr float MostShift = 0.6f;
/// How much a pixel of a ring's reach weighs against a pixel of it run off the screen.
constexpr float ReachWeight = 0.05f;

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
  return Engine::Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

/// The measure of the rectangle's nearest and farthest points against an ellipse of these
/// half-axes (1 on the ellipse, less inside).
std::pair<float, float> NearAndFar(const Engine::Rect& rect, glm::vec2 centre, glm::vec2 half) {
  const glm::vec2 low = (rect.Min() - centre) / half, high = (rect.Max() - centre) / half;
  const glm::vec2 nearest{std::clamp(0.0f, low.x, high.x), std::clamp(0.0f, low.y, high.y)};
  const glm::vec2 farthest = glm::max(glm::abs(low), glm::abs(high));
  return {glm::length(nearest), glm::length(farthest)};
}

/// Whether the band of the bright line, from its inner edge out to the line, lies over a part of
/// the rectangle: it is neither wholly inside the inner edge nor wholly outside the line.
bool BandCuts(const RingMark& ring, const Engine::Rect& rect) {
  return NearAndFar(rect, ring.centre, ring.halfAxes * RingBandInner).second > 1 &&
         NearAndFar(rect, ring.centre, ring.halfAxes).first <= 1;
}

/// The ring whose inner edge passes round `box` with `margin` to spare and whose bright line
/// cuts none of `cut` (each held whole or passed by) and reaches none of `keepOff`, and then
/// whose faint line reaches as few of `keepOff` as may be; of those, the one that runs off the
/// screen least for its reach. Where none clears them all, the one that crosses fewest.
RingMark FitRound(const Engine::Rect& box, std::span<const Engine::Rect> cut,
                  std::span<const Engine::Rect> keepOff, const Engine::Rect& screen, float margin) {
  const glm::vec2 middle = box.Center();
  const glm::vec2 half = box.Size() * 0.5f + glm::vec2(margin);
  struct Score {
    int crossed, glowed;
    float cost;
    bool operator<(const Score& other) const {
      if (crossed != other.crossed) return crossed < other.crossed;
      if (glowed != other.glowed) return glowed < other.glowed;
      return cost < other.cost;
    }
  };
  std::optional<std::pair<Score, RingMark>> best;
  for (int i = 0; i <= RingCentres; ++i)
    for (int j = 0; j <= RingCentres; ++j) {
      const glm::vec2 shift =
          half * MostShift * glm::vec2(2.0f * i / RingCentres - 1, 2.0f * j / RingCentres - 1);
      const glm::vec2 corner = half + glm::abs(shift);
      for (int k = 1; k <= RingShapes; ++k) {
        const float share = FlattestShare * k / RingShapes;
        const glm::vec2 inner{corner.x / std::sqrt(1 - share * share), corner.y / share};
        const RingMark ring{middle + shift, inner / RingBandInner};
        const glm::vec2 outer = ring.halfAxes * RingBandOuter;
        const glm::vec2 low = ring.centre - outer, high = ring.centre + outer;
        const float off = std::max(0.0f, screen.x - low.x) + std::max(0.0f, screen.y - low.y) +
                          std::max(0.0f, high.x - (screen.x + screen.width)) +
                          std::max(0.0f, high.y - (screen.y + screen.height));
        int crossed = 0, glowed = 0;
        for (const Engine::Rect& beside : cut)
          if (BandCuts(ring, beside)) ++crossed;
        for (const Engine::Rect& beside : keepOff) {
          if (NearAndFar(beside, ring.centre, ring.halfAxes).first <= 1)
            ++crossed;
          else if (NearAndFar(beside, ring.centre, outer).first <= 1)
            ++glowed;
        }
        // Its centre stands on the screen by half its line's reach at least, so that most of
        // the line still shows round what it takes in.
        const glm::vec2 shown = ring.halfAxes * 0.5f;
        const bool shows = ring.centre.x - shown.x >= screen.x &&
                           ring.centre.y - shown.y >= screen.y &&
                           ring.centre.x + shown.x <= screen.x + screen.width &&
                           ring.centre.y + shown.y <= screen.y + screen.height;
        const Score score{crossed + (shows ? 0 : 1), glowed,
                          off + ReachWeight * (outer.x + outer.y)};
        if (!best || score < best->first) best = std::pair{score, ring};
      }
    }
  return best->second;
}

}  // namespace

Engine::Rect GuestSight::Whole() const { return face ? Union(*face, order) : order; }

bool RingCuts(const RingMark& ring, const Engine::Rect& rect) { return BandCuts(ring, rect); }

RingMark FitRingRoundGuest(const GuestSight& guest, std::span<const GuestSight> others,
                           std::span<const Engine::Rect> keepOff, const Engine::Rect& screen,
                           float margin) {
  std::vector<bool> held(others.size(), false);
  Engine::Rect box = guest.Whole();
  RingMark ring;
  // Each round takes in the guests the last ring could not pass by, until one passes them all;
  // every round holds one guest more, so there are at most as many as there are guests.
  for (std::size_t round = 0; round <= others.size(); ++round) {
    std::vector<Engine::Rect> besides;
    for (std::size_t i = 0; i < others.size(); ++i) {
      if (held[i]) continue;
      besides.push_back(others[i].order);
      if (others[i].face) besides.push_back(*others[i].face);
    }
    ring = FitRound(box, besides, keepOff, screen, margin);
    bool grown = false;
    for (std::size_t i = 0; i < others.size(); ++i) {
      if (held[i]) continue;
      if (!BandCuts(ring, others[i].order) && !(others[i].face && BandCuts(ring, *others[i].face)))
        continue;
      held[i] = true;
      box = Union(box, others[i].Whole());
      grown = true;
    }
    if (!grown) break;
  }
  return ring;
}

}  // namespace Simmerak::Tutorial
