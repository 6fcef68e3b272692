/*
 * Exercises the device, dish, upgrade and global readers on one small JSON kitchen. Most tests go
 * through the hosted fixture's configuration object, so upgrade answers are built from the same
 * device and ingredient records that the other tests read; the burning time test makes its own
 * reader. What the player owns and can pay comes from the fixture's state, which tests change
 * between calls to see the answers follow. Reported problems are checked through the fixture's
 * log.
 */
#include <gtest/gtest.h>

#include "game/config/ConfigFixture.h"
#include "game/config/DishProcessorsConfig.h"
#include "game/config/DishesConfig.h"
#include "game/config/GlobalConfig.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/config/UpgradesConfig.h"

namespace Simmerak::Testing {
namespace {

using namespace Data;

/// A small kitchen: dough fried in a cooker, iced by a transformer, a coffee machine, plates.
const char* Kitchen = R"({
  "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
    "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}]},
  "sf.r1.Ingredients": {"core_InstanceType": "Simmerak.Data.ConfigNodes.IngredientsConfigNode",
    "restaurantId": "sf.r1", "ingredientsData": [
      {"id": "sf.r1.donut", "nameLocaleKey": "Dough", "valuesPerLevel": [4, 5]},
      {"id": "sf.r1.icing", "nameLocaleKey": "Icing", "valuesPerLevel": [3, 6, 9]}]},
  "sf.r1.Processors.Generators": {"core_InstanceType": "Simmerak.Data.ConfigNodes.GeneratorsConfigNode",
    "restaurantId": "sf.r1", "generators": [
      {"id": "sf.r1.dough+1", "capacity": 0, "generatedDish": {"layers": [{"components": [{"id": "sf.r1.donut", "level": 1}]}]}},
      {"id": "sf.r1.dough+2", "capacity": 0, "bulkSize": 2, "generatedDish": {"layers": [{"components": [{"id": "sf.r1.donut", "level": 2}]}]}},
      {"id": "sf.r1.dough+1", "capacity": 9}]},
  "sf.r1.Processors.TemporalTransformers": {"core_InstanceType": "Simmerak.Data.ConfigNodes.TemporalTransformersConfigNode",
    "restaurantId": "sf.r1", "temporalTransformers": [
      {"id": "sf.r1.cooker+1", "capacity": 2, "time": 4}, {"id": "sf.r1.cooker+2", "capacity": 3, "time": 3}]},
  "sf.r1.Processors.Transformers": {"core_InstanceType": "Simmerak.Data.ConfigNodes.TransformersConfigNode",
    "restaurantId": "sf.r1", "transformers": [
      {"id": "sf.r1.icing_bowl+1", "transitions": [{"sourceData": {"layers": []}, "targetData": {"layers": [
        {"components": [{"id": "keep"}]}, {"components": [{"id": "keep"}, {"id": "sf.r1.icing", "level": 1}]}]}}]},
      {"id": "sf.r1.icing_bowl+2", "transitions": [{"sourceData": {"layers": []}, "targetData": {"layers": [
        {"components": [{"id": "sf.r1.icing", "level": 2}]}]}}]}]},
  "sf.r1.Processors.AssemblerGenerators": {"core_InstanceType": "Simmerak.Data.ConfigNodes.AssemblerGeneratorsConfigNode",
    "restaurantId": "sf.r1", "assemblerGenerators": [{"id": "sf.r1.mixer+1", "time": 6}]},
  "UpgradesExternalConfig": {"upgradesData": [
    {"itemId": "sf.r1.cooker+2", "softCurrencyPrice": 250}, {"itemId": "sf.r1.icing_bowl+2", "softCurrencyPrice": 80},
    {"itemId": "sf.r1.icing+2", "softCurrencyPrice": 60}, {"itemId": "sf.r1.icing+3", "softCurrencyPrice": 90}]},
  "UpgradeRecommendationsConfig": {"data": [
    {"restaurantId": "sf.r1", "levelIndex": 0, "stageIndex": 0, "itemLevels": [
      {"itemId": "cooker", "itemLevel": 1}, {"itemId": "donut", "itemLevel": 0}, {"itemId": "oven", "itemLevel": 1}]},
    {"restaurantId": "sf.r1", "levelIndex": 0, "stageIndex": 1, "itemLevels": [
      {"itemId": "cooker", "itemLevel": 2}, {"itemId": "icing", "itemLevel": 3}]},
    {"restaurantId": "sf.r1", "levelIndex": 0, "stageIndex": 1, "itemLevels": []},
    {"restaurantId": "sf.r1", "levelIndex": 1, "stageIndex": 0, "itemLevels": [
      {"itemId": "cooker", "itemLevel": 2}, {"itemId": "donut", "itemLevel": 2}]}]},
  "GlobalExternalConfigNode": {"softToHardCurrencyConversion": 100}
})";

