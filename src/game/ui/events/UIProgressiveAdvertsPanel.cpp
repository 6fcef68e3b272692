/*
 * Runs a row of rewards, one free and the others earned by watching videos in order, that starts
 * over with each cycle. The panel deals the configured rewards to its slots and derives each
 * slot's state from the adverts save. A tap on the free slot or a finished video pays the reward,
 * records the claim in that save and has the panel redraw its slots, which opens the next one. A
 * timer keeps the countdown current and, through the same call, notices a new cycle. A separate
 * button shows moving dots until a video is available.
 */
#include "game/ui/events/UIProgressiveAdvertsPanel.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "framework/data/saving/SaveTransaction.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/addons/Adverts.h"
#include "game/addons/IAddonsModule.h"
#include "game/addons/ITimer.h"
#include "game/addons/Timers.h"
#include "game/config/Configuration.h"
#include "game/config/Reward.h"
#include "game/modules/Modules.h"
#include "game/save/AdvertsSave.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/DailyLogin.h"
#include "game/tracking/EventTracker.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/events/EventsSupport.h"
#include "game/ui/events/UIRewardClaimedPopUp.h"

namespace Simmerak::UI {

namespace {

constexpr const char* HardCurrency = "hardCurrency";
constexpr const char* SoftCurrency = "softCurrency";
constexpr const char* FreeSource = "FreeReward";
constexpr const char* VideoSourcePrefix = "ProgressiveAd";
constexpr const char* AdViewLocation = "progressive_ad";
constexpr int SecondsPerDay = 86400;
constexpr double DotsStepSeconds = 1;

// Points into the shop configuration, so callers don't own it. It is null until a configuration
// with a shop exists, and each caller then does nothing.
const Data::AdProgressiveDataExternal* ProgressiveData() {
  Data::Configuration* configuration = Data::Configuration::Current();
  return configuration && configuration->Shop()
             ? &configuration->Shop()->GetAdProgressiveDataExternal()
             : nullptr;
}

Addons::Adverts* AdvertsAddon() {
  Addons::IAddonsModule* addons = Modules::Modules::Addons();
  return addons ? addons->Adverts() : nullptr;
}

}  // namespace

void ProgressiveAdvertReward::Awake() {
  if (actionButton)
    actionButton->Clicked.Connect(this, &ProgressiveAdvertReward::OnAction, lifetime);
}

void ProgressiveAdvertReward::OnAction() {
  if (isNonAdvertise)
    ClaimReward();
  else
    WatchAdvertise();
}

// A null reward leaves the previous reward, icons and counter in place. Clearing hasReward is what
// keeps ClaimReward from paying that old reward.
void ProgressiveAdvertReward::SetupReward(const Data::AdProgressiveReward* reward, int slotId) {
  id = slotId;
  hasReward = reward != nullptr;
  if (!reward) return;
  adProgressiveReward = *reward;
  for (const auto& icon : iconSceneObjects)
    if (icon) icon->SetActive(icon->Name() == reward->RewardId());
  if (rewardCounterText) rewardCounterText->SetText(std::to_string(reward->Amount()));
}

// With both flags false the slot shows as locked.
void ProgressiveAdvertReward::SetAvailable(bool toWatch, bool watched) {
  Events::SetActive(toWatchSceneObject, toWatch);
  Events::SetActive(watchedSceneObject, watched);
  Events::SetActive(lockedSceneObject, !toWatch && !watched);
}

void ProgressiveAdvertReward::WatchAdvertise() {
  Addons::Adverts* adverts = AdvertsAddon();
  const Data::AdProgressiveDataExternal* data = ProgressiveData();
  if (!adverts || !data) return;
  // The video ends later, when the slot may be gone, so the callback holds a handle and tests it
  // instead of using a raw pointer.
  adverts->ShowVideoAds(data->VideoKey(), [slot = Base::Handle<ProgressiveAdvertReward>(this)](
                                              std::string key, Addons::VideoPlaybackResult result) {
    if (slot) slot->WatchAdvertCallback(key, result);
  });
}

void ProgressiveAdvertReward::WatchAdvertCallback(const std::string&,
                                                  Addons::VideoPlaybackResult result) {
  // Any result other than Finished pays nothing and leaves the slot open for another try.
  if (result == Addons::VideoPlaybackResult::Finished) ClaimReward();
}

// Checks the save again at the moment of payment, since it may have changed while a video played.
// Video slot ids start at 1, so slot 3 pays only when exactly two videos are recorded; the free
// slot has its own flag and doesn't count towards them.
void ProgressiveAdvertReward::ClaimReward() {
  Save::SaveData* save = Events::Save();
  if (!save || !hasReward) return;
  Save::AdvertsSave& record = save->Adverts();
  // Only the slot that is up may pay: a taken slot, or one still locked behind an earlier
  // video, pays nothing.
  if (isNonAdvertise ? record.FreeProgressiveClaimed() : record.ProgressiveAdsWatched() != id - 1)
    return;
  // The reward and the slot's claim reach the disk together.
  const Tarvello::Data::SaveTransaction whole;
  // Video slots carry their number in the source, so slot 2 gives "ProgressiveAd2".
  const std::string source =
      isNonAdvertise ? std::string(FreeSource) : VideoSourcePrefix + std::to_string(id);
  const std::string& rewardId = adProgressiveReward.RewardId();
  const int amount = adProgressiveReward.Amount();
  UIAnimationsManager* animations = Events::Animations();
  Data::ItemType kind = Data::ItemType::StoreItem;
  std::string parameter;
  std::string analyticsType = "booster";
  if (rewardId == HardCurrency) {
    if (animations) animations->SetWaitForAnimation(true);
    save->Items().AddHardCurrency(amount, source);
    kind = Data::ItemType::HardCurrency;
    analyticsType = "gems";
  } else if (rewardId == SoftCurrency) {
    if (animations) animations->SetWaitForAnimation(true);
    save->Items().AddSoftCurrency(Events::LastUnlockedCityId(), amount, source);
    kind = Data::ItemType::SoftCurrency;
    analyticsType = "coins";
  } else {
    // Any id other than the two currencies is taken as a store item, and only then does the popup
    // get the id as its parameter.
    save->Items().AddConsumableItems(rewardId, amount, source);
    parameter = rewardId;
  }
  if (Tracking::ITrackingModule* tracking = Modules::Modules::Tracking())
    if (Tracking::EventTracker* tracker = tracking->EventTracker())
      tracker->AdView("finished", AdViewLocation, analyticsType, amount);
  if (Tarvello::UI::IUIService* ui = Tarvello::Core::UI())
    if (auto* popup = ui->GetWindow<UIRewardClaimedPopUp>())
      popup->Show(Data::Reward(kind, amount, parameter));
  if (isNonAdvertise)
    record.ClaimFreeProgressiveReward();
  else
    record.ClaimAdsProgressiveReward();
  SetAvailable(false, true);
  // Comes last because it calls SetupReward on this slot too, overwriting adProgressiveReward. It
  // also opens the next video slot, now that the claim is recorded.
  if (advertsPanel) advertsPanel->SetRewards();
}

// Finds the start of the cycle that contains `now`, counting from the start hour of the current
// day. With start hour 10 and a down time of 28800 seconds, 03:00 steps back once to 02:00, while
// 21:00 steps forward from 10:00 to 18:00.
Base::DateTime UIProgressiveAdvertsPanel::CycleStart(Base::DateTime now, int utcStartHour,
                                                     int downTimeInSeconds) {
  // A zero or negative down time counts as a full day. Without this the loops below would never
  // end, as their steps would not move towards `now`.
  const double down = downTimeInSeconds > 0 ? downTimeInSeconds : SecondsPerDay;
  Base::DateTime start = now.Date().AddHours(utcStartHour);
  while (start > now) start = start.AddSeconds(-down);
  // A down time shorter than a day leaves whole cycles between the day's start and now.
  while (start.AddSeconds(down) <= now) start = start.AddSeconds(down);
  return start;
}

void UIProgressiveAdvertsPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  // Drops the connections of an earlier Initialize, so one tap doesn't run a handler twice.
  lifetime.Restart();
  if (closeButton)
    closeButton->Clicked.Connect([this] { Tarvello::UI::UIElement::Hide(); }, lifetime);
  // The slots need this handle to have the whole panel redrawn after a claim.
  for (const auto& slot : advertRewards)
    if (slot) slot->advertsPanel = Base::Handle<UIProgressiveAdvertsPanel>(this);
  if (freeReward) freeReward->advertsPanel = Base::Handle<UIProgressiveAdvertsPanel>(this);
  SetRewards();
  Addons::IAddonsModule* addons = Modules::Modules::Addons();
  UpdateTimer = addons && addons->Timers() ? addons->Timers()->CreateTimer() : nullptr;
  // Sets the label before the timer starts, and is the only refresh made here when no timer can be
  // created.
  RefreshRemainingTimeLabel();
  if (UpdateTimer)
    UpdateTimer->Start(
        TIME_LABEL_SECONDS_UPDATE_INTERVAL,
        [panel = Base::Handle<UIProgressiveAdvertsPanel>(this)] {
          if (panel) panel->RefreshRemainingTimeLabel();
        },
        true);
}

