/*
 * Runs the whole configuration holder and checks its life cycle: a successful run, a second run
 * after Deinitialize, and a run that one reader breaks. The last test uses the holder to reach the
 * festival rewards and follows their random draws as the fake player's date moves on. All tests
 * load a document first and then call Run, whose vector shows both how often the callback came and
 * with what result.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/support/EngineFixture.h"
#include "game/config/Cities.h"
#include "game/config/ConfigFixture.h"
#include "game/config/Configuration.h"
#include "game/config/DishProcessorsConfig.h"
#include "game/config/FoodFestivals.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"

namespace Simmerak::Testing {
namespace {

using namespace Data;

using ConfigurationTest = HostedConfigTest;

// A fragment and not a whole document: it ends in a comma, so a test must put an opening brace
// before it and at least one more node and the closing brace after it.
const char* Restaurant = R"(
  "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
    "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}]},
  "sf.r1.Processors.Generators": {"core_InstanceType": "Simmerak.Data.ConfigNodes.GeneratorsConfigNode",
    "restaurantId": "sf.r1", "generators": [{"id": "sf.r1.coffee_machine+1"}]},
  "CitiesConfig": {"citiesData": [{"id": "sf"}]},)";

TEST_F(ConfigurationTest, InitializesEveryQueuedReaderOnceAndFreshReadersEachTime) {
  // The three entries differ only in stage and together fill one level of sf.r1.
  Load(
      std::string("{") + Restaurant +
      R"("LevelsConfig": {"levels": [{"restaurantId": "sf.r1"}, {"restaurantId": "sf.r1", "stageIndex": 1},
                                       {"restaurantId": "sf.r1", "stageIndex": 2}]}})");
  EXPECT_EQ(Run(), std::vector<bool>{true});
  EXPECT_TRUE(configuration.IsInitialized());
  // The count has to be updated whenever a reader is added to or removed from the queue.
  ASSERT_EQ(configuration.QueuedReaders().size(), 23u);
  for (Modules::IAsyncInit* reader : configuration.QueuedReaders())
    EXPECT_TRUE(reader->IsInitialized());
  EXPECT_NE(configuration.Shop(), nullptr);
  EXPECT_NE(configuration.Player(), nullptr);
  EXPECT_EQ(configuration.Cities()->GetCityData("sf")->RestaurantsData().size(), 1u);
  // The generator is listed as "coffee_machine+1", and its id is given without the level.
  EXPECT_EQ(configuration.Restaurants()->GetRestaurantData("sf.r1")->DishProcessorIds(),
            std::vector<std::string>{"sf.r1.coffee_machine"});
  // Kept only to compare addresses later and not to be used after the second run.
  IRestaurantsConfig* first = configuration.Restaurants();
  configuration.Deinitialize();
  EXPECT_FALSE(configuration.IsInitialized());
  // The reader can still be reached after Deinitialize but no longer counts as initialized.
  EXPECT_FALSE(configuration.DishProcessors()->IsInitialized());
  EXPECT_EQ(Run(), std::vector<bool>{true});
  EXPECT_NE(configuration.Restaurants(), first);
  EXPECT_TRUE(reported.empty());
}

TEST_F(ConfigurationTest, AReaderThatFailsReportsTheConfigurationErrorOnceAndStopsTheQueue) {
  // The goal type "Dishes" is the value that the restaurants reader rejects.
  Load(std::string("{") + Restaurant +
       R"("LevelsConfig": {"levels": [{"restaurantId": "sf.r1", "goalType": "Dishes"}]}})");
  EXPECT_EQ(Run(), std::vector<bool>{false});
  EXPECT_FALSE(configuration.IsInitialized());
  EXPECT_EQ(reported, std::vector<std::string>{"errConfiguration"});
  // Readers before the failed one were rolled back; the ones after it never started.
  EXPECT_FALSE(configuration.DishProcessors()->IsInitialized());
  EXPECT_FALSE(configuration.Landmarks()->IsInitialized());
  EXPECT_TRUE(Logged("Invalid goal type for level 0 in restaurant sf.r1."));
  // The reported text is the general "errConfiguration", so the console is where the failed reader
  // is named.
  EXPECT_TRUE(Logged("####### TRY INIT FAILED Simmerak.Data.RestaurantsCoreConfig"));
}

TEST_F(ConfigurationTest, AFestivalLevelDrawsTheSameRewardsUntilTheNextRun) {
  Load(R"({"FoodFestivalsGeneralDataExternalConfig": {"hoursDuration": 48, "cycleHoursDuration": 24,
      "festivalsDatesData": [{"FoodFestivalId": "GrillParty", "StartDate": "2024-01-01 00:00:00.0000000"}]},
    "FoodFestivalsRewardsDataExternalConfig": {
      "foodFestivalsRewardsPools": [{"poolType": "small", "rewardPools": [
        {"chance": 100, "rewardsAmounts": [{"rewardId": "randomBooster", "amount": 1},
                                           {"rewardId": "softCurrency", "amount": 10}]}]}],
      "foodFestivalsRewards": [{"foodFestivalId": "GrillParty", "levelRewardsData": [
        {"levelId": 1, "rewardPool": "small"}, {"levelId": 2, "rewardPool": "small"}]}]}})");
  ASSERT_EQ(Run(), std::vector<bool>{true});
  const auto* rewards = configuration.FoodFestivals()->GetFoodFestivalRewardsData("GrillParty");
  ASSERT_NE(rewards, nullptr);
  // Takes the first reward, which the pool lists as "randomBooster", so the id returned is the
  // booster that was drawn. The level must have rewards, since the index is not checked.
  auto boosterOf = [&](std::int32_t level) {
    return rewards->GetRewardsForFestivalLevel(level)[0].rewardId;
  };
  const std::string panel = boosterOf(1);
  EXPECT_EQ(boosterOf(1), panel);
  // Equal rewards are merged across levels: 10 coins from each of two levels make 20. The second
  // level may draw another booster, so the list has two or more entries.
  const auto all = rewards->GetAllRewardsForFestival();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[1].rewardId,
            "softCurrency");  // where coins were first seen, summed over both levels
  EXPECT_EQ(all[1].amount, 20);
  // A level without an entry in the document gives an empty list.
  EXPECT_TRUE(rewards->GetRewardsForFestivalLevel(3).empty());
  // Each day is a new run with its own seed; over a few runs the drawn booster changes.
  std::set<std::string> drawn{panel};
  // Seven more days are tried because two runs may well draw the same booster, so one changed day
  // would prove nothing.
  for (int day = 1; day < 8; ++day) {
    state->now = state->now.AddDays(1);
    drawn.insert(boosterOf(1));
  }
  EXPECT_GT(drawn.size(), 1u);
}

}  // namespace
}  // namespace Simmerak::Testing
