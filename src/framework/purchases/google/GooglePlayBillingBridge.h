#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarvello::InAppPurchases::Android::GooglePlayStore {

// The platform's billing component as this program reaches it: the native class
// "com.tarvello.inapppurchases.google.InAppPurchases" and its listener
// "com.tarvello.inapppurchases.google.EngineProxyListener". Operations keep the native names and
// argument orders; objects are plain records with the native field names.

/// A purchase as the billing component reports it ("state": -1 failed, 0 unspecified,
/// 1 purchased, 2 pending).
struct PurchaseEntry {
  std::int32_t state = 0;
  std::string productId;
  std::string purchaseToken;
  std::string orderId;
  /// Milliseconds since 1970-01-01 UTC; 0 or less: no date.
  std::int64_t purchaseTime = 0;
  std::int32_t quantity = 1;
  bool restored = false;
  std::string originalJson;
  /// The component checks it before it reports a purchase; this side has no key to.
  std::string signature;
  std::int32_t billingResponseCode = 0;
  std::string billingResponse;
  std::string debugMessage;
  /// The price text as charged; empty for a free trial.
  std::string baseCost;
  /// Subscriptions: the end of the paid period, milliseconds since 1970-01-01 UTC; 0: none.
  std::int64_t expiryTime = 0;
  /// Subscriptions: 0 inactive, 1 active, 2 free trial, 3 on hold, 4 grace period.
  std::int32_t subscriptionState = 0;
};

struct OneTimePurchaseOfferDetails {
  std::string formattedPrice;
  std::int64_t priceAmountMicros = 0;
  std::string priceCurrencyCode;
};

struct PricingPhase {
  std::string formattedPrice;
  std::int64_t priceAmountMicros = 0;
  std::string priceCurrencyCode;
  std::string billingPeriod;
  std::int32_t billingCycleCount = 0;
  std::int32_t recurrenceMode = 0;
};

/// A base plan (no offer id) or an offer on a base plan.
struct SubscriptionOfferDetails {
  std::string basePlanId;
  std::optional<std::string> offerId;
  std::string offerToken;
  std::optional<std::vector<std::optional<std::string>>> offerTags;
  /// "getPricingPhases" then "getPricingPhaseList"; none stands for a null at either step.
  std::optional<std::vector<PricingPhase>> pricingPhases;
};

struct ProductDetails {
  std::optional<OneTimePurchaseOfferDetails> oneTimePurchaseOfferDetails;
  std::optional<std::vector<SubscriptionOfferDetails>> subscriptionOfferDetails;
};

/// A product as "getInventory" lists it ("type": "IAP" or "SUBSCRIPTION").
struct ProductEntry {
  std::string productId;
  std::string type;
  std::string originalJson;
  std::optional<ProductDetails> productDetails;
};

/// The callbacks of the billing component; it may call them on any thread.
class IEngineProxyListener {
 public:
  virtual ~IEngineProxyListener() = default;
  virtual void InitializeSucceeded() = 0;
  virtual void InitializeFailed(const std::string& error) = 0;
  virtual void QueryInventorySucceeded() = 0;
  virtual void QueryInventoryFailed(const std::string& error) = 0;
  virtual void QueryPurchasesStarted() = 0;
  virtual void QueryPurchasesSucceeded() = 0;
  virtual void QueryPurchasesFailed(const std::string& error) = 0;
  virtual void PurchaseUpdated(std::optional<PurchaseEntry> purchase) = 0;
  virtual void ConsumeSucceeded(const std::string& productId, const std::string& purchaseToken) = 0;
  virtual void ConsumeFailed(const std::string& productId, const std::string& error) = 0;
  virtual void AcknowledgeSucceeded(const std::string& productId,
                                    const std::string& purchaseToken) = 0;
  virtual void AcknowledgeFailed(const std::string& productId, const std::string& error) = 0;
};

/// The billing component. Each request is answered through the listener: "initialize" by
/// `InitializeSucceeded` or `InitializeFailed`; "queryInventory" by `QueryInventorySucceeded`
/// (then "getInventory" lists the queried products) or `QueryInventoryFailed`; "queryPurchases"
/// by `QueryPurchasesStarted` and `QueryPurchasesSucceeded` (then "getPurchases" lists the owned
/// purchases) or `QueryPurchasesFailed`; "purchase" by `PurchaseUpdated`; "consume" and
/// "acknowledge" by their success or failure callback.
class IInAppPurchases {
 public:
  static constexpr const char* JavaComponentClassName =
      "com.tarvello.inapppurchases.google.InAppPurchases";
  static constexpr const char* JavaListenerInterfaceName =
      "com.tarvello.inapppurchases.google.EngineProxyListener";

  virtual ~IInAppPurchases() = default;
  virtual void setEngineProxyListener(std::shared_ptr<IEngineProxyListener> listener) = 0;
  virtual void initialize() = 0;
  virtual void destroy() = 0;
  virtual void queryInventory(const std::vector<std::string>& oneTimeProductIds,
                              const std::vector<std::string>& subscriptionProductIds) = 0;
  virtual void queryPurchases() = 0;
  virtual void purchase(const std::string& productId) = 0;
  /// A one-time or subscription purchase with an offer token.
  virtual void purchase(const std::string& productId, const std::string& offerToken) = 0;
  /// A subscription that replaces the subscription `replacedProductId` bought with that token.
  virtual void purchase(const std::string& newProductId, const std::string& replacedProductId,
                        const std::string& replacedPurchaseToken) = 0;
  virtual void purchase(const std::string& newProductId, const std::string& replacedProductId,
                        const std::string& replacedPurchaseToken,
                        const std::string& offerToken) = 0;
  virtual void consume(const std::string& productId, const std::string& purchaseToken) = 0;
  virtual void acknowledge(const std::string& productId, const std::string& purchaseToken) = 0;
  virtual std::string getStoreCountryCode() = 0;
  virtual std::vector<ProductEntry> getInventory() = 0;
  virtual std::vector<PurchaseEntry> getPurchases() = 0;
};

}  // namespace Tarvello::InAppPurchases::Android::GooglePlayStore
