#include "game/tutorial/GuestRing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Simmerak::Tutorial {

namespace {

/// How far the centre may stand off the box's centre, as a share of the box's half-size.
constexpr float MostShift = 0.6f;
/// How many rooms, from the whole margin down to a quarter of it, a rounded ring is tried with.
constexpr int RingRoundedRooms = 6;

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
  return Engine::Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

/// Whether the band of the bright line, from its inner edge out to the line, lies over a part of
/// the rectangle: it is neither wholly inside the inner edge nor wholly outside the line.
bool BandCuts(const RingMark& ring, const Engine::Rect& rect) {
  return ring.Line(RingBandInner).NearAndFar(rect).second > 1 && ring.NearAndFar(rect).first <= 1;
}

/// How a ring does: the boxes its band cuts or its bright line reaches (and one more if too
/// little of it shows), the boxes to keep off that its faint line reaches, and what it runs off
/// the screen for its reach. The fewer, the better, in that order.
struct Score {
  int crossed = 0, glowed = 0;
  float cost = 0;
  bool operator<(const Score& other) const {
    if (crossed != other.crossed) return crossed < other.crossed;
    if (glowed != other.glowed) return glowed < other.glowed;
    return cost < other.cost;
  }
};

Score Judge(const RingMark& ring, std::span<const Engine::Rect> cut,
            std::span<const Engine::Rect> keepOff, const Engine::Rect& screen) {
  const RingMark outer = ring.Line(RingBandOuter);
  Score score;
  for (const Engine::Rect& beside : cut)
    if (BandCuts(ring, beside)) ++score.crossed;
  for (const Engine::Rect& beside : keepOff) {
    if (ring.NearAndFar(beside).first <= 1)
      ++score.crossed;
    else if (outer.NearAndFar(beside).first <= 1)
      ++score.glowed;
  }
  if (!ring.Shows(screen)) ++score.crossed;
  score.cost = outer.OffScreen(screen) + RingReachWeight * (outer.halfAxes.x + outer.halfAxes.y);
  return score;
}

/// The ring whose inner edge passes round `box` with `margin` to spare and whose bright line
/// cuts none of `cut` (each held whole or passed by) and reaches none of `keepOff`, and then
/// whose faint line reaches as few of `keepOff` as may be; of those, the one that runs off the
/// screen least for its reach. Where none clears them all, the one that crosses fewest.
std::pair<RingMark, Score> FitRound(const Engine::Rect& box, std::span<const Engine::Rect> cut,
                                    std::span<const Engine::Rect> keepOff,
                                    const Engine::Rect& screen, float margin) {
  const glm::vec2 middle = box.Center();
  const glm::vec2 half = box.Size() * 0.5f + glm::vec2(margin);
  std::optional<std::pair<RingMark, Score>> best;
  for (int i = 0; i <= RingCentres; ++i)
    for (int j = 0; j <= RingCentres; ++j) {
      const glm::vec2 shift =
          half * MostShift * glm::vec2(2.0f * i / RingCentres - 1, 2.0f * j / RingCentres - 1);
      const glm::vec2 corner = half + glm::abs(shift);
      for (int k = 1; k <= RingShapes; ++k) {
        const float share = RingFlattestShare * k / RingShapes;
        const glm::vec2 inner{corner.x / std::sqrt(1 - share * share), corner.y / share};
        const RingMark ring{middle + shift, inner / RingBandInner};
        const Score score = Judge(ring, cut, keepOff, screen);
        if (!best || score < best->second) best = std::pair{ring, score};
      }
    }
  return *best;
}

/// The rounded ring whose inner edge passes round `box` with `margin` to spare, or with as much
/// of it as keeps its bright line off what it must keep off (the top bar above a guest), its
/// corners of radius `corner`: it hugs a wide box where an ellipse must reach out to its corners.
std::pair<RingMark, Score> FitRounded(const Engine::Rect& box, std::span<const Engine::Rect> cut,
                                      std::span<const Engine::Rect> keepOff,
                                      const Engine::Rect& screen, float margin, float corner) {
  const float inner = corner * RingBandInner;
  std::optional<std::pair<RingMark, Score>> best;
  for (int k = 0; k <= RingRoundedRooms; ++k) {
    const float room = margin * (1 - 0.75f * k / RingRoundedRooms);
    // The inner edge's corner rounds pass round the box's corners with `room` to spare; its
    // straight sides then stand a little further off.
    const glm::vec2 straight = glm::max(
        box.Size() * 0.5f + glm::vec2(room) - glm::vec2(inner / std::sqrt(2.0f)), glm::vec2(0));
    const RingMark ring{box.Center(), straight + glm::vec2(corner), corner};
    const Score score = Judge(ring, cut, keepOff, screen);
    if (!best || score < best->second) best = std::pair{ring, score};
  }
  return *best;
}

}  // namespace

Engine::Rect GuestSight::Whole() const { return face ? Union(*face, order) : order; }

bool RingCuts(const RingMark& ring, const Engine::Rect& rect) { return BandCuts(ring, rect); }

namespace {

/// The ring of one shape round the guest: each round takes in the guests the last ring could not
/// pass by, until one passes them all; every round holds one guest more, so there are at most as
/// many as there are guests. `held` starts with the guests taken in already.
template <typename Fit>
std::pair<RingMark, Score> HoldRound(const GuestSight& guest, std::span<const GuestSight> others,
                                     std::vector<bool>& held, const Fit& fit) {
  Engine::Rect box = guest.Whole();
  for (std::size_t i = 0; i < others.size(); ++i)
    if (held[i]) box = Union(box, others[i].Whole());
  std::pair<RingMark, Score> ring;
  for (std::size_t round = 0; round <= others.size(); ++round) {
    std::vector<Engine::Rect> besides;
    for (std::size_t i = 0; i < others.size(); ++i) {
      if (held[i]) continue;
      besides.push_back(others[i].order);
      if (others[i].face) besides.push_back(*others[i].face);
    }
    ring = fit(box, besides);
    bool grown = false;
    for (std::size_t i = 0; i < others.size(); ++i) {
      if (held[i]) continue;
      if (!BandCuts(ring.first, others[i].order) &&
          !(others[i].face && BandCuts(ring.first, *others[i].face)))
        continue;
      held[i] = true;
      box = Union(box, others[i].Whole());
      grown = true;
    }
    if (!grown) break;
  }
  return ring;
}

}  // namespace

RingMark FitRingRoundGuest(const GuestSight& guest, std::span<const GuestSight> others,
                           std::span<const Engine::Rect> keepOff, const Engine::Rect& screen,
                           float margin, float corner) {
  std::vector<bool> held(others.size(), false);
  const auto [ring, score] = HoldRound(
      guest, others, held, [&](const Engine::Rect& box, std::span<const Engine::Rect> cut) {
        return FitRound(box, cut, keepOff, screen, margin);
      });
  if ((score.crossed == 0 && score.glowed == 0) || corner <= 0) return ring;
  // No ellipse keeps its line and glow off everything: a rounded ring holds what the ellipse
  // holds, and any guest it cannot pass by, where it crosses and glows over no more.
  const auto [rounded, roundedScore] = HoldRound(
      guest, others, held, [&](const Engine::Rect& box, std::span<const Engine::Rect> cut) {
        return FitRounded(box, cut, keepOff, screen, margin, corner);
      });
  return std::pair(roundedScore.crossed, roundedScore.glowed) <=
                 std::pair(score.crossed, score.glowed)
             ? rounded
             : ring;
}

}  // namespace Simmerak::Tutorial
