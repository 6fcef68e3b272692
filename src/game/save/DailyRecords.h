#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Array.h"
#include "base/DateTime.h"
#include "base/OrderedMap.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Simmerak::Save {

/// Login days, streak, claimed login rewards and the last visited advert offers
/// ("Save.DailyLogin"); server dates.
class DailyLoginContainer {
 public:
  static void Describe(Base::TypeBuilder<DailyLoginContainer> type);
  Base::DateTime lastClaimedDateTime = Base::DateTime::MinValue();
  Base::DateTime lastLoginDateTime = Base::DateTime::MinValue();
  Base::DateTime lastTimeGemsAdVisited = Base::DateTime::MinValue();
  std::int32_t lastClaimedIndex = 0;
  std::int32_t totalLoginDays = 0;
  std::int32_t loginDaysStreak = 0;
  std::uint32_t progressiveAdsVisitedSeed = 0;
};

/// The quest of the day and the rotation of daily quests ("Save.DailyQuestsSaveData").
class DailyQuestsSaveData {
 public:
  static void Describe(Base::TypeBuilder<DailyQuestsSaveData> type);
  Base::Array<std::int32_t> completedQuestsIds;
  std::int32_t questsCompletedToday = 0;
  std::int32_t currentQuest = 0;
  Base::DateTime startDate = Base::DateTime::MinValue();
};

/// The current cumulative quest cycle ("Save.CumulativeQuests").
class CumulativeQuestSaveDataContainer {
 public:
  static void Describe(Base::TypeBuilder<CumulativeQuestSaveDataContainer> type);
  Base::DateTime startDate = Base::DateTime::MinValue();
  Base::Array<std::int32_t> completedQuestsIds;
  std::int32_t lastQuestId = 0;
};

/// The one extra job: an extra level offered in one restaurant ("Save.ExtraJobs").
class ExtraJobDataContainer {
 public:
  static void Describe(Base::TypeBuilder<ExtraJobDataContainer> type);
  bool Created() const { return restaurantId && !restaurantId->empty(); }
  bool Completed() const { return completionDate != Base::DateTime::MinValue(); }
  bool InProgress() const { return Created() && !Completed(); }

  std::optional<std::string> restaurantId;
  std::int32_t levelIndex = 0;
  Base::DateTime completionDate = Base::DateTime::MinValue();
  Base::DateTime startDate = Base::DateTime::MinValue();
};

/// One activated timed shop bundle and which of its items were bought.
class TimedBundle {
 public:
  static void Describe(Base::TypeBuilder<TimedBundle> type);
  TimedBundle() = default;
  TimedBundle(std::string id, Base::DateTime activationDate, const std::vector<std::string>& items);

  std::optional<std::string> id;
  Base::DateTime activationDate = Base::DateTime::MinValue();
  Base::OrderedMap<std::string, bool> purchasedItems;
};

/// The activated timed bundles, in activation order ("Save.TimedBundlePack").
class TimedBundleDataContainer {
 public:
  static void Describe(Base::TypeBuilder<TimedBundleDataContainer> type);
  std::vector<std::shared_ptr<TimedBundle>> timedBundles;
};

}  // namespace Simmerak::Save
