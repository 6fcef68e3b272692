/*
 * Keeps a window's coin, gem and life counters in step with the save. Change events and Refresh
 * lead to one redraw method per counter, which reads the values anew and ignores the event's
 * arguments. The currency counters hold back while a reward animation is awaited and redraw as
 * single coins or gems finish. The life counter also runs two coroutines, one for the refill
 * countdown and one for infinite lives, and the second redraws the counter when its time is up.
 */
#include "game/ui/city/UICurrencyValueIndicators.h"

#include <algorithm>

#include "base/DateTime.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/addons/ITimer.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/Countdown.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/level/UIOutOfLives.h"
#include "game/ui/shop/UIShopPanelController.h"

namespace Simmerak::UI {

namespace {

Save::ItemsSave* Items() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data && data->SaveData() ? &data->SaveData()->Items() : nullptr;
}

UIAnimationsManager* Animations() {
  IUIModule* ui = Modules::Modules::UI();
  return ui ? ui->AnimationsManager() : nullptr;
}

UIShopPanelController* Shop() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  return ui ? ui->GetWindow<UIShopPanelController>() : nullptr;
}

/// A counter's plus button, the one button on the counter.
::Engine::Button* CounterButton(const ::Engine::Component& counter) {
  return counter.Object().GetComponentInChildren<::Engine::Button>(true);
}

}  // namespace

// The copy constructor takes over a handle that still points at the source window's label.
// Swapping it through the map makes the copy write to its own label.
void UISoftCurrencyValueIndicator::RemapReferences(const ::Engine::CloneMap& map) {
  softCurrencyValueLabel = map.Remap(softCurrencyValueLabel);
}

void UIHardCurrencyValueIndicator::RemapReferences(const ::Engine::CloneMap& map) {
  hardCurrencyValueLabel = map.Remap(hardCurrencyValueLabel);
}

// Restart drops earlier connections, so a second Initialize does not leave two handlers on one
// event. A module that is missing now is skipped and not tried again before the next Initialize.
void UISoftCurrencyValueIndicator::Initialize() {
  lifetime.Restart();
  if (Save::ItemsSave* items = Items())
    items->SoftCurrencyChanged.Connect(
        [this](const std::string&, int, int, const std::string&) {
          UIAnimationsManager* animations = Animations();
          // While the animation is awaited the label keeps its old number, and
          // SingleCoinAnimationFinished brings it up to date. Without a manager no such event
          // would follow, so the label is written at once.
          if (!animations || !animations->GetWaitForAnimation()) UpdateLabel();
        },
        lifetime);
  if (UIAnimationsManager* animations = Animations())
    animations->SingleCoinAnimationFinished.Connect(
        this, &UISoftCurrencyValueIndicator::UpdateLabel, lifetime);
  if (::Engine::Button* button = CounterButton(*this))
    button->Clicked.Connect(this, &UISoftCurrencyValueIndicator::ShowShopPanelCoinsView, lifetime);
}

void UISoftCurrencyValueIndicator::ShowShopPanelCoinsView() {
  if (UIShopPanelController* shop = Shop()) {
    shop->ShowDefault();
    shop->ShowGoldView();
  }
}

void UISoftCurrencyValueIndicator::UpdateLabel() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Save::ItemsSave* items = Items();
  // Coins belong to a city, so with no current city the label keeps its last text.
  if (!softCurrencyValueLabel || !gameplay || !gameplay->CurrentCity() || !items) return;
  const int coins = items->GetSoftCurrencyCount();
  UIAnimationsManager* animations = Animations();
  softCurrencyValueLabel->SetText(animations ? animations->CoinsAmountToDisplay(coins)
                                             : std::to_string(coins));
}

