/*
 * Declares an abstract store whose requests return no result: buying, restoring and loading items
 * are void calls, and the signals are the members that can carry an outcome. The purchase signals
 * pass item ids, and one of them adds a purchase record, which in turn leads to a product record.
 * The price queries and IsItemInitialized answer directly through their return values.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Signal.h"

namespace Tarvello::Plugins::Store {

// Only zero is named, yet a cast can put any std::int32_t in here, so a switch over it needs a
// default.
enum class ProductType : std::int32_t { None = 0 };

class IProductInfo {
 public:
  virtual ~IProductInfo() = default;
  virtual std::string ProductKey() const = 0;
  virtual std::string ProductId() const = 0;
  virtual bool Initialized() const = 0;
  virtual std::string Price() const = 0;
  virtual double PriceAmount() const = 0;
  virtual std::string CurrencyCode() const = 0;
  virtual ProductType Type() const = 0;
  virtual std::string OriginalJson() const = 0;
};

class IPurchaseArgs {
 public:
  virtual ~IPurchaseArgs() = default;
  // A plain pointer can be null and hands over no ownership, so check it before use.
  virtual const IProductInfo* ProductInfo() const = 0;
  virtual std::string PurchaseToken() const = 0;
  virtual Base::DateTime PurchaseDate() const = 0;
  virtual bool Restored() const = 0;
  virtual std::string BaseCost() const = 0;
  virtual bool Sandboxed() const = 0;
  virtual bool Consumed() const = 0;
  virtual bool Acknowledged() const = 0;
};

/// The plug-in layer's store: items, prices, purchases, restores and store pages.
class IStoreNative {
 public:
  virtual ~IStoreNative() = default;
  /// The item id, and whether it comes from a restore.
  Base::Signal<const std::string&, bool> PurchaseSuccess;
  // The record arrives by reference, which does not prolong its life; a listener that needs it
  // later has to copy the values out.
  Base::Signal<const std::string&, const IPurchaseArgs&> PurchaseSucceeded;
  Base::Signal<const std::string&> PurchaseFail;
  Base::Signal<> RestoreSuccess;
  Base::Signal<> RestoreFail;
  Base::Signal<> InitItemsSuccess;
  Base::Signal<> InitItemsFail;

  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void InitItems(const std::vector<std::string>& items) = 0;
  virtual bool IsItemInitialized(const std::string& itemId) const = 0;
  virtual void RestoreItems() = 0;
  virtual void PurchaseItem(const std::string& itemId, bool isConsumable) = 0;
  virtual std::string GetItemFormattedPrice(const std::string& itemId) = 0;
  virtual std::string GetItemFormattedPriceWithName(const std::string& itemId) = 0;
  virtual std::string GetItemPrice(const std::string& itemId) = 0;
  virtual void OpenApplicationStorePage(const std::string& appId) = 0;
  virtual void OpenApplicationStorePage() = 0;
  virtual void OpenSubscriptionManagementScreen() = 0;
  virtual void OpenSubscriptionManagementScreen(const std::string& inAppId) = 0;
};

}  // namespace Tarvello::Plugins::Store
