/*
 * Declares the simulated store together with the product and purchase records it hands to
 * listeners. StoreNative fills a TestPurchaseArgs, which shares ownership of a TestProductInfo,
 * and passes it on when a purchase is reported. Outcomes are delayed, so a Lifetime guards those
 * still pending when the store is destroyed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "framework/integrations/testplugins/TestEvent.h"
#include "framework/kernel/plugins/IStoreNative.h"

namespace Tarvello::TestPlugins::Store {

// A plain record behind the read-only interface: the creator sets the public fields, and listeners
// read them through the getters. StoreNative sets only productId, so listeners otherwise see the
// defaults, such as an empty price and ProductType::None.
class TestProductInfo : public Plugins::Store::IProductInfo {
 public:
  std::string ProductKey() const override { return productKey; }
  std::string ProductId() const override { return productId; }
  bool Initialized() const override { return initialized; }
  std::string Price() const override { return price; }
  double PriceAmount() const override { return priceAmount; }
  std::string CurrencyCode() const override { return currencyCode; }
  Plugins::Store::ProductType Type() const override { return type; }
  std::string OriginalJson() const override { return originalJson; }

  std::string productKey;
  std::string productId;
  bool initialized = false;
  std::string price;
  double priceAmount = 0;
  std::string currencyCode;
  Plugins::Store::ProductType type = Plugins::Store::ProductType::None;
  std::string originalJson;
};

class TestPurchaseArgs : public Plugins::Store::IPurchaseArgs {
 public:
  // Null if no product was set. The pointer is not owning, so keep these arguments, or a copy of
  // them, for as long as it is used.
  const Plugins::Store::IProductInfo* ProductInfo() const override { return productInfo.get(); }
  std::string PurchaseToken() const override { return purchaseToken; }
  Base::DateTime PurchaseDate() const override { return purchaseDate; }
  bool Restored() const override { return restored; }
  std::string BaseCost() const override { return baseCost; }
  bool Sandboxed() const override { return sandboxed; }
  bool Consumed() const override { return consumed; }
  bool Acknowledged() const override { return acknowledged; }

  // Copies of the arguments share one product record, so a change to it shows in all of them.
  std::shared_ptr<TestProductInfo> productInfo;
  std::string purchaseToken;
  Base::DateTime purchaseDate;
  bool restored = false;
  std::string baseCost;
  bool sandboxed = false;
  bool consumed = false;
  bool acknowledged = false;
};

/// The simulated store: registered items, configured prices, purchases and restores. The
/// plug-in layer no longer hands it out (real-money purchases go through the in-app purchase
/// service), but it stays a self-contained component.
class StoreNative : public Plugins::Store::IStoreNative {
 public:
  struct ItemInfo {
    std::string id;
    // Compares the ids, which is what the std::find in IsItemInitialized relies on.
    friend bool operator==(const ItemInfo&, const ItemInfo&) = default;
  };

  void Initialize() override;
  void Deinitialize() override {}
  void InitItems(const std::vector<std::string>& items) override;
  // Tells whether InitItems has been given this id, not whether the initialization succeeded.
  bool IsItemInitialized(const std::string& itemId) const override;
  void RestoreItems() override;
  void PurchaseItem(const std::string& itemId, bool isConsumable) override;
  std::string GetItemFormattedPrice(const std::string& itemId) override;
  std::string GetItemFormattedPriceWithName(const std::string& itemId) override;
  std::string GetItemPrice(const std::string& itemId) override;
  void OpenApplicationStorePage(const std::string& appId) override;
  void OpenApplicationStorePage() override;
  void OpenSubscriptionManagementScreen() override;
  void OpenSubscriptionManagementScreen(const std::string& inAppId) override;
  // Not part of the interface: it supplies the raw price that the two formatted getters insert
  // into their formats.
  std::string GetInappConfigPrice(const std::string& itemId) const;

 private:
  void DeliverRestored();
  // The common end of new and restored purchases; `restored` tells listeners which of the two it
  // was.
  void ReportPurchase(const std::string& itemId, bool restored);

  // Null until Initialize. Results are read from it when an outcome arrives, not when the
  // operation starts.
  std::shared_ptr<Configuration::TestPluginsConfigNode> configNode;
  // Holds each id once, in order of registration, and nothing removes entries.
  std::vector<ItemInfo> initializedItems;
  TestConfig::TestEvent initTestEvent;
  // Bound anew for each purchase because its actions carry the item id, unlike the other two,
  // which Initialize binds once.
  TestConfig::TestEvent purchaseTestEvent;
  TestConfig::TestEvent restoreTestEvent;
  // Being destroyed first, it makes tokens dead while the events and the node still exist; add new
  // members above it.
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::TestPlugins::Store
