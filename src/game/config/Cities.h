#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "game/config/DataOperator.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

class RestaurantData;
class LandmarkData;

/// The definition of one city.
struct CityDataContainer {
  static void Describe(Base::TypeBuilder<CityDataContainer> type);

  std::string id;
  std::string name;
  std::string sceneName;
  std::int32_t requiredStars = 0;
  std::int32_t collectCoinsGoal = 0;
  std::string unlockedByCity;
  bool workInProgress = false;
  std::string backgroundMusic;
  std::vector<std::string> customerIds;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

class CitiesConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<CitiesConfigNode> type);
  static constexpr const char* ConfigKey = "CitiesConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<CityDataContainer> citiesData;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

/// A playable city: its map scene, its restaurants and landmarks and what unlocks it. Its
/// progress points are its completed levels, asked of the save at every call.
class CityData : public DataOperator<CityDataContainer> {
 public:
  CityData(std::shared_ptr<const CityDataContainer> definition,
           std::vector<std::shared_ptr<RestaurantData>> restaurants,
           std::vector<std::shared_ptr<LandmarkData>> landmarks);

  const std::string& Id() const { return data->id; }
  const std::string& SceneName() const { return data->sceneName; }
  std::int32_t RequiredStars() const { return data->requiredStars; }
  std::int32_t CollectCoinsGoal() const { return data->collectCoinsGoal; }
  const std::string& UnlockedByCity() const { return data->unlockedByCity; }
  bool WorkInProgress() const { return data->workInProgress; }
  const std::vector<std::string>& CustomerIds() const { return data->customerIds; }
  const std::string& NameRaw() const { return data->name; }
  /// The localized name, looked up at every call.
  std::string Name() const;
  const std::string& BackgroundMusicClipName() const { return data->backgroundMusic; }

  /// Restaurant ids in their order, then landmark ids.
  const std::vector<std::string>& BuildingIds() const { return buildingIds; }
  const std::vector<std::shared_ptr<RestaurantData>>& RestaurantsData() const {
    return restaurants;
  }
  const std::vector<std::shared_ptr<LandmarkData>>& LandmarksData() const { return landmarks; }

  /// "sf" always; any other city when the save's unlocked content holds its id.
  bool IsUnlocked() const;
  std::int32_t GetLevelCount() const;
  std::int32_t GetCompletedLevelCount() const;
  std::int32_t MaxProgressPoints() const { return GetLevelCount(); }
  std::int32_t CurrentProgressPoints() const { return GetCompletedLevelCount(); }

 private:
  std::vector<std::string> buildingIds;
  std::vector<std::shared_ptr<RestaurantData>> restaurants;
  std::vector<std::shared_ptr<LandmarkData>> landmarks;
};

/// The cities reader.
class ICitiesConfig : public Modules::IAsyncInit {
 public:
  virtual const std::vector<std::string>& AllCitiesIds() const = 0;
  virtual const std::vector<std::string>& CitiesUnlockOrder() const = 0;
  /// Null for an unknown or work-in-progress city.
  virtual std::shared_ptr<CityData> GetCityData(const std::string& cityId) const = 0;
  virtual std::shared_ptr<CityData> GetLastUnlockedCityData() const = 0;
  /// The analytics progress code: suggested level + 1, city id, restaurant part ("3sf02").
  virtual std::string GetUnlockedCityRestaurantLevel() const = 0;
  virtual std::string GetLastUnlockedRestaurantId() const = 0;
  virtual std::string GetLastUnlockedCityId() const = 0;
  virtual std::int32_t IndexOfUnlock(const std::string& cityId) const = 0;
};

class CitiesCoreConfig : public ICitiesConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;

  const std::vector<std::string>& AllCitiesIds() const override { return allCitiesIds; }
  const std::vector<std::string>& CitiesUnlockOrder() const override { return citiesUnlockOrder; }
  std::shared_ptr<CityData> GetCityData(const std::string& cityId) const override;
  std::shared_ptr<CityData> GetLastUnlockedCityData() const override;
  std::string GetUnlockedCityRestaurantLevel() const override;
  std::string GetLastUnlockedRestaurantId() const override;
  std::string GetLastUnlockedCityId() const override;
  std::int32_t IndexOfUnlock(const std::string& cityId) const override;

 private:
  Base::OrderedMap<std::string, std::shared_ptr<CityData>> citiesData;
  std::vector<std::string> allCitiesIds;
  std::vector<std::string> citiesUnlockOrder;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
