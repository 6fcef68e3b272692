#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/kernel/config/ConfigNode.h"
#include "framework/purchases/IPurchase.h"

namespace Tarvello::InAppPurchases::Configuration {

/// The maker's SDK key-value configuration as a configuration tool reads it; the running game
/// has none.
class IHvsdkConfigurationImporter {
 public:
  virtual ~IHvsdkConfigurationImporter() = default;
  virtual bool ContainsKeyAndroid(const std::string& key) const = 0;
  virtual std::optional<std::string> GetValueAndroid(const std::string& key) const = 0;
};

enum class SimulatedProductSource : std::int32_t { None = 0, Apple = 1, Google = 2 };

/// One product of a provider's catalogue.
struct ProductDefinition {
  static void Describe(Base::TypeBuilder<ProductDefinition> type);
  /// The game's id.
  std::string productId;
  /// The id in the store.
  std::string storeProductId;
  ProductType productType = ProductType::Consumable;
};

/// Subscriptions of one group: buying one while another of the group is active replaces it.
struct SubscriptionGroupDefinition {
  static void Describe(Base::TypeBuilder<SubscriptionGroupDefinition> type);
  std::vector<std::string> productIds;
};

/// The "iapsService" section: which providers the purchase service makes, in order.
class InAppPurchasesServiceConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<InAppPurchasesServiceConfigNode> type);
  static constexpr const char* ConfigKey = "iapsService";
  std::string Key() const override { return ConfigKey; }

  /// Full names of provider marker interfaces or provider classes; the first is the default.
  std::vector<std::string> providerOrder;
  bool useSimulatedProvider = false;
  SimulatedProductSource simulatedProductSource = SimulatedProductSource::None;
};

/// Base of every provider's section: its catalogue, subscription groups and whether it
/// finalizes succeeded purchases itself before reporting them.
class InAppPurchasesProviderConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<InAppPurchasesProviderConfigNode> type);
  static constexpr const char* AssetMenuRoot = "Core/In-App Purchases/";

  virtual const std::vector<ProductDefinition>& Products() { return products; }
  virtual const std::vector<SubscriptionGroupDefinition>& SubscriptionGroups() {
    return subscriptionGroups;
  }
  /// Fills the catalogue and groups from the SDK configuration; always true.
  virtual bool ImportConfigurationFromHvsdk(const IHvsdkConfigurationImporter& importer);
  virtual bool PlistContainsKey(const IHvsdkConfigurationImporter& importer,
                                const std::string& key) = 0;
  virtual std::optional<std::string> GetPlistValue(const IHvsdkConfigurationImporter& importer,
                                                   const std::string& key) = 0;

  /// Comma-separated keys of consumable products, read only by the import.
  std::optional<std::string> plistImportSupportingData;
  std::vector<ProductDefinition> products;
  std::vector<SubscriptionGroupDefinition> subscriptionGroups;
  bool shouldFinalizePurchasesAutomatically = true;
};

}  // namespace Tarvello::InAppPurchases::Configuration
