/*
 * Shows a short message in the document's status bar and fades it with a repeating scheduler task.
 * DisplayStatus sets the text and resets the shared phase to 0; the task raises the phase to 1,
 * and ShowPhase turns it into colour and opacity. At most one task runs at a time, with its id
 * held in fade, where 0 means none.
 */
#include "framework/tester/output/StatusDisplayer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scheduler.h"
#include "framework/tester/elements/UIStyles.h"

namespace Tarvello::TesterGUI::Output {
namespace {

void ShowPhase(::Engine::Label& label, float phase) {
  const ::Engine::Color from = StatusDisplayer::StartColor;
  label.color = ::Engine::Color{from.r + (1 - from.r) * phase, from.g + (1 - from.g) * phase,
                                from.b + (1 - from.b) * phase, 1};
  auto* group = label.Object().GetComponent<::Engine::CanvasGroup>();
  if (!group) group = &label.Object().AddComponent<::Engine::CanvasGroup>();
  // Opacity goes through the canvas group while the colour's own alpha stays 1. Phase 0.5 gives 1
  // + 0.5 * (0.4 - 1) = 0.7.
  group->alpha = 1 + phase * (StatusDisplayer::TargetOpacity - 1);
}

}  // namespace

StatusDisplayer::StatusDisplayer(::Engine::GameObject& document) {
  ::Engine::GameObject* bar = document.FindChild(UIObjectNames::StatusBar);
  // Without a status bar the label stays unset and DisplayStatus does nothing.
  if (!bar) return;
  ::Engine::Label* label = bar->GetComponentInChildren<::Engine::Label>(true);
  if (!label) {
    ::Engine::GameObject& made = bar->AddChild("Status");
    label = &made.AddComponent<::Engine::Label>();
    StyleClasses::Add(made, UIStyles::statusText);
  }
  statusLabel = label;
}

// The task captures this, so it must be cancelled before the object goes.
StatusDisplayer::~StatusDisplayer() {
  if (::Engine::Label* label = statusLabel.Get(); label && fade)
    ::Engine::Scheduler::Of(label->Object()).Cancel(fade);
}

void StatusDisplayer::DisplayStatus(const std::string& message) {
  ::Engine::Label* label = statusLabel.Get();
  if (!label) return;
  label->SetText(message);
  *fadePhase = 0;
  ShowPhase(*label, 0);
  ::Engine::Scheduler& scheduler = ::Engine::Scheduler::Of(label->Object());
  if (fade) return;  // the running fade starts over from 0
  Base::Handle<::Engine::Label> target(label);
  // The label is held by handle and checked on each run, as it may be destroyed before the fade
  // ends. At speed 2 the fade takes half a second.
  fade = scheduler.Every(0, [this, target, phase = fadePhase] {
    ::Engine::Label* shown = target.Get();
    if (!shown) return;
    *phase = std::min(1.0f, *phase + shown->Manager().Time().deltaTime * FadeSpeed);
    ShowPhase(*shown, *phase);
    if (*phase >= 1) {
      ::Engine::Scheduler::Of(shown->Object()).Cancel(fade);
      // Reset so that the next message schedules a new task.
      fade = 0;
    }
  });
}

}  // namespace Tarvello::TesterGUI::Output
