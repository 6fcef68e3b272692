#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/purchases/InAppPurchasesProvider.h"

namespace Tarvello::InAppPurchases::Android::GooglePlayStore {

namespace Configuration {
class GooglePlayStoreConfigNode;
}
class GoogleInAppPurchasesNativeProxy;
class GoogleProduct;

/// The provider for Google Play, over the platform's billing component. Finalizing consumes a
/// consumable and acknowledges anything else; buying a subscription while another of its group
/// is active replaces that one; subscriptions are bought by base plan or offer id too.
class GoogleInAppPurchasesProvider : public InAppPurchasesProvider,
                                     public IGoogleInAppPurchasesProvider {
 public:
  static void Describe(Base::TypeBuilder<GoogleInAppPurchasesProvider> type);
  GoogleInAppPurchasesProvider();
  ~GoogleInAppPurchasesProvider() override;

  std::string Id() const override { return ProviderId; }
  std::optional<std::string> StoreCountryCode() override;
  bool TestMode() const override { return false; }
  std::shared_ptr<InAppPurchases::Configuration::InAppPurchasesProviderConfigNode> ConfigNode()
      const override;
  static std::shared_ptr<Configuration::GooglePlayStoreConfigNode> GoogleConfigNode();
  bool ShouldAutomaticallyRestorePurchases() const override;
  void Initialize() override;
  void Deinitialize() override;
  void QueryInventory() override;
  void RestorePurchases(bool shouldConsume) override;
  void Purchase(std::shared_ptr<IProduct> product) override;
  void PurchaseSubscription(const std::string& productId,
                            const std::optional<std::string>& offerId) override;
  void Finalize(std::shared_ptr<IPurchase> purchase) override;
  void ConsumeAll() override;
  std::shared_ptr<Product> CreateProduct(const std::string& productId,
                                         const std::string& storeProductId,
                                         ProductType productType) override;
  std::shared_ptr<InAppPurchases::Purchase> CreatePurchase(const std::string& productId,
                                                           const std::string& dataString) override;
  std::shared_ptr<InAppPurchases::Purchase> CreateFailedPurchase(
      const std::string& productId, PurchaseFailureReason reason) override;

  std::weak_ptr<InAppPurchasesProvider> WeakProvider() { return WeakSelf(); }

 private:
  friend class GoogleInAppPurchasesNativeProxy;

  /// The active subscription of the product's group that a purchase of it replaces.
  std::shared_ptr<IPurchase> ShouldUpgradeSubscription(const std::string& productId) const;
  void ExecuteSubscriptionPurchase(const IProduct& product, const std::string& offerToken);

  std::shared_ptr<GoogleInAppPurchasesNativeProxy> nativeProxy;
  std::string cachedStoreCountryCode;
};

}  // namespace Tarvello::InAppPurchases::Android::GooglePlayStore
