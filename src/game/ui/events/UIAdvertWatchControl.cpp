/*
 * Runs the button and the countdown for one rewarded video, with the lock state read from the
 * save's adverts section. Initialize and each advert change lead to Refresh, which redraws the
 * count, ends a running countdown and starts a new one if the video is locked. The countdown is a
 * routine on the engine host that polls the lock once a frame and gives the button back when the
 * lock ends. At most one is held at a time, which is why Refresh stops the old one first.
 */
#include "game/ui/events/UIAdvertWatchControl.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "game/config/Configuration.h"
#include "game/config/ShopConfig.h"
#include "game/modules/Modules.h"
#include "game/save/AdvertsSave.h"
#include "game/save/SaveData.h"
#include "game/store/IStoreModule.h"
#include "game/tracking/ITrackingModule.h"
#include "game/ui/events/EventsSupport.h"

namespace Simmerak::UI {

namespace {

// Without a save the video counts as unlocked, so no countdown starts and a running one ends at
// its next check.
bool IsLocked(const std::string& advertId) {
  Save::SaveData* save = Events::Save();
  return save && save->Adverts().IsVideoAdLocked(advertId);
}

}  // namespace

void UIAdvertWatchControl::Initialize() {
  subscriptions.Restart();
  // Comes before Refresh, so that the lock state is brought up to date before it is first drawn.
  if (Tracking::ITrackingModule* tracking = Modules::Modules::Tracking())
    tracking->TryToUnlockAdverts();
  if (showAdvertButton)
    showAdvertButton->Clicked.Connect(this, &UIAdvertWatchControl::ButtonClick, subscriptions);
  // The id is ignored: a change to another advert also redraws this control, which costs little as
  // Refresh reads everything afresh.
  if (Save::SaveData* save = Events::Save())
    save->Adverts().AdvertChanged.Connect([this](const std::string&) { Refresh(); }, subscriptions);
  Refresh();
}

void UIAdvertWatchControl::Deinitialize() {
  subscriptions.Restart();
  StopCountdown();
}

void UIAdvertWatchControl::Refresh() {
  if (rewardCount) {
    Data::Configuration* configuration = Data::Configuration::Current();
    const Data::AdDataExternal* entry = configuration && configuration->Shop()
                                            ? configuration->Shop()->GetAdvertDataExternal(advertId)
                                            : nullptr;
    // A video without a shop entry pays nothing, so it shows no count.
    rewardCount->SetText(entry ? "x " + std::to_string(entry->rewardCount) : "");
  }
  StopCountdown();
  if (!IsLocked(advertId)) return;
  auto* host = Tarvello::Core::EngineBehaviourHost();
  if (!host) return;
  // Set before the start, so that a routine which finished at once could still clear the flag
  // without it being set again afterwards.
  countdownRunning = true;
  TimerUpdateRoutineHandler = host->StartRoutine(
      TimerUpdateRoutine(Base::Handle<UIAdvertWatchControl>(this)), {}, subscriptions.GetToken());
}

void UIAdvertWatchControl::StopCountdown() {
  if (TimerUpdateRoutineHandler)
    if (auto* host = Tarvello::Core::EngineBehaviourHost())
      host->StopRoutine(TimerUpdateRoutineHandler);
  TimerUpdateRoutineHandler = {};
  countdownRunning = false;
}

// Takes a handle instead of using the object directly, because the control may be destroyed
// between two frames. After each wait the handle is tested again before anything is touched.
Base::Routine UIAdvertWatchControl::TimerUpdateRoutine(Base::Handle<UIAdvertWatchControl> control) {
  if (!control) co_return;
  Events::SetActive(control->showAdvertObject, false);
  Events::SetActive(control->advertLockedTimerObject, true);
  if (control->showAdvertButton) control->showAdvertButton->SetInteractable(false);
  while (control && IsLocked(control->advertId)) {
    Save::SaveData* save = Events::Save();
    if (save) control->UpdateTime(save->Adverts().GetVideoAdLockRemainingTime(control->advertId));
    co_await Base::NextFrame{};
  }
  if (!control) co_return;
  if (control->showAdvertButton) control->showAdvertButton->SetInteractable(true);
  Events::SetActive(control->showAdvertObject, true);
  Events::SetActive(control->advertLockedTimerObject, false);
  // The finished routine forgets its own handle, so a later StopCountdown does not try to stop it.
  control->TimerUpdateRoutineHandler = {};
  control->countdownRunning = false;
}

// Shows the two largest units that matter. With Days() at 0 and Hours() at 3 the hours format is
// used, filled with the hours and the minutes; below one hour it is minutes and seconds.
void UIAdvertWatchControl::UpdateTime(Base::TimeSpan remaining) {
  if (!advertLockRemainingTime) return;
  if (remaining.Days() >= 1)
    advertLockRemainingTime->SetText(Events::LocalizedFormat(
        formatDaysTranslateKey,
        {std::to_string(remaining.Days()), std::to_string(remaining.Hours())}));
  else if (remaining.Hours() >= 1)
    advertLockRemainingTime->SetText(Events::LocalizedFormat(
        formatHoursTranslateKey,
        {std::to_string(remaining.Hours()), std::to_string(remaining.Minutes())}));
  else
    advertLockRemainingTime->SetText(Events::LocalizedFormat(
        formatMinutesTranslateKey,
        {std::to_string(remaining.Minutes()), std::to_string(remaining.Seconds())}));
}

// No callback is given to the store: the control redraws through the save's AdvertChanged event.
void UIAdvertWatchControl::ButtonClick() {
  if (Store::IStoreModule* store = Modules::Modules::Store())
    store->WatchAdvertForReward(advertId, nullptr);
}

}  // namespace Simmerak::UI
