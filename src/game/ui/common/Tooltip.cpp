/*
 * Shows a tip when its owner is pressed and hides it on a later primary-button press. A press
 * raises a per-frame flag, which Update uses to tell the opening press from a later one and then
 * clears. Start must run first, as it finds the label that SetTooltipText writes to.
 */
#include "game/ui/common/Tooltip.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"
#include "game/ui/common/UIBasePanels.h"

namespace Simmerak::UI {

namespace {

constexpr int PrimaryButton = 0, SecondaryButton = 1, MiddleButton = 2;

/// One finger on the screen, or the first mouse button held alone.
bool SinglePress(const ::Engine::Input& input) {
  // A single touch settles the answer before the mouse buttons are read.
  if (input.TouchCount() == 1) return true;
  return input.GetMouseButton(PrimaryButton) && !input.GetMouseButton(SecondaryButton) &&
         !input.GetMouseButton(MiddleButton);
}

}  // namespace

void Tooltip::Start() {
  if (TooltipObject) {
    auto labels = TooltipObject->GetComponentsInChildren<::Engine::Label>(true);
    if (!labels.empty()) text = labels.front();
  }
  if (!text) Tarvello::Log::Error("The tooltip on " + Object().Path() + " has no text label.");
  if (TooltipObject) TooltipObject->SetActive(false);
}

void Tooltip::SetTooltipText(const std::string& newText) {
  if (text) text->SetText(newText);
}

bool Tooltip::IsShown() const { return TooltipObject && TooltipObject->ActiveSelf(); }

void Tooltip::OnPointerDown(::Engine::PointerEvent&) {
  ::Engine::Input* input = Tarvello::Engine::EngineContext::GetInput();
  // Without an input object the press cannot be checked and is let through.
  if (input && !SinglePress(*input)) return;
  Press();
}

void Tooltip::Press() {
  pressedAtCurrentFrame = true;
  if (TooltipObject) TooltipObject->SetActive(true);
  PlayUISound(clickAudio);
}

void Tooltip::Update() {
  ::Engine::Input* input = Tarvello::Engine::EngineContext::GetInput();
  // The press that opened the tip does not close it; any later one does.
  if (input && input->GetMouseButtonDown(PrimaryButton) && !pressedAtCurrentFrame && TooltipObject)
    TooltipObject->SetActive(false);
  // Cleared on every update, shown or not, so the flag shields the tip for one Update only.
  pressedAtCurrentFrame = false;
}

void UpgradeScreenTooltip::OnPointerDown(::Engine::PointerEvent& event) {
  Tooltip::OnPointerDown(event);
  // The tip takes its owner's position, not the pointer's, also after a press that the base call
  // ignored.
  if (TooltipObject) TooltipObject->Transform().SetPosition(GetTransform().Position());
}

}  // namespace Simmerak::UI
