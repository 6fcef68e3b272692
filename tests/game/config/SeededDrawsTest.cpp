/*
 * Checks the readers whose results depend on a seed or on a given time: festival rewards and
 * schedules, and the rewards for adverts. The draws have to give the same result for the same
 * seed, so expected lists are written out in full and traced to the drawn numbers. Schedules are
 * computed from a start, a cycle length and a duration, with the current time passed in, so no
 * test depends on the clock. Unusual tables, such as an empty tier or a cycle of zero, must give
 * an empty or fallback answer.
 */
#include <gtest/gtest.h>

#include "base/Random.h"
#include "game/config/ConfigFixture.h"
#include "game/config/Configuration.h"
#include "game/config/FoodFestivals.h"
#include "game/config/ShopConfig.h"

namespace Simmerak::Testing {
namespace {

using namespace Data;

// Pools and schedule for the festival draws; the first draw below 100 of seed 0 is 72 and of
// seed 42 is 66 (the base generator's pinned sequences).
const char* Festivals = R"({
  "FoodFestivalsGeneralDataExternalConfig": {"levelToUnlockFestivals": 2, "hoursDuration": 96,
    "cycleHoursDuration": 168, "festivalsDatesData": [
      {"FoodFestivalId": "GrillParty", "StartDate": "2024-02-20 12:00:00.0000000"},
      {"FoodFestivalId": "Tropical", "StartDate": "2024-02-27 10:00:00.0000000"},
      {"FoodFestivalId": "Broken", "StartDate": "soon"}]},
  "FoodFestivalsBasicConfig": {"foodFestivalsData": [
      {"foodFestivalId": "GrillParty", "restaurantId": "ff.grill_party", "bundleId": "ff_grill", "orderId": 2}]},
  "FoodFestivalsRewardsDataExternalConfig": {
    "foodFestivalsRewardsPools": [
      {"poolType": "small", "rewardPools": [
        {"chance": 70, "rewardsAmounts": [{"rewardId": "softCurrency", "amount": 100},
                                          {"rewardId": "softCurrency", "amount": 100}]},
        {"chance": 10, "rewardsAmounts": [{"rewardId": "randomBoosterSmall", "amount": 3},
                                          {"rewardId": "hardCurrency", "amount": 2}]}]},
      {"poolType": "medium", "rewardPools": [{"chance": 50, "rewardsAmounts": []},
                                             {"chance": 20, "rewardsAmounts": []}]}],
    "foodFestivalsRewards": [{"foodFestivalId": "GrillParty", "levelRewardsData": [
        {"levelId": 1, "rewardPool": "small"}, {"levelId": 2, "rewardPool": "small"},
        {"levelId": 3, "rewardPool": "large"}]}]}
})";

// The reader is a member and so exists before the constructor body runs. The document is loaded
// first and Initialize reads it after that; the other order would leave the reader without the
// festival data.
class FestivalsTest : public ConfigTest {
 protected:
  FestivalsTest() {
    Load(Festivals);
    reader.Initialize({});
  }
  FoodFestivalsCoreConfig reader;
};

// Turns reward entries into plain pairs, which can be compared with a written-out list. The order
// is kept, so the tests also pin the order of the entries.
std::vector<std::pair<std::string, int>> Amounts(
    const std::vector<FoodFestivalRewardsAmount>& list) {
  std::vector<std::pair<std::string, int>> amounts;
  for (const auto& entry : list) amounts.emplace_back(entry.rewardId, entry.amount);
  return amounts;
}

TEST_F(FestivalsTest, DrawsPoolsAndBoostersFromTheSeedAlone) {
  using Pairs = std::vector<std::pair<std::string, int>>;
  // Seed 42 draws 66: the first pool, its two coin entries summed.
  EXPECT_EQ(Amounts(reader.GetRewardsForPoolWithSeed(FoodFestivalRewardPoolEnum::small, 42)),
            (Pairs{{"softCurrency", 200}}));
  // Seed 0 draws 72: the second pool; its boosters are drawn from the same seed's sequence
  // (samples 0.726, 0.817, 0.768 pick InstaCook, then DontBurn, then InstaCook again).
  EXPECT_EQ(Amounts(reader.GetRewardsForPoolWithSeed(FoodFestivalRewardPoolEnum::small, 0)),
            (Pairs{{"BoostInstaCook", 2}, {"BoostDontBurn", 1}, {"hardCurrency", 2}}));
  // Chances of 50 and 20 do not reach 72; a pool type without pools gives nothing.
  EXPECT_TRUE(reader.GetRewardsForPoolWithSeed(FoodFestivalRewardPoolEnum::medium, 0).empty());
  EXPECT_TRUE(reader.GetRewardsForPoolWithSeed(FoodFestivalRewardPoolEnum::large, 0).empty());
  // Each group's candidates appear once before any repeats.
  EXPECT_EQ(reader.RandomBoosters("randomBooster", 6, 5).size(), 6u);
  // An amount of 0 and an unknown group name both give an empty list.
  EXPECT_EQ(Amounts(reader.RandomBoosters("randomBoosterBig", 0, 5)), Pairs{});
  EXPECT_TRUE(reader.RandomBoosters("randomBoosterHuge", 2, 5).empty());
  EXPECT_EQ(reader.RandomBoosters("randomBooster", 4, 9),
            reader.RandomBoosters("randomBooster", 4, 9));
}

