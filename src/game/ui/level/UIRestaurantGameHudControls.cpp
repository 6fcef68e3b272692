/*
 * Runs two timed displays of the level's HUD, the combo bar and the bonus pop-up over a customer.
 * Game signals or direct calls start a routine, which fills, moves or fades its widget frame by
 * frame until its time is over. The stored routine handles let a new event stop the run before it,
 * so that two runs do not write to the same widget. Both displays remember a resting position,
 * since an interrupted move would otherwise shift the next one.
 */
#include "game/ui/level/UIRestaurantGameHudControls.h"

#include <algorithm>

#include "engine/animation/Easing.h"
#include "engine/animation/TweenShortcuts.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/localization/Label.h"
#include "framework/ui/service/IUIService.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Combo.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/Modules.h"

namespace Simmerak::UI {

namespace {

using Gameplay::Restaurants::Game;

// Null when there is no gameplay module, restaurant or game, and that null is what ends the loop
// in Fill.
Game* CurrentGame() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  auto* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr;
  return restaurant && restaurant->HasGame() ? &restaurant->Game() : nullptr;
}

}  // namespace

void UIRestaurantGameComboControl::Start() {
  // Read once, before a prompt has moved; read later, it could take a half-dropped place for the
  // start.
  if (moneyGainPrompt && !promptPositionKept) {
    defaultMoneyPromptPosition = moneyGainPrompt->GetTransform().LocalPosition();
    promptPositionKept = true;
  }
}

void UIRestaurantGameComboControl::Bind(Game* game) {
  bound.Restart();
  // The bars and the fill are cleared before the null check, so binding no game empties the
  // display too.
  SetComboLevel(0);
  SetComboTimerFill(0);
  if (!game) return;
  game->combo.ComboLevelChanged.Connect(
      this, &UIRestaurantGameComboControl::HandleComboLevelChanged, bound);
  game->combo.ComboEnded.Connect(this, &UIRestaurantGameComboControl::HandleComboEnded, bound);
}

void UIRestaurantGameComboControl::SetComboTimerFill(float progress) {
  if (comboTimerFillImage) comboTimerFillImage->SetFillAmount(progress);
}

void UIRestaurantGameComboControl::HandleComboLevelChanged(int currentLevel) {
  // The old routine stops first, as both would write the same fill. An inactive or disabled
  // control starts none but still updates its bars.
  StopRoutine(filling);
  if (ActiveAndEnabled()) filling = StartRoutine(Fill());
  SetComboLevel(currentLevel);
}

void UIRestaurantGameComboControl::HandleComboEnded(int, int money) {
  SetComboLevel(0);
  SetComboTimerFill(0);
  StopRoutine(filling);
  // The bars and the fill are already cleared here, so a combo that paid nothing ends without a
  // prompt.
  if (money < 1 || !moneyGainPrompt) return;
  StopRoutine(prompting);
  if (ActiveAndEnabled()) prompting = StartRoutine(Prompt(money));
}

Base::Routine UIRestaurantGameComboControl::Fill() {
  // The running level is asked each frame: a restart may have replaced it.
  while (Game* game = CurrentGame()) {
    // Leaves the last fill on the image; clearing it is the work of HandleComboEnded.
    if (game->combo.CurrentComboLevelTime <= 0) break;
    SetComboTimerFill(game->combo.ComboLevelTimerProgress());
    co_await Base::NextFrame{};
  }
}

Base::Routine UIRestaurantGameComboControl::Prompt(int money) {
  // A combo may end before Start has run, so the resting place is secured before the first move.
  if (!promptPositionKept) Start();
  ::Engine::GameObject& prompt = moneyGainPrompt->Object();
  prompt.SetActive(true);
  if (moneyGainPrompt->label) moneyGainPrompt->label->SetText(std::to_string(money));
  float elapsed = 0;
  while (elapsed < PromptTime) {
    // Unscaled time keeps the prompt at its normal pace whatever the game's time scale is.
    elapsed += Manager().Time().unscaledDeltaTime;
    // Fast at first, then slowing: halfway, at 0.75 s, the cubic ease gives 0.875, so the prompt
    // is 43.75 units down with an alpha of 0.125.
    const float e = ::Engine::EaseOutCubic(std::clamp(elapsed / PromptTime, 0.0f, 1.0f));
    if (moneyGainPrompt && moneyGainPrompt->canvasGroup)
      moneyGainPrompt->canvasGroup->alpha = 1 - e;
    if (moneyGainPrompt)
      moneyGainPrompt->GetTransform().SetLocalPosition(
          {defaultMoneyPromptPosition.x, defaultMoneyPromptPosition.y - PromptDrop * e, 0});
    co_await Base::NextFrame{};
  }
  if (moneyGainPrompt) moneyGainPrompt->Object().SetActive(false);
}

