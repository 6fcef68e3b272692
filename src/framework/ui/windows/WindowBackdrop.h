#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"

namespace Tarvello::UI {

/// The picture behind a window's frame that dims the screen and takes the presses beside the
/// frame. Windows stacked over one another dim what lies behind them once, as one window does:
/// the topmost dimming window's backdrop lies over the windows below, whose backdrops give way
/// as it fades in and come back as it fades out (the hierarchy sets their share each frame). A
/// backdrop drawn at no share still takes the presses beside its frame. A dim drawn over every
/// window (a sheet of the platform's own, on a canvas above them all) stands over the windows'
/// backdrops the same way while it is shown.
class WindowBackdrop : public ::Engine::Component {
 public:
  /// Set on a dim drawn over every window rather than behind a window's frame.
  bool overWindows = false;

  /// The dims over every window that are shown now.
  static std::vector<const WindowBackdrop*> ShownOverWindows();
  /// What the dims over every window, as far as they have faded in, leave of the backdrops of
  /// the windows below them: 1 with none shown.
  static float ThroughOverWindows();

  /// Draws the backdrop at `share` (0 to 1) of the opacity it was made with.
  void SetShare(float share);
  /// The opacity the backdrop was made with, which it has whenever its window stands alone.
  float MadeOpacity() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  mutable std::optional<float> madeOpacity;
};

}  // namespace Tarvello::UI
