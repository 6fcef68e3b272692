#pragma once

#include <vector>

#include "base/Delegate.h"
#include "base/Signal.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// A control that acts when clicked with the primary button, or submitted while selected, if it
/// is interactable. The actions bound with the scene (`boundActions`) run first, then the
/// run-time listeners of `Clicked`. A copy keeps the bound actions, not the listeners.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  Button() = default;
  Button(const Button& other) : Selectable(other), boundActions(other.boundActions) {}

  std::vector<Base::Delegate<void()>> boundActions;
  Base::Signal<> Clicked;

  /// Acts as a click would, if the button is active and interactable.
  void Press();
  void OnPointerClick(PointerEvent& event) override;
  void OnSubmit() override;
};

}  // namespace Engine
