#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/purchases/IInAppPurchasesProvider.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::InAppPurchases {

namespace Configuration {
class InAppPurchasesProviderConfigNode;
}
class InAppPurchasesService;
class Product;
class Purchase;

/// Base of every store provider: it owns the catalogue read from the provider's configuration,
/// the purchases its store reported, and the subscription groups, and turns the store-specific
/// provider's reports into the purchase service's events. With automatic finalization on (the
/// default), a succeeded purchase is consumed or acknowledged with the store before anyone
/// hears of it. Main thread only; reports reach the service that created the provider.
class InAppPurchasesProvider : public virtual IInAppPurchasesProvider,
                               public std::enable_shared_from_this<InAppPurchasesProvider> {
 public:
  static void Describe(Base::TypeBuilder<InAppPurchasesProvider> type);
  ~InAppPurchasesProvider() override;

  virtual std::shared_ptr<Configuration::InAppPurchasesProviderConfigNode> ConfigNode() const = 0;
  /// Whether a successful product query is followed by a restoration.
  virtual bool ShouldAutomaticallyRestorePurchases() const = 0;
  virtual void Initialize();
  std::vector<std::string> GetProductsByType(ProductType type) const override;
  virtual void Deinitialize();
  virtual void QueryInventory();
  void RestorePurchases(bool shouldConsume) override;
  void Purchase(std::shared_ptr<IProduct> product) override;
  /// Only the dummy provider gives it a meaning.
  virtual void DummyPurchase(const std::string& productId);
  virtual void ConsumeAll();
  virtual std::shared_ptr<InAppPurchases::Product> CreateProduct(const std::string& productId,
                                                                 const std::string& storeProductId,
                                                                 ProductType productType) = 0;
  /// The provider's purchase rebuilt from saved text.
  virtual std::shared_ptr<InAppPurchases::Purchase> CreatePurchase(
      const std::string& productId, const std::string& dataString) = 0;
  virtual std::shared_ptr<InAppPurchases::Purchase> CreateFailedPurchase(
      const std::string& productId, PurchaseFailureReason reason) = 0;

  bool ProductsInitialized() const override { return productsInitialized; }
  /// Reads the catalogue (once products are initialized, a pass costs no store query).
  void InitializeProducts();
  /// Raises `WillFinalizePurchase`; false, with `PurchaseFinalizationFailed`, for a purchase
  /// without product or one finalized already.
  bool PreflightFinalization(const std::shared_ptr<IPurchase>& purchase);
  /// The game's id of the catalogue product with that store id.
  std::optional<std::string> GetProductId(const std::string& storeProductId) const;
  /// Reports straight to the service, past the finalization policy.
  void InvokePurchaseUpdated(std::shared_ptr<IPurchase> purchase);

  std::shared_ptr<InAppPurchases::Product> FindProduct(const std::string& productId) const;
  std::vector<std::shared_ptr<IProduct>> Products() const;
  std::vector<std::shared_ptr<IPurchase>> Purchases() const;
  const std::vector<std::string>* SubscriptionGroupOf(const std::string& productId) const;

  /// The service reports go to; set by the service that makes the provider.
  void SetService(InAppPurchasesService* owner) { service = owner; }
  InAppPurchasesService* Service() const { return service; }

  Base::OrderedMap<std::string, std::shared_ptr<InAppPurchases::Product>> ProductCache;
  Base::OrderedMap<std::string, std::shared_ptr<InAppPurchases::Purchase>> PurchaseCache;
  std::map<std::string, std::vector<std::string>> SubscriptionCache;

 protected:
  void OnInitializationSucceeded();
  void OnInitializationFailed();
  void OnWillDeinitialize();
  void OnDeinitialized();
  void OnProductsInitializationSucceeded();
  void OnProductsInitializationFailed();
  void OnQueryInventorySucceeded();
  void OnQueryInventoryFailed();
  void OnRestorePurchasesStarted();
  void OnRestorePurchasesSucceeded();
  void OnRestorePurchasesFailed();
  void OnPurchaseUpdated(std::shared_ptr<IPurchase> purchase);
  /// A subscription the store charged again for a new period: no grant, no finalization.
  void OnSubscriptionRenewed(std::shared_ptr<IPurchase> purchase);
  void OnPurchaseFinalizationSucceeded(std::shared_ptr<IPurchase> purchase);
  void OnPurchaseFinalizationFailed(const std::string& productId, const std::string& purchaseToken);
  void OnPurchaseFinalizationSkipped(std::shared_ptr<IPurchase> purchase);

  /// "{0} {1}::Operation" with the module tag and this class's name.
  void LogOperation(const char* operation) const;
  std::string ClassName() const;
  std::weak_ptr<InAppPurchasesProvider> WeakSelf() { return weak_from_this(); }

 private:
  bool FinalizesAutomatically() const;
  /// Records a paid purchase on disk before it is consumed; the receiver's `MarkGranted` ends it.
  void KeepUntilGranted(const IPurchase& purchase);

  bool productsInitialized = false;
  InAppPurchasesService* service = nullptr;
};

}  // namespace Tarvello::InAppPurchases
