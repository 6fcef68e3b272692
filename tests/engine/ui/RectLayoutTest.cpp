/*
 * Checks how anchors, pivots and offsets turn into rectangles, and how a canvas scales them to the
 * screen. The fixture sets a screen size and places the canvas again, after which tests read an
 * element's corners in screen pixels or its size in canvas units. Other tests follow a change
 * downwards: a resize, a new parent or new anchors must show in the elements below the one
 * touched. Rectangles here have y up from the bottom left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

using glm::vec2;

/// Screen rectangle (x, y from the bottom left, width, height) of an element on an overlay canvas.
Rect ScreenRect(const RectTransform& rect) {
  // Corners 0 and 2 lie diagonally opposite, which is enough to span an upright rectangle.
  const auto corners = rect.WorldCorners();
  return Rect::FromCorners(vec2(corners[0]), vec2(corners[2]));
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << label;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << label;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << label;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << label;
}

// The canvas and its scaler share one object. Tests that leave the scaler alone get its default
// settings, under which the canvas is 1080 units high at the screen sizes used.
struct Ui : ::testing::Test {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Ui");
  GameObject& root = scene.CreateUiObject("Canvas");
  Canvas& canvas = root.AddComponent<Canvas>();
  CanvasScaler& scaler = root.AddComponent<CanvasScaler>();

  void SetScreen(int width, int height) {
    manager.Screen().width = width;
    manager.Screen().height = height;
    // Place comes after both dimensions are written, so that the scale and the canvas size are
    // worked out from the new pair and not from a mixture.
    canvas.Place();
  }
  RectTransform& Element(GameObject& parent, const std::string& name) {
    return static_cast<RectTransform&>(parent.AddChild(name).Transform());
  }
};

// A match of 1 follows the height and 0 the width, against 1920 by 1080. Halfway is a geometric
// mean: at 2560 by 1080 the ratios are 1.333 and 1, giving the square root of 1.333, about 1.155.
// Expand takes the smaller ratio and Shrink the larger, whatever the match value.
TEST_F(Ui, CanvasScalesToTheScreen) {
  struct Case {
    int width, height;
    CanvasScaler::MatchMode mode;
    float match;
    float scale;
  };
  using Mode = CanvasScaler::MatchMode;
  for (auto [width, height, mode, match, scale] : {
           Case{1920, 1080, Mode::MatchWidthOrHeight, 1, 1},
           Case{1024, 768, Mode::MatchWidthOrHeight, 1, 768.0f / 1080},
           Case{1024, 768, Mode::MatchWidthOrHeight, 0, 1024.0f / 1920},
           Case{2560, 1080, Mode::MatchWidthOrHeight, 1, 1},
           Case{2560, 1080, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(2560.0f / 1920)},
           Case{1024, 768, Mode::Expand, 0, 1024.0f / 1920},
           Case{2560, 1080, Mode::Shrink, 0, 2560.0f / 1920},
       }) {
    scaler.screenMatchMode = mode;
    scaler.matchWidthOrHeight = match;
    SetScreen(width, height);
    const std::string label = std::to_string(width) + "x" + std::to_string(height);
    EXPECT_NEAR(canvas.scaleFactor, scale, 1e-4f) << label;
    // Measured in pixels the canvas covers the whole screen at any scale, since its size in units
    // is the screen divided by that scale.
    ExpectRect(ScreenRect(canvas.Rect()), {0, 0, float(width), float(height)}, label);
  }
}

// The corner box at 1024x768 ends 10 short of the right edge and 20 short of the top, so it starts
// at 1440 - 10 - 300 = 1130 and 1080 - 20 - 80 = 980. Under stretched anchors the size delta is
// added to the anchored span: 1440 - 40 = 1400. The left column spans a quarter to three quarters
// of 1080, from 270 and 540 high.
TEST_F(Ui, AnchorsPivotsAndOffsetsPlaceElementsAtEveryScreenSize) {
  struct Case {
    const char* name;
    vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect at1024x768, at1920x1080, at2560x1080;  // in canvas units (match height)
  };
  // Canvas units: 1024x768 -> 1440x1080; 1920x1080 -> 1920x1080; 2560x1080 -> 2560x1080.
  const Case cases[] = {
      {"centred box",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {620, 490, 200, 100},
       {860, 490, 200, 100},
       {1180, 490, 200, 100}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {300, 80},
       {1130, 980, 300, 80},
       {1610, 980, 300, 80},
       {2250, 980, 300, 80}},
      {"full stretch inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       {20, 20, 1400, 1040},
       {20, 20, 1880, 1040},
       {20, 20, 2520, 1040}},
      {"bottom bar",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 30},
       {0, 120},
       {0, 30, 1440, 120},
       {0, 30, 1920, 120},
       {0, 30, 2560, 120}},
      {"left column, pivot low",
       {0, 0.25f},
       {0, 0.75f},
       {0, 0},
       {50, 0},
       {100, 0},
       {50, 270, 100, 540},
       {50, 270, 100, 540},
       {50, 270, 100, 540}},
  };
  for (const Case& c : cases) {
    // Elements from earlier cases stay under the root. No layout group is there to arrange them,
    // so they do not disturb one another.
    RectTransform& rect = Element(root, c.name);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchored);
    rect.SetSizeDelta(c.sizeDelta);
    const std::pair<vec2, Rect> screens[] = {
        {{1024, 768}, c.at1024x768}, {{1920, 1080}, c.at1920x1080}, {{2560, 1080}, c.at2560x1080}};
    for (auto [screen, expected] : screens) {
      SetScreen(int(screen.x), int(screen.y));
      // Read after the screen is set, because it differs between sizes; dividing by it turns
      // pixels back into the canvas units of the table.
      const float scale = canvas.scaleFactor;
      const Rect onScreen = ScreenRect(rect);
      ExpectRect(
          {onScreen.x / scale, onScreen.y / scale, onScreen.width / scale, onScreen.height / scale},
          expected, std::string(c.name) + " at " + std::to_string(int(screen.x)));
    }
  }
}

// The offsets are the distances of the lower-left and upper-right corners from their anchors, so
// the size is 1920 - 10 - 30 = 1880 by 1080 - 20 - 40 = 1020. Position and size delta are another
// view of the same values and have to agree after a change through either.
TEST_F(Ui, OffsetsAndLocalPositionStayInStep) {
  SetScreen(1920, 1080);
  RectTransform& rect = Element(root, "Panel");
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({10, 20});
  rect.SetOffsetMax({-30, -40});
  ExpectRect(ScreenRect(rect), {10, 20, 1880, 1020}, "offsets");
  EXPECT_NEAR(rect.OffsetMin().x, 10, 1e-4f);
  EXPECT_NEAR(rect.OffsetMax().y, -40, 1e-4f);
  rect.SetLocalPosition({100, 0, 0});  // moves the anchored position, keeps the size
  EXPECT_NEAR(rect.AnchoredPosition().x, 100, 1e-4f);
  EXPECT_NEAR(rect.Size().x, 1880, 1e-3f);
  // The anchors still span 1920 units, so a width of 500 has to come from a negative size delta,
  // not from moving the anchors.
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_NEAR(rect.Size().x, 500, 1e-3f);
  EXPECT_EQ(rect.AnchorMax(), vec2(1, 1));
}

TEST_F(Ui, ResizeReachesTheElementAndItsChildren) {
  struct Counter : Component {
    int resized = 0;
    void OnRectTransformDimensionsChange() override { ++resized; }
  };
  SetScreen(1920, 1080);
  RectTransform& panel = Element(root, "Panel");
  panel.SetAnchors({0, 0}, {1, 1});
  RectTransform& child = Element(panel.Object(), "Child");
  child.SetAnchors({0, 0}, {1, 1});
  // The counters are added once the anchors are set, so the hooks from building the elements are
  // not counted.
  Counter& onPanel = panel.Object().AddComponent<Counter>();
  Counter& onChild = child.Object().AddComponent<Counter>();
  // The canvas narrows from 1920 to 1440 units and both stretched elements follow. Exactly one
  // call each is expected, though the child is reached only through its parent.
  SetScreen(1024, 768);
  EXPECT_EQ(onPanel.resized, 1);
  EXPECT_EQ(onChild.resized, 1);
  panel.SetAnchoredPosition({5, 5});  // a move is not a resize
  EXPECT_EQ(onChild.resized, 1);
  child.Object().SetActive(false);
  SetScreen(1920, 1080);
  EXPECT_EQ(onChild.resized, 1);  // no hooks while inactive
}

// By default SetParent rewrites the anchored values to hold the element where it is on screen.
// With false it keeps those values and lets the element move with its new parent.
TEST_F(Ui, ReparentingKeepsScreenPlaceOrAnchoredValues) {
  SetScreen(1920, 1080);
  RectTransform& a = Element(root, "A");
  a.SetAnchors({0, 0}, {0, 0});
  a.SetAnchoredPosition({300, 300});
  RectTransform& b = Element(root, "B");
  b.SetAnchoredPosition({10, 10});
  const Rect before = ScreenRect(b);
  b.Object().SetParent(&a.Object());
  ExpectRect(ScreenRect(b), before, "kept in place");
  b.Object().SetParent(&root, false);
  // Read again here because the first move, which kept the place, changed the anchored values.
  const vec2 anchored = b.AnchoredPosition();
  b.Object().SetParent(&a.Object(), false);
  EXPECT_EQ(b.AnchoredPosition(), anchored);
}

TEST_F(Ui, ARectangleFollowsEveryChangeAboveIt) {
  SetScreen(1000, 500);
  RectTransform& panel = Element(root, "Panel");
  panel.SetAnchors({0, 0}, {0, 0});
  panel.SetSizeDelta({400, 200});
  RectTransform& middle = Element(panel.Object(), "Middle");
  middle.SetAnchors({0, 0}, {1, 1});
  middle.SetSizeDelta({0, 0});
  RectTransform& leaf = Element(middle.Object(), "Leaf");
  leaf.SetAnchors({0, 0}, {0.5f, 1});
  leaf.SetSizeDelta({-10, 0});
  RectTransform& other = Element(root, "Other");
  other.SetAnchors({0, 0}, {0, 0});
  other.SetSizeDelta({100, 60});
  // The steps build on one another and must run in order. The leaf is half its parent's width less
  // 10: 400 / 2 - 10 = 190, then 600 / 2 - 10 = 290. With the middle at half the panel it is 300 /
  // 2 - 10 = 140, and 20 more on the middle gives 320 / 2 - 10 = 150. Under the 100 wide parent
  // the middle is 50 + 20 = 70, so the leaf is 25.
  struct Step {
    const char* name;
    std::function<void()> change;
    vec2 leafSize;
  };
  // The leaf's size is read after each change, so a size kept from before would show.
  for (const Step& step : {
           Step{"as placed", [] {}, {190, 200}},
           Step{"the panel resized",
                [&] {
                  panel.SetSizeDelta({600, 100});
                },
                {290, 100}},
           Step{"the middle's anchors",
                [&] {
                  middle.SetAnchors({0, 0}, {0.5f, 1});
                },
                {140, 100}},
           Step{"the middle's offsets",
                [&] {
                  middle.SetOffsetMax({20, 0});
                },
                {150, 100}},
           Step{"the panel by one axis",
                [&] { panel.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50); },
                {150, 50}},
           Step{"the middle under another parent",
                [&] { middle.Object().SetParent(&other.Object(), false); },
                {25, 60}},
           Step{"the leaf's own pivot",
                [&] {
                  leaf.SetPivot({0, 0});
                },
                {25, 60}},
       }) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_NEAR(leaf.Size().x, step.leafSize.x, 0.01f);
    EXPECT_NEAR(leaf.Size().y, step.leafSize.y, 0.01f);
    // Size and LocalRect must agree exactly after a change; a value refreshed in one and not the
    // other would fail here.
    EXPECT_EQ(leaf.LocalRect().Size(), leaf.Size());
  }
  EXPECT_EQ(leaf.LocalRect().Min(), vec2(0, 0)) << "a pivot at the corner";
}

TEST_F(Ui, SafeAreaFollowsTheScreen) {
  // Set before the canvas is placed and the layout runs. At 1920x1080 the scale is 1, so the safe
  // area's pixels can be compared directly, with 100 left free on either side.
  manager.Screen().safeMin = {100, 0};
  manager.Screen().safeSize = {1720, 1080};
  SetScreen(1920, 1080);
  RectTransform& safe = Element(root, "Safe");
  safe.Object().AddComponent<SafeArea>();
  Layout::Rebuild(canvas.Rect());
  ExpectRect(ScreenRect(safe), {100, 0, 1720, 1080}, "safe area");
}

}  // namespace
}  // namespace Engine
