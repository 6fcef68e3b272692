#pragma once

#include <string>

#include "base/Signal.h"
#include "engine/ui/Button.h"

namespace Tarvello::UI {

/// Gives a click on a control to the window that holds it: the nearest focusable window above
/// the control's object (not on it) is focused and raised when it is idle and enabled.
void FocusContainingWindow(const ::Engine::Component& control);

/// The framework's button: a click first focuses the window that holds it, only the left
/// button presses it, and a press with a tracking id is reported to the window service.
class Button : public ::Engine::Button {
 public:
  Button() = default;
  Button(const Button& other) : ::Engine::Button(other), trackingId(other.trackingId) {}

  std::string trackingId;
  Base::Signal<Button*> Click;

  void OnPointerClick(::Engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  virtual void OnClick();
};

}  // namespace Tarvello::UI
