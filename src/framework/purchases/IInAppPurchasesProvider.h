#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/purchases/IPurchase.h"

namespace Tarvello::InAppPurchases {

/// A store provider as the purchase service and its callers see it. Every provider implements
/// one marker below, whose `ProviderId` is the provider's `Id`.
class IInAppPurchasesProvider {
 public:
  virtual ~IInAppPurchasesProvider() = default;
  virtual std::string Id() const = 0;
  /// The store's country code for the player; none while the store does not know it.
  virtual std::optional<std::string> StoreCountryCode() = 0;
  /// The configured product ids of that type, in configuration order; answers before the
  /// products are initialized.
  virtual std::vector<std::string> GetProductsByType(ProductType type) const = 0;
  virtual void RestorePurchases(bool shouldConsume) = 0;
  virtual void Purchase(std::shared_ptr<IProduct> product) = 0;
  virtual bool TestMode() const = 0;
  virtual bool ProductsInitialized() const = 0;
  virtual void Finalize(std::shared_ptr<IPurchase> purchase) = 0;
};

// Provider markers. Only the Google Play, dummy and simulated ones have implementations; the
// others let configuration name them and the default order rank them.

class IAppleInAppPurchasesProvider : public virtual IInAppPurchasesProvider {
 public:
  static constexpr const char* ProviderId = "appleStoreKit1";
};

class IGoogleInAppPurchasesProvider : public virtual IInAppPurchasesProvider {
 public:
  static constexpr const char* ProviderId = "androidGooglePlayStore";
  /// Buys a subscription by the game's base plan or offer id; without an offer id, an ordinary
  /// purchase.
  virtual void PurchaseSubscription(const std::string& productId,
                                    const std::optional<std::string>& offerId) = 0;
};

class ISamsungInAppPurchasesProvider : public virtual IInAppPurchasesProvider {
 public:
  static constexpr const char* ProviderId = "androidSamsungGalaxyStore";
};

class IXiaomiInAppPurchasesProvider : public virtual IInAppPurchasesProvider {
 public:
  static constexpr const char* ProviderId = "androidXiaomiMiAppMall";
};

class IEpicStoreInAppPurchasesProvider : public virtual IInAppPurchasesProvider {
 public:
  static constexpr const char* ProviderId = "androidEpicStore";
};

class IAmazonInAppPurchasesProvider : public virtual IInAppPurchasesProvider {
 public:
  static constexpr const char* ProviderId = "androidAmazonAppstore";
};

class IDummyInAppPurchasesProvider : public virtual IInAppPurchasesProvider {
 public:
  static constexpr const char* ProviderId = "dummy";
};

/// The tester controls of the simulated provider.
class ISimulatedInAppProvider : public virtual IInAppPurchasesProvider {
 public:
  static constexpr const char* ProviderId = "simulated";
  /// None: "US" again.
  virtual void SetSimulatedStoreCountryCode(const std::optional<std::string>& countryCode) = 0;
  virtual void SetProductToAlwaysFail(const std::string& productId,
                                      PurchaseFailureReason failureReason) = 0;
  virtual void SetProductToAlwaysSucceed(const std::string& productId) = 0;
  virtual void SetNetworkErrorSimulation(bool enabled) = 0;
};

}  // namespace Tarvello::InAppPurchases
