#pragma once

#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "base/Signal.h"
#include "game/save/ProgressRecords.h"
#include "game/save/SaveSection.h"

namespace Simmerak::Data {
class LevelData;
}

namespace Simmerak::Save {

/// Won stages per restaurant and level, and every question about completion, unlocking and the
/// next level to offer.
class RestaurantsSave : public SaveSection {
 public:
  static constexpr const char* RestaurantsDataKey = "Save.Restaurants";
  /// (restaurant id, level index, stage index), also when the stage had been won before.
  Base::Signal<std::string, int, int> LevelCompleted;

  RestaurantsSave();

  bool IsLevelCompleted(const std::string& restaurantId, int levelIndex, bool isFoodFestival) const;
  bool IsLevelUnlocked(const std::string& restaurantId, int levelIndex) const;
  bool IsStageCompleted(const std::string& restaurantId, int levelIndex, int stageIndex) const;
  bool IsStageCompleted(const Data::LevelData& level) const;
  bool IsStarReceivedForStage(const Data::LevelData& level) const;
  void SetLevelCompleted(const Data::LevelData& level);
  /// Forgets every won stage of the restaurant; its entry stays, empty.
  void ResetLevelsCompletion(const std::string& restaurantId);
  /// The number of level entries minus 1; -1 without an entry.
  int GetHighestCompletedLevelInRestaurant(const std::string& restaurantId) const;
  int GetCompletedStagesCountForRestaurant(const std::string& restaurantId) const;
  std::shared_ptr<Data::LevelData> GetLastUnlockedLevelInRestaurant(
      const std::string& restaurantId) const;
  std::shared_ptr<Data::LevelData> GetSuggestedLevelInRestaurant(
      const std::string& restaurantId) const;

 private:
  const RestaurantsContainer::LevelGroupSaveData* FindGroup(const std::string& restaurantId,
                                                            int levelIndex) const;
  std::shared_ptr<RestaurantsContainer> record;
};

/// Every unlocked content id, and the highest unlocked level of each levelled item.
class UnlockedContentSave : public SaveSection {
 public:
  Base::Signal<std::string> ItemUnlocked;

  UnlockedContentSave();

  bool IsUnlocked(const std::string& id) const;
  bool IsUnlocked(const std::string& id, int level) const;
  bool TryUnlock(const std::string& id);
  bool TryUnlock(const std::string& id, int level);
  void Unlock(const std::string& id);
  void Unlock(const std::string& id, int level);
  int HighestUnlockedLevel(const std::string& id) const;
  bool IsMaxLevelUnlocked(const std::string& id) const;
  /// Whether the highest unlocked level is the highest the upgrades offer (1 without offers).
  bool IsItemMaxed(const std::string& id) const;
  int GetUpgradedItemsAmountForRestaurantId(const std::string& restaurantId) const;
  /// Unlocks what every player owns from the start (and, in development builds, the debug
  /// list); ids already unlocked are skipped.
  void UnlockDefaultContent();

 private:
  void UpdateHighestLevel(const std::string& id);

  std::shared_ptr<UnlockedContentContainer> record;
  Base::OrderedMap<std::string, int> highestUnlockedLevels;
};

/// The last played city.
class CitiesSave : public SaveSection {
 public:
  static constexpr const char* CitiesDataKey = "Save.Cities";
  CitiesSave();
  const std::string& LastPlayedCityId() const { return record->lastPlayedCityId; }
  void SetLastPlayedCityId(std::string cityId);

 private:
  std::shared_ptr<CitiesContainer> record;
};

}  // namespace Simmerak::Save
