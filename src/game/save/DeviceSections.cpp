/*
 * Keeps the device settings, the notification switches and request state, and the counters behind
 * the rating popup. Each section works on a record loaded at construction and calls Save() after a
 * change. NotificationsSave also holds a reference to LocalSave, because the leave date is kept in
 * both records. RateMePopupSave listens for application pause and quit between Initialize and
 * Deinitialize, so that the close time is stored without a caller asking for it.
 */
#include "game/save/DeviceSections.h"

#include <algorithm>

#include "framework/data/IDataService.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/localization/Language.h"
#include "game/save/RecordLoad.h"

namespace Simmerak::Save {

namespace {

constexpr std::size_t KeptLevelResults = 4;

// Without a data service there is no container key, and LoadRecord is given nullopt.
std::optional<std::string> LocalContainerKey() {
  if (auto* data = Tarvello::Core::Data()) return data->DefaultLocalContainerKey();
  return std::nullopt;
}

}  // namespace

LocalSave::LocalSave()
    : SaveSection(LocalSettingsKey),
      record(LoadRecord<LocalSettingsContainer>(LocalSettingsKey, LocalContainerKey())) {}

void LocalSave::SetLeaveGameDate(Base::DateTime value) {
  record->leaveGameDate = value;
  Save();
}

void LocalSave::SetGrindTutorialLastShow(Base::DateTime value) {
  record->grindTutorialLastShow = value;
  Save();
}

void LocalSave::SetFoodFestivalFailCoinsGoal(int value) {
  record->foodFestivalFailCoinsGoal = value;
  Save();
}

void LocalSave::SetMusicMuted(bool muted) {
  record->musicMuted = muted;
  Save();
}

void LocalSave::SetSfxMuted(bool muted) {
  record->sfxMuted = muted;
  Save();
}

void LocalSave::SetActiveLanguage(const std::string& newLanguage) {
  if (auto* localization = Tarvello::Core::Localization())
    localization->SetActiveLanguage(newLanguage);
  Save();
}

// Empty when there is no localization service or no active language.
std::string LocalSave::GetActiveLanguageName() const {
  auto* localization = Tarvello::Core::Localization();
  const Tarvello::Localization::ILanguage* language =
      localization ? localization->ActiveLanguage() : nullptr;
  return language ? language->Name() : std::string();
}

// Only a reference to local is kept, so the LocalSave must outlive this section.
NotificationsSave::NotificationsSave(LocalSave& local)
    : SaveSection(NotificationsDataKey),
      local(local),
      record(LoadRecord<NotificationsSaveDataContainer>(key)) {}

Base::DateTime NotificationsSave::LeaveGameDate() const {
  // MinValue stands for "no date yet". Once SetLeaveGameDate has stored a real date here, the
  // local copy is no longer consulted.
  if (record->leaveGameDate == Base::DateTime::MinValue() &&
      local.LeaveGameDate() != Base::DateTime::MinValue())
    return local.LeaveGameDate();
  return record->leaveGameDate;
}

void NotificationsSave::SetLeaveGameDate(Base::DateTime value) {
  local.SetLeaveGameDate(value);
  record->leaveGameDate = value;
  Save();
}

bool NotificationsSave::IsNotificationTypeEnabled(Modules::LocalNotificationType type) const {
  const bool* found = record->tutorialsCompleted.TryGet(type);
  // A null result means no switch is stored for this kind; reading it this way adds no entry to
  // the map.
  return !found || *found;
}

void NotificationsSave::SetNotificationTypeEnabled(Modules::LocalNotificationType type,
                                                   bool value) {
  record->tutorialsCompleted[type] = value;
  Save();
}

void NotificationsSave::SetNotificationsOSRequested() {
  record->notificationsOSRequested = true;
  Save();
}

bool NotificationsSave::ShowNotificationRequest() const {
  if (record->notificationsOSRequested) return false;
  const int count = record->notificationsRequestCount;
  if (count == 0) return true;
  const double days = (ServerNow() - record->requestLastDate).TotalDays();
  // The cast drops the fraction, so waits count in full days. After one request, 6.9 days gives 6
  // and is refused, while 7.0 is accepted; after two, 30 full days are needed. From the third
  // request on, the answer is false.
  const long wholeDays = static_cast<long>(days);
  return (count == 1 && wholeDays > 6) || (count == 2 && wholeDays >= 30);
}

void NotificationsSave::IncreaseNotificationsRequest() {
  ++record->notificationsRequestCount;
  record->requestLastDate = ServerNow();
  Save();
}

RateMePopupSave::RateMePopupSave()
    : SaveSection("Save.RateMePopup"), record(LoadRecord<RateMePopupSaveDataContainer>(key)) {}

RateMePopupSave::~RateMePopupSave() = default;

void RateMePopupSave::Initialize() {
  // Guards against connecting the handlers twice.
  if (initialized) return;
  if (auto* host = Tarvello::Core::EngineBehaviourHost()) {
    host->ApplicationPause().Connect(this, &RateMePopupSave::OnApplicationPause, lifetime);
    host->ApplicationQuit().Connect(this, &RateMePopupSave::OnApplicationQuit, lifetime);
  }
  initialized = true;
}

void RateMePopupSave::Deinitialize() {
  // Restarting the lifetime the handlers were connected with comes before clearing the flag, so a
  // later Initialize can connect them afresh.
  lifetime.Restart();
  initialized = false;
}

void RateMePopupSave::OnApplicationPause(bool paused) {
  // Going to the background is recorded as a close, since a paused app may be ended without a quit
  // event. Resuming changes nothing.
  if (paused) OnApplicationQuit();
}

void RateMePopupSave::OnApplicationQuit() {
  record->gameCloseTime = ServerNow();
  Save();
}

bool RateMePopupSave::GetLastAmountLevelsCheck() const {
  return std::count(record->lastAmountLevelEnds.begin(), record->lastAmountLevelEnds.end(), true) >
         2;
}

int RateMePopupSave::GetWinStreak() const {
  int streak = 0;
  // Walks back from the newest result and stops at the first loss: win, loss, win, win gives 2.
  for (auto result = record->lastAmountLevelEnds.rbegin();
       result != record->lastAmountLevelEnds.rend() && *result; ++result)
    ++streak;
  return streak;
}

void RateMePopupSave::SetRateMeDone() {
  record->rateDone = true;
  Save();
}

void RateMePopupSave::ResetCountersOnShowPopup() {
  record->lastPopupShow = ServerNow();
  record->lastAmountLevelEnds.clear();
  record->finishedLevelsFromLastPopup = 0;
  // MaxValue is also the record's default and means no close has been recorded since the popup.
  record->gameCloseTime = Base::DateTime::MaxValue();
  ++record->showCount;
  Save();
}

void RateMePopupSave::SetLevelDoneResult(bool victory) {
  // Only wins raise this counter, while the list below takes losses too.
  if (victory) ++record->finishedLevelsFromLastPopup;
  auto& results = record->lastAmountLevelEnds;
  results.push_back(victory);
  // Drops the oldest results, so a fifth one pushes out the first.
  if (results.size() > KeptLevelResults)
    results.erase(results.begin(), results.end() - KeptLevelResults);
  Save();
}

}  // namespace Simmerak::Save
