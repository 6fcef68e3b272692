/*
 * Describes the purchase configuration sections to reflection and fills a provider's section from
 * the SDK's key-value configuration. The import gathers products and groups in local containers
 * first, reading values through the section's own PlistContainsKey and GetPlistValue, and replaces
 * the stored lists only at the end. Consumables are read first, then the typed lists, then the
 * groups, and that order decides the type of an id named more than once.
 */
#include "framework/purchases/configuration/InAppPurchasesConfig.h"

#include <algorithm>

#include "base/OrderedMap.h"
#include "base/Text.h"
#include "base/reflection/TypeBuilder.h"

namespace Tarvello::InAppPurchases::Configuration {

using Base::Split;

void ProductDefinition::Describe(Base::TypeBuilder<ProductDefinition> type) {
  type.Named("Tarvello.InAppPurchases.Configuration.ProductDefinition")
      .Struct()
      .Field("productId", &ProductDefinition::productId)
      .Field("storeProductId", &ProductDefinition::storeProductId)
      .Field("productType", &ProductDefinition::productType);
}

void SubscriptionGroupDefinition::Describe(Base::TypeBuilder<SubscriptionGroupDefinition> type) {
  type.Named("Tarvello.InAppPurchases.Configuration.SubscriptionGroupDefinition")
      .Struct()
      .Field("productIds", &SubscriptionGroupDefinition::productIds);
}

void InAppPurchasesServiceConfigNode::Describe(
    Base::TypeBuilder<InAppPurchasesServiceConfigNode> type) {
  type.Named("Tarvello.InAppPurchases.Configuration.InAppPurchasesServiceConfigNode")
      .Inherits<ConfigNode>()
      .Field("providerOrder", &InAppPurchasesServiceConfigNode::providerOrder)
      .Field("useSimulatedProvider", &InAppPurchasesServiceConfigNode::useSimulatedProvider)
      .Field("simulatedProductSource", &InAppPurchasesServiceConfigNode::simulatedProductSource);
}

void InAppPurchasesProviderConfigNode::Describe(
    Base::TypeBuilder<InAppPurchasesProviderConfigNode> type) {
  // Abstract because PlistContainsKey and GetPlistValue are pure virtual; a provider's own section
  // inherits these fields and supplies both.
  type.Named("Tarvello.InAppPurchases.Configuration.InAppPurchasesProviderConfigNode")
      .Abstract()
      .Inherits<ConfigNode>()
      .Field("plistImportSupportingData",
             &InAppPurchasesProviderConfigNode::plistImportSupportingData)
      .Field("products", &InAppPurchasesProviderConfigNode::products)
      .Field("subscriptionGroups", &InAppPurchasesProviderConfigNode::subscriptionGroups)
      .Field("shouldFinalizePurchasesAutomatically",
             &InAppPurchasesProviderConfigNode::shouldFinalizePurchasesAutomatically);
}

bool InAppPurchasesProviderConfigNode::ImportConfigurationFromHvsdk(
    const IHvsdkConfigurationImporter& importer) {
  // A later definition of an id replaces the earlier one in the earlier one's place.
  Base::OrderedMap<std::string, ProductDefinition> definitions;
  std::vector<SubscriptionGroupDefinition> groups;
  auto define = [&](const std::string& key, ProductType productType) {
    // The id is itself a key whose value is the store's id. An id without such a key defines no
    // product.
    if (!PlistContainsKey(importer, key)) return false;
    definitions.Set(key,
                    ProductDefinition{key, GetPlistValue(importer, key).value_or(""), productType});
    return true;
  };
  if (plistImportSupportingData)
    for (const std::string& piece : Split(*plistImportSupportingData, ','))
      if (std::string key(Base::Trim(piece, " \t\r\n")); !key.empty())
        define(key, ProductType::Consumable);
  // An id already defined as a consumable and listed again under SubscriptionIaps keeps its place
  // but ends as a Subscription.
  for (const auto& [listKey, listType] :
       {std::pair{"NonconsumableIaps", ProductType::NonConsumable},
        std::pair{"SubscriptionIaps", ProductType::Subscription}}) {
    if (!PlistContainsKey(importer, listKey)) continue;
    for (const std::string& piece : Split(GetPlistValue(importer, listKey).value_or(""), ';'))
      define(piece, listType);
  }
  // Semicolons separate groups and commas the ids inside one: "gold,silver;vip" gives one group of
  // gold and silver and another of vip.
  for (const char* groupsKey : {"Subscriptions", "SubscriptionGroups"}) {
    if (!PlistContainsKey(importer, groupsKey)) continue;
    for (const std::string& groupText :
         Split(GetPlistValue(importer, groupsKey).value_or(""), ';')) {
      SubscriptionGroupDefinition group;
      for (const std::string& id : Split(groupText, ',')) {
        if (id.empty()) continue;
        // The id joins the group even when it has no key of its own and so adds no product.
        group.productIds.push_back(id);
        define(id, ProductType::Subscription);
      }
      if (!group.productIds.empty()) groups.push_back(std::move(group));
    }
  }
  // Products and groups are replaced independently, and only when the import found some; otherwise
  // the lists already in the section stay.
  if (!definitions.empty()) {
    products.clear();
    for (const auto& [id, definition] : definitions) products.push_back(definition);
  }
  if (!groups.empty()) subscriptionGroups = std::move(groups);
  return true;
}

}  // namespace Tarvello::InAppPurchases::Configuration
