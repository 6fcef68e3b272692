#pragma once

#include <optional>
#include <span>

#include <glm/vec2.hpp>

#include "engine/render/Rect.h"

namespace Simmerak::Tutorial {

/// A ring the lesson overlay draws round what a step is about, in the overlay's plane (y up):
/// its centre and the half-axes of its bright line.
struct RingMark {
  glm::vec2 centre{0, 0};
  glm::vec2 halfAxes{0, 0};
  Engine::Rect Bounds() const {
    return Engine::Rect::FromCorners(centre - halfAxes, centre + halfAxes);
  }
};

/// Where the lesson bubble stands and where its tail runs.
struct BubblePlacement {
  glm::vec2 centre{0, 0};
  /// False when the bubble speaks of nothing on screen, or already touches the ring it speaks of.
  bool tail = false;
  /// On the bubble's edge that faces the ring.
  glm::vec2 tailBase{0, 0};
  /// On the ring's bright line, where the line from its centre to the base crosses it.
  glm::vec2 tailTip{0, 0};
  /// How much of what it keeps clear the bubble covers there (the pointed ring's bright line
  /// counting many times over); 0 when it clears them all.
  float covered = 0;
};

/// The bubble stands where its step asks (`wanted`, its centre) unless it would cover one of
/// the rectangles to keep clear (the rings, the hand, the guests' orders); then it moves up or
/// down or aside, beside one of them, the least way that clears them all (up or down before
/// aside of the same length), keeping `margin` inside `screen`; and when no place clears them
/// all, it stands where it covers least, keeping off the `pointed` ring's bright line first. Its
/// tail leaves the edge facing the `pointed` ring, as near the ring's centre as `cornerInset` from
/// the bubble's corners allows, and ends on the ring's line, so that it points at the ring from
/// wherever the bubble stands. It keeps off what it should `avoid` as well (the kitchen's
/// devices, which the player is about to use) where a place nearby allows, but never at the
/// cost of covering what it keeps clear: that counts for far more.
BubblePlacement PlaceBubble(glm::vec2 wanted, glm::vec2 size, Engine::Rect screen, float margin,
                            std::span<const Engine::Rect> keepClear,
                            const std::optional<RingMark>& pointed, float cornerInset,
                            std::span<const Engine::Rect> avoid = {});

/// The point where the line from the ring's centre towards `towards` crosses its bright line.
glm::vec2 RingEdgeTowards(const RingMark& ring, glm::vec2 towards);

/// How far a ring picture of `picture` size centred at `centre` moves away from each edge of
/// `screen` it would run off, so that it shows out to `shownShare` of its half-size, by no more
/// than `mostShare` of its smaller half-size: what it points at stays well inside its line, and
/// the ring
/// keeps its shape where a flattened one would squeeze onto what stands beside it.
glm::vec2 ShiftRingOnScreen(glm::vec2 picture, glm::vec2 centre, Engine::Rect screen,
                            float shownShare, float mostShare);

/// The size of a ring picture centred at `centre`, flattened along each axis on which it would
/// run off `screen` so that it shows out to `shownShare` of its half-size (the outer edge of its
/// faint line), but never below `leastShare` of its size: squeezed further, its line would run
/// across what it rings (a counter's digits at the screen's top), so a ring about a control at
/// the very edge runs off it instead. A ring whose centre lies off the screen keeps its size.
glm::vec2 FitRingOnScreen(glm::vec2 picture, glm::vec2 centre, Engine::Rect screen,
                          float shownShare, float leastShare);

}  // namespace Simmerak::Tutorial
