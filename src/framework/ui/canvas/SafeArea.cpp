/*
 * Works out how a canvas is inset and scaled for a given screen. CalculateSafeArea starts from the
 * canvas's own resolution and match value, picks a mode and changes the result only where that
 * mode finds space to leave free. Two modes use the safe rectangle the device reports, through
 * FromSafeRect; the default mode compares aspect ratios instead. It keeps no state, so equal
 * inputs give equal results.
 */
#include "framework/ui/canvas/SafeArea.h"

#include <algorithm>
#include <cmath>

#include "framework/ui/canvas/UIConfigNode.h"

namespace Tarvello::UI {

namespace {
constexpr float kNarrowAspect = 0.59f;

// The origin is at the bottom left, so the top inset is what remains above the rectangle. With a
// screen height of 2000, safe.y 100, h 1800 and scale 1, top is 2000 - 100 - 1800 = 100 and bottom
// is 100.
void FromSafeRect(const ScreenInfo& screen, float w, float h, SafeAreaResult& result, float scale) {
  const glm::vec2 safe = screen.safeAreaPosition;
  result.verticalPadding = glm::vec2(screen.size.y - safe.y - h, safe.y) * scale;
  result.horizontalPadding = glm::vec2(safe.x, screen.size.x - safe.x - w) * scale;
}
}  // namespace

SafeAreaResult CalculateSafeArea(const CanvasConfiguration& configuration, const UIConfigNode& node,
                                 const ScreenInfo& screen) {
  SafeAreaResult result;
  result.matchWidthOrHeight = configuration.matchWidthOrHeight;
  result.referenceResolution = {configuration.referenceResolutionWidth,
                                configuration.referenceResolutionHeight};
  const SafeAreaMode mode =
      configuration.ignoreSafeArea ? SafeAreaMode::Disabled : node.safeAreaMode;
  // A square screen counts as landscape, and so does one of zero width, which the first test keeps
  // out of the division.
  const bool portrait = screen.size.x > 0 && screen.size.y / screen.size.x > 1;
  float w = std::abs(screen.safeAreaSize.x);
  float h = std::abs(screen.safeAreaSize.y);
  // A safe side shorter than one pixel is taken as not reported, and the full screen side is used.
  if (w < 1) w = screen.size.x;
  if (h < 1) h = screen.size.y;
  const float shorter = std::min(screen.size.x, screen.size.y);
  const float longer = std::max(screen.size.x, screen.size.y);
  const float a = longer > 0 ? shorter / longer : 1;

  switch (mode) {
    case SafeAreaMode::Disabled:
      return result;
    case SafeAreaMode::ScreenSafeArea:
      result.referenceResolution = {w, h};
      if ((portrait && h < screen.size.y) || (!portrait && w < screen.size.x)) {
        FromSafeRect(screen, w, h, result, 1);
        result.shrunk = true;
      }
      return result;
    case SafeAreaMode::Hybrid: {
      const glm::vec2 safe = screen.safeAreaPosition;
      const float c =
          a <= kNarrowAspect && portrait
              ? configuration.referenceResolutionWidth / (screen.safeAreaSize.x - safe.x)
              : configuration.referenceResolutionHeight / (screen.safeAreaSize.y - safe.y);
      // A zero divisor above gives infinity or NaN; the configured resolution and match value are
      // then returned untouched.
      if (!std::isfinite(c)) return result;
      result.referenceResolution = {c * w, c * h};
      if (portrait && c * screen.size.y > c * h) {
        result.matchWidthOrHeight = 0;
        FromSafeRect(screen, w, h, result, c);
        result.shrunk = true;
      } else if (!portrait && c * screen.size.x > c * w) {
        result.matchWidthOrHeight = a < kNarrowAspect ? 1 : configuration.matchWidthOrHeight;
        FromSafeRect(screen, w, h, result, c);
        result.shrunk = true;
      }
      return result;
    }
    case SafeAreaMode::CanvasConfiguration:
      break;
  }

  const float refShorter =
      std::min(configuration.referenceResolutionWidth, configuration.referenceResolutionHeight);
  const float refLonger =
      std::max(configuration.referenceResolutionWidth, configuration.referenceResolutionHeight);
  const float r = refLonger > 0 ? refShorter / refLonger : 1;
  const float p = node.safeAreaProportions;
  // Applies when the screen is more elongated than the reference by more than the threshold.
  // Reference 1920x1080 gives r = 0.5625; a 2400x1080 screen gives a = 0.45. Then b = 1080 / 0.45
  // - 1920 = 480, which proportions of 0.5 split into 240 left and 240 right.
  if (r - a > node.safeAreaTriggerThreshold && a > 0) {
    glm::vec2* padding = nullptr;
    if (portrait) {
      const float b =
          configuration.referenceResolutionWidth / a - configuration.referenceResolutionHeight;
      result.verticalPadding = {b * p, b * (1 - p)};
      result.scalerPadding = {0, b};
      if (a < kNarrowAspect && node.matchShorterDimensionForSafeArea) result.matchWidthOrHeight = 0;
      padding = &result.verticalPadding;
    } else {
      const float b =
          configuration.referenceResolutionHeight / a - configuration.referenceResolutionWidth;
      result.horizontalPadding = {b * p, b * (1 - p)};
      result.scalerPadding = {b, 0};
      if (a < kNarrowAspect && node.matchShorterDimensionForSafeArea) result.matchWidthOrHeight = 1;
      padding = &result.horizontalPadding;
    }
    // The cap limits each side separately; 0 or less means no cap.
    if (node.maximumCanvasSafeAreaOffset >= 1) {
      const float cap = static_cast<float>(node.maximumCanvasSafeAreaOffset);
      padding->x = std::min(padding->x, cap);
      padding->y = std::min(padding->y, cap);
    }
    result.shrunk = true;
  }
  // Checked even when the aspect test above did not apply. The model name must match exactly, and
  // the bottom padding is replaced, not added to.
  const auto& devices = node.safeAreaHorizontalBottomOffsetDevices;
  if (configuration.referenceResolutionWidth > configuration.referenceResolutionHeight &&
      std::find(devices.begin(), devices.end(), screen.deviceModel) != devices.end()) {
    result.verticalPadding.y = node.safeAreaHorizontalBottomOffset;
    result.scalerPadding.y += node.safeAreaHorizontalBottomOffset;
  }
  return result;
}

}  // namespace Tarvello::UI
