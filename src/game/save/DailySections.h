#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/save/DailyRecords.h"
#include "game/save/SaveSection.h"

namespace Simmerak::Save {

/// Login days and claims. The date rules belong to the tracking module.
class DailyLoginSave : public SaveSection {
 public:
  DailyLoginSave();
  int TotalLogins() const { return record->totalLoginDays; }
  int LoginStreak() const { return record->loginDaysStreak; }
  Base::DateTime LastLoginDateTime() const { return record->lastLoginDateTime; }
  Base::DateTime LastClaimedDateTime() const { return record->lastClaimedDateTime; }
  Base::DateTime LastTimeGemsAdVisited() const { return record->lastTimeGemsAdVisited; }
  std::uint32_t ProgressiveAdsVisitedSeed() const { return record->progressiveAdsVisitedSeed; }
  int LastClaimedIndex() const { return record->lastClaimedIndex; }
  void RegisterLogin(Base::DateTime date, bool streakBroken);
  void RegisterClaim(int dayIndex, Base::DateTime date);
  void SetLastTimeGemsAdVisited(Base::DateTime date);
  void SetProgressiveAdsVisitedSeed(std::uint32_t seed);

 private:
  std::shared_ptr<DailyLoginContainer> record;
};

/// The quest of the day and the rotation.
class DailyQuestsSave : public SaveSection {
 public:
  DailyQuestsSave();
  Base::DateTime StartDate() const { return record->startDate; }
  int CurrentQuestId() const { return record->currentQuest; }
  int QuestsCompletedToday() const { return record->questsCompletedToday; }
  void SetQuestsCompletedToday(int value);
  /// Does not save: `SetNewQuest` always follows.
  void SetNewDay(Base::DateTime date);
  void SetNewQuest(const std::vector<int>& completedQuestsIds, int pickedIndex);
  /// A copy; empty when none are stored.
  std::vector<int> GetCompletedQuestsIds() const;

 private:
  std::shared_ptr<DailyQuestsSaveData> record;
};

/// The current cumulative quest cycle.
class CumulativeQuestsSave : public SaveSection {
 public:
  CumulativeQuestsSave();
  Base::DateTime GetQuestStartDate() const { return record->startDate; }
  int GetLastQuestId() const { return record->lastQuestId; }
  std::vector<int> GetCompletedQuestsIds() const;
  void UpdateData(Base::DateTime date, const std::vector<int>& completedQuestsIds,
                  int currentQuestId);

 private:
  std::shared_ptr<CumulativeQuestSaveDataContainer> record;
};

/// The single extra job.
class ExtraJobsSave : public SaveSection {
 public:
  ExtraJobsSave();
  /// The record itself; a caller's change is stored with the next save.
  ExtraJobDataContainer& GetExtraJob() { return *record; }
  void GenerateExtraJob(const std::string& restaurantId, int levelIndex);
  void CompleteExtraJob(Base::DateTime currentDate);

 private:
  std::shared_ptr<ExtraJobDataContainer> record;
};

/// Activated timed bundles and their bought items.
class TimedBundlePackSave : public SaveSection {
 public:
  TimedBundlePackSave();
  /// The stored list itself.
  std::vector<std::shared_ptr<TimedBundle>>& GetTimedBundles() { return record->timedBundles; }
  void AddTimedBundle(const std::string& id, Base::DateTime time,
                      const std::vector<std::string>& items);
  bool IsBundleItemPurchased(const std::string& bundleId, const std::string& itemId) const;
  void SetBundleItemPurchased(const std::string& bundleId, const std::string& itemId);

 private:
  std::shared_ptr<TimedBundleDataContainer> record;
};

}  // namespace Simmerak::Save