void UIHardCurrencyValueIndicator::Initialize() {
  lifetime.Restart();
  if (Save::ItemsSave* items = Items())
    items->HardCurrencyChanged.Connect(
        [this](int, int) {
          UIAnimationsManager* animations = Animations();
          if (!animations || !animations->GetWaitForAnimation()) UpdateLabel();
        },
        lifetime);
  if (UIAnimationsManager* animations = Animations())
    animations->SingleGemAnimationFinished.Connect(this, &UIHardCurrencyValueIndicator::UpdateLabel,
                                                   lifetime);
  if (::Engine::Button* button = CounterButton(*this))
    button->Clicked.Connect(this, &UIHardCurrencyValueIndicator::ShowShopPanelGemsView, lifetime);
}

void UIHardCurrencyValueIndicator::ShowShopPanelGemsView() {
  if (UIShopPanelController* shop = Shop()) {
    shop->ShowDefault();
    shop->ShowGemsView();
  }
}

// Unlike coins, gems are not tied to a city, so no current city is needed here.
void UIHardCurrencyValueIndicator::UpdateLabel() {
  Save::ItemsSave* items = Items();
  if (!hardCurrencyValueLabel || !items) return;
  const int gems = items->HardCurrency();
  UIAnimationsManager* animations = Animations();
  hardCurrencyValueLabel->SetText(animations ? animations->GemsAmountToDisplay(gems)
                                             : std::to_string(gems));
}

UIPlayerLiveValueIndicator::~UIPlayerLiveValueIndicator() {
  StopRoutine(UpdateRoutine);
  StopRoutine(UpdateInfinityRoutine);
}

// Each handle that the copy constructor takes over needs a line here; one left out would go on
// pointing into the window that was copied.
void UIPlayerLiveValueIndicator::RemapReferences(const ::Engine::CloneMap& map) {
  gainLiveRemainingTimeParent = map.Remap(gainLiveRemainingTimeParent);
  button = map.Remap(button);
  noLiveParent = map.Remap(noLiveParent);
  fullLiveParent = map.Remap(fullLiveParent);
  playerLiveValueLabel = map.Remap(playerLiveValueLabel);
  gainLiveRemainingTimeLabel = map.Remap(gainLiveRemainingTimeLabel);
  infinityLifesIconObject = map.Remap(infinityLifesIconObject);
  infinityLifesRemainingTimeLabel = map.Remap(infinityLifesRemainingTimeLabel);
}

void UIPlayerLiveValueIndicator::Initialize() {
  lifetime.Restart();
  if (Save::ItemsSave* items = Items())
    items->LivesChanged.Connect([this](int) { UpdatePresentation(); }, lifetime);
}

// Takes the handle by reference so that the member itself is emptied, even when there is no host.
// A second call then has no effect.
void UIPlayerLiveValueIndicator::StopRoutine(Base::RoutineHandle& routine) {
  if (!routine) return;
  if (auto* host = Tarvello::Core::EngineBehaviourHost()) host->StopRoutine(routine);
  routine = {};
}

namespace {

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

Save::SaveData* SaveData() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data ? data->SaveData() : nullptr;
}

const Addons::IReadOnlyTimer* RefillTimer() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->Lives().GainLifeReadOnlyTimer() : nullptr;
}

}  // namespace

