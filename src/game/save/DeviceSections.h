#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "game/save/DeviceRecords.h"
#include "game/save/SaveSection.h"

namespace Simmerak::Save {

/// Device-only settings, in the local container; fronts the active language.
class LocalSave : public SaveSection {
 public:
  static constexpr const char* LocalSettingsKey = "Local.LocalSettings";
  LocalSave();
  Base::DateTime LeaveGameDate() const { return record->leaveGameDate; }
  void SetLeaveGameDate(Base::DateTime value);
  Base::DateTime GrindTutorialLastShow() const { return record->grindTutorialLastShow; }
  void SetGrindTutorialLastShow(Base::DateTime value);
  int FoodFestivalFailCoinsGoal() const { return record->foodFestivalFailCoinsGoal; }
  void SetFoodFestivalFailCoinsGoal(int value);
  bool GetMusicMuted() const { return record->musicMuted; }
  bool GetSfxMuted() const { return record->sfxMuted; }
  void SetMusicMuted(bool muted);
  void SetSfxMuted(bool muted);
  void SetActiveLanguage(const std::string& newLanguage);
  std::string GetActiveLanguageName() const;

 private:
  friend class NotificationsSave;
  std::shared_ptr<LocalSettingsContainer> record;
};

/// The player's notification switches and the permission request state.
class NotificationsSave : public SaveSection {
 public:
  static constexpr const char* NotificationsDataKey = "Save.Notifications";
  explicit NotificationsSave(LocalSave& local);
  /// The record's leave date, or the local settings' one while the record has none.
  Base::DateTime LeaveGameDate() const;
  /// Writes both copies.
  void SetLeaveGameDate(Base::DateTime value);
  /// A kind never switched is enabled.
  bool IsNotificationTypeEnabled(Modules::LocalNotificationType type) const;
  void SetNotificationTypeEnabled(Modules::LocalNotificationType type, bool value);
  bool IsNotificationOSRequested() const { return record->notificationsOSRequested; }
  void SetNotificationsOSRequested();
  bool ShowNotificationRequest() const;
  void IncreaseNotificationsRequest();

 private:
  LocalSave& local;
  std::shared_ptr<NotificationsSaveDataContainer> record;
};

/// The counters that decide when to ask for a rating, and when the game was last closed.
class RateMePopupSave : public SaveSection {
 public:
  RateMePopupSave();
  ~RateMePopupSave();
  bool IsInitialized() const { return initialized; }
  /// Follows application pause and quit to record the close time.
  void Initialize();
  void Deinitialize();

  bool GetRateMeDone() const { return record->rateDone; }
  /// More than two of the kept results are wins.
  bool GetLastAmountLevelsCheck() const;
  int GetWinStreak() const;
  int GetLevelsFinishedFromLastPopup() const { return record->finishedLevelsFromLastPopup; }
  Base::DateTime GetLastPopupShowTime() const { return record->lastPopupShow; }
  Base::DateTime GetGameCloseTime() const { return record->gameCloseTime; }
  int GetShowCounter() const { return record->showCount; }
  void SetRateMeDone();
  void ResetCountersOnShowPopup();
  void SetLevelDoneResult(bool victory);

 private:
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  std::shared_ptr<RateMePopupSaveDataContainer> record;
  bool initialized = false;
  Base::Lifetime lifetime;  // last
};

}  // namespace Simmerak::Save
