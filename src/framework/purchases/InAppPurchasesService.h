#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "framework/purchases/IInAppPurchasesService.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::InAppPurchases {

class InAppPurchasesProvider;
class PendingGrants;

/// The framework's purchase service: it makes the providers that the "iapsService" section
/// names, in order (the first is the default), forwards each request to the right one and
/// raises their reports as its own events. A build that takes money never makes the dummy or
/// the simulated provider, whatever the configuration says.
class InAppPurchasesService : public IInAppPurchasesService,
                              public ICoreService,
                              public IAsyncCoreService {
 public:
  static void Describe(Base::TypeBuilder<InAppPurchasesService> type);

  /// Whether test providers (dummy, simulated) may be made: only in a development build, or
  /// where a test turns it on.
  static bool AllowTestProviders();
  static void SetAllowTestProviders(bool allowed);

  InAppPurchasesService();
  ~InAppPurchasesService() override;

  bool IsInitialized() const override { return initialized; }
  void Initialize() override;
  void Deinitialize() override;

  std::vector<ProductPtr> Products() const override;
  std::vector<PurchasePtr> Purchases() const override;
  std::vector<ProviderPtr> Providers() const override;
  ProviderPtr DefaultProvider() const override;
  bool ProductsInitialized(const std::string& providerId) const override;
  bool TestMode(const std::string& providerId) const override;
  std::optional<std::string> StoreCountryCode(const std::string& providerId) const override;
  ProviderPtr GetProvider(const std::string& providerId) const override;
  using IInAppPurchasesService::GetProvider;
  ProductPtr GetProduct(const std::string& productId) const override;
  ProductPtr GetProduct(const std::string& providerId, const std::string& productId) const override;
  PurchasePtr GetPurchase(const std::string& purchaseToken) const override;
  void InitializeProducts() override;
  using IInAppPurchasesService::RestorePurchases;
  void RestorePurchases(bool shouldConsume) override;
  void Purchase(const std::string& productId) override;
  void Purchase(const std::string& providerId, const std::string& productId) override;
  void Purchase(ProductPtr product) override;
  void Finalize(const std::string& purchaseToken) override;
  void Finalize(PurchasePtr purchase) override;
  void MarkGranted(const std::string& purchaseToken) override;

  /// The awaiting grants, kept in the preference store beside the player's data.
  PendingGrants& Pending();

  // Raisers the provider base reports through.
  void InvokeProviderInitializationSucceeded(const EventArgs& args);
  void InvokeProviderInitializationFailed(const EventArgs& args);
  void InvokeProviderWillDeinitialize(const EventArgs& args);
  void InvokeProviderDeinitialized(const EventArgs& args);
  void InvokeWillInitializeProducts(const EventArgs& args);
  void InvokeProductsInitializationSucceeded(const EventArgs& args);
  void InvokeProductsInitializationFailed(const EventArgs& args);
  void InvokeWillRestorePurchases(const EventArgs& args);
  void InvokeRestorePurchasesSucceeded(const EventArgs& args);
  void InvokeRestorePurchasesFailed(const EventArgs& args);
  void InvokeWillPurchase(const ProductEventArgs& args);
  void InvokePurchaseUpdated(PurchasePtr purchase);
  void InvokeSubscriptionRenewed(PurchasePtr purchase);
  void InvokeWillFinalizePurchase(const PurchaseEventArgs& args);
  void InvokePurchaseFinalizationSucceeded(PurchasePtr purchase);
  void InvokePurchaseFinalizationFailed(const ProductPurchaseEventArgs& args);
  void InvokePurchaseFinalizationSkipped(PurchasePtr purchase);

 private:
  void BuildProviderList();
  void CloseProductsEntry(const std::string& providerId);
  void CloseRestoreEntry(const std::string& providerId);
  void ReportPendingGrants(InAppPurchasesProvider& provider);
  InAppPurchasesProvider* FindProvider(const std::string& providerId) const;

  std::vector<std::shared_ptr<InAppPurchasesProvider>> providers;
  std::vector<std::string> providersAwaitingProductInitialization;
  std::vector<std::string> providersAwaitingPurchaseRestoration;
  std::unique_ptr<PendingGrants> pending;
  bool initialized = false;
  static inline bool allowTestProviders = false;
  static inline bool allowTestProvidersSet = false;
};

}  // namespace Tarvello::InAppPurchases
