#pragma once

#include <optional>
#include <span>

#include "engine/render/Rect.h"
#include "game/tutorial/BubblePlacement.h"

namespace Simmerak::Tutorial {

/// What a ring on a guest at the counter takes in or passes by: her face, where the kitchen can
/// tell where it is drawn, and her order bubble's cloud.
struct GuestSight {
  std::optional<Engine::Rect> face;
  Engine::Rect order;
  Engine::Rect Whole() const;
};

/// The ring round the guest a step serves: the inner edge of its bright line passes round her
/// face and her order bubble, its band cuts no face or bubble of the other guests waiting (each
/// is taken in whole or passed by), its bright line reaches no box of `keepOff` (the kitchen's
/// top bar, its pause button, the till on the counter) and its faint line as few as may be, and
/// it runs off the screen as little as its shape allows. A guest who stands so near that no line
/// passes between them (her bubble against the face of the guest beside her) is taken in whole
/// with her; where no ring clears everything, the one that crosses least. Where no ellipse keeps
/// its bright line and its faint line off everything and `corner` is given, the ring may be a
/// rounded rectangle with corners of that radius at its bright line (see `RingMark`), fitted to
/// what the ellipse holds: about two guests side by side it hugs their heads and bubbles where an
/// ellipse must reach out past their corners, over the top bar and off the screen.
RingMark FitRingRoundGuest(const GuestSight& guest, std::span<const GuestSight> others,
                           std::span<const Engine::Rect> keepOff, const Engine::Rect& screen,
                           float margin, float corner = 0);

/// Whether the band of the ring's bright line, from its inner edge out to the line, lies over a
/// part of the rectangle: it is neither wholly inside the inner edge nor wholly outside the line.
bool RingCuts(const RingMark& ring, const Engine::Rect& rect);

}  // namespace Simmerak::Tutorial
