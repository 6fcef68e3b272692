#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/purchases/Purchase.h"
#include "framework/purchases/google/GooglePlayBillingBridge.h"

namespace Tarvello::InAppPurchases::Android::GooglePlayStore {

class GoogleInAppPurchasesProvider;

/// A purchase of Google Play, with Google's JSON, signature, order id and quantity.
class GooglePurchase : public Purchase {
 public:
  GooglePurchase(std::weak_ptr<InAppPurchasesProvider> provider, const PurchaseEntry& entry);
  GooglePurchase(std::weak_ptr<InAppPurchasesProvider> provider,
                 const std::pair<std::string, std::string>& productIdAndToken);
  GooglePurchase(std::weak_ptr<InAppPurchasesProvider> provider, const std::string& productId,
                 const std::string& dataString);

  static PurchaseState ResolvePurchaseState(std::int32_t state);

  std::string ToString() const override;
  void Update(const Purchase& other) override;
  using Purchase::Update;
  std::int32_t Quantity() const override { return QuantityBought; }

  std::string OriginalJson;
  std::string Signature;
  std::string OrderId;
  std::int32_t QuantityBought = 1;
  bool Acknowledged = false;
};

/// A failed report of Google Play, with its billing response.
class GoogleFailedPurchase : public FailedPurchase {
 public:
  GoogleFailedPurchase(std::weak_ptr<InAppPurchasesProvider> provider, const PurchaseEntry& entry);
  GoogleFailedPurchase(std::weak_ptr<InAppPurchasesProvider> provider, const std::string& productId,
                       PurchaseFailureReason reason, std::int32_t billingResponseCode = 0);

  static PurchaseFailureReason ResolvePurchaseFailureReason(std::int32_t billingResponseCode);

  std::string Error() const { return BillingResponse; }
  std::int32_t ErrorCode() const { return BillingResponseCode; }
  std::string ErrorMessage() const { return DebugMessage; }

  std::int32_t BillingResponseCode = 0;
  std::string BillingResponse;
  std::string DebugMessage;
};

/// This program's side of the Google Play billing component: it forwards the provider's requests
/// to the installed component and handles its answers on the main thread, decoding them into
/// records, updating the provider's caches and reporting to it. Without a component, every
/// request is answered with a failure.
class GoogleInAppPurchasesNativeProxy
    : public IEngineProxyListener,
      public std::enable_shared_from_this<GoogleInAppPurchasesNativeProxy> {
 public:
  static constexpr const char* JavaComponentClassName = IInAppPurchases::JavaComponentClassName;
  static constexpr const char* JavaListenerInterfaceName =
      IInAppPurchases::JavaListenerInterfaceName;

  explicit GoogleInAppPurchasesNativeProxy(std::weak_ptr<GoogleInAppPurchasesProvider> provider);

  std::shared_ptr<GoogleInAppPurchasesProvider> Provider() const { return provider.lock(); }
  IInAppPurchases* JavaComponent() const { return component.get(); }

  void Initialize();
  void Deinitialize();
  void QueryInventory(const std::vector<std::string>& oneTimeProductIds,
                      const std::vector<std::string>& subscriptionProductIds);
  void QueryPurchases();
  void Purchase(const std::string& productId);
  void Purchase(const std::string& newProductId, const std::string& replacedProductId,
                const std::string& replacedPurchaseToken);
  void PurchaseSubscription(const std::string& productId, const std::string& offerToken);
  void PurchaseSubscription(const std::string& newProductId, const std::string& replacedProductId,
                            const std::string& replacedPurchaseToken,
                            const std::string& offerToken);
  void Consume(const std::string& productId, const std::string& purchaseToken);
  void Acknowledge(const std::string& productId, const std::string& purchaseToken);
  std::string GetStoreCountryCode();

  // The component's callbacks: any thread; each hands its handler to the main thread.
  void InitializeSucceeded() override;
  void InitializeFailed(const std::string& error) override;
  void QueryInventorySucceeded() override;
  void QueryInventoryFailed(const std::string& error) override;
  void QueryPurchasesStarted() override;
  void QueryPurchasesSucceeded() override;
  void QueryPurchasesFailed(const std::string& error) override;
  void PurchaseUpdated(std::optional<PurchaseEntry> purchase) override;
  void ConsumeSucceeded(const std::string& productId, const std::string& purchaseToken) override;
  void ConsumeFailed(const std::string& productId, const std::string& error) override;
  void AcknowledgeSucceeded(const std::string& productId,
                            const std::string& purchaseToken) override;
  void AcknowledgeFailed(const std::string& productId, const std::string& error) override;

 private:
  void OnInitializeSucceeded();
  void OnInitializeFailed(const std::string& error);
  void OnQueryInventorySucceeded();
  void OnQueryInventoryFailed(const std::string& error);
  void OnQueryPurchasesStarted();
  void OnQueryPurchasesSucceeded();
  void OnQueryPurchasesFailed(const std::string& error);
  void OnPurchaseUpdated(const std::optional<PurchaseEntry>& entry);
  /// A renewal charges an owned subscription again: the cached purchase takes the new period
  /// and is reported as renewed, not as a purchase to grant.
  void OnSubscriptionRenewed(GoogleInAppPurchasesProvider& owner,
                             const std::shared_ptr<GooglePurchase>& renewed);
  void OnFinalizeSucceeded(const char* operation, const std::string& productId,
                           const std::string& purchaseToken);
  void OnFinalizeFailed(const char* operation, const std::string& productId,
                        const std::string& error);
  /// Runs `handler` on the main thread while the proxy lives.
  void OnMainThread(std::function<void(GoogleInAppPurchasesNativeProxy&)> handler);
  /// The failure answer of a request made while no component is installed.
  void Unavailable(std::function<void(GoogleInAppPurchasesNativeProxy&)> answer);

  std::weak_ptr<GoogleInAppPurchasesProvider> provider;
  std::shared_ptr<IInAppPurchases> component;
};

}  // namespace Tarvello::InAppPurchases::Android::GooglePlayStore
