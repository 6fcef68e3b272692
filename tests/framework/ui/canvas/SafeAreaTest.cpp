/*
 * Checks how CalculateSafeArea turns a screen, a canvas and a UIConfigNode into paddings and a
 * shrunk flag, and how the node upgrades its older window paths. The tests call plain functions on
 * values built in place, so they need no scene or fixture.
 */
#include <gtest/gtest.h>

#include "framework/ui/canvas/SafeArea.h"
#include "framework/ui/canvas/UIConfigNode.h"

namespace Tarvello::UI {
namespace {

// Makes a screen without a notch: the safe area starts at the origin and is as large as the
// screen.
ScreenInfo Screen(float width, float height, std::string model = {}) {
  return {{width, height}, {0, 0}, {width, height}, std::move(model)};
}

TEST(SafeArea, WideScreensArePaddedToTheReferenceAspect) {
  struct Case {
    const char* name;
    ScreenInfo screen;
    int cap;
    bool matchShorter;
    glm::vec2 horizontal, scaler;
    float match;
    bool shrunk;
  };
  // At 16:9 a height of 1080 needs a width of 1920, so 2400 leaves 480, or 240 a side. A cap of
  // 100 limits the side padding but not the scaler's 480, and a cap of 0 sets no limit. 3840x2160
  // is already 16:9 and stays whole.
  const Case cases[] = {
      {"2400x1080", Screen(2400, 1080), 0, true, {240, 240}, {480, 0}, 1, true},
      {"capped", Screen(2400, 1080), 100, false, {100, 100}, {480, 0}, 1, true},
      {"reference aspect", Screen(3840, 2160), 0, false, {0, 0}, {0, 0}, 1, false},
      {"listed device",
       Screen(2400, 1080, "iPhone11,2"),
       0,
       false,
       {240, 240},
       {480, 134},
       1,
       true},
  };
  for (const Case& c : cases) {
    UIConfigNode node;
    node.maximumCanvasSafeAreaOffset = c.cap;
    node.matchShorterDimensionForSafeArea = c.matchShorter;
    const SafeAreaResult result = CalculateSafeArea(node.mainCanvas, node, c.screen);
    EXPECT_NEAR(result.horizontalPadding.x, c.horizontal.x, 0.01f) << c.name;
    EXPECT_NEAR(result.horizontalPadding.y, c.horizontal.y, 0.01f) << c.name;
    EXPECT_NEAR(result.scalerPadding.x, c.scaler.x, 0.01f) << c.name;
    EXPECT_NEAR(result.scalerPadding.y, c.scaler.y, 0.01f) << c.name;
    EXPECT_EQ(result.matchWidthOrHeight, c.match) << c.name;
    EXPECT_EQ(result.shrunk, c.shrunk) << c.name;
  }
}

TEST(SafeArea, ACanvasThatIgnoresTheSafeAreaStaysWhole) {
  UIConfigNode node;
  CanvasConfiguration popup;
  popup.name = "popup";
  popup.ignoreSafeArea = true;
  EXPECT_FALSE(CalculateSafeArea(popup, node, Screen(2400, 1080)).shrunk);
  EXPECT_TRUE(CalculateSafeArea(node.mainCanvas, node, Screen(2400, 1080)).shrunk);
}

TEST(SafeArea, TheScreenSafeAreaInsetsByTheNotch) {
  UIConfigNode node;
  node.safeAreaMode = SafeAreaMode::ScreenSafeArea;
  ScreenInfo screen{{2400, 1080}, {100, 0}, {2200, 1080}, {}};
  const SafeAreaResult result = CalculateSafeArea(node.mainCanvas, node, screen);
  EXPECT_TRUE(result.shrunk);
  // The left inset is the safe area's x, 100; the right one is what remains, 2400 - 100 - 2200 =
  // 100.
  EXPECT_EQ(result.horizontalPadding, glm::vec2(100, 100));
  EXPECT_EQ(result.referenceResolution, glm::vec2(2200, 1080));
}

TEST(UIConfigNode, TheUpgradeMovesOlderPathsIntoThePreloadList) {
  UIConfigNode node;
  node.predefinedWindowsConfiguration.loadingWindow.windowPrototypePath = "UI/Old/Loading";
  node.predefinedWindowsConfiguration.messageDialogPrototypePath =
      "UI/PredefinedWindows/MessageDialog";  // already listed
  EXPECT_TRUE(node.UpgradeVersion());
  const auto& paths = node.predefinedWindowsConfiguration.preloadedWindowsPrototypesPaths;
  // The loading path is appended at the end, while the dialog's path, being listed already, gets
  // no second entry.
  EXPECT_EQ(paths.size(), 4u);
  EXPECT_EQ(paths.back(), "UI/Old/Loading");
  EXPECT_TRUE(node.predefinedWindowsConfiguration.loadingWindow.windowPrototypePath.empty());
  // The first call emptied the old field, so a repeated upgrade finds nothing to move and reports
  // no change.
  EXPECT_FALSE(node.UpgradeVersion());
}

}  // namespace
}  // namespace Tarvello::UI