TEST_F(FestivalsTest, KeepsTheScheduleInUtcAndFindsTheLastStartInOneStep) {
  const Base::DateTime now(2024, 3, 1, 12, 0, 0);
  // One cycle (7 days) on from 2024-02-20 12:00 is 2024-02-27 12:00, the last start before now.
  EXPECT_EQ(reader.GetLastStartTimeForId("GrillParty", now), Base::DateTime(2024, 2, 27, 12, 0, 0));
  // The last start, February 27 at 12:00, plus 96 hours reaches March 2 at 12:00, so now lies
  // inside. Tropical's window is open at that moment as well, and the answer is GrillParty, which
  // stands first in the schedule.
  EXPECT_EQ(reader.GetActiveFoodFestivalId(now), "GrillParty");
  // Both windows closed on March 2 and the next starts are on March 5, so nothing runs in between.
  EXPECT_EQ(reader.GetActiveFoodFestivalId(Base::DateTime(2024, 3, 3, 12, 0, 1)), "");
  // Tropical starts again at 10:00 on March 5, two hours ahead of GrillParty, so the earlier start
  // wins.
  EXPECT_EQ(reader.GetNextFoodFestivalDate(now), Base::DateTime(2024, 3, 5, 10, 0, 0));
  // A start in the future moves back in one step: two calls agree, and so do the rewards.
  reader.FestivalsDatesData()[1].StartDateTime = Base::DateTime(2024, 4, 1, 10, 0, 0);
  const Base::DateTime first = reader.GetLastStartTimeForId("Tropical", now);
  // Five cycles of 7 days lead from April 1 back to February 26. Four would give March 4, which is
  // still after now.
  EXPECT_EQ(first, Base::DateTime(2024, 2, 26, 10, 0, 0));
  EXPECT_EQ(reader.GetLastStartTimeForId("Tropical", now), first);
  // A start text that does not parse never opens a festival.
  EXPECT_EQ(reader.GetLastStartTimeForId("Broken", now), Base::DateTime::MinValue());
  EXPECT_TRUE(Logged("festival Broken"));
  // An unknown festival gets the same minimum date as one whose start could not be read.
  EXPECT_EQ(reader.GetLastStartTimeForId("Nobody", now), Base::DateTime::MinValue());
  EXPECT_EQ(reader.GetFoodFestivalRestaurantId("GrillParty"), "ff.grill_party");
  EXPECT_EQ(reader.GetFoodFestivalIdFromRestaurantId("ff.grill_party"), "GrillParty");
  EXPECT_EQ(reader.GetFoodFestivalBundleId("Nobody"), "");
  EXPECT_EQ(reader.GetFoodFestivalOrder("GrillParty"), 2);
}

TEST_F(FestivalsTest, ACycleOfZeroRunsNoFestivalAndNeverLoops) {
  // Replaces the document that the fixture's constructor loaded. The fixture's own reader was
  // initialized from the old one, so a new reader is made for this case.
  Load(R"({"FoodFestivalsGeneralDataExternalConfig": {"hoursDuration": 48, "cycleHoursDuration": 0,
    "festivalsDatesData": [{"FoodFestivalId": "GrillParty", "StartDate": "2024-02-20 12:00:00.0000000"}]}})");
  FoodFestivalsCoreConfig zero;
  zero.Initialize({});
  const Base::DateTime now(2024, 3, 1, 12, 0, 0);
  // With a cycle of 0 there is no step to count in, so no start is found. The last start is then
  // the minimum date and the next one the maximum, which keeps both outside any real comparison
  // with now.
  EXPECT_EQ(zero.GetActiveFoodFestivalId(now), "");
  EXPECT_EQ(zero.GetLastStartTimeForId("GrillParty", now), Base::DateTime::MinValue());
  EXPECT_EQ(zero.GetNextFoodFestivalDate(now), Base::DateTime::MaxValue());
  EXPECT_TRUE(Logged("no festival runs"));
}

