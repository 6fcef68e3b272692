#include "game/ui/level/UIRestaurantGameHudControls.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Simmerak::UI {

void UIRestaurantGameComboControl::SetComboLevel(int value) {
  int shown = std::clamp(value, 0, static_cast<int>(comboLevelBars.size()));
  for (int i = 0; i < static_cast<int>(comboLevelBars.size()); ++i)
    if (comboLevelBars[i]) comboLevelBars[i]->SetActive(i < shown);
}

void UIRestaurantGameSpecialCustomerBonusControl::ShowBonusHolder(const std::string& skillName) {
  Object().SetActive(true);
  for (auto& holder : bonuses)
    if (holder) holder->SetActive(holder->Name() == skillName);
  if (auto* group = Object().GetComponent<::Engine::CanvasGroup>()) group->alpha = 1;
  auto* rect = Object().GetComponent<::Engine::RectTransform>();
  if (Manager().Routines().IsRunning(rising)) {
    // The pop-up still rising gives way, and its place goes back to where it started.
    StopRoutine(rising);
    if (rect && hasRiseStart) rect->SetAnchoredPosition(riseStart);
  }
  hasRiseStart = false;
  rising = StartRoutine(Rise());
}

Base::Routine UIRestaurantGameSpecialCustomerBonusControl::Rise() {
  co_await Base::WaitForSeconds(kRiseDelay);
  auto* rect = Object().GetComponent<::Engine::RectTransform>();
  auto* group = Object().GetComponent<::Engine::CanvasGroup>();
  glm::vec2 start = rect ? rect->AnchoredPosition() : glm::vec2(0);
  riseStart = start;
  hasRiseStart = true;
  float elapsed = 0;
  while (true) {
    float t = std::clamp(elapsed / kRiseTime, 0.0f, 1.0f);
    if (rect) rect->SetAnchoredPosition({start.x, start.y + kRiseDistance * t});
    if (group) group->alpha = 1 - t;
    if (t >= 1) break;
    co_await Base::NextFrame{};
    elapsed += Manager().Time().deltaTime;
  }
  if (rect) rect->SetAnchoredPosition(start);
  hasRiseStart = false;
  Object().SetActive(false);
}

}  // namespace Simmerak::UI
