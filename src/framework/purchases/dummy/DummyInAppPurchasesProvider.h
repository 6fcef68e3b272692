#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Routine.h"
#include "framework/purchases/InAppPurchasesProvider.h"
#include "framework/purchases/Product.h"
#include "framework/purchases/Purchase.h"
#include "framework/purchases/configuration/InAppPurchasesConfig.h"

namespace Tarvello::InAppPurchases::Dummy {

namespace Configuration {

/// The dummy provider's section, "iapsEditor": no fields of its own and nothing to import.
class DummyInAppPurchasesProviderConfigNode
    : public InAppPurchases::Configuration::InAppPurchasesProviderConfigNode {
 public:
  static void Describe(Base::TypeBuilder<DummyInAppPurchasesProviderConfigNode> type);
  static constexpr const char* ConfigKey = "iapsEditor";
  std::string Key() const override { return ConfigKey; }
  bool PlistContainsKey(const InAppPurchases::Configuration::IHvsdkConfigurationImporter&,
                        const std::string&) override {
    return false;
  }
  std::optional<std::string> GetPlistValue(
      const InAppPurchases::Configuration::IHvsdkConfigurationImporter&,
      const std::string&) override {
    return std::nullopt;
  }
};

}  // namespace Configuration

/// A product of no store: initialized, free, in dollars.
class DummyProduct : public Product {
 public:
  DummyProduct(std::weak_ptr<InAppPurchasesProvider> provider, std::string productId,
               std::string storeProductId, ProductType type);
};

class DummyPurchase : public Purchase {
 public:
  using Purchase::Purchase;
};

class DummyFailedPurchase : public FailedPurchase {
 public:
  using FailedPurchase::FailedPurchase;
};

/// A provider that needs no store: every request it accepts succeeds, one frame later. It sells
/// any id free, so the purchase service makes it only in a development build.
class DummyInAppPurchasesProvider : public InAppPurchasesProvider,
                                    public IDummyInAppPurchasesProvider {
 public:
  static void Describe(Base::TypeBuilder<DummyInAppPurchasesProvider> type);

  std::string Id() const override { return ProviderId; }
  std::optional<std::string> StoreCountryCode() override { return "US"; }
  bool TestMode() const override { return true; }
  std::shared_ptr<InAppPurchases::Configuration::InAppPurchasesProviderConfigNode> ConfigNode()
      const override;
  bool ShouldAutomaticallyRestorePurchases() const override { return true; }
  void Initialize() override;
  void Deinitialize() override;
  void QueryInventory() override;
  void RestorePurchases(bool shouldConsume) override;
  void Purchase(std::shared_ptr<IProduct> product) override;
  void DummyPurchase(const std::string& productId) override;
  void Finalize(std::shared_ptr<IPurchase> purchase) override;
  std::shared_ptr<Product> CreateProduct(const std::string& productId,
                                         const std::string& storeProductId,
                                         ProductType productType) override;
  std::shared_ptr<InAppPurchases::Purchase> CreatePurchase(const std::string& productId,
                                                           const std::string& dataString) override;
  std::shared_ptr<InAppPurchases::Purchase> CreateFailedPurchase(
      const std::string& productId, PurchaseFailureReason reason) override;

 private:
  using Answer = std::function<void(DummyInAppPurchasesProvider&)>;
  /// Runs `answer` on the next frame, while the provider lives.
  void NextFrame(Answer answer);
  static Base::Routine AnswerOnNextFrame(std::weak_ptr<InAppPurchasesProvider> self, Answer answer);
};

}  // namespace Tarvello::InAppPurchases::Dummy