void UIProgressiveAdvertsPanel::Deinitialize() {
  // The timer is stopped before the base class shuts down, so no tick refreshes a panel that is
  // closing.
  if (UpdateTimer) UpdateTimer->Stop();
  UpdateTimer = nullptr;
  lifetime.Restart();
  UIBaseStandardPanel::Deinitialize();
}

void UIProgressiveAdvertsPanel::OnShown() {
  UIBaseStandardPanel::OnShown();
  Save::SaveData* save = Events::Save();
  // The visit is marked with the recorded cycle's start time, not the current time, which ties it
  // to that cycle.
  if (Tracking::DailyLogin* login = Events::DailyLogin(); login && save)
    login->MarkProgressiveAdsVisited(
        static_cast<std::uint32_t>(save->Adverts().LastProgressiveAdsStartTime()));
}

// Rebuilds every slot from the save, so it can be called at any time and keeps no progress of its
// own. The recorded start time serves as the seed, so calls within one cycle ask for the same
// rewards.
void UIProgressiveAdvertsPanel::SetRewards() {
  Save::SaveData* save = Events::Save();
  const Data::AdProgressiveDataExternal* data = ProgressiveData();
  if (!save || !data) return;
  Save::AdvertsSave& record = save->Adverts();
  const std::string city = record.LastProgressiveAdsCityId().value_or(Events::LastUnlockedCityId());
  const std::vector<Data::AdProgressiveReward> rewards = data->GetRewardsForSeed(
      static_cast<std::uint32_t>(record.LastProgressiveAdsStartTime()), city);
  if (freeReward) {
    // The first reward belongs to the free slot, and video slot i takes reward i + 1 and id i + 1.
    // Slots beyond the end of the list get a null reward.
    freeReward->SetupReward(rewards.empty() ? nullptr : &rewards[0], 0);
    const bool taken = record.FreeProgressiveClaimed();
    freeReward->SetAvailable(!taken, taken);
  }
  const int watched = record.ProgressiveAdsWatched();
  for (std::size_t i = 0; i < advertRewards.size(); ++i) {
    ProgressiveAdvertReward* slot = advertRewards[i].Get();
    if (!slot) continue;
    slot->SetupReward(i + 1 < rewards.size() ? &rewards[i + 1] : nullptr, static_cast<int>(i) + 1);
    const int index = static_cast<int>(i);
    // With two videos watched, indexes 0 and 1 show as watched, index 2 is open and the later ones
    // are locked.
    slot->SetAvailable(index == watched, index < watched);
  }
  if (watchedProgress) {
    // One video slot alone fills the bar with its one video.
    const int steps = std::max(1, static_cast<int>(advertRewards.size()) - 1);
    // Dividing by one less than the slot count puts the bar at the open slot: with five slots, two
    // videos give 2 / 4 = 0.5, and the fifth slot opens at a full bar.
    watchedProgress->SetValue(static_cast<float>(watched) / static_cast<float>(steps));
  }
}