// Infinite lives take precedence: that branch returns before the count is written. Otherwise the
// refill timer, not the number of lives, chooses between the countdown and fullLiveParent. With 3
// lives and the timer running, the label says 3, the countdown shows and the button is off. With 0
// lives noLiveParent shows and the button can be pressed.
void UIPlayerLiveValueIndicator::UpdatePresentation() {
  Save::SaveData* save = SaveData();
  if (!save) return;
  auto* host = Tarvello::Core::EngineBehaviourHost();
  if (save->Boosters().IsInifinityLifeEnabled()) {
    SetActive(infinityLifesIconObject, true);
    if (infinityLifesRemainingTimeLabel) infinityLifesRemainingTimeLabel->Object().SetActive(true);
    // A redraw can come while the countdown runs; without this stop two routines would write the
    // same label.
    StopRoutine(UpdateInfinityRoutine);
    if (host) UpdateInfinityRoutine = host->StartRoutine(UpdateInfinity(this));
    SetActive(gainLiveRemainingTimeParent, false);
    SetActive(fullLiveParent, false);
    SetActive(noLiveParent, false);
    if (button) button->SetInteractable(false);
    return;
  }
  SetActive(infinityLifesIconObject, false);
  if (infinityLifesRemainingTimeLabel) infinityLifesRemainingTimeLabel->Object().SetActive(false);
  const int lives = save->Items().Lives();
  const Addons::IReadOnlyTimer* timer = RefillTimer();
  const bool refilling = timer && timer->IsActive();
  if (playerLiveValueLabel) playerLiveValueLabel->SetText(std::to_string(lives));
  SetActive(gainLiveRemainingTimeParent, refilling);
  SetActive(fullLiveParent, !refilling);
  SetActive(noLiveParent, lives < 1);
  if (button) button->SetInteractable(lives < 1);
  StopRoutine(UpdateRoutine);
  if (refilling && host) UpdateRoutine = host->StartRoutine(UpdateRefill(this));
}

Base::Routine UIPlayerLiveValueIndicator::UpdateRefill(
    Base::Handle<UIPlayerLiveValueIndicator> self) {
  co_await Base::NextFrame{};
  const Addons::IReadOnlyTimer* timer = RefillTimer();
  if (!self || !timer || !timer->IsActive()) co_return;
  while (self) {
    if (self->gainLiveRemainingTimeLabel)
      self->gainLiveRemainingTimeLabel->SetText(FormatCountdown(
          self->gainLiveRemainingTimeLabelFormat, timer->GetRemainingTime().TotalSeconds()));
    co_await Base::WaitForRealSeconds{self->secondsIntervalToUpdateTimeLabel};
    // Fetched anew after each wait, since the module may have gone meanwhile. The loop does not
    // test IsActive again; it ends when the counter or the timer is gone, or when StopRoutine
    // stops it.
    timer = RefillTimer();
    if (!timer) co_return;
  }
}

Base::Routine UIPlayerLiveValueIndicator::UpdateInfinity(
    Base::Handle<UIPlayerLiveValueIndicator> self) {
  co_await Base::NextFrame{};
  while (self) {
    Save::SaveData* save = SaveData();
    Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
    if (!save || !tracking) co_return;
    const Base::DateTime end = save->Boosters().GetInfinityLifeEndDateTime();
    // The whole time left decides, not its seconds part alone.
    const Base::TimeSpan left = end - tracking->ServerTime().ServerDate();
    // An end equal to the default date means that none is set. With 120 seconds left the seconds
    // part is 0, yet TotalSeconds is 120, so the countdown goes on.
    if (end == Base::DateTime() || !CountdownRunning(left.TotalSeconds())) break;
    if (self->infinityLifesRemainingTimeLabel)
      self->infinityLifesRemainingTimeLabel->SetText(
          FormatCountdown(self->gainLiveRemainingTimeLabelFormat, left.TotalSeconds()));
    co_await Base::WaitForRealSeconds{self->secondsIntervalToUpdateTimeLabel};
  }
  // The loop also ends when the counter is gone, and then the save is left alone.
  if (!self) co_return;
  if (Save::SaveData* save = SaveData()) save->Boosters().ResetInfinityLifeDateTime();
  // This routine is still running, and the redraw may call StopRoutine on the same handle.
  // Emptying it first keeps the routine from stopping itself. The end date is reset earlier still,
  // so that the redraw sees the booster after the reset.
  self->UpdateInfinityRoutine = {};
  self->UpdatePresentation();
}

void UIPlayerLiveValueIndicator::ShowRestoreLivesPanel() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* window = ui ? ui->GetWindow<UIOutOfLives>() : nullptr) window->Show(nullptr, nullptr);
}

}  // namespace Simmerak::UI
