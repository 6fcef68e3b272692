#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Simmerak::Data {
class CityData;
}

namespace Simmerak::City {

/// The city shown on the map, rebuilt at every entry of the map. Its initialization is where
/// progress turns into unlocks: boosters and the next city by the points of this city, and each
/// building by at most one level per entry. Unlocks go to the save; the lists describe only the
/// entry that built this object.
class City {
 public:
  static constexpr std::int32_t NoRequirement = std::numeric_limits<std::int32_t>::max();

  explicit City(std::shared_ptr<Data::CityData> data);

  const std::string& Id() const;
  const Data::CityData& Data() const { return *data; }
  const std::shared_ptr<Data::CityData>& SharedData() const { return data; }

  void Initialize();
  void Deinitialize() {}

  /// "id+N" is active while the building is exactly at level N; a bare id from level 1 on.
  bool IsBuildingActive(const std::string& fullId) const;

  /// Building ids with their new level ("id+N"), in building order.
  const std::vector<std::string>& NewlyUpgradedBuildings() const { return newlyUpgradedBuildings; }
  const std::vector<std::string>& NewlyUnlockedBoosters() const { return newlyUnlockedBoosters; }
  const std::string& NextRestaurantToUnlockId() const { return nextRestaurantToUnlockId; }
  std::int32_t NextRestaurantToUnlockPointRequirement() const {
    return nextRestaurantToUnlockPointRequirement;
  }
  const std::string& NextLandmarkToUnlockId() const { return nextLandmarkToUnlockId; }
  std::int32_t NextLandmarkToUnlockPointRequirement() const {
    return nextLandmarkToUnlockPointRequirement;
  }

 private:
  std::shared_ptr<Data::CityData> data;
  std::map<std::string, std::int32_t> unlockedBuildingLevels;
  std::vector<std::string> newlyUpgradedBuildings;
  std::vector<std::string> newlyUnlockedBoosters;
  std::string nextRestaurantToUnlockId;
  std::int32_t nextRestaurantToUnlockPointRequirement = NoRequirement;
  std::string nextLandmarkToUnlockId;
  std::int32_t nextLandmarkToUnlockPointRequirement = NoRequirement;
};

/// Unlocks every booster whose configured requirement the points meet.
class BoosterUnlocker {
 public:
  static void TryUnlockNewBooster(std::int32_t currentProgressPoints,
                                  std::vector<std::string>& unlockedBoosterIds);
};

/// Unlocks at most one city that the current city unlocks and whose stars the points meet.
class CityUnlocker {
 public:
  static bool TryUnlockNewCity(const std::string& currentCityId, std::int32_t currentProgressPoints,
                               std::string& unlockedCityId);
};

}  // namespace Simmerak::City