void UIProgressiveAdvertsPanel::RefreshRemainingTimeLabel() {
  Save::SaveData* save = Events::Save();
  const Data::AdProgressiveDataExternal* data = ProgressiveData();
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  if (!save || !data || !tracking) return;
  const Base::DateTime now = tracking->ServerTime().ServerDate();
  const Base::DateTime start = CycleStart(now, data->UtcStartHour(), data->DownTimeInSeconds());
  // This runs before the label is checked, so a new cycle resets the rewards even on a panel
  // without a countdown label.
  if (save->Adverts().CurrentProgressiveAdsRefresh(start)) {
    if (Tracking::DailyLogin* login = Events::DailyLogin()) login->InvokeProgressiveAdsReset();
    SetRewards();
  }
  // Must use the same fallback as CycleStart, or the countdown would end at a different moment
  // from the cycle.
  const double down = data->DownTimeInSeconds() > 0 ? data->DownTimeInSeconds() : SecondsPerDay;
  const Base::TimeSpan left = start.AddSeconds(down) - now;
  if (!resetText) return;
  // Under an hour the label shows minutes and seconds, so 2710 seconds left gives 45 and 10, while
  // 12000 seconds gives 3 hours and 20 minutes.
  if (left.Hours() < 1 && left.Days() < 1)
    resetText->SetText(
        Events::LocalizedFormat(minutesSecondsTimeLabelFormat,
                                {std::to_string(left.Minutes()), std::to_string(left.Seconds())}));
  else
    resetText->SetText(
        Events::LocalizedFormat(hoursMinutesTimeLabelFormat,
                                {std::to_string(left.Hours()), std::to_string(left.Minutes())}));
}

void AnimatedDotsAdsButton::Update() {
  Addons::Adverts* adverts = AdvertsAddon();
  // A missing adverts add-on counts as not ready, so the button stays disabled and the dots keep
  // running.
  const bool ready = adverts && adverts->IsVideoAvailable(videoKey);
  if (advertButton) advertButton->SetInteractable(ready);
  Events::SetActive(availableObject, ready);
  if (dotsLabel) dotsLabel->Object().SetActive(!ready);
  if (ready || !dotsLabel) return;
  const double now = Manager().Time().time;
  // Update can run many times a second, so the text changes only once more than a second has
  // passed since the last change.
  if (now <= lastTime + DotsStepSeconds) return;
  lastTime = now;
  // The counter runs 0, 1, 2 and back to 0, and the added one below turns that into one to three
  // dots, never an empty label.
  dots = (dots + 1) % 3;
  dotsLabel->SetText(std::string(static_cast<std::size_t>(dots) + 1, '.'));
}

}  // namespace Simmerak::UI
