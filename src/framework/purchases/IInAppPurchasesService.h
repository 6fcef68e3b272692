#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"
#include "framework/purchases/IInAppPurchasesProvider.h"
#include "framework/purchases/IPurchase.h"
#include "framework/purchases/PurchaseEventArgs.h"

namespace Tarvello::InAppPurchases {

/// Real-money purchases, whatever the store: reached as
/// `Core::GetService<IInAppPurchasesService>()`. It forwards each request to a provider and
/// re-raises the providers' results as its events, synchronously, on the main thread. Every
/// answer comes through an event, never through a return value; a purchase is reported as a
/// purchase or as a failure record standing for one.
class IInAppPurchasesService : public virtual ICoreServiceBase {
 public:
  using PurchasePtr = std::shared_ptr<IPurchase>;
  using ProductPtr = std::shared_ptr<IProduct>;
  using ProviderPtr = std::shared_ptr<IInAppPurchasesProvider>;

  /// A provider's store connection is ready.
  Base::Signal<EventArgs> ProviderInitializationSucceeded;
  Base::Signal<EventArgs> ProviderInitializationFailed;
  Base::Signal<EventArgs> ProviderWillDeinitialize;
  Base::Signal<EventArgs> ProviderDeinitialized;
  /// A product initialization pass starts; `Finished` follows once every provider reported.
  Base::Signal<> ProductsInitializationStarted;
  Base::Signal<> ProductsInitializationFinished;
  Base::Signal<EventArgs> WillInitializeProducts;
  Base::Signal<EventArgs> ProductsInitializationSucceeded;
  Base::Signal<EventArgs> ProductsInitializationFailed;
  Base::Signal<> RestorePurchasesStarted;
  Base::Signal<> RestorePurchasesFinished;
  Base::Signal<EventArgs> WillRestorePurchases;
  Base::Signal<EventArgs> RestorePurchasesSucceeded;
  Base::Signal<EventArgs> RestorePurchasesFailed;
  Base::Signal<ProductEventArgs> WillPurchase;
  /// A purchase, or a failure record standing for one; also for purchases found by a restore
  /// or finished after a restart.
  Base::Signal<PurchasePtr> PurchaseUpdated;
  /// A subscription's purchase that the store renewed.
  Base::Signal<PurchasePtr> SubscriptionRenewed;
  Base::Signal<PurchaseEventArgs> WillFinalizePurchase;
  Base::Signal<PurchasePtr> PurchaseFinalizationSucceeded;
  Base::Signal<ProductPurchaseEventArgs> PurchaseFinalizationFailed;
  Base::Signal<PurchasePtr> PurchaseFinalizationSkipped;

  /// The provider id put in event records when a token matches no purchase.
  static constexpr const char* UnknownProviderIdentifier = "unknownProvider";

  /// The products of all providers, provider by provider in list order.
  virtual std::vector<ProductPtr> Products() const = 0;
  /// The cached purchases of all providers, in the same way.
  virtual std::vector<PurchasePtr> Purchases() const = 0;
  /// All providers in order; the first is the default one.
  virtual std::vector<ProviderPtr> Providers() const = 0;
  virtual ProviderPtr DefaultProvider() const = 0;
  /// False (or none) when no provider has the id.
  virtual bool ProductsInitialized(const std::string& providerId) const = 0;
  virtual bool TestMode(const std::string& providerId) const = 0;
  virtual std::optional<std::string> StoreCountryCode(const std::string& providerId) const = 0;
  /// The first provider that is a `T`.
  template <typename T>
  std::shared_ptr<T> GetProvider() const {
    for (const ProviderPtr& provider : Providers())
      if (auto typed = std::dynamic_pointer_cast<T>(provider)) return typed;
    return nullptr;
  }
  virtual ProviderPtr GetProvider(const std::string& providerId) const = 0;
  /// The first product, over all providers in order, with the id.
  virtual ProductPtr GetProduct(const std::string& productId) const = 0;
  virtual ProductPtr GetProduct(const std::string& providerId,
                                const std::string& productId) const = 0;
  virtual PurchasePtr GetPurchase(const std::string& purchaseToken) const = 0;

  /// Starts a product initialization pass; ignored while one runs.
  virtual void InitializeProducts() = 0;
  void RestorePurchases() { RestorePurchases(true); }
  /// Starts a restoration pass; ignored while one runs.
  virtual void RestorePurchases(bool shouldConsume) = 0;
  /// Buys from the default provider.
  virtual void Purchase(const std::string& productId) = 0;
  virtual void Purchase(const std::string& providerId, const std::string& productId) = 0;
  /// Buys the product from its own provider.
  virtual void Purchase(ProductPtr product) = 0;
  virtual void Finalize(const std::string& purchaseToken) = 0;
  virtual void Finalize(PurchasePtr purchase) = 0;

  /// Tells the service that the goods of the purchase with that token are granted and saved.
  /// Until then a paid purchase is kept on disk from before it is consumed, and reported again
  /// after a restart (with `Restored` set), so a grant that a quit cut short is given later;
  /// a receiver grants each token once.
  virtual void MarkGranted(const std::string& purchaseToken) = 0;
};

}  // namespace Tarvello::InAppPurchases
