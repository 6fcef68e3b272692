#pragma once

#include <cstdint>
#include <string>

#include "game/modules/IAsyncInit.h"

namespace Simmerak::Store::DishProcessors {

/// What the upgrade panel of a dish processor shows about its next level.
struct DishProcessorUpgradeData {
  std::string DishProcessorID;
  bool IsAtMaximumLevel = false;
  std::int32_t BasePaymentSoftCurrency = 0;
  std::int32_t AlternativePaymentSoftCurrency = 0;
  std::int32_t AlternativePaymentHardCurrency = 0;
  bool CanBeUpgradedByBasePayment = false;
  bool CanBeUpgradedByAlternativePayment = false;
  std::int32_t CurrentLevelTimeProperty = 0;
  std::int32_t CurrentLevelCapacityProperty = 0;
  std::int32_t CurrentLevelDishSoftCurrency = 0;
  std::int32_t NextLevelTimeProperty = 0;
  std::int32_t NextLevelCapacityProperty = 0;
  std::int32_t NextLevelDishSoftCurrency = 0;

  bool CanBeUpgradedByAnyPayment() const {
    return CanBeUpgradedByBasePayment || CanBeUpgradedByAlternativePayment;
  }
};

/// Dish processors have no upgrades of their own: the game sells none, so the panels that ask
/// get the processor's id and nothing to buy.
class DishProcessor : public Modules::IAsyncInit {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override { isInitialized = false; }

  /// Changes nothing: there is no upgrade to apply.
  void UpgradeDishProcessor(const std::string& dishProcessorID);
  /// The processor's id with every other value at its default.
  DishProcessorUpgradeData GetDishProcessorUpgradeData(const std::string& dishProcessorID) const;

 private:
  bool isInitialized = false;
};

}  // namespace Simmerak::Store::DishProcessors
