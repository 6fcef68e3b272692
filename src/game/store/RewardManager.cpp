/*
 * Turns reward definitions into concrete items and writes granted rewards into the player's
 * records. Named sets and random boosters are resolved into plain items first; ApplyReward then
 * handles hard currency, soft currency and store items in separate passes. The sets and the
 * booster pool are filled in at construction, and the methods here leave both unchanged.
 */
#include "game/store/RewardManager.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/Random.h"
#include "game/config/Cities.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/Configuration.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/UIAnimationsManager.h"

namespace Simmerak::Store {
namespace {

/// Tells the currency indicators that a reward animation will bring the new balance.
void MarkRewardAnimationPending() {
  // Without a UI module or an animations manager there is nothing to notify, and the reward is
  // still granted.
  UI::IUIModule* ui = Modules::Modules::UI();
  if (UI::UIAnimationsManager* animations = ui ? ui->AnimationsManager() : nullptr)
    animations->SetWaitForAnimation(true);
}

}  // namespace

using Data::Item;
using Data::ItemType;

RewardManager::RewardManager()
    : RewardManager(Data::ConfigNodes::ReadNode<Data::ConfigNodes::PredefinedItemsConfigNode>(
                        Data::ConfigNodes::PredefinedItemsConfigNode::ConfigKey)
                        ->predefinedItems) {}

RewardManager::RewardManager(std::vector<Data::PredefinedItems> sets)
    : RandomBoosters(Data::PredefinedItemsResolver::RandomBoosterPool()),
      predefinedItems(std::move(sets)) {}

void RewardManager::ApplyReward(const Data::Reward& reward, const std::string& source,
                                bool softCurrencyForAllUnlocked, int multiplier) const {
  Save::SaveData* save = Save::Current();
  if (!save) return;
  Save::ItemsSave& wealth = save->Items();
  const std::vector<Item>& items = reward.Items();

  // A RandomBoost item matches none of the three passes, so UnpackGenerateBoosters must have
  // replaced it before the reward gets here.
  for (const Item& item : items) {
    if (item.type != ItemType::HardCurrency) continue;
    // Raised before the balance changes, so the indicators know of the coming animation by the
    // time the new amount is written.
    MarkRewardAnimationPending();
    wealth.AddHardCurrency(multiplier * item.amount, source);
    break;
  }

  std::string lastUnlockedCity;
  const bool anySoftCurrency = std::ranges::any_of(
      items, [](const Item& item) { return item.type == ItemType::SoftCurrency; });
  if (anySoftCurrency) MarkRewardAnimationPending();
  // The city is looked up once for all soft-currency items, and just when a single city is to
  // receive them. It stays empty if the configuration is missing.
  if (anySoftCurrency && !softCurrencyForAllUnlocked) {
    Data::Configuration* configuration = Data::Configuration::Current();
    if (configuration && configuration->Cities())
      lastUnlockedCity = configuration->Cities()->GetLastUnlockedCityId();
  }
  for (const Item& item : items) {
    if (item.type != ItemType::SoftCurrency) continue;
    if (softCurrencyForAllUnlocked)
      wealth.AddSoftCurrencyToAllUnlockedCities(multiplier * item.amount, source);
    else
      wealth.AddSoftCurrency(lastUnlockedCity, multiplier * item.amount, source);
  }

  for (const Item& item : items) {
    if (item.type == ItemType::StoreItem)
      wealth.AddConsumableItems(item.parameter, multiplier * item.amount, source);
  }
}

// The first set with the name wins. Its items replace the caller's list instead of being added to
// it; when no set matches, the list is left as it was.
bool RewardManager::TryGetPredefinedItems(const std::string& patternName,
                                          std::vector<Item>& items) const {
  for (const Data::PredefinedItems& set : predefinedItems) {
    if (set.patternName != patternName) continue;
    items = set.items;
    return true;
  }
  return false;
}

// Replaces each RandomBoost item by as many single boosters as its amount says, appended after the
// remaining items. Duplicates are not merged.
void RewardManager::UnpackGenerateBoosters(std::vector<Item>& items) const {
  Base::Random& random = Base::Random::Default();
  const Base::Clock& clock = Base::Clock::Current();
  random.Seed(static_cast<int>(clock.UtcTicks() + clock.LocalOffsetTicks()));
  // Collected apart from the list, because appending to items inside the loop would invalidate its
  // iterators.
  std::vector<std::string> drawn;
  for (const Item& item : items) {
    if (item.type != ItemType::RandomBoost) continue;
    std::vector<std::string> pool;
    for (std::int32_t i = 0; i < item.amount; ++i) {
      // Drawing removes the id from this copy, so nothing repeats until the pool runs out and is
      // refilled. With 3 ids and an amount of 5, the first three draws differ, then two more
      // different ones come from a fresh copy. Each item starts with its own pool.
      if (pool.empty()) pool = RandomBoosters;
      // Still empty after the refill means that RandomBoosters has no ids; stopping here keeps
      // Index from being called with a size of 0.
      if (pool.empty()) break;
      const std::size_t pick = random.Index(pool.size());
      drawn.push_back(pool[pick]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  std::erase_if(items, [](const Item& item) { return item.type == ItemType::RandomBoost; });
  for (std::string& id : drawn) items.emplace_back(ItemType::StoreItem, 1, std::move(id));
}

}  // namespace Simmerak::Store
