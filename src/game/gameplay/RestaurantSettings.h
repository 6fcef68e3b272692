#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/LevelData.h"
#include "game/gameplay/LevelRecords.h"

namespace Simmerak::Gameplay::Restaurants {

/// The device lists of a level: active devices feed the recipe tree and so the orders; visible
/// ones exist in the kitchen. Both follow the restaurant's device order.
class RestaurantProcessorsSettings {
 public:
  RestaurantProcessorsSettings() = default;
  RestaurantProcessorsSettings(std::vector<std::string> activeProcessorIds,
                               std::vector<std::string> visibleProcessorIds)
      : activeProcessorIds(std::move(activeProcessorIds)),
        visibleProcessorIds(std::move(visibleProcessorIds)) {}

  std::vector<std::string> activeProcessorIds;
  std::vector<std::string> visibleProcessorIds;

  /// From the stage's recommended device levels and what the player has unlocked.
  static RestaurantProcessorsSettings AutoGenerate(const Data::LevelData& data);
  static RestaurantProcessorsSettings AutoGenerateNormal(const Data::LevelData& data,
                                                         const Records::RestaurantData& restaurant);
  static RestaurantProcessorsSettings AutoGenerateFoodFestival(
      const Data::LevelData& data, const Records::RestaurantData& restaurant);
};

/// The start parameters of one level. Shared with the game flow and with a retry.
class RestaurantSettings {
 public:
  /// Draws the special customer, then generates the device settings.
  RestaurantSettings(std::shared_ptr<Data::LevelData> levelData,
                     std::vector<std::string> activeBoosters);
  RestaurantSettings(std::shared_ptr<Data::LevelData> levelData, std::string specialClientId,
                     std::vector<std::string> activeBoosters,
                     RestaurantProcessorsSettings processorSettings);
  RestaurantSettings(std::shared_ptr<Data::LevelData> levelData, std::string specialClientId,
                     std::vector<std::string> activeBoosters);

  std::shared_ptr<Data::LevelData> levelData;
  std::string specialClientId;
  RestaurantProcessorsSettings processorsSettings;
  std::vector<std::string> activeBoosters;

  std::string SpecialClientId() const { return specialClientId.empty() ? "none" : specialClientId; }

  /// The special customer of a random built landmark of the current city, or "".
  static std::string GetRandomSpecialCustomer();
};

}  // namespace Simmerak::Gameplay::Restaurants
