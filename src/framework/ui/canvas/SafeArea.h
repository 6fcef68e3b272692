#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace Tarvello::UI {

struct CanvasConfiguration;
struct UIConfigNode;

/// What the device reports of its screen: its size and the part free of notches and bars (in
/// pixels, origin at the bottom left), and its model name.
struct ScreenInfo {
  glm::vec2 size{1920, 1080};
  glm::vec2 safeAreaPosition{0, 0};
  glm::vec2 safeAreaSize{1920, 1080};
  std::string deviceModel;
};

/// How a canvas is fitted to the screen: the paddings that inset its windows root, the amount
/// added to its scaler's reference resolution, and the scaler's match value.
struct SafeAreaResult {
  glm::vec2 scalerPadding{0, 0};      // width, height
  glm::vec2 horizontalPadding{0, 0};  // left, right
  glm::vec2 verticalPadding{0, 0};    // top, bottom
  glm::vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 1;
  bool shrunk = false;
};

SafeAreaResult CalculateSafeArea(const CanvasConfiguration& configuration, const UIConfigNode& node,
                                 const ScreenInfo& screen);

}  // namespace Tarvello::UI
