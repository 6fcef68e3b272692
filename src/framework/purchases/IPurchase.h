#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"

namespace Tarvello::InAppPurchases {

class IInAppPurchasesProvider;

// The numbers are part of the contract: providers and consumers compare them.

enum class ProductType : std::int32_t {
  None = 0,
  Consumable = 1,
  NonConsumable = 2,
  Subscription = 3
};

enum class PurchaseState : std::int32_t { Unspecified = 0, Succeeded = 1, Failed = 2, Pending = 3 };

/// 6 is reserved and never produced.
enum class PurchaseFailureReason : std::int32_t {
  None = 0,
  PurchasingUnavailable = 1,
  ProductNotConfigured = 2,
  AlreadyOwned = 3,
  AlreadyFinalized = 4,
  UserCancelled = 5,
  ConsumeFailed = 7,
};

/// `Active` and `FreeTrial` count as active.
enum class SubscriptionState : std::int32_t {
  Inactive = 0,
  Active = 1,
  FreeTrial = 2,
  OnHold = 3,
  GracePeriod = 4
};

/// A store product as its provider sells it.
class IProduct {
 public:
  virtual ~IProduct() = default;
  /// Null once the provider is gone.
  virtual std::shared_ptr<IInAppPurchasesProvider> Provider() const = 0;
  /// The game's product id.
  virtual std::string Id() const = 0;
  /// The store's product id.
  virtual std::string StoreId() const = 0;
  /// The store has returned details for the product.
  virtual bool Initialized() const = 0;
  /// The store's formatted price, currency sign included.
  virtual std::string Price() const = 0;
  /// The numeric part of `Price`; none while the price has no number.
  virtual std::optional<std::string> TrimmedPrice() const = 0;
  virtual double PriceAmount() const = 0;
  virtual std::string CurrencyCode() const = 0;
  virtual ProductType Type() const = 0;
  /// The store's raw product description.
  virtual std::string OriginalJson() const = 0;
};

/// A purchase's subscription details.
class ISubscriptionInfo {
 public:
  virtual ~ISubscriptionInfo() = default;
  /// Made from a live source, not rebuilt from saved text.
  virtual bool Live() const = 0;
  virtual bool Active() const = 0;
  /// UTC.
  virtual Base::DateTime ExpiryDate() const = 0;
  virtual SubscriptionState State() const = 0;
};

/// A purchase as the purchase service reports it, or a failure record standing for one.
class IPurchase {
 public:
  virtual ~IPurchase() = default;
  /// Null once the provider is gone.
  virtual std::shared_ptr<IInAppPurchasesProvider> Provider() const = 0;
  virtual PurchaseState State() const = 0;
  virtual std::shared_ptr<IProduct> Product() const = 0;
  /// The store's purchase token: the purchase's identity within the service. Never log it as is.
  virtual std::string Token() const = 0;
  virtual Base::DateTime Date() const = 0;
  /// Reported by a restore or as already owned rather than by a new purchase.
  virtual bool Restored() const = 0;
  /// The price text as the store charged it.
  virtual std::string BaseCost() const = 0;
  /// A test purchase of the store.
  virtual bool Sandboxed() const = 0;
  virtual std::shared_ptr<ISubscriptionInfo> SubscriptionInfo() const = 0;
  virtual bool Consumed() const = 0;
  /// The provider has consumed or acknowledged the purchase with the store.
  virtual bool Finalized() const = 0;
  virtual PurchaseFailureReason FailureReason() const = 0;
  /// Units bought; 1 unless the store says more.
  virtual std::int32_t Quantity() const { return 1; }
};

}  // namespace Tarvello::InAppPurchases
