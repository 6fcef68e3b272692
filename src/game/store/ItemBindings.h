#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/store/StoreService.h"

namespace Simmerak::Store {

/// Shared by the game's bindings: the bound item and the reading of its numeric parameters.
class GameItemBinding : public RuvexStore::IStoreItemBinding {
 public:
  static constexpr const char* currencyCountParamName = "count";
  static constexpr const char* bindingParameterErrorFormat =
      "Missing or misformated binding parameter '{0}' for item '{1}'";

  void Bind(const RuvexStore::StoreItem& storeItem) override;
  void Unbind(const RuvexStore::StoreItem&) override {}

 protected:
  /// The store's parameter `name` of the bound item as a 32-bit integer; 0 when it is missing
  /// or not a number.
  std::int32_t GetIntParameter(const std::string& name) const;
  /// Reports a bad parameter through the diagnostics policy.
  void ThrowParamException(const std::string& paramName, const std::string& itemName) const;

  std::shared_ptr<const RuvexStore::StoreItem> item;
};

/// A pack of coins for the city being played, from the item's parameter "count".
class CoinsPackItemBinding : public GameItemBinding {
 public:
  static void Describe(Base::TypeBuilder<CoinsPackItemBinding> type);

  /// Also checks that a given "count" is a number.
  void Bind(const RuvexStore::StoreItem& storeItem) override;
  void ItemPurchased(const RuvexStore::StoreItem& storeItem,
                     const Tarvello::InAppPurchases::IPurchase& purchase) override;
  std::int32_t GetCurrencyCount() const;
};

/// A special offer: coins ("count") for the last unlocked city, plus gems ("Gems").
class SpecialOfferItemBinding : public GameItemBinding {
 public:
  static void Describe(Base::TypeBuilder<SpecialOfferItemBinding> type);
  static constexpr const char* hardCurrencyCountParamName = "Gems";

  void ItemPurchased(const RuvexStore::StoreItem& storeItem,
                     const Tarvello::InAppPurchases::IPurchase& purchase) override;
  std::int32_t GetSoftCurrencyCount() const;
  std::int32_t GetHardCurrencyCount() const;
};

/// Time of infinite lives, as much as the booster configuration gives the item's id.
class InfinityLifesItemBinding : public GameItemBinding {
 public:
  static void Describe(Base::TypeBuilder<InfinityLifesItemBinding> type);

  void ItemPurchased(const RuvexStore::StoreItem& storeItem,
                     const Tarvello::InAppPurchases::IPurchase& purchase) override;
};

}  // namespace Simmerak::Store