// Starts the hosted configuration on the kitchen document before each test body, so the tests can
// query it at once. GoogleTest builds a new fixture per test, so changes to the state do not carry
// over.
class KitchenTest : public HostedConfigTest {
 protected:
  KitchenTest() { Start(Kitchen); }
  // Wraps a generated default stage of sf.r1. The upgrade queries that take it are checked by its
  // level and stage position, so the kitchen document needs no stage rows.
  LevelData Stage(std::int32_t level, std::int32_t stage) {
    auto record = std::make_shared<LevelDataExternal>(
        LevelDataExternal::GenerateDefault("sf.r1", level, stage));
    return LevelData(record);
  }
};

TEST_F(KitchenTest, MakesOneRecordPerDeviceLevelAndListsEachDeviceOnce) {
  IDishProcessorsConfig& devices = *configuration.DishProcessors();
  // Levels of one device fold into a single id without suffix. The order goes by kind of device,
  // not by the document: the transformer icing_bowl comes before the temporal transformer cooker,
  // although the document lists the cooker's section first.
  EXPECT_EQ(
      devices.GetDishProcessorIdsForRestaurant("sf.r1"),
      (std::vector<std::string>{"sf.r1.dough", "sf.r1.mixer", "sf.r1.icing_bowl", "sf.r1.cooker"}));
  EXPECT_TRUE(devices.GetDishProcessorIdsForRestaurant("sf.r9").empty());
  // The second container of sf.r1.dough+1 is listed again, reported, and the first one stays.
  EXPECT_EQ(std::count(devices.AllDishProcessorIds().begin(), devices.AllDishProcessorIds().end(),
                       "sf.r1.dough+1"),
            2);
  EXPECT_TRUE(Logged(
      "Instantiating dish processor sf.r1.dough+1 as type Simmerak.Data.GeneratorData failed."));
  auto dough =
      std::dynamic_pointer_cast<GeneratorData>(devices.GetDishProcessorData("sf.r1.dough+1"));
  ASSERT_NE(dough, nullptr);
  // The repeated container has capacity 9, so reading 0 here proves that it did not replace the
  // first record.
  EXPECT_EQ(dough->Capacity(), 0);
  EXPECT_TRUE(dough->RequireInput());
  // Level 1 has no bulkSize in the document, so 1 is what a container without one gets; level 2
  // sets 2.
  EXPECT_EQ(dough->BulkSize(), 1);
  EXPECT_EQ(dough->GeneratedIngredient()->id, "sf.r1.donut");
  EXPECT_EQ(dough->ProcessorType(), "Simmerak.Gameplay.Restaurants.Generator");
  // A level passed as an argument wins over the one in the id: dough+3 asked for at level 2 gives
  // dough+2.
  EXPECT_EQ(devices.GetDishProcessorData("sf.r1.dough+3", 2)->Id(), "sf.r1.dough+2");
  // An unknown id gives null and a log entry, so callers have to check the pointer.
  EXPECT_EQ(devices.GetDishProcessorData("sf.r1.nothing+1"), nullptr);
  EXPECT_TRUE(Logged("No data defined for processor with ID sf.r1.nothing+1"));
  auto cooker = std::dynamic_pointer_cast<TemporalTransformerData>(
      devices.GetDishProcessorData("sf.r1.cooker+1"));
  // The document gives this cooker capacity 2 and time 4 and says nothing of fuel or boost. The
  // full fuel time of 16 is four times the time of 4, and 0.25 is the share that one such time has
  // in it.
  EXPECT_FLOAT_EQ(cooker->FullFuelTime(), 16);
  EXPECT_FLOAT_EQ(cooker->FuelAdditionPercentage(), 0.25f);
  EXPECT_FLOAT_EQ(cooker->BoostPerecentage(), 0.5f);
  auto mixer = std::dynamic_pointer_cast<AssemblerGeneratorData>(
      devices.GetDishProcessorData("sf.r1.mixer+1"));
  // The mixer's row has a time but no capacity, so the 1 is not read from the document.
  EXPECT_EQ(mixer->Capacity(), 1);
  auto bowl = std::dynamic_pointer_cast<TransformerData>(
      devices.GetDishProcessorData("sf.r1.icing_bowl+1"));
  // The bowl's target layers hold the keyword keep twice before sf.r1.icing. Keywords are passed
  // over, and the ingredient keeps its level, which ToString writes as +1.
  EXPECT_EQ(bowl->GeneratedIngredient()->ToString(), "sf.r1.icing+1");
}