void UIRestaurantGameComboControl::SetComboLevel(int value) {
  // With five bars, 7 becomes 5 and -2 becomes 0.
  int shown = std::clamp(value, 0, static_cast<int>(comboLevelBars.size()));
  for (int i = 0; i < static_cast<int>(comboLevelBars.size()); ++i)
    if (comboLevelBars[i]) comboLevelBars[i]->SetActive(i < shown);
}

void UIRestaurantGameSpecialCustomerBonusHolder::SetValue(const std::string& valueToReplace) {
  if (!valueLabel) return;
  // A localized label keeps its translated sentence and takes the value as a parameter; setting
  // the text directly would replace the whole sentence.
  if (auto* text = valueLabel->Object().GetComponent<Tarvello::Localization::Label>())
    text->SetParameter(0, valueToReplace);
  else
    valueLabel->SetText(valueToReplace);
}

::Engine::CanvasGroup* UIRestaurantGameSpecialCustomerBonusControl::Group() const {
  return canvasGroup ? canvasGroup.Get() : Object().GetComponent<::Engine::CanvasGroup>();
}

void UIRestaurantGameSpecialCustomerBonusControl::PlaceOver(
    const ::Engine::GameObject& customerView) {
  glm::vec3 point = customerView.Transform().Position();
  ::Engine::Camera* main = ::Engine::Camera::Main(Manager());
  // Without a main camera the pop-up stays where it is.
  if (!main) return;
  const glm::vec3 screen = main->WorldToScreenPoint(point);
  // The camera that draws the HUD's canvas; a canvas over the screen has none, and there a
  // world point is the screen point itself.
  auto* canvas = Object().GetComponentInParent<::Engine::Canvas>(true);
  ::Engine::Camera* uiCamera = canvas ? canvas->RootCanvas().EventCamera() : nullptr;
  point = uiCamera ? uiCamera->ScreenToWorldPoint(screen) : screen;
  GetTransform().SetPosition({point.x, point.y, 0});
}

void UIRestaurantGameSpecialCustomerBonusControl::ShowBonusHolder(
    const ::Engine::GameObject* customerView, const std::string& skillName,
    const std::string& valueToReplace) {
  // Rise deactivates this object when it ends, so each showing has to activate it again.
  Object().SetActive(true);
  auto* rect = Object().GetComponent<::Engine::RectTransform>();
  if (Manager().Routines().IsRunning(rising)) {
    // The pop-up still rising gives way, and its place goes back to where it started.
    StopRoutine(rising);
    // Without this, a pop-up cut off 100 units up and shown again without a customer view would
    // start 100 units too high. During the delay before the rise nothing has moved yet, and
    // hasRiseStart is still false.
    if (rect && hasRiseStart) rect->SetAnchoredPosition(riseStart);
  }
  hasRiseStart = false;
  if (customerView) PlaceOver(*customerView);
  for (auto& holder : bonuses) {
    if (!holder) continue;
    const bool shown = holder->Object().Name() == skillName;
    holder->Object().SetActive(shown);
    if (shown) holder->SetValue(valueToReplace);
  }
  if (::Engine::CanvasGroup* group = Group()) group->alpha = 1;
  if (visualHolder) {
    ::Engine::Transform& visual = visualHolder->Transform();
    ::Engine::TweenRunner::Shared().KillTweensOf(&visual);
    // The tween of an earlier pop-up is ended first, or it would go on writing the scale set here.
    visual.SetLocalScale({0, 0, 0});
    ::Engine::Tweens::Scale(visual, glm::vec3(1, 1, 1), kScaleInTime);
  }
  rising = StartRoutine(Rise());
}

Base::Routine UIRestaurantGameSpecialCustomerBonusControl::Rise() {
  // As long as the scale-in, so the rise begins about when the pop-up has reached full size.
  co_await Base::WaitForSeconds(kRiseDelay);
  auto* rect = Object().GetComponent<::Engine::RectTransform>();
  ::Engine::CanvasGroup* group = Group();
  glm::vec2 start = rect ? rect->AnchoredPosition() : glm::vec2(0);
  // Shared with ShowBonusHolder, which uses it to undo a rise it interrupts.
  riseStart = start;
  hasRiseStart = true;
  float elapsed = 0;
  while (true) {
    // Half a second in, t is 0.5: 100 units up with an alpha of 0.5. The clamp makes the last step
    // land on exactly 1, and the end values are written before the loop breaks.
    float t = std::clamp(elapsed / kRiseTime, 0.0f, 1.0f);
    if (rect) rect->SetAnchoredPosition({start.x, start.y + kRiseDistance * t});
    if (group) group->alpha = 1 - t;
    if (t >= 1) break;
    co_await Base::NextFrame{};
    elapsed += Manager().Time().deltaTime;
  }
  // Put back before hiding, so the next pop-up without a customer view appears at the same place.
  if (rect) rect->SetAnchoredPosition(start);
  hasRiseStart = false;
  Object().SetActive(false);
}

}  // namespace Simmerak::UI
