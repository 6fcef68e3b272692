/*
 * Models a store with no real one behind it, through its own configuration node, product, purchase
 * and failed-purchase types and a provider that ties them together. The factory methods return the
 * base types, so calling code handles simulated items as it handles those of a real store. The
 * tester controls work on ordinary members of the provider, so the settings belong to one provider
 * object and vanish with it. Products and purchases receive their provider as a weak pointer,
 * which by itself does not keep it alive.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/purchases/InAppPurchasesProvider.h"
#include "framework/purchases/Product.h"
#include "framework/purchases/Purchase.h"
#include "framework/purchases/configuration/InAppPurchasesConfig.h"

namespace Tarvello::InAppPurchases::Simulation {

/// The simulated provider's section: it sells the catalogue of the real store's section that
/// the "iapsService" section's `simulatedProductSource` names, else its own (empty) one.
class SimulatedInAppPurchaseConfigNode : public Configuration::InAppPurchasesProviderConfigNode {
 public:
  static void Describe(Base::TypeBuilder<SimulatedInAppPurchaseConfigNode> type);
  static constexpr const char* DefaultNodeFileName = "Simulated In App Purchase Config Node";
  std::string Key() const override { return DefaultNodeFileName; }

  // The list is returned by reference, so it has to live in an object that outlasts the call, such
  // as a stored node, and not in a local vector.
  const std::vector<Configuration::ProductDefinition>& Products() override;
  const std::vector<Configuration::SubscriptionGroupDefinition>& SubscriptionGroups() override;
  // Answers no for every key, so an importer that asks here first never gets as far as
  // `GetPlistValue`, which throws.
  bool PlistContainsKey(const Configuration::IHvsdkConfigurationImporter&,
                        const std::string&) override {
    return false;
  }
  /// Not supported: throws.
  std::optional<std::string> GetPlistValue(const Configuration::IHvsdkConfigurationImporter&,
                                           const std::string&) override;
  Configuration::SimulatedProductSource SimulatedProductsSource() const;

  std::shared_ptr<Configuration::InAppPurchasesProviderConfigNode> importedConfigNode;

 private:
  /// The real store's node; none for `None` or a class this build lacks.
  std::shared_ptr<Configuration::InAppPurchasesProviderConfigNode> GetConfigNode() const;
  // Shared ownership keeps the chosen node alive for as long as this pointer holds it.
  // `GetConfigNode` is const and cannot assign it, so it has to be filled from a non-const method.
  std::shared_ptr<Configuration::InAppPurchasesProviderConfigNode> productsSource;
};

/// A product at the simulated price, "$0.99".
class SimulatedProduct : public Product {
 public:
  // Leaving out the type gives a consumable; any other kind of product must pass its type
  // explicitly.
  SimulatedProduct(std::weak_ptr<InAppPurchasesProvider> provider, std::string productId,
                   std::string storeProductId, ProductType type = ProductType::Consumable);
};

/// A sandboxed purchase of the simulated store.
class SimulatedPurchase : public Purchase {
 public:
  SimulatedPurchase(std::weak_ptr<InAppPurchasesProvider> provider, const std::string& productId,
                    const std::string& dataString);
  SimulatedPurchase(std::weak_ptr<InAppPurchasesProvider> provider, const std::string& productId);
  // Takes both strings as one pair, id first, so a single expression can supply them.
  SimulatedPurchase(std::weak_ptr<InAppPurchasesProvider> provider,
                    const std::pair<std::string, std::string>& productIdAndToken);

 private:
  void FillSimulatedData();
};

class SimulatedFailedPurchase : public FailedPurchase {
 public:
  SimulatedFailedPurchase(std::weak_ptr<InAppPurchasesProvider> provider,
                          const std::string& productId, PurchaseFailureReason reason);
  // Code, message and flag are constants that do not vary with the `PurchaseFailureReason`, so use
  // the reason given to the constructor to tell kinds of failure apart.
  std::int32_t SimulatedErrorCode() const { return 0; }
  std::string SimulatedErrorMessage() const { return "Simulated failure"; }
  bool IsSimulatedFailure() const { return true; }
};

/// A provider for testing purchase flows without a store: it answers within the request's own
/// call, and its tester controls make products fail or succeed and simulate a network error.
/// The purchase service makes it only in a development build.
class SimulatedInAppPurchaseProvider : public InAppPurchasesProvider,
                                       public ISimulatedInAppProvider {
 public:
  static void Describe(Base::TypeBuilder<SimulatedInAppPurchaseProvider> type);
  static constexpr const char* LogStart = "[SimulatedInAppPurchaseProvider]";

  std::string Id() const override { return ProviderId; }
  std::optional<std::string> StoreCountryCode() override;
  bool TestMode() const override { return true; }
  std::shared_ptr<Configuration::InAppPurchasesProviderConfigNode> ConfigNode() const override;
  bool ShouldAutomaticallyRestorePurchases() const override { return true; }
  // None of these requests returns a result. As the answer comes inside the call, whoever waits
  // for it has to be listening before making the request.
  void QueryInventory() override;
  void RestorePurchases(bool shouldConsume) override;
  void Purchase(std::shared_ptr<IProduct> product) override;
  void Finalize(std::shared_ptr<IPurchase> purchase) override;
  std::shared_ptr<Product> CreateProduct(const std::string& productId,
                                         const std::string& storeProductId,
                                         ProductType productType) override;
  // The qualified return type is needed because the method `Purchase` above hides the class of the
  // same name inside this scope.
  std::shared_ptr<InAppPurchases::Purchase> CreatePurchase(const std::string& productId,
                                                           const std::string& dataString) override;
  std::shared_ptr<InAppPurchases::Purchase> CreateFailedPurchase(
      const std::string& productId, PurchaseFailureReason reason) override;

  void SetSimulatedStoreCountryCode(const std::optional<std::string>& countryCode) override;
  void SetProductToAlwaysFail(const std::string& productId,
                              PurchaseFailureReason failureReason) override;
  void SetProductToAlwaysSucceed(const std::string& productId) override;
  void SetNetworkErrorSimulation(bool enabled) override;
  void ResetSimulationSettings();

 private:
  // Starts as "US". Being optional, it can also hold no country at all.
  std::optional<std::string> simulatedStoreCountryCode = "US";
  // Keyed by product id, so a product has at most one failure reason at a time.
  std::map<std::string, PurchaseFailureReason> productsToFail;
  std::set<std::string> productsToSucceed;
  bool networkErrorSimulation = false;
};

}  // namespace Tarvello::InAppPurchases::Simulation
