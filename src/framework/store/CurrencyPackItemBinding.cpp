/*
 * Turns a store item's text parameters into a currency id and a number, then credits that amount
 * through the current store service. Bind has to come before ItemPurchased, because the purchase
 * call ignores its arguments and uses the values Bind kept. On a fresh binding those values are an
 * empty id and 0.
 */
#include "framework/store/CurrencyPackItemBinding.h"

#include "base/Format.h"
#include "base/Number.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace RuvexStore {

namespace {

// Null entries are skipped and the first match wins; the pointer stays owned by the item's list.
const BindingParameter* FindParameter(const StoreItem& item, const std::string& name) {
  for (const auto& parameter : item.bindingParameters)
    if (parameter && parameter->name == name) return parameter.get();
  return nullptr;
}

}  // namespace

void CurrencyPackItemBinding::Describe(Base::TypeBuilder<CurrencyPackItemBinding> type) {
  type.Named("RuvexStore.Bindings.CurrencyPackItemBinding").Implements<IStoreItemBinding>();
}

void CurrencyPackItemBinding::Bind(const StoreItem& storeItem) {
  // This copies the item, but its lists still share their entries with the source.
  item = std::make_shared<StoreItem>(storeItem);
  const BindingParameter* currency = FindParameter(storeItem, currencyIdParamName);
  if (!currency || currency->value.empty())
    ThrowParamException(currencyIdParamName, storeItem.itemID);
  else
    currendyId = currency->value;
  if (const BindingParameter* count = FindParameter(storeItem, currencyCountParamName)) {
    if (!Base::TryParseInt32(count->value, currencyCount)) {
      // Zero is stored before the report, so text such as "12x" leaves no earlier amount behind.
      currencyCount = 0;
      ThrowParamException(currencyCountParamName, storeItem.itemID);
    }
  }
}

void CurrencyPackItemBinding::ItemPurchased(const StoreItem&,
                                            const Tarvello::InAppPurchases::IPurchase&) {
  if (IStoreService* store = Tarvello::Core::Store()) store->AddCurrency(currendyId, currencyCount);
}

void CurrencyPackItemBinding::ThrowParamException(const std::string& paramName,
                                                  const std::string& itemName) const {
  Tarvello::Exceptions::Throw(Tarvello::ArgumentException(
      Base::FormatInvariant(bindingParameterErrorFormat, paramName, itemName)));
}

}  // namespace RuvexStore
