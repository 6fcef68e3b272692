#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/DataOperator.h"
#include "game/config/IBuildingData.h"
#include "game/config/LevelData.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

/// The definition of one restaurant of a city.
struct RestaurantDataContainer {
  static void Describe(Base::TypeBuilder<RestaurantDataContainer> type);

  std::string id;
  std::string nameLocalizedKey;
  std::string sceneName;
  std::string upgradesSceneName;
  std::string backgroundMusic;
  /// Refilled from "LevelsConfig" when the restaurants are read; the document's own list is
  /// discarded.
  std::vector<LevelDataExternal> levelsData;

  const std::string& NameKey() const { return nameLocalizedKey; }
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

/// A city's restaurants, under the key `cityId` + ".Restaurants".
class RestaurantsConfigNode : public TypeEncodedConfigNode<RestaurantsConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<RestaurantsConfigNode> type);
  std::string Key() const override { return cityId + ".Restaurants"; }

  std::string cityId;
  std::vector<RestaurantDataContainer> restaurantsData;
};

/// Every stage of every restaurant, in any order.
class LevelsConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<LevelsConfigNode> type);
  static constexpr const char* ConfigKey = "LevelsConfig";
  std::string Key() const override { return ConfigKey; }
  /// Ten levels of three sample stages for every known restaurant.
  void CreateTemplate() override;
  void CopyBasicFromOther(const LevelsConfigNode&) {}

  std::string dataVersion;
  std::vector<LevelDataExternal> levels;
};

/// The combo table: entry 0 is combo level 1.
class RestaurantsExternalConfigNode : public ExternalConfigNode {
 public:
  static void Describe(Base::TypeBuilder<RestaurantsExternalConfigNode> type);
  static constexpr const char* ConfigKey = "RestaurantsExternalConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<ComboDataExternal> comboExternalData;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

/// A restaurant of a city: its levels of stages, its building level on the map and its
/// devices. Completion and unlocks are asked of the save at every call.
class RestaurantData : public DataOperator<RestaurantDataContainer>, public IBuildingData {
 public:
  explicit RestaurantData(std::shared_ptr<const RestaurantDataContainer> definition);

  const std::string& Id() const override { return data->id; }
  std::string Name() const override;
  bool IsAtMaximumLevel() const override;
  bool IsFoodFestival() const override { return isFoodFestival; }
  void SetIsFoodFestival(bool value) { isFoodFestival = value; }
  std::int32_t CurrentLevel() const override;
  std::int32_t ProgressPointsRequiredForLevel(std::int32_t level) const override;

  const std::string& NameLocaleKey() const { return data->nameLocalizedKey; }
  const std::string& SceneName() const { return data->sceneName; }
  const std::string& UpgradesSceneName() const { return data->upgradesSceneName; }
  const std::string& BackgroundMusicClipName() const { return data->backgroundMusic; }
  const std::map<std::int32_t, std::shared_ptr<LevelGroupData>>& LevelGroupsData() const {
    return levelGroupsData;
  }
  /// The restaurant's device ids without level.
  std::vector<std::string> DishProcessorIds() const;

  bool IsUnlocked() const;
  /// Levels the save holds progress for; 0 when it holds nothing for this restaurant.
  std::int32_t GetCompletedLevelCount() const;
  bool IsLevelCompleted(std::int32_t level) const;
  bool IsLevelUnlocked(std::int32_t level) const;

  /// Builds the levels from the container's stages; a stage with an invalid goal type is
  /// skipped and its message added to `errors`.
  void BuildLevels(std::vector<std::string>& errors);

 private:
  std::map<std::int32_t, std::shared_ptr<LevelGroupData>> levelGroupsData;
  bool isFoodFestival = false;
};

/// The restaurants reader.
class IRestaurantsConfig : public Modules::IAsyncInit {
 public:
  virtual const std::vector<std::string>& AllRestaurantsIds() const = 0;
  virtual const std::vector<std::shared_ptr<ComboData>>& ComboDatas() const = 0;
  virtual std::int32_t MaximumRestaurantLevel() const = 0;
  /// The restaurant; null (after an error) for an unknown id.
  virtual std::shared_ptr<RestaurantData> GetRestaurantData(const std::string& id) const = 0;
  virtual std::int32_t CurrentRestaurantNumber() const = 0;
  virtual std::vector<std::shared_ptr<RestaurantData>> GetRestaurantsDataForCity(
      const std::string& cityId) const = 0;
  virtual bool TryGetRestaurantData(const std::string& id,
                                    std::shared_ptr<RestaurantData>& data) const = 0;
  virtual bool TryGetLatestUnlockedRestaurantData(std::shared_ptr<RestaurantData>& data) const = 0;
  virtual bool TryGetFirstUnfinishedLevelRestaurantData(std::shared_ptr<RestaurantData>& data,
                                                        const std::string& cityId) const = 0;
  virtual std::string GetRestaurantDataVersion() const = 0;
};

class RestaurantsCoreConfig : public IRestaurantsConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  /// Fails (callback false, after logging) only when a stage has an invalid goal type.
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override { isInitialized = false; }

  const std::vector<std::string>& AllRestaurantsIds() const override { return allRestaurantsIds; }
  const std::vector<std::shared_ptr<ComboData>>& ComboDatas() const override { return comboDatas; }
  std::int32_t MaximumRestaurantLevel() const override { return 3; }
  std::shared_ptr<RestaurantData> GetRestaurantData(const std::string& id) const override;
  std::int32_t CurrentRestaurantNumber() const override;
  std::vector<std::shared_ptr<RestaurantData>> GetRestaurantsDataForCity(
      const std::string& cityId) const override;
  bool TryGetRestaurantData(const std::string& id,
                            std::shared_ptr<RestaurantData>& data) const override;
  bool TryGetLatestUnlockedRestaurantData(std::shared_ptr<RestaurantData>& data) const override;
  bool TryGetFirstUnfinishedLevelRestaurantData(std::shared_ptr<RestaurantData>& data,
                                                const std::string& cityId) const override;
  std::string GetRestaurantDataVersion() const override { return dataVersionString; }

 private:
  std::map<std::string, std::shared_ptr<RestaurantData>> restaurantsData;
  std::map<std::string, std::vector<std::string>> restaurantIdsByCity;
  std::vector<std::string> allRestaurantsIds;
  std::vector<std::shared_ptr<ComboData>> comboDatas;
  bool isInitialized = false;
  std::string dataVersionString = "0";
};

}  // namespace Simmerak::Data