TEST_F(KitchenTest, PricesIngredientsPerLevel) {
  IDishesConfig& dishes = *configuration.Dishes();
  // Levels count from 1 into valuesPerLevel, so level 2 of 3, 6, 9 is 6. Level 4 lies past the end
  // and is worth 0.
  EXPECT_EQ(dishes.GetPriceForIngredient("sf.r1.icing+2"), 6);
  EXPECT_EQ(dishes.GetPriceForIngredient("sf.r1.icing", 4), 0);
  std::int32_t price = -1;
  // Level 0 of a known ingredient succeeds with price 0, whereas an unknown ingredient returns
  // false. The result, not the price, tells the two apart.
  EXPECT_TRUE(dishes.TryGetPriceForIngredient("sf.r1.icing", 0, price));
  EXPECT_EQ(price, 0);
  EXPECT_FALSE(dishes.TryGetPriceForIngredient("sf.r1.jam", 1, price));
  // Without a level in the id or as an argument the price falls back to 0, and this is logged.
  EXPECT_EQ(dishes.GetPriceForIngredient("sf.r1.icing"), 0);
  EXPECT_TRUE(Logged("Unable to extract level from ID sf.r1.icing. Defaulting ingredient value."));
  // The name belongs to the ingredient and not to a level, so the suffix is ignored in the lookup.
  EXPECT_EQ(dishes.GetIngredientName("sf.r1.icing+3"), "Icing");
  EXPECT_EQ(dishes.GetIngredientName("sf.r1.jam"), "Unknown");
  EXPECT_TRUE(dishes.GetRecipesForRestaurant("sf.r9").empty());
}

