/*
 * Covers how a reward turns into balances. Pattern names expand into items, random boost entries
 * become single boosters, and the result is paid to the shop double and the save records. Make
 * resolves a reward against the manager first, and ApplyReward then pays it.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/save/WealthSections.h"
#include "game/store/RewardManager.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

using Data::Item;
using Data::ItemType;

std::string Document() {
  return R"({
    "CitiesConfig":{"citiesData":[{"id":"sf","sceneName":"sf"},{"id":"ny","sceneName":"ny","unlockedByCity":"sf"}]},
    "PredefiniedItemsConfig":{"predefinedItems":[{"patternName":"starter","items":[{"type":2,"parameter":"BoostInstaCook","amount":2}]}]}
  })";
}

class RewardManagerTest : public GameTest {
 protected:
  RewardManagerTest() {
    LoadConfiguration(Document());
    save = &StartSave();
    manager = std::make_unique<Store::RewardManager>();  // reads the loaded configuration
    shop.consumable["BoostInstaCook"] = true;
    shop.consumable["BoostNextChance"] = true;
  }
  Data::Reward Make(std::vector<Item> items) {
    Data::Reward reward;
    reward.items = std::move(items);
    reward.InitRewardItems(*manager);
    return reward;
  }
  Save::SaveData* save = nullptr;
  std::unique_ptr<Store::RewardManager> manager;
};

TEST_F(RewardManagerTest, OnlyTheFirstGemItemIsPaidAndEveryAmountIsMultiplied) {
  // The last argument multiplies each amount. Gems come to 5 * 2 = 10, where paying both gem
  // entries would give 30; coins come to 100 * 2 and boosters to 3 * 2. The empty coin parameter
  // names no city, so the last unlocked one receives them.
  manager->ApplyReward(Make({{ItemType::HardCurrency, 5},
                             {ItemType::SoftCurrency, 100, ""},
                             {ItemType::HardCurrency, 10},
                             {ItemType::StoreItem, 3, "BoostNextChance"}}),
                       "dailyLogin", false, 2);
  EXPECT_EQ(shop.currencies["Gems"], 10);
  EXPECT_EQ(save->Items().GetSoftCurrencyCount("sf"), 200) << "sf is the last unlocked city";
  EXPECT_EQ(shop.items["BoostNextChance"], 6);
}

TEST_F(RewardManagerTest, SoftCurrencyForAllUnlockedCitiesReachesEachOne) {
  manager->ApplyReward(Make({{ItemType::SoftCurrency, 100, ""}}), "achievement", true, 1);
  EXPECT_EQ(save->Items().GetSoftCurrencyCount("sf"), 100);
  EXPECT_EQ(save->Items().GetSoftCurrencyCount("ny"), 0) << "ny is locked";
}

TEST_F(RewardManagerTest, PatternsAreLookedUpByExactName) {
  std::vector<Item> found;
  ASSERT_TRUE(manager->TryGetPredefinedItems("starter", found));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].parameter, "BoostInstaCook");
  EXPECT_FALSE(manager->TryGetPredefinedItems("Starter", found));

  Data::Reward reward;
  // The starter pattern adds one item and the unknown name adds none without failing, so together
  // with the reward's own gem item the total is 2.
  reward.predefinedItems = {"starter", "missing"};
  reward.items = {{ItemType::HardCurrency, 1}};
  reward.InitRewardItems(*manager);
  EXPECT_EQ(reward.Items().size(), 2u);
}

TEST_F(RewardManagerTest, RandomBoostersAreDrawnFromFreshPoolsAndAppended) {
  // Entries other than random boosts keep their order and move to the front. The boosts follow as
  // single items of amount 1: 8 for the first entry, 3 for the second and none for the amount of
  // 0, 13 items in all.
  std::vector<Item> items{{ItemType::HardCurrency, 1},
                          {ItemType::RandomBoost, 8},
                          {ItemType::SoftCurrency, 5, ""},
                          {ItemType::RandomBoost, 3},
                          {ItemType::RandomBoost, 0}};
  manager->UnpackGenerateBoosters(items);
  ASSERT_EQ(items.size(), 2u + 8u + 3u);
  EXPECT_EQ(items[0].type, ItemType::HardCurrency);
  EXPECT_EQ(items[1].type, ItemType::SoftCurrency);
  // Indexes 2 to 7 hold the first six draws, 8 and 9 the last two of the same entry, and 10 to 12
  // the second entry. A set as large as its number of draws means no booster repeated. The pool is
  // refilled after six draws, so a name in lastTwo may also be in firstSix.
  std::set<std::string> firstSix, lastTwo, third;
  for (std::size_t i = 2; i < items.size(); ++i) {
    EXPECT_EQ(items[i].type, ItemType::StoreItem);
    EXPECT_EQ(items[i].amount, 1);
    EXPECT_NE(std::find(manager->RandomBoosters.begin(), manager->RandomBoosters.end(),
                        items[i].parameter),
              manager->RandomBoosters.end());
    (i < 8 ? firstSix : i < 10 ? lastTwo : third).insert(items[i].parameter);
  }
  EXPECT_EQ(firstSix.size(), 6u) << "the first six draws empty the pool";
  EXPECT_EQ(lastTwo.size(), 2u);
  EXPECT_EQ(third.size(), 3u) << "each random boost item draws from its own pool";
}

}  // namespace
}  // namespace Simmerak::Testing
