#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
  if (!ActiveAndEnabled() || !IsInteractable()) return;
  // The list may change while it runs; walk a copy. An action may destroy the button: its
  // memory lasts until the end of the frame, so the listeners still hear the click.
  const std::vector<Base::Delegate<void()>> actions = boundActions;
  for (const auto& action : actions)
    if (action) action();
  Clicked.Raise();
}

void Button::OnPointerClick(PointerEvent& event) {
  if (event.button != 0) return;
  Press();
}

void Button::OnSubmit() { Press(); }

}  // namespace Engine