TEST_F(KitchenTest, OwnsWhatIsNotSoldAndOffersWhatIs) {
  IUpgradesConfig& upgrades = *configuration.Upgrades();
  // Being unlocked by default means that no upgrade row sells the id. The rows sell cooker+2, so
  // the bare id and level 1 are free while level 2 is not.
  EXPECT_TRUE(upgrades.IsUnlockedByDefault("sf.r1.cooker"));
  EXPECT_TRUE(upgrades.IsUnlockedByDefault("sf.r1.cooker+1"));
  EXPECT_FALSE(upgrades.IsUnlockedByDefault("sf.r1.cooker+2"));
  // Both readers write to the shared state, devices through the first call and ingredients through
  // the second. Icing+1 is free because its rows start at level 2.
  configuration.DishProcessors()->UnlockDefaultContent();
  configuration.Dishes()->UnlockDefaultContent();
  EXPECT_TRUE(state->unlocked.contains("sf.r1.cooker+1"));
  EXPECT_FALSE(state->unlocked.contains("sf.r1.cooker+2"));
  EXPECT_TRUE(state->unlocked.contains("sf.r1.icing+1"));
  // Icing is sold from level 2: offers for 2 and 3, then the first gap ends the list.
  auto icing = upgrades.GetUpgradesForItem("sf.r1.icing");
  ASSERT_EQ(icing.size(), 2u);
  std::int32_t before = 0, after = 0;
  // Income is the value of the level before the offer and of the offered level: 3 at level 1 and 6
  // at level 2.
  icing[0]->GetIncomeData(before, after);
  EXPECT_EQ(std::make_pair(before, after), std::make_pair(3, 6));
  EXPECT_EQ(icing[1]->ItemLevel(), 3);
  EXPECT_FALSE(icing[0]->IncreasesCapacity());
  // The cooker's level 2 offer compares with its level 1 record.
  std::shared_ptr<IUpgradeData> cooker;
  ASSERT_TRUE(upgrades.TryGetUpgradeDataForItem("sf.r1.cooker", 2, cooker));
  cooker->GetCapacityData(before, after);
  EXPECT_EQ(std::make_pair(before, after), std::make_pair(2, 3));
  EXPECT_TRUE(cooker->IncreasesCapacity());
  // The time drops from 4 to 3 between the two levels, and a drop does not count as an increase.
  EXPECT_FALSE(cooker->IncreasesTime());
  // Price 250 with 100 coins at 100 coins a gem: all the coins and 2 gems (1.5 rounded up).
  state->coins = 100;
  // The alternative price takes the coins the player has, here 100, and leaves 150 to be paid in
  // gems.
  EXPECT_EQ(cooker->AlternativeSoftCurrencyPrice(), 100);
  EXPECT_EQ(cooker->AlternativeHardCurrencyPrice(), 2);
  // The plain purchase needs all 250 coins. The mixed one needs 2 gems, and the state has not been
  // given any yet.
  EXPECT_FALSE(cooker->CanAffordDefaultPurchase());
  EXPECT_FALSE(cooker->CanAffordAlternativePurchase());
  state->gems = 2;
  EXPECT_TRUE(cooker->CanAffordAlternativePurchase());
  // With 300 coins the price is fully covered, so the coin part stops at 250 and no gems are asked
  // for. The same offer object gives the new figures, so prices follow the state at each call.
  state->coins = 300;
  EXPECT_EQ(cooker->AlternativeSoftCurrencyPrice(), 250);
  EXPECT_EQ(cooker->AlternativeHardCurrencyPrice(), 0);
  // A conversion of 0 is reported and counts one coin a gem instead of dividing by zero.
  EXPECT_EQ(UpgradePrices::AlternativeHardCurrencyPrice(250, 100, 0), 150);
  // The dough device is also an ingredient: its income is the ingredient's.
  std::shared_ptr<IUpgradeData> bowl;
  // The level may also come in the id itself. The bowl's level 1 adds icing of level 1, worth 3,
  // and its level 2 adds icing of level 2, worth 6.
  ASSERT_TRUE(upgrades.TryGetUpgradeDataForItem("sf.r1.icing_bowl+2", bowl));
  bowl->GetIncomeData(before, after);
  EXPECT_EQ(std::make_pair(before, after), std::make_pair(3, 6));
}

