#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/IdUtility.h"

namespace Simmerak::Data {

class IDishProcessorData;

/// One row of the price table: the item level sold (id with "+level") and its price in coins.
struct UpgradeDataExternal {
  static void Describe(Base::TypeBuilder<UpgradeDataExternal> type);

  UpgradeDataExternal() = default;
  UpgradeDataExternal(std::string id, std::int32_t price)
      : itemId(std::move(id)), softCurrencyPrice(price) {}

  const std::string& ItemId() const { return itemId; }
  std::int32_t SoftCurrencyPrice() const { return softCurrencyPrice; }

  std::string itemId;
  std::int32_t softCurrencyPrice = 100;
};

/// One row of the recommendations table: the item levels (ids inside the restaurant) a player
/// is expected to own before a stage. Level 0 asks for nothing.
struct UpgradeRecommendationsDataExternal {
  static void Describe(Base::TypeBuilder<UpgradeRecommendationsDataExternal> type);

  std::string restaurantId;
  std::int32_t levelIndex = 0;
  std::int32_t stageIndex = 0;
  std::vector<LeveledItemData> itemLevels;
};

/// An offer to buy one level of a device or ingredient. Before and after values are fixed when
/// the offer is made; prices and affordability follow the player's coins and gems at each call.
class IUpgradeData {
 public:
  virtual ~IUpgradeData() = default;
  virtual const std::string& ItemId() const = 0;
  virtual std::int32_t ItemLevel() const = 0;
  virtual std::string ItemName() const = 0;
  virtual std::int32_t SoftCurrencyPrice() const = 0;
  virtual std::int32_t AlternativeSoftCurrencyPrice() const = 0;
  virtual std::int32_t AlternativeHardCurrencyPrice() const = 0;
  virtual bool CanAffordDefaultPurchase() const = 0;
  virtual bool CanAffordAlternativePurchase() const = 0;
  virtual bool IncreasesCapacity() const = 0;
  virtual bool IncreasesIncome() const = 0;
  virtual bool IncreasesTime() const = 0;
  virtual void GetBulkSizeData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const = 0;
  virtual void GetCapacityData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const = 0;
  virtual void GetIncomeData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const = 0;
  virtual void GetTimeData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const = 0;
  virtual void SetCapacityData(const IUpgradeData& otherData) = 0;
  virtual void SetIncomeData(const IUpgradeData& otherData) = 0;
  virtual void SetTimeData(const IUpgradeData& otherData) = 0;
};

/// The alternative purchase, the same for both kinds of offer: all coins the player has, plus
/// gems for the rest at the global conversion rate, rounded up.
class UpgradePrices {
 public:
  static std::int32_t AlternativeSoftCurrencyPrice(std::int32_t price, std::int64_t coins);
  /// 0 when the coins reach the price; a conversion of 0 or less counts as 1 coin per gem.
  static std::int32_t AlternativeHardCurrencyPrice(std::int32_t price, std::int64_t coins,
                                                   std::int32_t conversion);
};

/// Base of both offers: prices from the player's current coins and gems.
class UpgradeOfferBase : public IUpgradeData {
 public:
  std::int32_t AlternativeSoftCurrencyPrice() const override;
  std::int32_t AlternativeHardCurrencyPrice() const override;
  bool CanAffordDefaultPurchase() const override;
  bool CanAffordAlternativePurchase() const override;
};

/// The offer of one device level, comparing its record with the level below.
class DishProcessorUpgradeData : public UpgradeOfferBase {
 public:
  DishProcessorUpgradeData(std::shared_ptr<IDishProcessorData> targetProcessor,
                           const UpgradeDataExternal& externalData);

  const std::string& ItemId() const override { return itemId; }
  std::int32_t ItemLevel() const override { return itemLevel; }
  std::string ItemName() const override;
  std::int32_t SoftCurrencyPrice() const override { return softCurrencyPrice; }
  bool IncreasesCapacity() const override { return postCapacity > preCapacity; }
  bool IncreasesIncome() const override { return postIncome > preIncome; }
  bool IncreasesTime() const override { return postTime > preTime; }
  void GetBulkSizeData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const override;
  void GetCapacityData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const override;
  void GetIncomeData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const override;
  void GetTimeData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const override;
  void SetCapacityData(const IUpgradeData&) override {}
  void SetIncomeData(const IUpgradeData& otherData) override;
  void SetTimeData(const IUpgradeData&) override {}

 private:
  std::string itemId;
  std::int32_t itemLevel = 0;
  std::shared_ptr<IDishProcessorData> postUpgradeData;
  std::shared_ptr<IDishProcessorData> preUpgradeData;
  std::int32_t preIncome = 0, postIncome = 0;
  std::int32_t preCapacity = 0, postCapacity = 0;
  std::int32_t preBulkSize = 0, postBulkSize = 0;
  std::int32_t preTime = 0, postTime = 0;
  std::int32_t softCurrencyPrice = 0;
};

/// The offer of one ingredient level, comparing its values at the level and the one below.
class IngredientUpgradeData : public UpgradeOfferBase {
 public:
  IngredientUpgradeData(std::string ingredientId, std::int32_t ingredientLevel,
                        const UpgradeDataExternal& externalData);

  const std::string& ItemId() const override { return itemId; }
  std::int32_t ItemLevel() const override { return itemLevel; }
  std::string ItemName() const override;
  std::int32_t SoftCurrencyPrice() const override { return softCurrencyPrice; }
  bool IncreasesCapacity() const override { return false; }
  bool IncreasesIncome() const override { return postIncome > preIncome; }
  bool IncreasesTime() const override { return false; }
  void GetBulkSizeData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const override;
  void GetCapacityData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const override;
  void GetIncomeData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const override;
  void GetTimeData(std::int32_t& beforeUpgrade, std::int32_t& afterUpgrade) const override;
  void SetCapacityData(const IUpgradeData&) override {}
  void SetIncomeData(const IUpgradeData&) override {}
  void SetTimeData(const IUpgradeData&) override {}

 private:
  std::string itemId;
  std::int32_t itemLevel = 0;
  std::int32_t preIncome = 0, postIncome = 0;
  std::int32_t softCurrencyPrice = 0;
};

}  // namespace Simmerak::Data
