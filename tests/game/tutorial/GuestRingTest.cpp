#include "game/tutorial/GuestRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Simmerak::Tutorial {
namespace {

// The café's kitchen as the camera shows it, in reference pixels of the 1920 by 1080 screen
// (y down): the counter spots' centres from left to right, and about a spot's centre the box of
// a guest's head with her hair and the cloud of her order bubble beside it, as they are drawn;
// the cake stand and the till on the counter's ends.
constexpr float SpotX[] = {366, 717, 1068, 1419};
constexpr Engine::Rect Face{-110, 150, 198, 230};
constexpr Engine::Rect Order{66, 186, 194, 172};
constexpr Engine::Rect Till{1712, 378, 168, 148};
constexpr Engine::Rect CakeStand{25, 370, 170, 155};
// The HUD in canvas units of a 1080 high screen, for a left-to-right reader: the top bar's
// customers left at the left end, the goal's bar and count about the middle, the combo meter at
// the right end (its x from the right edge), and the pause button below the meter.
constexpr Engine::Rect CustomersLeft{45, 14, 290, 96};
constexpr Engine::Rect Goal{-305, 27, 400, 70};     // from the middle
constexpr Engine::Rect Combo{-395, 28, 330, 80};    // from the right edge
constexpr Engine::Rect Pause{-116, 174, 112, 112};  // from the right edge

struct Screen {
  float width, height;
};

Engine::Rect Shifted(Engine::Rect rect, float x) {
  rect.x += x;
  return rect;
}

/// A reference rectangle where the kitchen camera draws it: the reference screen's whole width
/// on a narrower screen, its whole height on a wider one, centred.
Engine::Rect InKitchen(const Engine::Rect& rect, Screen screen) {
  const float scale = std::min(screen.width / 1920, screen.height / 1080);
  const glm::vec2 offset{(screen.width - 1920 * scale) / 2, (screen.height - 1080 * scale) / 2};
  return Engine::Rect::FromCorners(rect.Min() * scale + offset, rect.Max() * scale + offset);
}

GuestSight GuestAt(int spot, Screen screen) {
  return {InKitchen(Shifted(Face, SpotX[spot]), screen),
          InKitchen(Shifted(Order, SpotX[spot]), screen)};
}

/// The HUD's controls come first in what the ring keeps off, the counter's dressing after them.
constexpr std::size_t HudControls = 4;

std::vector<Engine::Rect> Hud(Screen screen, bool rightToLeft) {
  const float scale = screen.height / 1080;
  auto at = [&](Engine::Rect rect, float from) {
    rect = {rect.x * scale + from, rect.y * scale, rect.width * scale, rect.height * scale};
    if (rightToLeft) rect.x = screen.width - rect.x - rect.width;
    return rect;
  };
  return {at(CustomersLeft, 0),    at(Goal, screen.width / 2), at(Combo, screen.width),
          at(Pause, screen.width), InKitchen(Till, screen),    InKitchen(CakeStand, screen)};
}

/// Whether the ring's bright line reaches a part of the rectangle.
bool Reaches(const RingMark& ring, const Engine::Rect& rect) {
  const glm::vec2 nearest = glm::clamp(ring.centre, rect.Min(), rect.Max());
  return ring.Measure(nearest) <= 1;
}

bool Inside(const RingMark& ring, const Engine::Rect& rect) {
  const glm::vec2 far = ring.centre + glm::max(glm::abs(rect.Min() - ring.centre),
                                               glm::abs(rect.Max() - ring.centre));
  return ring.Line(RingBandInner).Measure(far) <= 1;
}

const Screen Screens[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};

/// The corners of a rounded ring's bright line: the ring picture's quarter rounds, 40 canvas
/// units of a 1080 high screen, its line at four fifths of them.
float Corner(Screen screen) { return 32 * screen.height / 1080; }

RingMark Fit(int served, int other, Screen screen, bool rightToLeft) {
  const GuestSight guest = GuestAt(served, screen);
  const std::vector<GuestSight> others{GuestAt(other, screen)};
  return FitRingRoundGuest(guest, others, Hud(screen, rightToLeft),
                           {0, 0, screen.width, screen.height}, 3, Corner(screen));
}

std::string Where(int served, int other, Screen screen, bool rightToLeft, const RingMark& ring) {
  return fmt::format(
      "{}x{}{}, served at {}, the other at {}: ring at {:.0f},{:.0f} {:.0f}x{:.0f} corner {:.0f}",
      screen.width, screen.height, rightToLeft ? " right to left" : "", served, other,
      ring.centre.x, ring.centre.y, ring.halfAxes.x, ring.halfAxes.y, ring.corner);
}

// Two guests wait in the first lesson, the one served on any spot and the other on any other,
// on every screen from 4:3 to 21:9 and in both reading directions: the ring round the one served
// holds her bubble, cuts no face or bubble, and shows.
TEST(GuestRing, HoldsOrPassesByEveryFaceAndBubbleAtEveryPlace) {
  for (const Screen screen : Screens)
    for (const bool rightToLeft : {false, true})
      for (int served = 0; served < 4; ++served)
        for (int other = 0; other < 4; ++other) {
          if (other == served) continue;
          const RingMark ring = Fit(served, other, screen, rightToLeft);
          const std::string where = Where(served, other, screen, rightToLeft, ring);
          const GuestSight guest = GuestAt(served, screen), beside = GuestAt(other, screen);
          EXPECT_TRUE(Inside(ring, guest.order)) << where;
          for (const GuestSight& sight : {guest, beside}) {
            EXPECT_FALSE(RingCuts(ring, *sight.face)) << where << ": a face";
            EXPECT_FALSE(RingCuts(ring, sight.order)) << where << ": a bubble";
          }
          // The line shows out to half its reach at least on every side.
          const glm::vec2 half = ring.halfAxes * 0.5f;
          EXPECT_TRUE(ring.centre.x - half.x >= 0 && ring.centre.y - half.y >= 0 &&
                      ring.centre.x + half.x <= screen.width &&
                      ring.centre.y + half.y <= screen.height)
              << where << ": off the screen";
        }
}

// A guest whose bubble stands against the face of the guest beside her is ringed with her: no
// line passes between them. One with the other far along the counter is ringed by herself.
TEST(GuestRing, TakesInAGuestAgainstHerAndPassesByOneApart) {
  const Screen screen{1280, 720};
  for (int served = 0; served < 4; ++served)
    for (int other = 0; other < 4; ++other) {
      if (other == served) continue;
      const RingMark ring = Fit(served, other, screen, false);
      const GuestSight beside = GuestAt(other, screen);
      const bool against = std::abs(served - other) == 1;
      EXPECT_EQ(Inside(ring, *beside.face) && Inside(ring, beside.order), against)
          << Where(served, other, screen, false, ring);
      if (!against) {
        EXPECT_FALSE(Reaches(ring, *beside.face) || Reaches(ring, beside.order))
            << Where(served, other, screen, false, ring);
      }
    }
}

// The ring passes the top bar's counters and the pause button by on every screen and in both
// reading directions, two guests side by side too, which no line can pass between: where no
// ellipse round them both keeps off the HUD, a rounded ring hugs them under it.
TEST(GuestRing, KeepsOffTheTopBarAndThePauseButton) {
  int rounded = 0;
  for (const Screen screen : Screens)
    for (const bool rightToLeft : {false, true})
      for (int served = 0; served < 4; ++served)
        for (int other = 0; other < 4; ++other) {
          if (other == served) continue;
          const RingMark ring = Fit(served, other, screen, rightToLeft);
          if (ring.corner > 0) ++rounded;
          const std::vector<Engine::Rect> hud = Hud(screen, rightToLeft);
          for (std::size_t i = 0; i < HudControls; ++i)
            EXPECT_FALSE(Reaches(ring, hud[i])) << Where(served, other, screen, rightToLeft, ring)
                                                << ": the HUD at " << hud[i].x << "," << hud[i].y;
        }
  // The pair at the pause button's end on a 4:3 screen is one no ellipse keeps off it.
  EXPECT_GT(rounded, 0);
}

// A rounded ring's line: straight along its sides, its corners quarter rounds, its other lines
// standing off it by the same width all round.
TEST(GuestRing, RoundedRingLine) {
  const RingMark ring{{100, 50}, {80, 30}, 20};
  EXPECT_NEAR(ring.Measure({179.5f, 50}), 1.0f - 0.5f / 20, 1e-5f);
  EXPECT_FLOAT_EQ(ring.Measure({100, 80}), 1.0f);
  EXPECT_FLOAT_EQ(ring.Measure({160 + 20 / std::sqrt(2.0f), 60 + 20 / std::sqrt(2.0f)}), 1.0f);
  EXPECT_GT(ring.Measure({180, 80}), 1.0f);  // the rectangle's corner lies outside the round
  const RingMark inner = ring.Line(0.5f);
  EXPECT_FLOAT_EQ(inner.halfAxes.x, 70);
  EXPECT_FLOAT_EQ(inner.corner, 10);
  EXPECT_FLOAT_EQ(inner.Measure({170, 50}), 1.0f);
  const auto [nearest, farthest] = ring.NearAndFar({150, 20, 40, 20});
  EXPECT_FLOAT_EQ(nearest, 0.0f);
  EXPECT_GT(farthest, 1.0f);
  EXPECT_TRUE(RingCuts(ring, {170, 40, 30, 10}));
  EXPECT_FALSE(RingCuts(ring, {90, 40, 20, 20}));
}

}  // namespace
}  // namespace Simmerak::Tutorial
