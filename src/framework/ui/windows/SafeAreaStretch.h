#pragma once

#include "engine/scene/Component.h"

namespace Tarvello::UI {

class Window;

/// A part of a window that reaches out over the unsafe screen margins: when its window is bound,
/// its rectangle is stretched past its parent's by the canvas paddings (plus a small padding),
/// on each side whose flag is set.
class SafeAreaStretch : public ::Engine::Component {
 public:
  bool alwaysAddSmallPadding = true;
  float smallPadding = 2;
  bool stretchToTheRight = true;
  bool stretchToTheLeft = true;
  bool stretchToTheTop = true;
  bool stretchToTheBottom = true;

  void Apply(Window& window);
};

}  // namespace Tarvello::UI
