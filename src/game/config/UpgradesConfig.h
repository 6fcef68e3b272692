/*
 * Declares two table nodes whose rows are plain vectors, and a query interface over upgrade prices
 * and stage recommendations with an implementation that keeps its data in string-keyed maps. Every
 * query is const, so asking never changes the tables. Lookups that may find nothing return a bool
 * and pass the answer through a reference parameter, while the list queries return vectors by
 * value. The whole restaurant map is the exception: it is returned by reference and belongs to the
 * config object.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "game/config/IdUtility.h"
#include "game/config/UpgradeData.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {
// A forward declaration is enough because LevelData appears here only as a reference parameter;
// code that builds or reads one needs its full header.
class LevelData;
}

namespace Simmerak::Data::ConfigNodes {

/// The upgrade price table.
class UpgradesExternalConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<UpgradesExternalConfigNode> type);
  // Static so that the key can be used without a node at hand; Key() returns the same constant,
  // which keeps the two from drifting apart.
  static constexpr const char* ConfigKey = "UpgradesExternalConfig";
  std::string Key() const override { return ConfigKey; }
  bool SupportsGoogleSheets() const override { return true; }
  // Copies nothing, so upgradesData is not carried over by this call.
  void CopyBasicFromOther(const UpgradesExternalConfigNode&) {}

  std::vector<UpgradeDataExternal> upgradesData;
};

/// The table of item levels recommended per stage.
class UpgradeRecommendationsConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<UpgradeRecommendationsConfigNode> type);
  static constexpr const char* ConfigKey = "UpgradeRecommendationsConfig";
  std::string Key() const override { return ConfigKey; }
  bool SupportsGoogleSheets() const override { return true; }
  // Empty as in the price node: the rows in data stay as they were on both sides.
  void CopyBasicFromOther(const UpgradeRecommendationsConfigNode&) {}

  std::vector<UpgradeRecommendationsDataExternal> data;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

class IUpgradesConfig : public Modules::IAsyncInit {
 public:
  /// Level 1 of an item is owned from the start unless a price row sells it.
  virtual bool IsUnlockedByDefault(const std::string& fullItemId) const = 0;
  virtual std::vector<std::shared_ptr<IUpgradeData>> GetUpgradesForItem(
      const std::string& itemId) const = 0;
  // This overload takes the item and its level as one id, the next one takes them apart. Check the
  // returned bool before using data.
  virtual bool TryGetUpgradeDataForItem(const std::string& fullItemId,
                                        std::shared_ptr<IUpgradeData>& data) const = 0;
  virtual bool TryGetUpgradeDataForItem(const std::string& itemId, std::int32_t itemLevel,
                                        std::shared_ptr<IUpgradeData>& data) const = 0;
  virtual std::vector<LeveledItemData> GetMissingRecommendedUpgrades(
      const LevelData& levelData) const = 0;
  virtual std::vector<LeveledItemData> GetCurrentExpectedOrMissingUpgradesAll(
      const LevelData& levelData) const = 0;
  // Gives two numbers in one call: the return value and missing, for which the caller must supply
  // a variable.
  virtual std::int32_t GetExpectedRecommendedUpgradesAll(const LevelData& levelData,
                                                         std::int32_t& missing) const = 0;
  // The list is shared and const: a caller may hold on to it without copying the rows, but cannot
  // edit them through this pointer.
  virtual bool TryGetRecommendedUpgradesData(
      const std::string& restaurantId, std::int32_t levelIndex, std::int32_t levelStage,
      std::shared_ptr<const std::vector<LeveledItemData>>& result) const = 0;
  /// The devices and ingredients a stage shows: its recommendation row, or every device and
  /// upgradeable ingredient at level 1 when it has none.
  virtual std::vector<LeveledItemData> GetProcessorsAndIngredientsForLevel(
      const std::string& restaurantId, std::int32_t levelIndex, std::int32_t levelStage) const = 0;
  virtual const std::map<std::string, std::vector<std::string>>&
  GetPossibleUpgradesForAllRestaurants() const = 0;
  virtual std::vector<std::string> GetPossibleUpgradesForRestaurantId(
      const std::string& restaurantId) const = 0;
  virtual std::vector<std::string> GetPossibleUpgradesWithoutLevelsForRestaurantId(
      const std::string& restaurantId) const = 0;
};

class UpgradesCoreConfig : public IUpgradesConfig {
 public:
  /// The checkpoint key of a level and stage: "3|1".
  static std::string GetRecommendedUpgradeKey(std::int32_t levelIndex, std::int32_t stageIndex);

  bool IsInitialized() const override { return isInitialized; }
  // Returns nothing itself; the bool reaches the caller through the callback, so work that depends
  // on the result belongs there.
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;

  bool IsUnlockedByDefault(const std::string& fullItemId) const override;
  std::vector<std::shared_ptr<IUpgradeData>> GetUpgradesForItem(
      const std::string& itemId) const override;
  bool TryGetUpgradeDataForItem(const std::string& fullItemId,
                                std::shared_ptr<IUpgradeData>& data) const override;
  bool TryGetUpgradeDataForItem(const std::string& itemId, std::int32_t itemLevel,
                                std::shared_ptr<IUpgradeData>& data) const override;
  std::vector<LeveledItemData> GetMissingRecommendedUpgrades(
      const LevelData& levelData) const override;
  std::vector<LeveledItemData> GetCurrentExpectedOrMissingUpgradesAll(
      const LevelData& levelData) const override;
  std::int32_t GetExpectedRecommendedUpgradesAll(const LevelData& levelData,
                                                 std::int32_t& missing) const override;
  bool TryGetRecommendedUpgradesData(
      const std::string& restaurantId, std::int32_t levelIndex, std::int32_t levelStage,
      std::shared_ptr<const std::vector<LeveledItemData>>& result) const override;
  std::vector<LeveledItemData> GetProcessorsAndIngredientsForLevel(
      const std::string& restaurantId, std::int32_t levelIndex,
      std::int32_t levelStage) const override;
  // Hands out the member itself, not a copy. The reference is valid only while this object lives,
  // and it shows later changes to the map; copy it to keep a snapshot.
  const std::map<std::string, std::vector<std::string>>& GetPossibleUpgradesForAllRestaurants()
      const override {
    return upgradeableByRestaurant;
  }
  std::vector<std::string> GetPossibleUpgradesForRestaurantId(
      const std::string& restaurantId) const override;
  std::vector<std::string> GetPossibleUpgradesWithoutLevelsForRestaurantId(
      const std::string& restaurantId) const override;

 private:
  using Checkpoints = std::map<std::string, std::shared_ptr<const std::vector<LeveledItemData>>>;
  std::map<std::string, UpgradeDataExternal> prices;
  // Two lookups deep: the outer key selects a set of checkpoints, the inner one is built by
  // GetRecommendedUpgradeKey. Use find on both levels, since operator[] would insert an empty
  // entry for an unknown key.
  std::map<std::string, Checkpoints> recommendations;
  std::map<std::string, std::vector<std::string>> upgradeableByRestaurant;
  std::map<std::string, std::vector<std::string>> upgradeableWithoutLevels;
  // False from construction on, so IsInitialized never reports an unset value.
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
