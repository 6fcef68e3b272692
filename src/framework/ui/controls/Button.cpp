/*
 * Passes clicks on a control to the focusable window around it, and reports clicks on buttons that
 * have a tracking id to the UI service.
 */
#include "framework/ui/controls/Button.h"

#include "engine/scene/GameObject.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::UI {

namespace {
constexpr int kLeftButton = 0;
}

void FocusContainingWindow(const ::Engine::Component& control) {
  ::Engine::GameObject* parent = control.Object().Parent();
  if (!parent) return;
  if (auto* window = parent->GetComponentInParent<FocusableWindow>(true)) window->HandleClick();
}

void Button::Awake() { Clicked.Connect(this, &Button::OnClick, Life()); }

void Button::OnPointerClick(::Engine::PointerEvent& event) {
  // Any pointer button reaches the window; only the left one goes on to press the control.
  FocusContainingWindow(*this);
  if (event.button == kLeftButton) Press();
}

void Button::OnClick() {
  Click(this);
  if (trackingId.empty()) return;
  // The cast yields null when there is no UI service or it lacks this interface, and the click
  // then goes unreported.
  if (auto* handler = dynamic_cast<IButtonWasClickedMethodHandler*>(Core::UI()))
    handler->ButtonWasClicked(trackingId);
}

}  // namespace Tarvello::UI
