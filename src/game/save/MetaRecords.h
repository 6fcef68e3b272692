/*
 * Holds the records behind the festival, achievement, tutorial, tracking, UI and subscription
 * sections. They are data with little logic: the member initializers give the state of a new
 * record, and changing a member stores nothing until the owning section calls Save(). Each type
 * declares a static Describe that takes a Base::TypeBuilder for that type.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "game/config/AchievementsConfig.h"

namespace Base {
// A declaration is enough for the Describe signatures here; code that defines or calls them needs
// the full template.
template <typename T>
class TypeBuilder;
}
namespace Simmerak::Data {
// Naming the underlying type makes the enum usable as a map key without its enumerators. The type
// must match the one in the full definition.
enum class TutorialType : std::int32_t;
}

namespace Simmerak::Save {

/// The current food festival event ("Save.FoodFestivalData").
class FoodFestivalSaveDataContainer {
 public:
  static void Describe(Base::TypeBuilder<FoodFestivalSaveDataContainer> type);

  bool WasRewardClaimedByPlayer() const { return wasRewardClaimedByPlayer; }
  void SetWasRewardClaimedByPlayer(bool value) { wasRewardClaimedByPlayer = value; }
  Base::DateTime DateTimeOfLastReset() const { return dateTimeOfLastReset; }
  void SetDateTimeOfLastReset(Base::DateTime value) { dateTimeOfLastReset = value; }
  bool PlayWelcomeSeen() const { return playWelcomeSeen; }
  void SetPlayWelcomeSeen(bool value) { playWelcomeSeen = value; }
  bool FestivalWelcomeSeen() const { return festivalWelcomeSeen; }
  void SetFestivalWelcomeSeen(bool value) { festivalWelcomeSeen = value; }
  Base::DateTime CurrentFestivalStartTime() const { return currentFestivalStartTime; }
  void SetCurrentFestivalStartTime(Base::DateTime value) { currentFestivalStartTime = value; }

 private:
  bool wasRewardClaimedByPlayer = false;
  // Stays at MinValue until FoodFestivalSave::ClearProgress stamps it with server time.
  Base::DateTime dateTimeOfLastReset = Base::DateTime::MinValue();
  bool playWelcomeSeen = false;
  bool festivalWelcomeSeen = false;
  Base::DateTime currentFestivalStartTime = Base::DateTime::MinValue();
};

/// The progress of every achievement and quest, by id ("Save.Achievements").
class AchievementSaveDataContainer {
 public:
  static void Describe(Base::TypeBuilder<AchievementSaveDataContainer> type);
  // AchievementsSave adds an entry on the first write for an id; its reads don't add any.
  Base::OrderedMap<std::string, Data::AchievementProgressData> data;
};

/// Which tutorials are completed ("Save.Tutorials").
class TutorialsSaveDataContainer {
 public:
  using TutorialType = Data::TutorialType;
  static void Describe(Base::TypeBuilder<TutorialsSaveDataContainer> type);

  bool IsTutorialTypeCompleted(TutorialType type) const;
  /// True when the record changed.
  bool SetTutorialTypeCompleted(TutorialType type);
  // TutorialsSave saves only when this returns true, so a change must be reported or it won't be
  // stored.
  bool SetTutorialTypeCompleteStatus(TutorialType type, bool completeStatus);

  Base::OrderedMap<TutorialType, bool> tutorialsCompleted;
};

/// The lives regeneration reference and whether a level was left unfinished
/// ("Save.TrackingData").
class TrackingSaveDataContainer {
 public:
  static void Describe(Base::TypeBuilder<TrackingSaveDataContainer> type);
  Base::DateTime lifeAutoGainTime = Base::DateTime::MinValue();
  // Kept after the level is finished, so it tells of an unfinished level only while
  // levelNotFinished is true.
  Base::DateTime lastLevelStartTime = Base::DateTime::MinValue();
  bool levelNotFinished = false;
};

/// Cities whose unlock popup has been shown ("Save.UIData").
class UIDataContainer {
 public:
  static void Describe(Base::TypeBuilder<UIDataContainer> type);
  // Refers to the stored list itself; copy it before building a changed one for the setter.
  const std::vector<std::string>& UnlockedCityPopupsShown() const {
    return unlockedCityPopupsShown;
  }
  void SetUnlockedCityPopupsShown(std::vector<std::string> value) {
    unlockedCityPopupsShown = std::move(value);
  }

 private:
  std::vector<std::string> unlockedCityPopupsShown;
};

/// The subscription rewards' day counters and claims ("Save.SubscriptionSave"). Days are whole
/// days of server time since 1990-09-06.
class SubscriptionSaveDataContainer {
 public:
  static void Describe(Base::TypeBuilder<SubscriptionSaveDataContainer> type);
  bool dailyRewardClaimed = false;
  bool weeklyRewardClaimed = false;
  bool oneTimeReward = false;
  // For example, 1990-09-07 is day 1 and 1991-09-06 is day 365.
  std::int32_t lastSavedDay = 0;
  // Counted in days like lastSavedDay, not in weeks.
  std::int32_t lastSavedDayWeekly = 0;
  std::int32_t currentTier = 0;
  bool popupPresented = false;
};

}  // namespace Simmerak::Save