TEST_F(KitchenTest, RecommendsDevicesForStagesAndWalksWhatIsMissing) {
  IUpgradesConfig& upgrades = *configuration.Upgrades();
  // An ingredient that no row sells stands for the device that makes it; unknown items drop.
  EXPECT_EQ(upgrades.GetProcessorsAndIngredientsForLevel("sf.r1", 0, 0).size(), 2u);
  // The row names three items. The cooker is kept, donut turns into sf.r1.dough, the device that
  // makes it, and oven matches no device or ingredient, which leaves two.
  auto first = upgrades.GetProcessorsAndIngredientsForLevel("sf.r1", 0, 0);
  EXPECT_EQ(first[0].FullId(), "sf.r1.cooker+1");
  EXPECT_EQ(first[1].itemId, "sf.r1.dough");
  // The recommended level 0 is carried over unchanged when donut is replaced by its device.
  EXPECT_EQ(first[1].itemLevel, 0);
  auto later = upgrades.GetProcessorsAndIngredientsForLevel("sf.r1", 1, 0);
  // The replacement keeps the row's level too: donut at level 2 becomes dough+2.
  EXPECT_EQ(later[1].FullId(), "sf.r1.dough+2");
  // The document has two rows for level 0, stage 1, and the second one is empty. It is reported
  // once although several queries ran before, and the walk below still finds the first row's
  // items.
  EXPECT_EQ(
      CountLogged("Duplicate upgrade recommendations data for restaurant sf.r1, level 0, stage 1."),
      1);
  // A stage without a row shows every device at level 1, and the ingredients that are sold.
  EXPECT_EQ(upgrades.GetProcessorsAndIngredientsForLevel("sf.r1", 5, 0).size(), 5u);
  EXPECT_TRUE(Logged(
      "No upgrade data for restaurant sf.r1 level 5 stage 0. All processors will be unlocked."));

  // With level 1 of both items owned, the walk has just the higher levels left to find.
  state->unlocked = {"sf.r1.cooker+1", "sf.r1.icing+1"};
  // Stage 2 of level 0 walks (0,0) then (0,1): the cooker's level 2 and icing's 2 and 3.
  std::vector<std::string> missing;
  // A recommended level stands for the steps up to it as well: icing at level 3 gives +2 and +3.
  // The cooker is named by both stages, at levels 1 and 2, yet adds a single entry since level 1
  // is owned.
  for (const auto& item : upgrades.GetMissingRecommendedUpgrades(Stage(0, 2)))
    missing.push_back(item.FullId());
  EXPECT_EQ(missing,
            (std::vector<std::string>{"sf.r1.cooker+2", "sf.r1.icing+2", "sf.r1.icing+3"}));
  std::int32_t lacking = 0;
  // The return value counts the expected upgrades and the output counts those the player lacks.
  // Here both are 3, as none of the three is owned.
  EXPECT_EQ(upgrades.GetExpectedRecommendedUpgradesAll(Stage(0, 2), lacking), 3);
  EXPECT_EQ(lacking, 3);
  state->unlocked.clear();
  upgrades.GetExpectedRecommendedUpgradesAll(Stage(0, 2), lacking);
  EXPECT_EQ(lacking, 5);  // level 1 of the cooker and of icing are missing too
  // Earlier queries may have logged the same text, so the log is emptied to count the entries of
  // one call.
  ClearLog();
  upgrades.GetCurrentExpectedOrMissingUpgradesAll(Stage(0, 0));
  EXPECT_EQ(CountLogged("Incomplete upgrade data for restaurant sf.r1."), 1);
}

TEST_F(KitchenTest, BurnsDishesByDeviceLevelAndTutorialKitchen) {
  // This reader is built and initialized apart from the configuration object but reads the same
  // document. That document sets just the currency conversion, so the burning times and the move
  // speed below are values the reader supplies itself.
  GlobalCoreConfig global;
  global.Initialize({});
  // The time grows with the device level, from 7 at level 1 to 11 at level 5, while the kitchen
  // sf.r1_pancakes_cafe has longer times of its own.
  EXPECT_FLOAT_EQ(global.GetDishBurningTime(1, "sf.r2"), 7);
  EXPECT_FLOAT_EQ(global.GetDishBurningTime(5, "sf.r2"), 11);
  EXPECT_FLOAT_EQ(global.GetDishBurningTime(3, "sf.r1_pancakes_cafe"), 20);
  // Level 0 is below the first level, so it is logged and gets the time of level 1.
  EXPECT_FLOAT_EQ(global.GetDishBurningTime(0, "sf.r2"), 7);
  EXPECT_TRUE(Logged("No dish burning time for device level 0"));
  state->currentRestaurant = "sf.r1_pancakes_cafe";
  // Without a restaurant argument the current restaurant of the state decides. It was set to the
  // tutorial kitchen just before, so level 1 burns after 16 instead of 7.
  EXPECT_FLOAT_EQ(global.GetDishBurningTime(1), 16);
  EXPECT_EQ(global.SoftToHardCurrencyConversion(), 100);
  EXPECT_FLOAT_EQ(global.DishMoveSpeed(), 1);
}

}  // namespace
}  // namespace Simmerak::Testing
