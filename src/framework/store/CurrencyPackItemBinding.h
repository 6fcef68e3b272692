#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/store/StoreService.h"

namespace RuvexStore {

/// A store item that adds an amount of a currency per unit, from its binding parameters
/// "currency" (the currency id) and "count" (the amount).
class CurrencyPackItemBinding : public IStoreItemBinding {
 public:
  static void Describe(Base::TypeBuilder<CurrencyPackItemBinding> type);
  static constexpr const char* currencyIdParamName = "currency";
  static constexpr const char* currencyCountParamName = "count";

  std::string bindingParameterErrorFormat =
      "Missing or misformated binding parameter '{0}' for item '{1}'";

  void ItemPurchased(const StoreItem& storeItem,
                     const Tarvello::InAppPurchases::IPurchase& purchase) override;
  void Bind(const StoreItem& storeItem) override;
  void Unbind(const StoreItem&) override {}

  std::string GetCurrencyId() const { return currendyId; }
  std::int32_t GetCurrencyCount() const { return currencyCount; }

 protected:
  void ThrowParamException(const std::string& paramName, const std::string& itemName) const;

  std::string currendyId;
  std::int32_t currencyCount = 0;
  std::shared_ptr<const StoreItem> item;
};

}  // namespace RuvexStore
