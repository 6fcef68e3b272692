/*
 * Loads the item type table from its configuration node into a map and answers lookups from it,
 * and registers the reflected fields of several small configuration nodes. `Initialize` must have
 * run before `GetType` can find anything. It reports its result through the callback before it
 * returns. A repeated item id fails the initialization, whereas an unknown id at lookup only logs
 * an error and yields a marker value.
 */
#include "game/config/ItemTypesConfig.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/IdCache.h"
#include "game/config/MiscNodes.h"

namespace Simmerak::Data {

void StoreItemType::Describe(Base::TypeBuilder<StoreItemType> type) {
  type.Named("Simmerak.Data.StoreItemType")
      .Struct()
      .Field("itemId", &StoreItemType::itemId)
      .Field("type", &StoreItemType::type);
}

void ItemTypesConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::ItemTypesConfigNode>(
      ConfigNodes::ItemTypesConfigNode::ConfigKey);
  // Entries of an earlier run have to go first, or each id would look like a repeat when the
  // configuration is loaded again.
  itemTypes.clear();
  for (const StoreItemType& entry : node->itemTypes) {
    // `emplace` inserts nothing for an id already present and reports false. With the entries (a,
    // x), (b, y), (a, z), the third ends the loop with a still mapped to x.
    if (itemTypes.emplace(entry.itemId, entry.type).second) continue;
    // A repeated id is a configuration error: report it so the start-up stops with it.
    Tarvello::Log::Error("Item type data for item with ID " + entry.itemId +
                         " is listed more than once in ItemTypesConfigNode");
    // The callback is optional, and calling an empty `std::function` would throw.
    if (callback) callback(false);
    return;
  }
  // Set before the callback runs, so that code called from it already sees `IsInitialized` as
  // true.
  isInitialized = true;
  if (callback) callback(true);
}

// The match is exact and no level is stripped, so "oven+2" is not found through an entry for
// "oven".
std::string ItemTypesConfig::GetType(const std::string& itemId) const {
  auto found = itemTypes.find(itemId);
  if (found != itemTypes.end()) return found->second;
  Tarvello::Log::Error("No item type data found for item with ID " + itemId +
                       " - check item presence in ItemTypesConfigNode");
  return InvalidItemType;
}

void ABTestData::Describe(Base::TypeBuilder<ABTestData> type) {
  type.Named("Simmerak.Data.ABTestData")
      .Struct()
      .Field("versionAB", &ABTestData::versionAB)
      .Field("flags", &ABTestData::flags);
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void ItemTypesConfigNode::Describe(Base::TypeBuilder<ItemTypesConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.ItemTypesConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("itemTypes", &ItemTypesConfigNode::itemTypes);
}

void ABTestDataExternalConfigNode::Describe(Base::TypeBuilder<ABTestDataExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.ABTestDataExternalConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("abTestData", &ABTestDataExternalConfigNode::abTestData);
}

// The selector offers device ids followed by ingredient ids, and the second argument, `true`, sets
// `ShowItemLevel`.
void DebugUnlockConfigNode::Describe(Base::TypeBuilder<DebugUnlockConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.DebugUnlockConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("unlockedContent", &DebugUnlockConfigNode::unlockedContent,
             IdSelectorAttribute{IdAttributeType::Upgradeable, true});
}

void ReviewModeConfigNode::Describe(Base::TypeBuilder<ReviewModeConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.ReviewModeConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("isInReviewMode", &ReviewModeConfigNode::isInReviewMode);
}

// The values offered for `restaurantId` come from `IdCache::RestaurantIds` and are therefore in
// path form, with "/" between the tokens.
void DishProcessorsConfigNode::Describe(Base::TypeBuilder<DishProcessorsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.DishProcessorsConfigNode")
      .Inherits<Tarvello::SerializedConfigNode>()
      .Field("restaurantId", &DishProcessorsConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant});
}

}  // namespace Simmerak::Data::ConfigNodes
