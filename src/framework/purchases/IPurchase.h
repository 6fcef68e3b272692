#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/DateTime.h"

namespace Tarvello::InAppPurchases {

class IProduct;
class ISubscriptionInfo;
class IPurchaseProvider;

enum class ProductType : std::int32_t {
  None = 0,
  Consumable = 1,
  NonConsumable = 2,
  Subscription = 3
};

enum class PurchaseState : std::int32_t { Unspecified = 0, Succeeded = 1, Failed = 2, Pending = 3 };

enum class PurchaseFailureReason : std::int32_t {
  None = 0,
  PurchasingUnavailable = 1,
  ProductNotConfigured = 2,
  AlreadyOwned = 3,
  AlreadyFinalized = 4,
  UserCancelled = 5,
  ConsumeFailed = 7,
};

/// A purchase as the purchase service reports it, or a failure record standing for one.
class IPurchase {
 public:
  virtual ~IPurchase() = default;
  virtual IPurchaseProvider* Provider() const = 0;
  virtual PurchaseState State() const = 0;
  virtual std::shared_ptr<IProduct> Product() const = 0;
  /// The store's purchase token: the purchase's identity within the service. Never log it as is.
  virtual std::string Token() const = 0;
  virtual Base::DateTime Date() const = 0;
  /// Reported by a restore or as already owned rather than by a new purchase.
  virtual bool Restored() const = 0;
  virtual std::string BaseCost() const = 0;
  virtual bool Sandboxed() const = 0;
  virtual std::shared_ptr<ISubscriptionInfo> SubscriptionInfo() const = 0;
  virtual bool Consumed() const = 0;
  virtual bool Finalized() const = 0;
  virtual PurchaseFailureReason FailureReason() const = 0;
};

}  // namespace Tarvello::InAppPurchases
