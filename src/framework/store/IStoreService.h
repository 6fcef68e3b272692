#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"
#include "framework/purchases/IPurchase.h"

namespace RuvexStore {

class ICurrency;
class IStoreItem;

/// The in-app side of the store; currency purchases, unlocks, additions and consumption do not
/// need Idle.
enum class StoreState : std::int32_t {
  NotInitialized = 0,
  Initializing = 1,
  Idle = 2,
  Restoring = 3,
  Purchasing = 4
};

enum class PriceFormat : std::int32_t { Raw = 0, Name = 1, Symbol = 2 };

/// The store library's currencies and items as the game reaches them (`Core::Store()`). Every
/// count change saves the store's data (outside a grant, with aggressive saving on) and raises
/// its events synchronously, inside the call. Main thread only.
class IStoreService : public virtual Tarvello::ICoreServiceBase {
 public:
  using BoolCallback = std::function<void(bool)>;
  using ItemCallback = std::function<void(const std::string&, bool)>;

  static constexpr const char* ServiceTypeKeyPath =
      "servicesFacade/servicesConfig/storeServiceType";
  static constexpr const char* DefaultImplementation = "RuvexStore.StoreService";

  Base::Signal<std::string> ItemPurchasePopupOpened;
  Base::Signal<std::string> ItemPurchaseStart;
  Base::Signal<std::string> ItemPurchaseSuccess;
  /// (item id, the reported purchase) after a real-money purchase was granted, just before its
  /// `ItemPurchaseSuccess`.
  Base::Signal<std::string, const Tarvello::InAppPurchases::IPurchase&> InAppItemPurchaseSuccess;
  Base::Signal<std::string> ItemPurchaseFail;
  Base::Signal<> RestoreStarted;
  Base::Signal<> RestoreSuccess;
  Base::Signal<> RestoreFail;
  Base::Signal<std::string> ItemConsumed;
  /// (item id)
  Base::Signal<std::string> ItemCountChanged;
  /// (currency id, new count)
  Base::Signal<std::string, std::int64_t> CurrencyCountChanged;
  /// (currency id, new count, previous count)
  Base::Signal<std::string, std::int64_t, std::int64_t> CurrencyCountChangedFrom;
  Base::Signal<> StoreInitializationStarted;
  Base::Signal<> StoreInitializationSuccess;
  Base::Signal<> StoreInitializationFail;

  virtual StoreState State() const = 0;
  /// The configured default currency; a blank currency without id when none is configured.
  virtual std::shared_ptr<ICurrency> DefaultCurrency() = 0;
  /// Creates the bindings of the items sold for currency (once), then initializes the in-app
  /// items; `callback` gets the result.
  virtual void InitializeItems(BoolCallback callback) = 0;
  /// The item's binding parameters by name; none for an unknown item or one without parameters.
  virtual std::optional<std::map<std::string, std::string>> GetItemParameters(
      const std::string& itemID) = 0;
  virtual void TryItemPurchaseForRealMoney(const std::string& itemID, ItemCallback callback) = 0;
  /// Unlocks a non-consumable item without payment.
  virtual void UnlockStoreItem(const std::string& itemID) = 0;
  virtual void RestoreItems(BoolCallback callback) = 0;
  virtual bool IsItemPurchased(const std::string& itemID) = 0;
  virtual bool IsItemPurchasedForRealMoney(const std::string& itemID) = 0;
  virtual bool IsItemConsumable(const std::string& itemID) = 0;
  /// The item's count; 0 for an item the configuration does not define.
  virtual std::int32_t GetItemCount(const std::string& itemId) = 0;
  /// Takes units of a consumable item; false, changing nothing, when there are too few.
  virtual bool ConsumeItem(const std::string& itemID, std::int32_t amountToConsume) = 0;
  /// Adds to a consumable item; other items and an uninitialized store are logged and
  /// refused.
  virtual void AddConsumableItems(const std::string& itemId, std::int32_t count) = 0;
  /// The smallest currency pack that makes the purchase affordable; none when the balance
  /// already covers it or no pack does.
  virtual std::optional<std::string> GetMinimumSufficientPackToBuyItem(
      const std::string& itemID, const std::string& currencyID, std::int64_t itemCount) = 0;
  virtual bool TryItemPurchaseForCurrency(const std::string& itemID, std::int32_t itemAmount) = 0;
  virtual bool TryItemPurchaseForCurrency(const std::string& itemID, const std::string& currencyID,
                                          std::int32_t itemAmount) = 0;
  virtual bool IsItemAffordable(const std::string& itemID) = 0;
  /// The item has a price in the currency and the balance covers it.
  virtual bool IsItemAffordable(const std::string& itemID, const std::string& currencyID) = 0;
  virtual bool CanPurchaseForCurrency(const std::string& itemID, const std::string& currencyID,
                                      std::int64_t itemAmount) = 0;
  virtual bool CanPurchaseForCurrency(const std::string& itemID, const std::string& currencyID) = 0;
  virtual bool CanPurchaseForCurrency(const std::string& itemID) = 0;
  virtual std::shared_ptr<ICurrency> GetCurrency(const std::string& currencyID) = 0;
  virtual bool IsCurrencyConsumable(const std::string& currencyID) = 0;
  virtual std::int64_t GetCurrencyCount() = 0;
  /// -1 while the currency has no stored data.
  virtual std::int64_t GetCurrencyCount(const std::string& currencyId) = 0;
  virtual void SetCurrencyCount(std::int64_t count) = 0;
  virtual void SetCurrencyCount(const std::string& currencyID, std::int64_t count) = 0;
  virtual void AddCurrency(std::int64_t amount) = 0;
  /// Sets the count to the current count plus `amount`; an undefined currency, or a store
  /// container not yet initialized, is logged and changes nothing.
  virtual void AddCurrency(const std::string& currencyId, std::int64_t amount) = 0;
  virtual bool TryReduceCurrency(std::int64_t amount) = 0;
  /// Takes `amount` (at least 1) when the count is at least that; false, changing nothing,
  /// otherwise or when the change was refused.
  virtual bool TryReduceCurrency(const std::string& currencyId, std::int64_t amount) = 0;
  virtual std::vector<std::string> GetAllCurrencyIDs() = 0;
  virtual std::int64_t GetItemCurrencyCost(const std::string& itemID) = 0;
  /// -1 when the item is unknown or has no price in the currency.
  virtual std::int64_t GetItemCurrencyCost(const std::string& itemID,
                                           const std::string& currencyID) = 0;
  virtual std::shared_ptr<IStoreItem> GetStoreItem(const std::string& itemID) = 0;
  virtual bool IsItemUnlockDependent(const std::string& itemID,
                                     const std::string& dependencyItemID) = 0;
  virtual bool IsItemDefined(const std::string& itemID) = 0;
  virtual std::string GetItemFormattedPrice(const std::string& itemID,
                                            const std::string& currencyID, PriceFormat format) = 0;
  virtual std::vector<std::string> GetAllItemIDs() = 0;
  virtual std::vector<std::shared_ptr<IStoreItem>> GetAllItems() = 0;
};

}  // namespace RuvexStore
