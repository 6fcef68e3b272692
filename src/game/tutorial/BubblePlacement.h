#pragma once

#include <optional>
#include <span>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/render/Rect.h"

namespace Simmerak::Tutorial {

/// A ring the lesson overlay draws round what a step is about, in the overlay's plane (y up):
/// its centre and the half-size of its bright line. With no `corner` the line is the ellipse of
/// these half-axes; with one, a rounded rectangle of this half-size whose corners are quarter
/// rounds of that radius, as the ring picture drawn in nine slices shows it.
struct RingMark {
  glm::vec2 centre{0, 0};
  glm::vec2 halfAxes{0, 0};
  float corner = 0;
  Engine::Rect Bounds() const {
    return Engine::Rect::FromCorners(centre - halfAxes, centre + halfAxes);
  }
  /// Another line of the same ring picture, `share` of the bright line's reach: an ellipse
  /// scales about its centre, while a rounded ring's straight sides keep their length and only
  /// its corners' radius scales.
  RingMark Line(float share) const;
  /// Where the point stands against the line: 1 on it, less inside, more outside.
  float Measure(glm::vec2 point) const;
  /// The measure of the rectangle's nearest and farthest points.
  std::pair<float, float> NearAndFar(const Engine::Rect& rect) const;
  /// How far the line runs off `screen`, over its four sides together.
  float OffScreen(const Engine::Rect& screen) const;
  /// Whether the centre stands on `screen` by half the line's reach at least, so that most of
  /// the line still shows round what it takes in.
  bool Shows(const Engine::Rect& screen) const;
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
  /// How much of the guests' faces it covers there.
  float facesCovered = 0;
  /// How much longer than the longest tail it may have its tail is; 0 when it is short enough.
  float tailOver = 0;
  /// Whether this placement shows more of what it must than `other`: it covers less of what it
  /// keeps clear, or as little and less of the faces, or as little of both with a shorter tail.
  bool ClearerThan(const BubblePlacement& other) const;
};

/// What the bubble keeps off besides what it must keep clear, and how long its tail may run.
struct BubbleManners {
  /// The guests' faces, kept off wherever a place allows, after what it keeps clear.
  std::span<const Engine::Rect> faces;
  /// The kitchen's devices, which the player is about to use: the bubble slides sideways off
  /// them where the row it stands in allows, but never leaves that row for them, so that a
  /// bubble asked to stand at the screen's foot stays there.
  std::span<const Engine::Rect> devices;
  /// The longest tail, from the bubble's edge to the ring's line; a longer one is a long thin
  /// wedge across the screen, so the bubble slides along its row nearer its ring where that
  /// covers nothing more. 0 for no bound.
  float mostTail = 0;
  /// How wide the tail is at its root: a tail that runs across a rectangle to keep clear (but the
  /// ring it ends on) covers it as a wedge that wide, so the bubble stands where its tail passes
  /// what it keeps clear by, as it does itself, and is no more than `TailMostSlenderness` times
  /// as long as wide, where such a place is (one at the screen's foot for a bubble asked to
  /// stand there). 0 for a tail that covers nothing.
  float tailWidth = 0;
  /// How far the tail's root reaches under the bubble's rim, which its length counts.
  float tailRoot = 0;
};

/// The bubble stands where its step asks (`wanted`, its centre) unless it or its tail would cover
/// one of the rectangles to keep clear (the rings, the hand, the guests' orders) or it would cover
/// a guest's face;
/// then it moves up or down or aside, beside one of them, the least way that clears them (up or
/// down before aside of the same length), keeping `margin` inside `screen`. Asked to stand below
/// the lowest place on screen, at the screen's foot, it moves along the foot only, unless no
/// place there leaves the rectangles and faces uncovered. When no place clears them all, it
/// stands where it covers least, keeping off the `pointed` ring's bright line first, then off the
/// faces. Along the row it then stands in, it slides towards its ring where its tail would run
/// longer than `manners.mostTail`, and off the devices, as far as that covers nothing more. Its
/// tail leaves the edge nearest the `pointed` ring's centre, as near that centre as `cornerInset`
/// from the bubble's corners allows, and ends on the ring's line, so that it points at the ring
/// from wherever the bubble stands.
BubblePlacement PlaceBubble(glm::vec2 wanted, glm::vec2 size, Engine::Rect screen, float margin,
                            std::span<const Engine::Rect> keepClear,
                            const std::optional<RingMark>& pointed, float cornerInset,
                            const BubbleManners& manners = {});

/// How many times as long as it is wide at its root a tail may be: a longer one is a long thin
/// wedge across the screen.
inline constexpr float TailMostSlenderness = 4;

/// How wide a tail of this length is at its base, for a tail picture `drawnWidth` wide: as drawn
/// while it is no longer than `mostTail`, wider beyond, so that it keeps the shape of a tail, up
/// to half as wide again.
float TailBaseWidth(float length, float drawnWidth, float mostTail);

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

/// The ring picture's bright line, the mark players see, as a share of the picture's half-size:
/// the line a bubble's tail ends on.
inline constexpr float RingBrightLine = 32.0f / 40;
/// The outer edge of the ring picture's faint line, the last of it that shows: a ring is kept
/// on the screen up to this line.
inline constexpr float RingOuterEdge = 36.5f / 40;

/// The inner edge of a ring's bright line and the outer edge of its faint line, as shares of the
/// bright line's reach: the band a ring draws about its line.
inline constexpr float RingBandInner = 26.0f / 32;
inline constexpr float RingBandOuter = RingOuterEdge / RingBrightLine;

/// How many centres about a box, along each axis, and how many shapes at each centre, a ring
/// fitted round it is chosen from.
inline constexpr int RingCentres = 24;
inline constexpr int RingShapes = 48;
/// How much a pixel of a fitted ring's reach weighs against a pixel of it run off the screen.
inline constexpr float RingReachWeight = 0.05f;
/// The most of its inner edge's height a box takes: a flatter ring would read as a bar.
inline constexpr float RingFlattestShare = 0.9f;

/// The ring round a control of a screen's HUD (a counter, a bar with its markers): the one whose
/// band, from the inner edge of its bright line out to its faint line, passes round `box` with
/// `margin` to spare and reaches no box of `keepOff` (the controls beside it, which stay wholly
/// outside the band's outer edge), and which
/// runs off `screen` as little as its shape allows: about a control near the screen's edge it
/// stands off the control's centre and flattens into an ellipse along that edge rather than run
/// off it, as far as that does not make it much larger: a pixel less off the screen is worth
/// twenty more of reach; and its centre stands on the screen by half its line's reach. Where no
/// ring clears every box of `keepOff`, the one that crosses the fewest.
RingMark FitRingRound(const Engine::Rect& box, const Engine::Rect& screen, float margin,
                      std::span<const Engine::Rect> keepOff = {});

}  // namespace Simmerak::Tutorial
