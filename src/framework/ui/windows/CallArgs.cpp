/*
 * Runs a request's callbacks and guards its termination against repeats.
 */
#include "framework/ui/windows/CallArgs.h"

#include "framework/ui/windows/Window.h"

namespace Tarvello::UI {

void CombinedCallback::Run() {
  std::vector<Action> taken = std::move(steps);
  steps.clear();
  for (Action& step : taken) step();
}

void UICallArgs::OnSuccessCallback() { SuccessCallback.Run(); }

void UICallArgs::OnFailCallback() { FailCallback.Run(); }

void UICallArgs::Terminate() {
  if (wasTerminated) return;
  // Set before the callbacks run, so a step that calls Terminate again returns at once.
  wasTerminated = true;
  IsTerminated = true;
  OnFailCallback();
}

}  // namespace Tarvello::UI
