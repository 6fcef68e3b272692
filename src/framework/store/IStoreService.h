#pragma once

#include <cstdint>
#include <string>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace RuvexStore {

/// The store library's currencies and items as the game reaches them (`Core::Store()`). Every
/// count change saves the store's data and raises its events synchronously, inside the call.
class IStoreService : public virtual Tarvello::ICoreServiceBase {
 public:
  /// (currency id, new count)
  Base::Signal<std::string, std::int64_t> CurrencyCountChanged;
  /// (currency id, new count, previous count)
  Base::Signal<std::string, std::int64_t, std::int64_t> CurrencyCountChangedFrom;
  /// (item id)
  Base::Signal<std::string> ItemCountChanged;

  /// -1 while the currency has no stored data.
  virtual std::int64_t GetCurrencyCount(const std::string& currencyId) = 0;
  /// Sets the count to the current count plus `amount`; an undefined currency, or a store
  /// container not yet initialized, is logged and changes nothing.
  virtual void AddCurrency(const std::string& currencyId, std::int64_t amount) = 0;
  /// Takes `amount` when the count is at least that; false, changing nothing, otherwise.
  virtual bool TryReduceCurrency(const std::string& currencyId, std::int64_t amount) = 0;
  /// Adds to a consumable item; other items and an uninitialized store are logged and refused.
  virtual void AddConsumableItems(const std::string& itemId, std::int32_t count) = 0;
  /// The item's count (its data is created with 0 when missing).
  virtual std::int32_t GetItemCount(const std::string& itemId) = 0;
};

}  // namespace RuvexStore
