#include "framework/store/CurrencyPackItemBinding.h"

#include <cctype>
#include <charconv>

#include "base/Format.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace RuvexStore {

namespace {

const BindingParameter* FindParameter(const StoreItem& item, const std::string& name) {
  for (const auto& parameter : item.bindingParameters)
    if (parameter && parameter->name == name) return parameter.get();
  return nullptr;
}

/// A decimal 32-bit integer with an optional sign and surrounding white space.
bool ParseInt32(std::string_view text, std::int32_t& value) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void CurrencyPackItemBinding::Describe(Base::TypeBuilder<CurrencyPackItemBinding> type) {
  type.Named("RuvexStore.Bindings.CurrencyPackItemBinding").Implements<IStoreItemBinding>();
}

void CurrencyPackItemBinding::Bind(const StoreItem& storeItem) {
  item = std::make_shared<StoreItem>(storeItem);
  const BindingParameter* currency = FindParameter(storeItem, currencyIdParamName);
  if (!currency || currency->value.empty())
    ThrowParamException(currencyIdParamName, storeItem.itemID);
  else
    currendyId = currency->value;
  if (const BindingParameter* count = FindParameter(storeItem, currencyCountParamName)) {
    if (!ParseInt32(count->value, currencyCount)) {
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
