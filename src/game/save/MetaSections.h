#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/save/MetaRecords.h"
#include "game/save/SaveSection.h"

namespace Simmerak::Save {

/// The current food festival event. The play panel's first-time flag is cleared at every load.
class FoodFestivalSave : public SaveSection {
 public:
  FoodFestivalSave();
  Base::DateTime DateTimeOfLastReset() const { return record->DateTimeOfLastReset(); }
  bool WasRewardClaimed() const { return record->WasRewardClaimedByPlayer(); }
  bool WasPlayWelcomeSeen() const { return record->PlayWelcomeSeen(); }
  bool WasFestivalWelcomeSeen() const { return record->FestivalWelcomeSeen(); }
  Base::DateTime GetCurrentFestivalStartTime() const { return record->CurrentFestivalStartTime(); }
  void RewardClaimed();
  void PlayWelcomeSeen();
  void FestivalWelcomeSeen();
  void SetCurrentFestivalStartTime(Base::DateTime time);
  /// Starts the festival over: flags cleared and every festival restaurant's levels forgotten.
  void ClearProgress();

 private:
  std::shared_ptr<FoodFestivalSaveDataContainer> record;
};

/// The progress of every achievement and quest.
class AchievementsSave : public SaveSection {
 public:
  AchievementsSave();
  /// The stored record, or a new default one that is not stored.
  Data::AchievementProgressData GetProgressData(const std::string& id) const;
  /// Copies an achievement's state (its id, active tier, last claimed tier and progress).
  void UpdateData(const std::string& id, int activeTier, int lastClaimedTier, int progress);
  void UpdateProgress(const std::string& id, int currentProgress);
  void UpdateCustomParameter(const std::string& id, const std::string& customData);
  void UpdateAchievedTierCount(const std::string& id, int achievedTierCount);
  /// Resets the id's record in place without saving.
  void ClearData(const std::string& id);
  int GetProgress(const std::string& id) const;
  std::string GetCustomParameter(const std::string& id) const;
  /// True once the last of the three tiers was claimed.
  bool IsAchievementFinished(const std::string& id) const;

 private:
  Data::AchievementProgressData& Ensure(const std::string& id);
  std::shared_ptr<AchievementSaveDataContainer> record;
};

/// Which tutorials are completed.
class TutorialsSave : public SaveSection {
 public:
  using TutorialType = Data::TutorialType;
  static constexpr const char* TutorialsDataKey = "Save.Tutorials";
  TutorialsSave();
  bool IsTutorialTypeCompleted(TutorialType type) const;
  void SetTutorialTypeCompleted(TutorialType type);
  void SetTutorialTypeCompleteStatus(TutorialType type, bool completeStatus);

 private:
  std::shared_ptr<TutorialsSaveDataContainer> record;
};

/// The lives regeneration reference and the unfinished-level flag.
class TrackingSave : public SaveSection {
 public:
  TrackingSave();
  Base::DateTime LifeAutoGainTime() const { return record->lifeAutoGainTime; }
  void SetLifeAutoGainTime(Base::DateTime time);
  void SetLevelStarted(Base::DateTime levelStartTime);
  void SetLevelFinished();
  bool WasLevelNotFinished(Base::DateTime& levelStartTime) const;

 private:
  std::shared_ptr<TrackingSaveDataContainer> record;
};

/// Cities whose unlock popup has been shown.
class UISave : public SaveSection {
 public:
  UISave();
  bool HasCityUnlockedPopupBeenShown(const std::string& cityId) const;
  void CityUnlockPopupShown(const std::string& cityId);

 private:
  std::shared_ptr<UIDataContainer> record;
};

/// The subscription rewards' state.
class SubscriptionSave : public SaveSection {
 public:
  SubscriptionSave();
  bool DailyRewardClaimed() const { return record->dailyRewardClaimed; }
  bool WeeklyRewardClaimed() const { return record->weeklyRewardClaimed; }
  bool OneTimeReward() const { return record->oneTimeReward; }
  int LastSavedDay() const { return record->lastSavedDay; }
  int LastSavedDayWeekly() const { return record->lastSavedDayWeekly; }
  int CurrentTier() const { return record->currentTier; }
  bool PopupPresented() const { return record->popupPresented; }
  void SetDailyRewardClaimed(bool rewardClaimed);
  void SetWeeklyRewardClaimed(bool rewardClaimed);
  void SetOneTimeReward(bool rewardClaimed);
  void SetLastSavedDay(int value);
  void SetLastSavedDayWeekly(int value);
  void SetCurrentTier(int value);
  void SetPopupPresented();

 private:
  std::shared_ptr<SubscriptionSaveDataContainer> record;
};

}  // namespace Simmerak::Save
