#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/purchases/IInAppPurchasesService.h"

namespace Simmerak::Testing {

namespace Purchases = Tarvello::InAppPurchases;

/// A product that is only its id.
class FakeProduct : public Purchases::IProduct {
 public:
  explicit FakeProduct(std::string id) : id(std::move(id)) {}
  std::shared_ptr<Purchases::IInAppPurchasesProvider> Provider() const override { return nullptr; }
  std::string Id() const override { return id; }
  // The store id is the same as the product id, so a lookup by either name gives one answer.
  std::string StoreId() const override { return id; }
  bool Initialized() const override { return true; }
  std::string Price() const override { return {}; }
  std::optional<std::string> TrimmedPrice() const override { return std::nullopt; }
  double PriceAmount() const override { return 0; }
  std::string CurrencyCode() const override { return {}; }
  // The type is a subscription for each product, even when the purchase carries no subscription
  // details.
  Purchases::ProductType Type() const override { return Purchases::ProductType::Subscription; }
  std::string OriginalJson() const override { return {}; }
  std::string id;
};

// Both flags come from the one field and are not worked out from the expiry date. A subscription
// whose date has passed stays active until the test sets the field to false.
class FakeSubscriptionInfo : public Purchases::ISubscriptionInfo {
 public:
  bool Live() const override { return active; }
  bool Active() const override { return active; }
  Base::DateTime ExpiryDate() const override { return expiry; }
  Purchases::SubscriptionState State() const override { return {}; }
  bool active = true;
  Base::DateTime expiry;
};

/// A succeeded purchase of a product, with or without subscription details.
class FakePurchase : public Purchases::IPurchase {
 public:
  std::shared_ptr<Purchases::IInAppPurchasesProvider> Provider() const override { return nullptr; }
  // Failed or pending purchases cannot be expressed with this class, as the state is fixed.
  Purchases::PurchaseState State() const override { return Purchases::PurchaseState::Succeeded; }
  std::shared_ptr<Purchases::IProduct> Product() const override { return product; }
  std::string Token() const override { return "token"; }
  Base::DateTime Date() const override { return {}; }
  bool Restored() const override { return false; }
  std::string BaseCost() const override { return baseCost; }
  bool Sandboxed() const override { return true; }
  // Null when Add was called without an expiry, so code under test must cope with a purchase that
  // has no details.
  std::shared_ptr<Purchases::ISubscriptionInfo> SubscriptionInfo() const override { return info; }
  bool Consumed() const override { return false; }
  bool Finalized() const override { return true; }
  Purchases::PurchaseFailureReason FailureReason() const override { return {}; }
  std::shared_ptr<Purchases::IProduct> product;
  std::shared_ptr<FakeSubscriptionInfo> info;
  // Add leaves this empty; a test that needs a cost sets it on the returned purchase.
  std::string baseCost;
};

/// A purchase service that holds a list of purchases and does nothing else.
class FakePurchases : public Purchases::IInAppPurchasesService {
 public:
  bool IsInitialized() const override { return initialized; }
  void Initialize() override { initialized = true; }
  void Deinitialize() override { initialized = false; }
  std::vector<ProductPtr> Products() const override { return {}; }
  // Returns a copy of the list, but its pointers lead to the same purchases.
  std::vector<PurchasePtr> Purchases() const override { return purchases; }
  std::vector<ProviderPtr> Providers() const override { return {}; }
  ProviderPtr DefaultProvider() const override { return nullptr; }
  bool ProductsInitialized(const std::string&) const override { return true; }
  bool TestMode(const std::string&) const override { return true; }
  std::optional<std::string> StoreCountryCode(const std::string&) const override {
    return std::nullopt;
  }
  ProviderPtr GetProvider(const std::string&) const override { return nullptr; }
  // Lookups by id find nothing, even for a product that was added. Added purchases are reached
  // through Purchases() or the update signal.
  ProductPtr GetProduct(const std::string&) const override { return nullptr; }
  ProductPtr GetProduct(const std::string&, const std::string&) const override { return nullptr; }
  PurchasePtr GetPurchase(const std::string&) const override { return nullptr; }
  void InitializeProducts() override {}
  void RestorePurchases(bool) override {}
  // Buying, restoring and finalizing do nothing, so they neither change the list nor raise a
  // signal.
  void Purchase(const std::string&) override {}
  void Purchase(const std::string&, const std::string&) override {}
  void Purchase(ProductPtr) override {}
  void Finalize(const std::string&) override {}
  void Finalize(PurchasePtr) override {}
  void MarkGranted(const std::string&) override {}

  /// Adds a purchase of `productId`; with `expiry`, as an active subscription ending then.
  std::shared_ptr<FakePurchase> Add(const std::string& productId,
                                    std::optional<Base::DateTime> expiry = std::nullopt) {
    auto purchase = std::make_shared<FakePurchase>();
    purchase->product = std::make_shared<FakeProduct>(productId);
    if (expiry) {
      // Details exist only when an expiry is given, and they start out active.
      purchase->info = std::make_shared<FakeSubscriptionInfo>();
      purchase->info->expiry = *expiry;
    }
    // The purchase is listed before the signal is raised, so that a handler which reads
    // Purchases() already finds it there.
    purchases.push_back(purchase);
    PurchaseUpdated(purchase);
    // The caller shares the listed object. A change made after this call raises no signal by
    // itself.
    return purchase;
  }

  std::vector<PurchasePtr> purchases;
  // The service starts out ready, so a test need not call Initialize; Deinitialize makes it report
  // not ready but keeps the purchases.
  bool initialized = true;
};

}  // namespace Simmerak::Testing
