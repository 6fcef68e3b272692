#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace Tarvello::UI {

/// The picture behind a window's frame that dims the screen and takes the presses beside the
/// frame. Windows stacked over one another dim what lies behind them once, as one window does:
/// the topmost dimming window's backdrop lies over the windows below, whose backdrops give way
/// as it fades in and come back as it fades out (the hierarchy sets their share each frame). A
/// backdrop drawn at no share still takes the presses beside its frame.
class WindowBackdrop : public ::Engine::Component {
 public:
  /// Draws the backdrop at `share` (0 to 1) of the opacity it was made with.
  void SetShare(float share);
  /// The opacity the backdrop was made with, which it has whenever its window stands alone.
  float MadeOpacity() const;

 private:
  mutable std::optional<float> madeOpacity;
};

}  // namespace Tarvello::UI
