#pragma once

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace Simmerak::UI {

/// The label that carries the game's version on a window; it takes the label on its own object
/// when it starts.
class UIGameVersionIndicator : public ::Engine::Component {
 public:
  Base::Handle<::Engine::Label> VersionLabel;

 protected:
  void Start() override;
};

}  // namespace Simmerak::UI
