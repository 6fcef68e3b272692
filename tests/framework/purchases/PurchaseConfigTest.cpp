/*
 * Feeds the node's importer from an in-memory table instead of a real SDK configuration, then
 * reads back the products, subscription groups and flags it leaves on the node. The first half
 * imports a full catalogue with overlapping lists and unknown ids. The second half imports a table
 * without product keys, where whatever the node already held has to survive.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "framework/purchases/google/GoogleProduct.h"

namespace Tarvello::InAppPurchases::Configuration {
namespace {

/// The maker's SDK configuration as a table of Android keys.
class Table : public IHvsdkConfigurationImporter {
 public:
  explicit Table(std::map<std::string, std::string> values) : values(std::move(values)) {}
  bool ContainsKeyAndroid(const std::string& key) const override { return values.contains(key); }
  std::optional<std::string> GetValueAndroid(const std::string& key) const override {
    auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second);
  }

 private:
  std::map<std::string, std::string> values;
};

using Node = Android::GooglePlayStore::Configuration::GooglePlayStoreConfigNode;

TEST(PurchaseConfig, ImportsTheCatalogueAndGroupsFromTheSdkConfiguration) {
  Node node;
  // The stray space and the blank entry are deliberate: names are trimmed before the lookup, since
  // " gems" would not match the key "gems", and blanks make no product.
  node.plistImportSupportingData = " gems , ,vip";
  // "missing" and "ghost" have no row of their own, so neither becomes a product and the count
  // stays at three.
  EXPECT_TRUE(node.ImportConfigurationFromHvsdk(Table({{"gems", "s.gems"},
                                                       {"vip", "s.vip"},
                                                       {"noads", "s.noads"},
                                                       {"NonconsumableIaps", "noads;missing"},
                                                       {"SubscriptionIaps", "vip"},
                                                       {"Subscriptions", "vip,ghost"},
                                                       {"PM_FORCE_MANUAL_IAP_RESTORE", "TRUE"}})));
  ASSERT_EQ(node.products.size(), 3u);
  EXPECT_EQ(node.products[0].productId, "gems");
  EXPECT_EQ(node.products[0].productType, ProductType::Consumable);
  // Listed as a consumable first and as a subscription later: one subscription, first place.
  EXPECT_EQ(node.products[1].productId, "vip");
  EXPECT_EQ(node.products[1].productType, ProductType::Subscription);
  EXPECT_EQ(node.products[2].productId, "noads");
  EXPECT_EQ(node.products[2].productType, ProductType::NonConsumable);
  ASSERT_EQ(node.subscriptionGroups.size(), 1u);
  // A group keeps the ids as listed, even "ghost", so a group id does not have to resolve to a
  // product.
  EXPECT_EQ(node.subscriptionGroups[0].productIds, (std::vector<std::string>{"vip", "ghost"}));
  // The key has the opposite sense to the field: forcing manual restore turns the automatic one
  // off.
  EXPECT_FALSE(node.enableAutomaticPurchaseRestoration);

  Node untouched;
  untouched.products = {{"kept", "s.kept", ProductType::NonConsumable}};
  EXPECT_TRUE(untouched.ImportConfigurationFromHvsdk(
      Table(std::map<std::string, std::string>{{"PM_FORCE_MANUAL_IAP_RESTORE", "1"}})));
  ASSERT_EQ(untouched.products.size(), 1u);
  EXPECT_EQ(untouched.products[0].productId, "kept");
  // Only the key's value differs from the first import: "1" does not count as true, so automatic
  // restoration stays on.
  EXPECT_TRUE(untouched.enableAutomaticPurchaseRestoration);
  EXPECT_TRUE(untouched.shouldFinalizePurchasesAutomatically);
}

}  // namespace
}  // namespace Tarvello::InAppPurchases::Configuration