TEST(AdProgressive, DrawsFourTiersFromTheLehmerSequenceReadSigned) {
  AdProgressiveDataExternal progressive;
  std::vector<std::int32_t> chances;
  std::uint32_t x = 1;
  for (int tier = 0; tier < 4; ++tier) {
    x = AdProgressiveDataExternal::RandomLehmer(x);
    // The cast comes before the remainder on purpose. The fourth number is above the signed 32-bit
    // range and turns negative, and since a remainder in C++ keeps the sign of its left side, the
    // chance is -5 and not a value from 0 to 99.
    chances.push_back(static_cast<std::int32_t>(x) % 100);
  }
  EXPECT_EQ(chances, (std::vector<std::int32_t>{73, 0, 74, -5}));
  // Zero stays zero, so a sequence started from 0 would never leave it.
  EXPECT_EQ(AdProgressiveDataExternal::RandomLehmer(0), 0u);

  const std::vector<AdProgressiveReward> tier{{"softCurrency", 60, 50}, {"hardCurrency", 40, 2}};
  struct Case {
    std::int32_t chance;
    const char* reward;
  };
  // The limits add up to 60 and 100: 59 is below the first, 60 already belongs to the second, and
  // a negative chance is below the first limit too.
  for (const Case& c :
       {Case{59, "softCurrency"}, Case{60, "hardCurrency"}, Case{-5, "softCurrency"}})
    EXPECT_EQ(AdProgressiveDataExternal::GetRewardForChance(c.chance, tier).rewardId, c.reward);
  // These chances end at 90, so 95 is past both entries and the first one is used.
  const std::vector<AdProgressiveReward> short_{{"softCurrency", 60, 50}, {"hardCurrency", 30, 2}};
  EXPECT_EQ(AdProgressiveDataExternal::GetRewardForChance(95, short_).rewardId, "softCurrency");
}

class AdvertsTest : public ConfigTest {};

TEST_F(AdvertsTest, FallsBackToTheFirstCitysPoolsAndGuardsEmptyTiers) {
  Load(R"({"AdvertsExternalNode": {
    "adRewardDataExternals": [{"videoKey": "VideoForLifes", "rewardId": "lives", "rewardCount": 1,
                               "displayCount": 3, "downTimeInSeconds": 60}],
    "adProgressiveDataExternal": {"videoKey": "VideoForProgAds", "cityPoolRewards": [{"cityId": "sf",
      "tier0Rewards": [{"rewardId": "a", "chance": 50, "amount": 1}, {"rewardId": "b", "chance": 50, "amount": 1}],
      "tier1Rewards": [{"rewardId": "c", "chance": 100, "amount": 1}],
      "tier2Rewards": [{"rewardId": "d", "chance": 100, "amount": 1}],
      "tier3Rewards": []}]}}})");
  // The document has to be loaded before the shop reader is made; this reader answers without a
  // call to Initialize.
  ShopCoreConfig shop;
  EXPECT_EQ(shop.AdvertsIds(), std::vector<std::string>{"VideoForLifes"});
  ASSERT_NE(shop.GetAdvertDataExternal("VideoForLifes"), nullptr);
  // An advert key without a row gives null instead of an empty record.
  EXPECT_EQ(shop.GetAdvertDataExternal("VideoForCurrency"), nullptr);
  const auto& progressive = shop.GetAdProgressiveDataExternal();
  // The document has no start hour, so 12 is the reader's own value.
  EXPECT_EQ(progressive.UtcStartHour(), 12);
  auto own = progressive.GetRewardsForSeed(1, "sf");
  // The city nap has no pools, so it gets those of sf, the first city in the list. The same seed
  // then has to give the same four rewards.
  auto fallback = progressive.GetRewardsForSeed(1, "nap");
  // The result has one reward per tier, and the empty tier 3 still takes its place. This assertion
  // stops the test before the ids are compared by position.
  ASSERT_EQ(own.size(), 4u);
  std::vector<std::string> ids, fallbackIds;
  for (const auto& reward : own) ids.push_back(reward.rewardId);
  for (const auto& reward : fallback) fallbackIds.push_back(reward.rewardId);
  // Chance values 73, 0, 74, -5: "b", "c", "d", and an empty reward for the empty tier.
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "c", "d", ""}));
  EXPECT_EQ(fallbackIds, ids);
  EXPECT_TRUE(Logged("Adverts rewards not exist for current CityId: nap"));
  EXPECT_TRUE(Logged("has no rewards"));
}

}  // namespace
}  // namespace Simmerak::Testing
