#pragma once

#include <string>

#include "base/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Label;
}  // namespace Engine

namespace Simmerak::UI {

/// A tip shown by a press on its owner and hidden by the next press anywhere else.
class Tooltip : public ::Engine::Component, public ::Engine::PointerDownHandler {
 public:
  Base::Handle<::Engine::GameObject> TooltipObject;
  std::string clickAudio = "GenericClick";

  void SetTooltipText(const std::string& newText);
  void OnPointerDown(::Engine::PointerEvent& event) override;
  /// The press handling, whether or not a pointer event brought it.
  void Press();
  bool IsShown() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  Base::Handle<::Engine::Label> text;
  bool pressedAtCurrentFrame = false;
};

/// The tooltip of the upgrades screen, moved to where it was pressed.
class UpgradeScreenTooltip : public Tooltip {
 public:
  float timeWhenClicked = 0;
  void OnPointerDown(::Engine::PointerEvent& event) override;
};

}  // namespace Simmerak::UI
