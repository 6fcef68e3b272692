#include "game/tutorial/BubblePlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Simmerak::Tutorial {
namespace {

// A 1920 by 1080 overlay centred on its origin, y up, and a bubble of the shipped size.
constexpr Engine::Rect Screen{-960, -540, 1920, 1080};
constexpr glm::vec2 Bubble{900, 220};
constexpr float Margin = 16, Inset = 70;

BubblePlacement Place(glm::vec2 wanted, const RingMark& ring) {
  const std::vector<Engine::Rect> clear{ring.Bounds()};
  return PlaceBubble(wanted, Bubble, Screen, Margin, clear, ring, Inset);
}

Engine::Rect Body(const BubblePlacement& placed) {
  return Engine::Rect::FromCorners(placed.centre - Bubble * 0.5f, placed.centre + Bubble * 0.5f);
}

float OnRing(const RingMark& ring, glm::vec2 point) {
  return std::hypot((point.x - ring.centre.x) / ring.halfAxes.x,
                    (point.y - ring.centre.y) / ring.halfAxes.y);
}

TEST(BubblePlacement, TailLeavesTheEdgeFacingTheRingAndEndsOnItsLine) {
  struct Case {
    const char* what;
    RingMark ring;
    glm::vec2 base;  // where the tail must leave the bubble
  };
  const Case cases[] = {
      // A counter in the top left corner: the top edge, as far left as the corner allows.
      {"top left", {{-860, 480}, {40, 40}}, {-450 + Inset, 110}},
      // A device below and right of the middle: the bottom edge, right under it.
      {"below", {{200, -300}, {60, 60}}, {200, -110}},
      // A wide ellipse to the right at the bubble's height: the right edge.
      {"beside", {{800, 40}, {80, 30}}, {450, 40}},
  };
  for (const Case& c : cases) {
    const BubblePlacement placed = Place({0, 0}, c.ring);
    EXPECT_EQ(placed.centre, glm::vec2(0, 0)) << c.what;
    ASSERT_TRUE(placed.tail) << c.what;
    EXPECT_NEAR(placed.tailBase.x, c.base.x, 0.01f) << c.what;
    EXPECT_NEAR(placed.tailBase.y, c.base.y, 0.01f) << c.what;
    EXPECT_NEAR(OnRing(c.ring, placed.tailTip), 1, 1e-4f) << c.what;
    // The tip lies on the line from the ring's centre to the base: the tail aims at the centre.
    const glm::vec2 toBase = glm::normalize(placed.tailBase - c.ring.centre);
    const glm::vec2 toTip = glm::normalize(placed.tailTip - c.ring.centre);
    EXPECT_NEAR(glm::dot(toBase, toTip), 1, 1e-5f) << c.what;
  }
}

TEST(BubblePlacement, MovesOffARingItWouldCoverTheLeastWayOnScreen) {
  // A ring just above the middle: the nearer clear place is under it.
  const RingMark upper{{100, 60}, {120, 120}};
  BubblePlacement placed = Place({0, 0}, upper);
  EXPECT_FLOAT_EQ(placed.centre.y, 60 - 120 - 16 - 110);
  EXPECT_FALSE(Body(placed).Intersect(upper.Bounds()).width > 0 &&
               Body(placed).Intersect(upper.Bounds()).height > 0);
  ASSERT_TRUE(placed.tail);
  EXPECT_FLOAT_EQ(placed.tailBase.y, placed.centre.y + 110);

  // A ring low on the screen: below it there is no room, so the bubble goes above it.
  const RingMark low{{0, -380}, {100, 100}};
  placed = Place({0, -300}, low);
  EXPECT_FLOAT_EQ(placed.centre.y, -380 + 100 + 16 + 110);

  // A guest ringed above and a device below with no room between: the device it points at
  // stays clear and the bubble covers part of the guest instead.
  const RingMark guest{{0, 200}, {150, 200}}, device{{0, -250}, {60, 60}};
  const std::vector<Engine::Rect> both{guest.Bounds(), device.Bounds()};
  placed = PlaceBubble({0, 0}, Bubble, Screen, Margin, both, device, Inset);
  EXPECT_FALSE(Body(placed).Intersect(guest.Bounds()).Empty());
  EXPECT_TRUE(Body(placed).Intersect(device.Bounds()).Empty());

  // The same guest and device at the side of a wide screen: no height clears them, a place
  // beside them does: just right of the guest, at the height asked for.
  const RingMark sideGuest{{-500, 200}, {150, 200}}, sideDevice{{-500, -250}, {60, 60}};
  const std::vector<Engine::Rect> aside{sideGuest.Bounds(), sideDevice.Bounds()};
  placed = PlaceBubble({0, 0}, Bubble, Screen, Margin, aside, sideDevice, Inset);
  EXPECT_EQ(placed.centre, glm::vec2(-350 + 16 + 450, 0));
  EXPECT_TRUE(Body(placed).Intersect(sideGuest.Bounds()).Empty());
  EXPECT_TRUE(Body(placed).Intersect(sideDevice.Bounds()).Empty());
  EXPECT_TRUE(placed.tail);

  // Asked to stand off the screen, the bubble is kept inside it.
  placed = Place({900, 600}, {{-800, -400}, {20, 20}});
  EXPECT_FLOAT_EQ(placed.centre.x, 960 - Margin - 450);
  EXPECT_FLOAT_EQ(placed.centre.y, 540 - Margin - 110);
}

TEST(BubblePlacement, SlidesAlongItsRowOffDevicesButNeverLeavesItForThem) {
  const RingMark ring{{-700, -380}, {80, 80}};
  const std::vector<Engine::Rect> clear{ring.Bounds()};
  const float foot = -540 + Margin + 110;
  struct Case {
    const char* what;
    Engine::Rect device;
    bool slides;
  };
  const Case cases[] = {
      // A pot in the middle of the foot, where no place along it clears: the bubble stays where
      // it is asked to, over the pot, rather than climb the screen.
      {"no room along the foot", {-100, -540, 200, 160}, false},
      // A bin at the right: it slides left, clear of the bin and short of the ring.
      {"room beside it", {300, -540, 200, 160}, true},
  };
  for (const Case& c : cases) {
    const std::vector<Engine::Rect> devices{c.device};
    const BubblePlacement placed =
        PlaceBubble({0, -1000}, Bubble, Screen, Margin, clear, ring, Inset, {.devices = devices});
    EXPECT_FLOAT_EQ(placed.centre.y, foot) << c.what;
    EXPECT_EQ(placed.centre.x < 0, c.slides) << c.what;
    EXPECT_EQ(Body(placed).Intersect(c.device).Empty(), c.slides) << c.what;
    EXPECT_FLOAT_EQ(placed.covered, 0) << c.what;
  }

  // Devices across the whole foot and a guest's order right above them: the bubble covers a
  // device rather than the order.
  const std::vector<Engine::Rect> counter{{-960, -540, 1920, 250}};
  const std::vector<Engine::Rect> order{{-960, -290, 1920, 830}};
  const BubblePlacement placed = PlaceBubble({0, -430}, Bubble, Screen, Margin, order, std::nullopt,
                                             Inset, {.devices = counter});
  EXPECT_TRUE(Body(placed).Intersect(order[0]).Empty());
  EXPECT_FALSE(Body(placed).Intersect(counter[0]).Empty());
}

TEST(BubblePlacement, KeepsOffAGuestsFaceWhereAPlaceAllowsButNotOverWhatItKeepsClear) {
  // A served guest's face in the middle of the screen, where a message is asked to stand: the
  // bubble moves up or down off it.
  const std::vector<Engine::Rect> face{{-80, -60, 160, 180}};
  BubblePlacement placed =
      PlaceBubble({0, 0}, Bubble, Screen, Margin, {}, std::nullopt, Inset, {.faces = face});
  EXPECT_TRUE(Body(placed).Intersect(face[0]).Empty());
  EXPECT_FLOAT_EQ(placed.centre.x, 0);

  // With orders above and below the face and the screen's sides, no place clears both: the
  // orders stay in sight and the face is covered.
  const std::vector<Engine::Rect> orders{{-960, 140, 1920, 400}, {-960, -540, 1920, 420}};
  placed =
      PlaceBubble({0, 0}, Bubble, Screen, Margin, orders, std::nullopt, Inset, {.faces = face});
  EXPECT_FLOAT_EQ(placed.covered, 0);
  EXPECT_GT(placed.facesCovered, 0);
}

TEST(BubblePlacement, TailStaysShortOnceBounded) {
  // The coffee machine ringed at the right, over the foot where the bubble is asked to stand.
  const RingMark coffee{{780, -150}, {70, 70}};
  const std::vector<Engine::Rect> clear{coffee.Bounds()};
  const float most = 130;
  auto length = [](const BubblePlacement& at) { return glm::distance(at.tailBase, at.tailTip); };

  // Unbounded, it stands in the middle of the foot, its tail a long wedge to the machine.
  BubblePlacement placed = PlaceBubble({0, -1000}, Bubble, Screen, Margin, clear, coffee, Inset);
  ASSERT_TRUE(placed.tail);
  EXPECT_GT(length(placed), 2 * most);

  // Bounded, it slides along the foot until its tail leaves its top edge right under the ring.
  placed =
      PlaceBubble({0, -1000}, Bubble, Screen, Margin, clear, coffee, Inset, {.mostTail = most});
  ASSERT_TRUE(placed.tail);
  EXPECT_LE(length(placed), most);
  EXPECT_FLOAT_EQ(placed.centre.y, -540 + Margin + 110);
  EXPECT_FLOAT_EQ(placed.tailBase.y, placed.centre.y + 110);
  EXPECT_NEAR(placed.tailBase.x, coffee.centre.x, 0.01f);
  EXPECT_FLOAT_EQ(placed.tailOver, 0);
  EXPECT_TRUE(Body(placed).Intersect(coffee.Bounds()).Empty());

  // A face in the way of the short tail's place keeps the bubble off it: the tail runs longer
  // rather than the bubble cover the face.
  const std::vector<Engine::Rect> face{{-960, -540, 1920, 200}};
  placed = PlaceBubble({0, 0}, Bubble, Screen, Margin, clear, coffee, Inset,
                       {.faces = face, .mostTail = most});
  EXPECT_FLOAT_EQ(placed.facesCovered, 0);
}

TEST(BubblePlacement, TailPassesByWhatTheBubbleKeepsClear) {
  // A countdown ringed in the top left corner and a widget standing right below it, the bubble
  // asked to stand below them both, at the screen's left.
  const RingMark countdown{{-800, 440}, {90, 40}};
  const Engine::Rect widget{-860, 220, 120, 160};
  const std::vector<Engine::Rect> clear{countdown.Bounds(), widget};
  constexpr float Width = 50;
  // Whether the tail's wedge, `Width` at its base, reaches into the widget.
  auto crosses = [&](const BubblePlacement& at) {
    const glm::vec2 along = at.tailTip - at.tailBase;
    const glm::vec2 across = glm::normalize(glm::vec2(-along.y, along.x)) * (Width / 2);
    for (int i = 0; i <= 100; ++i)
      for (int j = -10; j <= 10; ++j) {
        const float share = i / 100.0f;
        const glm::vec2 point = at.tailBase + along * share + across * (1 - share) * (j / 10.0f);
        if (widget.Contains(point)) return true;
      }
    return false;
  };

  // Not told how wide its tail is, the bubble stands below the widget and its tail runs up
  // across it.
  BubblePlacement placed = PlaceBubble({-600, 0}, Bubble, Screen, Margin, clear, countdown, Inset);
  ASSERT_TRUE(placed.tail);
  EXPECT_TRUE(crosses(placed));

  // Told, it stands where neither it nor its tail covers the widget, its tail still on the ring.
  placed =
      PlaceBubble({-600, 0}, Bubble, Screen, Margin, clear, countdown, Inset, {.tailWidth = Width});
  ASSERT_TRUE(placed.tail);
  EXPECT_FALSE(crosses(placed));
  EXPECT_TRUE(Body(placed).Intersect(widget).Empty());
  EXPECT_TRUE(Body(placed).Intersect(countdown.Bounds()).Empty());
  EXPECT_NEAR(OnRing(countdown, placed.tailTip), 1, 1e-4f);
  EXPECT_FLOAT_EQ(placed.covered, 0);
}

TEST(BubblePlacement, TailWidensBeyondItsLongestLengthUpToHalfAsWideAgain) {
  struct Case {
    float length, width;
  };
  for (const Case c : {Case{40, 64}, Case{130, 64}, Case{162.5f, 80}, Case{1000, 96}})
    EXPECT_FLOAT_EQ(TailBaseWidth(c.length, 64, 130), c.width) << c.length;
  EXPECT_FLOAT_EQ(TailBaseWidth(1000, 64, 0), 64);
}

TEST(BubblePlacement, NoTailWithoutARingOrWhenTheBubbleTouchesIt) {
  EXPECT_FALSE(PlaceBubble({0, 0}, Bubble, Screen, Margin, {}, std::nullopt, Inset).tail);
  // A ring bigger than the gap to the bubble: the bubble's edge already lies inside it.
  const RingMark hugging{{0, 200}, {300, 100}};
  const std::vector<Engine::Rect> none;
  EXPECT_FALSE(PlaceBubble({0, 0}, Bubble, Screen, Margin, none, hugging, Inset).tail);
}

TEST(BubblePlacement, RingFlattensAgainstTheEdgesItWouldRunOff) {
  struct Case {
    const char* what;
    glm::vec2 centre, picture, fitted;
  };
  // Shown out to half its half-size, so a picture 200 high needs 50 of room above and below; and
  // squeezed to no less than half its size.
  const Case cases[] = {
      {"in the middle", {0, 0}, {600, 200}, {600, 200}},
      // The map's progress bar: 40 below the top edge, so 160 high at most; as wide as before.
      {"at the top", {300, 500}, {1400, 280}, {1400, 160}},
      {"near the bottom", {0, -510}, {200, 200}, {200, 120}},
      // The kitchen's timer: flattened against both edges of its corner.
      {"in a corner", {-900, 480}, {480, 160}, {240, 160}},
      // Right at the edge the ring keeps half its width, its line round what it rings, and runs
      // off the screen.
      {"at the right", {940, 0}, {200, 200}, {100, 200}},
      {"at the very bottom", {0, -535}, {300, 200}, {300, 100}},
      // Nothing can keep a ring whose centre is off the screen on it.
      {"off the screen", {0, 600}, {200, 200}, {200, 200}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitRingOnScreen(c.picture, c.centre, Screen, 0.5f, 0.5f), c.fitted) << c.what;
}

TEST(BubblePlacement, RingThatOnlyShowsMovesOffTheEdgesItWouldRunOff) {
  struct Case {
    const char* what;
    glm::vec2 centre, picture, shift;
  };
  // Shown out to half its half-size, and moved by an eighth of its smaller size at most.
  const Case cases[] = {
      {"in the middle", {0, 0}, {600, 200}, {0, 0}},
      // The map's progress bar, 40 below the top edge: down by the 30 it lacks.
      {"at the top", {300, 500}, {1400, 280}, {0, -30}},
      {"near the bottom", {0, -520}, {200, 200}, {0, 25}},
      // A long ring moves along its length no further than across it.
      {"a long one at the side", {900, 0}, {800, 80}, {-10, 0}},
      // Between both edges there is nowhere to go: it is flattened instead.
      {"taller than the screen", {0, 0}, {200, 2400}, {0, 0}},
      {"off the screen", {0, 600}, {200, 200}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShiftRingOnScreen(c.picture, c.centre, Screen, 0.5f, 0.25f), c.shift) << c.what;
}

TEST(BubblePlacement, RingRoundAControlTakesItInAndRunsOffTheScreenAsLittleAsItsShapeAllows) {
  struct Case {
    const char* what;
    Engine::Rect box;
    std::vector<Engine::Rect> besides;
    float mostOff;  // how far its bright line may pass the screen's edges, all told
  };
  const Case cases[] = {
      {"in the middle", {-60, -20, 120, 40}, {}, 0},
      // A wide bar 10 below the top, 40 high: a flat ellipse along the edge runs off it by a
      // little, where a circle round the bar would run off by half its size.
      {"a bar at the top", {200, 490, 500, 40}, {}, 20},
      // The map's star, 70 across, a hair inside the top right corner: even the least ellipse
      // round it passes both edges, by some 20 each.
      {"in a corner", {880, 460, 70, 70}, {}, 45},
      // The lives at the top left, the coins 60 past them: the ring keeps off the coins.
      {"a counter beside another", {-940, 470, 150, 60}, {{-730, 470, 150, 60}}, 60},
  };
  for (const Case& c : cases) {
    const RingMark ring = FitRingRound(c.box, Screen, 3, c.besides);
    const glm::vec2 inner = ring.halfAxes * RingBandInner, outer = ring.halfAxes * RingBandOuter;
    // Every corner of the box lies inside the band's inner edge.
    for (const glm::vec2 corner : {c.box.Min(), c.box.Max(), glm::vec2(c.box.x, c.box.Max().y),
                                   glm::vec2(c.box.Max().x, c.box.y)})
      EXPECT_LT(OnRing({ring.centre, inner}, corner), 1) << c.what;
    // What stands beside it lies wholly outside the band.
    for (const Engine::Rect& beside : c.besides) {
      const glm::vec2 nearest = glm::clamp(ring.centre, beside.Min(), beside.Max());
      EXPECT_GT(OnRing({ring.centre, outer}, nearest), 1) << c.what;
    }
    const glm::vec2 low = ring.centre - ring.halfAxes, high = ring.centre + ring.halfAxes;
    const float off = std::max(0.0f, Screen.x - low.x) + std::max(0.0f, Screen.y - low.y) +
                      std::max(0.0f, high.x - Screen.Max().x) +
                      std::max(0.0f, high.y - Screen.Max().y);
    EXPECT_LE(off, c.mostOff) << c.what;
  }
  // Away from the edges the ring stands on the box's centre, hardly larger than the least
  // ellipse round it.
  const RingMark middle = FitRingRound({-60, -20, 120, 40}, Screen, 3);
  EXPECT_NEAR(middle.centre.x, 0, 1);
  EXPECT_NEAR(middle.centre.y, 0, 1);
  EXPECT_LT(middle.halfAxes.x * middle.halfAxes.y * RingBandInner * RingBandInner, 2.2f * 63 * 23);
}

}  // namespace
}  // namespace Simmerak::Tutorial
