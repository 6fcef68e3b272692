/*
 * Collects the checks for readers and data types that need just a few assertions: rewards, assets,
 * animations, quests, tutorials, logins, global values, id lists and dish data. Most of them load
 * a short JSON document, initialize a reader and compare its answers for known, unknown and
 * boundary inputs. Shared state needs care here: the random generator is seeded before use, the id
 * cache is cleared around its test, and the installed content state is put back at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Random.h"
#include "base/reflection/Type.h"
#include "game/config/AchievementsConfig.h"
#include "game/config/AnimationsConfig.h"
#include "game/config/AssetsConfig.h"
#include "game/config/ConfigFixture.h"
#include "game/config/DishData.h"
#include "game/config/GlobalConfig.h"
#include "game/config/IdCache.h"
#include "game/config/ItemTypesConfig.h"
#include "game/config/Restaurants.h"
#include "game/config/RetentionConfig.h"
#include "game/config/Reward.h"
#include "game/config/TutorialsConfig.h"
#include "game/config/UpgradeData.h"

namespace Simmerak::Testing {
namespace {

using namespace Data;

TEST(Reward, ResolvesOwnItemsThenNamedSetsThenDrawsRandomBoostersOnce) {
  // The set pair can be named by a reward. Its second item carries a parameter to show that a
  // currency item drops it.
  PredefinedItemsResolver resolver({{"pair",
                                     {Item(ItemType::StoreItem, 1, "BoostInstaCook"),
                                      Item(ItemType::HardCurrency, 2, "ignored")}}});
  Reward reward;
  reward.items = {Item(ItemType::SoftCurrency, 100), Item(ItemType::RandomBoost, 8)};
  reward.predefinedItems = {"pair", "missing"};
  reward.InitRewardItems(resolver);
  // One coin item, two items from pair and eight drawn boosters make eleven; the unknown set adds
  // nothing. The boosters come last although the reward lists them before the sets are added.
  ASSERT_EQ(reward.Items().size(), 11u);
  EXPECT_EQ(reward.GetItemId(0), "Coins");
  EXPECT_EQ(reward.GetItemId(1), "BoostInstaCook");
  // Currency items get a fixed id from their type. The text given as parameter is gone after
  // resolving.
  EXPECT_EQ(reward.GetItemId(2), "Gems");
  EXPECT_EQ(reward.Items()[2].Parameter(), "");
  std::set<std::string> firstSix;
  // The eight boosters start at position 3, so positions 3 to 8 are the first six draws.
  for (std::size_t i = 3; i < 9; ++i) firstSix.insert(reward.GetItemId(i));
  EXPECT_EQ(firstSix.size(), 6u);  // all six boosters before any repeats
  Item item;
  // The random entry was replaced by real boosters, so no item of that type may be left to hand
  // out.
  EXPECT_FALSE(reward.TryGetItem(ItemType::RandomBoost, item));
  // Items are copied before the second call. Resolving again must not add the sets or draw the
  // boosters a second time, which would make the list longer than eleven.
  const auto drawn = reward.Items();
  reward.InitRewardItems(resolver);
  EXPECT_EQ(reward.Items().size(), drawn.size());
  // An index past the end gives an empty id and does not throw.
  EXPECT_EQ(reward.GetItemId(20), "");
}

class ReadersTest : public ConfigTest {};

TEST_F(ReadersTest, AvoidsTheFiveLatestCustomerLooksAndRefusesUnsafeBundleNames) {
  Load(R"({"CustomersAssetsConfig": {"customersAssetsData": [
      {"customerId": "a"}, {"customerId": "b"}, {"customerId": "c"}, {"customerId": "d"},
      {"customerId": "e"}, {"customerId": "f"}, {"customerId": "child_1"}]},
    "CityAssetBundlesConfig": {"cityAssetBundles": [{"id": "sf", "assetBundleNames":
      ["city_sf", "../secrets", "/etc/passwd", "a/../../b", "ok/inner"]}]},
    "SharedAssetBundlesConfig": {"sharedAssetBundleNames": ["shared", "..\\win"]}})");
  // The rolls use the shared default generator, and a fixed seed makes the picks repeatable.
  Base::Random::Default().Seed(7);
  AssetsCoreConfig assets;
  assets.Initialize({});
  const std::vector<std::string> six{"a", "b", "c", "d", "e", "f"};
  std::vector<std::string> picks;
  for (int i = 0; i < 7; ++i) picks.push_back(assets.RollCustomerAvoidRepetitions(six));
  // Each pick avoids the five before it, so six candidates come up once each. For the seventh pick
  // the five latest are ruled out, and just the very first one is left.
  EXPECT_EQ(std::set<std::string>(picks.begin(), picks.begin() + 6).size(), 6u);
  EXPECT_EQ(picks[6], picks[0]);
  // With a single candidate the rule cannot be kept, so the candidate is returned again.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(assets.RollCustomerAvoidRepetitions({"a"}), "a");
  // An empty candidate list draws from all known customers instead, and this is logged.
  EXPECT_FALSE(assets.RollCustomerAvoidRepetitions({}).empty());
  EXPECT_TRUE(Logged("No valid client candidates provided, searching through whole set."));
  EXPECT_EQ(assets.GetCityAssetBundleNames("sf"),
            (std::vector<std::string>{"city_sf", "ok/inner"}));
  EXPECT_EQ(assets.SharedAssetBundleNames(), std::vector<std::string>{"shared"});
  // Three names of the city and one shared name are refused: those that step up with two dots,
  // with either kind of slash, and the one that starts at the root. A plain subfolder such as
  // ok/inner is kept.
  EXPECT_EQ(CountLogged("Refusing the bundle name"), 4);
  EXPECT_TRUE(assets.GetCityAssetBundleNames("nap").empty());
  EXPECT_EQ(assets.GetCustomerAssetData("zed"), nullptr);
  EXPECT_TRUE(Logged("No data defined for customer with ID zed"));
}

TEST_F(ReadersTest, ChoosesTheAnimationStepBelowTheAmount) {
  // The steps are out of order in the document, so the lookup cannot rely on their position.
  Load(R"({"AnimationsConfig": {"coinsAnimationsData": [
      {"requiredResourceAmount": 100, "activeRewardsCount": 2}, {"requiredResourceAmount": 0, "activeRewardsCount": 1},
      {"requiredResourceAmount": 1000, "activeRewardsCount": 3}]}})");
  AnimationsCoreConfig animations;
  animations.Initialize({});
  struct Case {
    int amount, threshold;
  };
  // A step applies when its threshold is strictly below the amount: 100 still uses step 0, and 101
  // is the first to use step 100. For 0 and -3 no step is below, and the lowest one is used.
  for (const Case& c :
       {Case{50, 0}, Case{100, 0}, Case{101, 100}, Case{5000, 1000}, Case{0, 0}, Case{-3, 0}})
    EXPECT_EQ(animations.GetTopBarCoinsAnimData(c.amount).requiredResourceAmount, c.threshold)
        << c.amount;
  // A table without steps gives a record with zero values and a log entry.
  EXPECT_EQ(animations.GetTopBarGemsAnimData(10).activeRewardsCount, 0);
  EXPECT_TRUE(Logged("The gems animation table has no steps."));
}

TEST_F(ReadersTest, KeepsQuestsInOrderAndReportsWhatIsOffTheirShape) {
  Load(R"({"AchievementsConfig": {"achievementsData": [
      {"id": "two", "tiers": [{"tierRequirement": 1}, {"tierRequirement": 2}]},
      {"id": "three", "tiers": [{"tierRequirement": 1}, {"tierRequirement": 2}, {"tierRequirement": 3}]}]},
    "CumulativeQuestsConfig": {"hoursDuration": 72, "cycleHoursDuration": 168,
      "StartDate": "2024-03-01 12:00:00.0000000", "cumulativeQuestsData": []},
    "DailyQuestsConfig": {"dailyQuestsData": [{"id": "d1"}]},
    "TutorialsConfig": {"tutorialsData": [{"id": "FirstTutorial", "stepsData": [
      {"speakLocaleKey": "TutorialFirst1", "additionalDatas": [{"Key": "dish1", "Value": "a;b"}]}]}]},
    "DailyLoginExternalConfig": {"dailyLoginsExternalData": [{"dayIndex": 0, "cityReward": [
      {"items": [{"type": "SoftCurrency", "amount": 5}]}, {"items": [{"type": "HardCurrency", "amount": 1}]}]}]},
    "DataTracking": {"cityCurrencyParameterName": [{"first": "sf", "second": "coins_sf"}]},
    "ItemTypesConfig": {"itemTypes": [{"itemId": "Gems", "type": "currency"}]}})");
  AchievementsCoreConfig achievements;
  achievements.Initialize({});
  EXPECT_EQ(achievements.AchievementsIds(), (std::vector<std::string>{"two", "three"}));
  // An achievement with two tiers is reported but stays available. The one with three tiers has
  // the expected shape.
  EXPECT_NE(achievements.GetAchievementData("two"), nullptr);
  EXPECT_EQ(CountLogged("Invalid tier requirement count for achievement with ID two"), 1);
  CumulativeQuestsConfig cumulative;
  cumulative.Initialize({});
  EXPECT_EQ(cumulative.StartDateTime(), Base::DateTime(2024, 3, 1, 12, 0, 0));  // as UTC
  DailyQuestsConfig daily;
  daily.Initialize({});
  EXPECT_EQ(daily.GetDailyQuestData("d2"), nullptr);
  EXPECT_TRUE(Logged("No data found for daily quest data with ID d2."));

  TutorialsCoreConfig tutorials;
  tutorials.Initialize({});
  auto first = tutorials.GetTutorialData(TutorialType::FirstTutorial);
  ASSERT_NE(first, nullptr);
  // The list of Key and Value entries is turned into a map, and the value stays one text; it is
  // not split at the semicolon.
  EXPECT_EQ(first->stepsData[0].AdditionalDatas().at("dish1"), "a;b");
  // The step has no pauseTime in the document, so true is its default.
  EXPECT_TRUE(first->stepsData[0].pauseTime);
  // A tutorial type without data gives null and a log entry, so the result has to be checked
  // before use.
  EXPECT_EQ(tutorials.GetTutorialData(TutorialType::ComboTutorial), nullptr);
  EXPECT_TRUE(Logged("No data found for tutorial with ID ComboTutorial."));

  DailyLoginCoreConfig login;
  login.Initialize({});
  EXPECT_EQ(login.RewardCount(), 1);
  EXPECT_EQ(login.GetDayRewardData(1), nullptr);
  auto day = login.GetDayRewardData(0);
  EXPECT_EQ(day->GetRewardForCity(0)->GetItemId(0), "Coins");
  // The day has two city rewards. Index 5 is past the end and gets the last one, while a negative
  // index gives null.
  EXPECT_EQ(day->GetRewardForCity(5)->GetItemId(0), "Gems");
  EXPECT_EQ(day->GetRewardForCity(-1), nullptr);
  // Changing the returned day must not reach the reader: the next call still shows the amount 5
  // from the document.
  day->cityReward[0].items[0].amount = 99;
  EXPECT_EQ(login.GetDayRewardData(0)->cityReward[0].items[0].amount, 5);

  DataTrackingCoreConfig tracking;
  tracking.Initialize({});
  ASSERT_NE(tracking.GetCityCurrencyParameterName("sf"), nullptr);
  EXPECT_EQ(tracking.GetCityCurrencyParameterName("nap"), nullptr);
  ItemTypesConfig types;
  types.Initialize({});
  EXPECT_EQ(types.GetType("Gems"), "currency");
  // An item without a type gets a fixed marker text, not an empty one.
  EXPECT_EQ(types.GetType("Coins"), "invalid_item_id");
}

TEST_F(ReadersTest, DefaultsWhatTheDocumentLacks) {
  // With an empty document the answers below are the readers' own defaults, and the last check
  // shows that absent sections are not reported as problems.
  Load("{}");
  GlobalCoreConfig global;
  global.Initialize({});
  EXPECT_EQ(global.SoftToHardCurrencyConversion(), 20);
  EXPECT_EQ(global.MaximumPlayerLivesCount(), 0);
  EXPECT_FLOAT_EQ(global.CustomerStartGameOffset(), 2);
  BoostersCoreConfig boosters;
  boosters.Initialize({});
  EXPECT_EQ(boosters.AdditionalTimeAmount(), 30);
  EXPECT_EQ(boosters.InfinityLifeMinutesTimeSmallAmount(), 15);
  // Starting at -1 shows that the call writes 0 even when it returns false.
  std::int32_t requirement = -1;
  EXPECT_FALSE(boosters.TryGetUnlockRequirement("BoostDontBurn", requirement));
  EXPECT_EQ(requirement, 0);
  // The booster ids are known without any data, so the list can be read from even here.
  EXPECT_EQ(boosters.BoosterIds().front(), "BoostDontBurn");
  EXPECT_TRUE(Problems().empty());
}

TEST_F(ReadersTest, ListsIdsInPathFormForTheEditor) {
  Load(R"({"CitiesConfig": {"citiesData": [{"id": "sf"}]},
    "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
      "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}]},
    "sf.r1.Processors.Generators": {"core_InstanceType": "Simmerak.Data.ConfigNodes.GeneratorsConfigNode",
      "restaurantId": "sf.r1", "generators": [{"id": "sf.r1.coffee_machine+2"}]},
    "CustomersAssetsConfig": {"customersAssetsData": [{"customerId": "nia"}]}})");
  // The cache is static and outlives a test, so ids from an earlier document have to go first.
  IdCache::Clear();
  // The level is cut off and dots become slashes, so coffee_machine+2 is listed by its device
  // path.
  EXPECT_EQ(IdCache::DishProcessorIds(), std::vector<std::string>{"sf/r1/coffee_machine"});
  // The document has no ingredients, which leaves the five keywords that may stand in for one.
  EXPECT_EQ(IdCache::IngredientIds(),
            (std::vector<std::string>{"any", "none", "optional", "keep", "assemble"}));
  // The 6 equals the one device plus the five entries above.
  EXPECT_EQ((IdSelectorAttribute{IdAttributeType::Upgradeable}.Elements().size()), 6u);
  // The prefix is the restaurant part of a device id. A city has no part in front of it and gives
  // no list at all, while customers are not supported here and throw.
  EXPECT_EQ(*(IdFieldAttribute{IdAttributeType::DishProcessor}.PrefixElements()),
            std::vector<std::string>{"sf/r1"});
  EXPECT_EQ(IdFieldAttribute{IdAttributeType::City}.PrefixElements(), std::nullopt);
  EXPECT_THROW(IdFieldAttribute{IdAttributeType::StandardCustomers}.PrefixElements(),
               std::out_of_range);
  EXPECT_EQ(IdCache::StandardCustomerIds(), std::vector<std::string>{"nia"});
  Load(R"({"CustomersAssetsConfig": {"customersAssetsData": [{"customerId": "mei"}]}})");
  // Caching again takes over the new document's cities, of which there are none, but customers
  // that are already cached stay. Only Clear makes them load again, hence nia and not mei.
  IdCache::CacheIds();
  EXPECT_TRUE(IdCache::CityIds().empty());
  EXPECT_EQ(IdCache::StandardCustomerIds(), std::vector<std::string>{"nia"});
  // Empties the cache so that nothing of this document reaches later tests.
  IdCache::Clear();
  PredefinedRewardSelector rewards;
  // Without a config assigned the selector offers nothing. With one it lists the set names in
  // their stored order.
  EXPECT_TRUE(rewards.Elements().empty());
  auto sets = std::make_shared<ConfigNodes::PredefinedItemsConfigNode>();
  sets->predefinedItems = {{"StarterBoosters", {}}, {"LuckyBag", {}}};
  rewards.config = sets;
  EXPECT_EQ(rewards.Elements(), (std::vector<std::string>{"StarterBoosters", "LuckyBag"}));
  EXPECT_TRUE(RestaurantIDSelectorAttribute().AvailableRestaurantsIds().empty());
}

TEST(DishDataUtility, PicksTheIngredientThatStandsForADish) {
  TransitionData topping;
  topping.targetData.layers = {DishLayerData("keep"), DishLayerData("keep", "sf.r1.blueberry")};
  // The search goes through the layers in order and passes over keywords, so the two keep entries
  // do not count and blueberry is found.
  EXPECT_EQ(DishDataUtility::GetFirstAddedIngredientId(topping)->id, "sf.r1.blueberry");
  topping.targetData.layers = {DishLayerData("none"), DishLayerData("sf.r1.jam")};
  EXPECT_EQ(DishDataUtility::GetFirstAddedIngredientId(topping)->id, "sf.r1.jam");
  topping.targetData.layers = {DishLayerData(), DishLayerData("sf.r1.jam")};
  // A default layer without any component ends the search with no result, even though jam follows.
  // That differs from a layer holding the keyword none, which is passed over.
  EXPECT_FALSE(DishDataUtility::GetFirstAddedIngredientId(topping));
  DishData dish("sf.r1.donut");
  // An empty name accepts the first ingredient of the dish, and any other name has to be in the
  // dish.
  EXPECT_EQ(DishDataUtility::GetNamedIngredientId(dish, "")->id, "sf.r1.donut");
  EXPECT_FALSE(DishDataUtility::GetNamedIngredientId(dish, "sf.r1.jam"));
  // A component writes its level even when it is 0, so this text differs from a plain item id.
  EXPECT_EQ(DishComponentData("sf.r1.donut").ToString(), "sf.r1.donut+0");
  EXPECT_TRUE(DishComponentData("none").IsEmpty());
  // Keywords are matched by case, so None is treated as an ordinary id.
  EXPECT_FALSE(DishComponentData("None").IsKeyword());
}

TEST(ContentState, AnswersAsANewPlayerBeforeTheGameRuns) {
  // Installing null switches to the built-in answers and returns the state used before, which the
  // last line puts back. The checks in between use EXPECT, so a failure does not skip that line.
  auto previous = Data::ContentState::Install(nullptr);
  Data::IContentState& state = Data::ContentState::Current();
  EXPECT_FALSE(state.IsUnlocked("sf.r1_pancakes_cafe"));
  // Level 0 is open from the start although the restaurant itself is not unlocked. The highest
  // completed level is -1, which tells no level done from level 0 done.
  EXPECT_TRUE(state.IsLevelUnlocked("sf.r1_pancakes_cafe", 0));
  EXPECT_FALSE(state.IsLevelUnlocked("sf.r1_pancakes_cafe", 1));
  EXPECT_EQ(state.GetHighestCompletedLevelInRestaurant("sf.r1_pancakes_cafe"), -1);
  EXPECT_FALSE(state.TryUnlock("sf.r1_pancakes_cafe+1"));
  EXPECT_EQ(state.CurrentRestaurantId(), "");
  Data::ContentState::Install(previous);
}

TEST_F(ReadersTest, MarksIdFieldsWithTheKindOfIdTheyHold) {
  const Base::FieldInfo* city =
      registry.Of<Data::ConfigNodes::RestaurantsConfigNode>()->FindField("cityId");
  // The pointer has to be checked with ASSERT before it is used, as a renamed field would give
  // null here.
  ASSERT_NE(city, nullptr);
  ASSERT_NE(city->markers.Find<Data::IdSelectorAttribute>(), nullptr);
  EXPECT_EQ(city->markers.Find<Data::IdSelectorAttribute>()->SelectorType,
            Data::IdAttributeType::City);
  const Base::FieldInfo* item = registry.Of<Data::UpgradeDataExternal>()->FindField("itemId");
  // Upgrade rows name an item together with a level, as in cooker+2, so this marker also asks for
  // the level to be shown.
  EXPECT_TRUE(item->markers.Find<Data::IdSelectorAttribute>()->ShowItemLevel);
  // A field that holds the record's own id has a different marker from one that refers to another
  // record, such as cityId above.
  const Base::FieldInfo* id = registry.Of<Data::RestaurantDataContainer>()->FindField("id");
  EXPECT_EQ(id->markers.Find<Data::IdFieldAttribute>()->SelectorType,
            Data::IdAttributeType::Restaurant);
}

}  // namespace
}  // namespace Simmerak::Testing
