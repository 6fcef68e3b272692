/*
 * Resolves rewards from configured items into the items a player gets, expanding named sets and
 * drawing random boosters. A reward keeps its definition in two lists and its outcome in a third,
 * with a flag that makes resolving happen at most once. Resolving starts from the reward's own
 * items, appends the items of its named sets through a resolver, then lets that resolver turn
 * booster placeholders into concrete ones. The lookups by index or type read only the outcome, so
 * they find nothing before the reward is resolved. One process-wide resolver can be installed;
 * without it, one that reads the configuration node is used.
 */
#include "game/config/Reward.h"

#include "base/Clock.h"
#include "base/Random.h"
#include "base/reflection/TypeBuilder.h"
#include "game/config/ConfigNodeBases.h"

namespace Simmerak::Data {

void Item::Describe(Base::TypeBuilder<Item> type) {
  type.Named("Simmerak.Data.Item")
      .Struct()
      .Field("type", &Item::type)
      .Field("parameter", &Item::parameter)
      .Field("amount", &Item::amount);
}

namespace {
bool CarriesNoParameter(ItemType type) {
  return type == ItemType::HardCurrency || type == ItemType::RandomBoost;
}
}  // namespace

Item::Item(ItemType itemType, std::int32_t itemAmount) : type(itemType), amount(itemAmount) {}

// Tests the argument, not the stored type, so the result does not depend on member order.
// Item(HardCurrency, 5, "x") ends with an empty parameter. The fields are public, so a value set
// on them directly skips this rule.
Item::Item(ItemType itemType, std::int32_t itemAmount, std::string itemParameter)
    : type(itemType),
      parameter(CarriesNoParameter(itemType) ? std::string() : std::move(itemParameter)),
      amount(itemAmount) {}

void PredefinedItems::Describe(Base::TypeBuilder<PredefinedItems> type) {
  type.Named("Simmerak.Data.PredefinedItems")
      .Struct()
      .Field("patternName", &PredefinedItems::patternName)
      .Field("items", &PredefinedItems::items);
}

// Only the definition is registered. The resolved items and the flag are runtime state that
// InitRewardItems builds.
void Reward::Describe(Base::TypeBuilder<Reward> type) {
  type.Named("Simmerak.Data.Reward")
      .Struct()
      .Field("predefinedItems", &Reward::predefinedItems)
      .Field("items", &Reward::items);
}

namespace {
// A function-local static is created on first use, so installing a resolver works even during
// static initialisation. The reference lets SetResolver replace the pointer; setting null brings
// back the fallback.
std::shared_ptr<const IRewardItemsResolver>& InstalledResolver() {
  static std::shared_ptr<const IRewardItemsResolver> resolver;
  return resolver;
}
}  // namespace

void Reward::SetResolver(std::shared_ptr<const IRewardItemsResolver> resolver) {
  InstalledResolver() = std::move(resolver);
}

std::shared_ptr<const IRewardItemsResolver> Reward::Resolver() {
  // The fallback is built anew on each call and not stored, so a resolver installed later takes
  // effect at once.
  if (!InstalledResolver()) return std::make_shared<PredefinedItemsResolver>();
  return InstalledResolver();
}

Reward Reward::CopyDefinition(const Reward& other) {
  // Starts from an empty reward because a plain copy would also carry the resolved flag, and
  // InitRewardItems would then return without a new draw.
  Reward copy;
  copy.predefinedItems = other.predefinedItems;
  copy.items = other.items;
  copy.InitRewardItems();
  return copy;
}

Reward::Reward(ItemType itemType, std::int32_t amount, std::string parameter) {
  items.emplace_back(itemType, amount, std::move(parameter));
  InitRewardItems();
}

void Reward::InitRewardItems() {
  // Checked here as well, so that a resolved reward does not cause a fallback resolver to be
  // built.
  if (resolved) return;
  InitRewardItems(*Resolver());
}

void Reward::InitRewardItems(const IRewardItemsResolver& resolver) {
  if (resolved) return;
  // Assignment, not appending, so leftovers of an interrupted attempt are dropped. Sets follow in
  // the order of their names; a name listed twice adds its items twice, an unknown one adds
  // nothing.
  rewardItems = items;
  for (const std::string& name : predefinedItems) {
    std::vector<Item> set;
    if (resolver.TryGetPredefinedItems(name, set))
      rewardItems.insert(rewardItems.end(), set.begin(), set.end());
  }
  // Must come after the sets are merged, since they can hold random boosters too.
  resolver.UnpackGenerateBoosters(rewardItems);
  resolved = true;
}

std::string Reward::GetItemId(std::size_t index) const {
  if (index >= rewardItems.size()) return {};
  const Item& item = rewardItems[index];
  if (item.type == ItemType::HardCurrency) return "Gems";
  if (item.type == ItemType::SoftCurrency) return "Coins";
  return item.parameter;
}

// Gives the first match and does not add up amounts. On failure the output item is left as it was.
bool Reward::TryGetItem(ItemType type, Item& item) const {
  for (const Item& candidate : rewardItems) {
    if (candidate.type != type) continue;
    item = candidate;
    return true;
  }
  return false;
}

bool Reward::TryGetItems(ItemType type, std::vector<Item>& found) const {
  found.clear();
  for (const Item& candidate : rewardItems)
    if (candidate.type == type) found.push_back(candidate);
  return !found.empty();
}

const std::vector<std::string>& PredefinedItemsResolver::RandomBoosterPool() {
  static const std::vector<std::string> pool{"BoostAdditionalSeconds", "BoostNextChance",
                                             "BoostMoreCustomers",     "BoostMultiplicationMoney",
                                             "BoostInstaCook",         "BoostDontBurn"};
  return pool;
}

PredefinedItemsResolver::PredefinedItemsResolver()
    : sets(ConfigNodes::ReadNode<ConfigNodes::PredefinedItemsConfigNode>(
               ConfigNodes::PredefinedItemsConfigNode::ConfigKey)
               ->predefinedItems) {}

PredefinedItemsResolver::PredefinedItemsResolver(std::vector<PredefinedItems> given)
    : sets(std::move(given)) {}

// A match replaces the whole output list; a miss leaves it unchanged.
bool PredefinedItemsResolver::TryGetPredefinedItems(const std::string& patternName,
                                                    std::vector<Item>& items) const {
  for (const PredefinedItems& set : sets) {
    if (set.patternName != patternName) continue;
    items = set.items;
    return true;
  }
  return false;
}

void PredefinedItemsResolver::UnpackGenerateBoosters(std::vector<Item>& items) const {
  Base::Random& random = Base::Random::Default();
  random.Seed(static_cast<int>(Base::Clock::Current().UtcTicks()));
  // Draws are gathered apart, because appending to the list while looping over it would invalidate
  // the iterators.
  std::vector<std::string> drawn;
  for (const Item& item : items) {
    if (item.type != ItemType::RandomBoost) continue;
    // Each item draws without repeats until its pool is used up, then refills it. An amount of 8
    // gives all six boosters once and then two different ones. Separate items have separate pools,
    // so they can draw the same booster. An amount of zero or less draws nothing, yet the item is
    // still removed below.
    std::vector<std::string> pool;
    for (std::int32_t i = 0; i < item.amount; ++i) {
      if (pool.empty()) pool = RandomBoosterPool();
      const std::size_t pick = random.Index(pool.size());
      drawn.push_back(pool[pick]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  std::erase_if(items, [](const Item& item) { return item.type == ItemType::RandomBoost; });
  for (std::string& id : drawn) items.emplace_back(ItemType::StoreItem, 1, std::move(id));
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void PredefinedItemsConfigNode::Describe(Base::TypeBuilder<PredefinedItemsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.PredefinedItemsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("predefinedItems", &PredefinedItemsConfigNode::predefinedItems);
}

}  // namespace Simmerak::Data::ConfigNodes
