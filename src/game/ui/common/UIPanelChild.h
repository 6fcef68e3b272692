#pragma once

#include "engine/scene/Component.h"

namespace Simmerak::UI {

/// A widget inside a game window. Its window initializes it once, refreshes it each time the
/// window is about to show and deinitializes it with the window.
class UIPanelChild : public ::Engine::Component {
 public:
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void Refresh() = 0;
};

}  // namespace Simmerak::UI
