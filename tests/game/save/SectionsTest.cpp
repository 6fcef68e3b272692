/*
 * Exercises the save's sections one at a time against a small configuration built in code. The
 * fixture loads that configuration and starts the save, then each test changes a section through
 * its public calls and reads the result back. Several tests cross sections: an extra job alters
 * the suggested level, infinite lives alter whether the player has lives, and clearing the
 * festival alters restaurant progress. Time moves only when a test sets the tracking clock, so
 * limits can be checked to the second.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/save/AdvertsSave.h"
#include "game/save/DailySections.h"
#include "game/save/DeviceSections.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressSections.h"
#include "game/save/WealthSections.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

using Base::DateTime;
using Base::TimeSpan;

// Returns the level entries as JSON objects joined by commas, without the surrounding brackets, so
// that two results can share one array. Both indices count from 0: 2 levels of 1 stage give level
// 0 stage 0 and level 1 stage 0. With no levels or no stages the result is empty, and the comma
// that Document puts between two results would then break the JSON.
std::string Stages(const std::string& restaurant, int levels, int stages) {
  std::string out;
  for (int level = 0; level < levels; ++level)
    for (int stage = 0; stage < stages; ++stage) {
      // The comma goes before each entry but the first, so none trails at the end.
      if (!out.empty()) out += ",";
      out += "{\"restaurantId\":\"" + restaurant + "\",\"levelIndex\":" + std::to_string(level) +
             ",\"stageIndex\":" + std::to_string(stage) + ",\"customersCount\":3}";
    }
  return out;
}

/// Five levels of "sf.a", a festival restaurant whose id differs from its festival's, lives,
/// infinite lives, one advert and one upgradeable item.
std::string Document() {
  // The numbers here are what the tests calculate with: 5 lives, 3600 seconds for the big booster,
  // 3 views and 3600 seconds for the advert, and 2 offers for the pan. Changing one means changing
  // the expectations that rest on it.
  return R"({
    "GlobalExternalConfigNode":{"maximumPlayerLivesCount":5},
    "BoostersConfig":{"InfinityLifeTimeAmount":1800,"InfinityLifeTimeSmallAmount":900,"InfinityLifeTimeBigAmount":3600},
    "CitiesConfig":{"citiesData":[{"id":"sf","sceneName":"sf"},{"id":"ff","sceneName":"ff"}]},
    "sf.Restaurants":{"core_InstanceType":"Simmerak.Data.ConfigNodes.RestaurantsConfigNode","cityId":"sf","restaurantsData":[{"id":"sf.a"}]},
    "ff.Restaurants":{"core_InstanceType":"Simmerak.Data.ConfigNodes.RestaurantsConfigNode","cityId":"ff","restaurantsData":[{"id":"ff.grill"}]},
    "FoodFestivalsBasicConfig":{"foodFestivalsData":[{"foodFestivalId":"GrillParty","restaurantId":"ff.grill"}]},
    "LevelsConfig":{"dataVersion":"1","levels":[)" +
         Stages("sf.a", 5, 3) + "," + Stages("ff.grill", 2, 1) + R"(]},
    "sf.a.Ingredients":{"core_InstanceType":"Simmerak.Data.ConfigNodes.IngredientsConfigNode","restaurantId":"sf.a","ingredientsData":[{"id":"sf.a.pan","valuesPerLevel":[1,2]}]},
    "UpgradesExternalConfig":{"upgradesData":[{"itemId":"sf.a.pan+1","softCurrencyPrice":10},{"itemId":"sf.a.pan+2","softCurrencyPrice":20}]},
    "AdvertsExternalNode":{"adRewardDataExternals":[{"videoKey":"VideoForLifes","rewardId":"life","rewardCount":1,"displayCount":3,"downTimeInSeconds":3600}]}
  })";
}

class SectionsTest : public GameTest {
 protected:
  // The configuration is loaded before the save is started, because a new save takes its lives
  // from it.
  SectionsTest() {
    LoadConfiguration(Document());
    save = &StartSave();
  }
  // Looks a stage up by position in the loaded configuration, counting from 0. The restaurant must
  // be one that Document defines, as the result is used without a null check.
  std::shared_ptr<Data::LevelData> Level(const std::string& restaurant, int level, int stage) {
    auto data = dataModule->configuration->Restaurants()->GetRestaurantData(restaurant);
    return data->LevelGroupsData().at(level)->Levels().at(stage);
  }
  // Records one won stage through the same call that raises LevelCompleted, so tests that listen
  // to the signal can use it too.
  void Win(const std::string& restaurant, int level, int stage) {
    save->Restaurants().SetLevelCompleted(*Level(restaurant, level, stage));
  }
  // Reduces a level to its level and stage index, so that an expectation can be written as a pair
  // and a failure prints both numbers.
  static std::pair<int, int> Where(const std::shared_ptr<Data::LevelData>& level) {
    return {level->LevelIndex(), level->StageIndex()};
  }
  // Points at the save that StartSave returned by reference; the test does not own or delete it.
  Save::SaveData* save = nullptr;
};

TEST_F(SectionsTest, UnlockedContentAnswersForItemLevels) {
  auto& unlocked = save->UnlockedContent();
  unlocked.TryUnlock("x", 1);
  EXPECT_TRUE(unlocked.IsUnlocked("x"));
  EXPECT_FALSE(unlocked.IsUnlocked("x", 2));
  unlocked.TryUnlock("y", 3);
  // Unlocking level 2 after level 3 must not lower the highest level.
  unlocked.TryUnlock("y", 2);
  // The "+1" ending is ignored for this question: the answer is the highest level of "y", which is
  // 3.
  EXPECT_EQ(unlocked.HighestUnlockedLevel("y+1"), 3);
  EXPECT_FALSE(unlocked.TryUnlock("y", 2));
  EXPECT_TRUE(unlocked.IsMaxLevelUnlocked("y"));
  EXPECT_FALSE(unlocked.IsMaxLevelUnlocked("z"));
}

TEST_F(SectionsTest, AnItemIsMaxedAtItsHighestOfferedLevel) {
  auto& unlocked = save->UnlockedContent();
  // Levels 1 and 2 of the pan are both on sale: level 2 is the top, not "offers + 1".
  unlocked.TryUnlock("sf.a.pan", 1);
  // The configuration offers "sf.a.pan+1" and "sf.a.pan+2", so one level is still to come.
  EXPECT_FALSE(unlocked.IsItemMaxed("sf.a.pan"));
  unlocked.TryUnlock("sf.a.pan", 2);
  EXPECT_TRUE(unlocked.IsItemMaxed("sf.a.pan"));
  unlocked.TryUnlock("sf.a.spoon", 1);
  EXPECT_TRUE(unlocked.IsItemMaxed("sf.a.spoon")) << "without offers level 1 is the top";
}

TEST_F(SectionsTest, LevelProgressFollowsWonStages) {
  auto& restaurants = save->Restaurants();
  int raised = 0;
  // The connection is tied to this lifetime, which ends with the test, as does the counter that
  // the handler refers to.
  Base::Lifetime owner;
  restaurants.LevelCompleted.Connect([&](std::string, int, int) { ++raised; }, owner);
  EXPECT_EQ(restaurants.GetHighestCompletedLevelInRestaurant("sf.a"), -1);
  // The same stage is won twice on purpose: the signal is raised each time, but the stage is
  // counted once.
  Win("sf.a", 0, 1);
  Win("sf.a", 0, 1);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(restaurants.GetCompletedStagesCountForRestaurant("sf.a"), 1);
  EXPECT_TRUE(restaurants.IsLevelUnlocked("sf.a", 1)) << "any won stage unlocks the next level";
  // Level 0 has three stages and only stage 1 is won, so it is unlocked past but not complete.
  EXPECT_FALSE(restaurants.IsLevelCompleted("sf.a", 0, false));
  Win("sf.a", 0, 0);
  Win("sf.a", 0, 2);
  EXPECT_TRUE(restaurants.IsLevelCompleted("sf.a", 0, false));
  // Level 1 is skipped. Levels 0 and 2 then have entries, and two entries give 2 - 1 = 1, although
  // the highest level with a win is 2.
  Win("sf.a", 2, 0);
  EXPECT_EQ(restaurants.GetHighestCompletedLevelInRestaurant("sf.a"), 1) << "counts entries";
  Win("ff.grill", 0, 0);
  // The festival level has a single stage, so one win completes it.
  EXPECT_TRUE(restaurants.IsLevelCompleted("ff.grill", 0, true));
  restaurants.ResetLevelsCompletion("sf.a");
  EXPECT_EQ(restaurants.GetHighestCompletedLevelInRestaurant("sf.a"), -1);
  EXPECT_EQ(Where(restaurants.GetSuggestedLevelInRestaurant("sf.a")), std::make_pair(0, 0));
}

TEST_F(SectionsTest, TheLevelsToOfferComeFromTheWonStages) {
  auto& restaurants = save->Restaurants();
  EXPECT_EQ(Where(restaurants.GetLastUnlockedLevelInRestaurant("sf.a")), std::make_pair(0, 0));
  Win("sf.a", 0, 0);
  Win("sf.a", 1, 0);
  // Levels 0 and 1 each have one won stage, which is enough to open level 2, where no stage is won
  // yet.
  EXPECT_EQ(Where(restaurants.GetLastUnlockedLevelInRestaurant("sf.a")), std::make_pair(2, 0));
  EXPECT_EQ(Where(restaurants.GetSuggestedLevelInRestaurant("sf.a")), std::make_pair(2, 0));
  for (int level = 0; level < 5; ++level)
    for (int stage = 0; stage < 3; ++stage) Win("sf.a", level, stage);
  // With everything won there is no level 5 to open, so the last unlocked level stays at 4, while
  // the suggestion moves to that level's last stage.
  EXPECT_EQ(Where(restaurants.GetLastUnlockedLevelInRestaurant("sf.a")), std::make_pair(4, 0));
  EXPECT_EQ(Where(restaurants.GetSuggestedLevelInRestaurant("sf.a")), std::make_pair(4, 2));
  save->ExtraJobs().GenerateExtraJob("sf.a", 1);
  // The extra job on level 1 takes precedence over the suggestion of (4, 2) that stood before it.
  EXPECT_EQ(Where(restaurants.GetSuggestedLevelInRestaurant("sf.a")), std::make_pair(1, 2));
  // A festival level holds one stage: the later stages are not there to visit.
  Win("ff.grill", 1, 0);
  // Only level 1 is won, so the suggestion goes back to the unplayed level 0 and its one stage.
  EXPECT_EQ(Where(restaurants.GetSuggestedLevelInRestaurant("ff.grill")), std::make_pair(0, 0));
}

TEST_F(SectionsTest, ClearingTheFestivalForgetsItsRestaurantsLevels) {
  Win("ff.grill", 0, 0);
  save->FoodFestival().RewardClaimed();
  // The festival's id is "GrillParty" and its restaurant's is "ff.grill", so the levels are
  // forgotten only if the restaurant is looked up through the festival's configuration.
  save->FoodFestival().ClearProgress();
  EXPECT_EQ(save->Restaurants().GetCompletedStagesCountForRestaurant("ff.grill"), 0);
  EXPECT_FALSE(save->FoodFestival().WasRewardClaimed());
  EXPECT_EQ(save->FoodFestival().DateTimeOfLastReset(), tracking->clock.now);
}

TEST_F(SectionsTest, LivesAreClampedAndUnchangedValuesRaiseNothing) {
  auto& items = save->Items();
  std::vector<int> seen;
  Base::Lifetime owner;
  items.LivesChanged.Connect([&](int lives) { seen.push_back(lives); }, owner);
  // The new save holds 5 lives. Writing -3 stores 0, 9 is cut to the limit of 5, the next 5
  // changes nothing, and 2 is stored as it is. That makes three signals from four writes, each
  // with the stored value and not the written one.
  for (auto [written, stored] : std::vector<std::pair<int, int>>{{-3, 0}, {9, 5}, {5, 5}, {2, 2}}) {
    items.SetLives(written);
    EXPECT_EQ(items.Lives(), stored) << written;
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 5, 2}));
}

TEST_F(SectionsTest, CoinsAreKeptPerCityAndNeverGoBelowZero) {
  auto& items = save->Items();
  // Taking nothing succeeds even for a city that has no balance yet.
  EXPECT_TRUE(items.TryReduceSoftCurrency("ny", 0));
  EXPECT_FALSE(items.TryReduceSoftCurrency("ny", 1));
  items.AddSoftCurrency("sf", 30, "test");
  // A refused reduction takes nothing: the full 30 coins are still there for the next call.
  EXPECT_FALSE(items.TryReduceSoftCurrency("sf", 31));
  EXPECT_TRUE(items.TryReduceSoftCurrency("sf", 30));
  EXPECT_EQ(items.GetSoftCurrencyCount("sf"), 0);
  items.AddSoftCurrencyToAllUnlockedCities(5, "gift");
  EXPECT_EQ(items.GetSoftCurrencyCount("sf"), 5) << "sf is always unlocked";
  // City "ff" is in the configuration but has not been unlocked, so the gift passes it by.
  EXPECT_EQ(items.GetSoftCurrencyCount("ff"), 0);
}

TEST_F(SectionsTest, GemsAndItemsAreAnnouncedOnlyWhenTheStoreTookThem) {
  auto& items = save->Items();
  EXPECT_EQ(items.HardCurrency(), 0) << "a store without data for gems reads 0, not -1";
  std::vector<std::string> events;
  Base::Lifetime owner;
  // All three handlers write to one list, so the comparison below checks the order of the signals
  // as well as their values.
  items.HardCurrencyChanged.Connect(
      [&](int count, int change) { events.push_back(fmt::format("changed {} {}", count, change)); },
      owner);
  items.HardCurrencyAdded.Connect(
      [&](int amount, std::string) { events.push_back(fmt::format("added {}", amount)); }, owner);
  items.ConsumableItemAdded.Connect(
      [&](std::string id, int amount, std::string) {
        events.push_back(fmt::format("item {} {}", id, amount));
      },
      owner);
  items.AddHardCurrency(10, "test");
  items.AddConsumableItems("BoostDontBurn", 2, "test");
  // An id that the store does not take as a consumable item leaves no event behind.
  items.AddConsumableItems("NotConsumable", 2, "test");
  EXPECT_EQ(events,
            (std::vector<std::string>{"changed 10 10", "added 10", "item BoostDontBurn 2"}));
  EXPECT_FALSE(items.TryReduceHardCurrency(11));
  // The refused 11 left the balance at 10, so 10 - 4 leaves 6.
  EXPECT_TRUE(items.TryReduceHardCurrency(4));
  EXPECT_EQ(items.HardCurrency(), 6);
}

TEST_F(SectionsTest, InfiniteLivesAddUpAndEndByTheServerClock) {
  auto& boosters = save->Boosters();
  EXPECT_FALSE(boosters.IsInifinityLifeEnabled());
  const DateTime start = tracking->clock.now;
  boosters.AddTimeToInfinityLife("BoostInfinityLifeBig");
  // The second booster extends the end that the first one set and does not start again from now: 2
  // x 3600 = 7200 seconds.
  boosters.AddTimeToInfinityLife("BoostInfinityLifeBig");
  EXPECT_EQ(boosters.GetInfinityLifeEndDateTime(), start + TimeSpan::FromSeconds(7200));
  // Shows that running infinite lives count as having lives even when the stored number is 0. Once
  // the time is over, the same 0 means there are none.
  save->Items().SetLives(0);
  EXPECT_TRUE(save->Items().HasLives());
  tracking->clock.now = start + TimeSpan::FromSeconds(7201);
  EXPECT_FALSE(boosters.IsInifinityLifeEnabled());
  // After the end has passed, the end date reads as the smallest date and not as the old one.
  EXPECT_EQ(boosters.GetInfinityLifeEndDateTime(), DateTime::MinValue());
  EXPECT_FALSE(save->Items().HasLives());
}

TEST_F(SectionsTest, AVideoLocksAfterItsViewsUntilItsDownTimeHasPassed) {
  auto& adverts = save->Adverts();
  EXPECT_EQ(adverts.GetVideoAdLockRemainingTime("VideoForLifes"), TimeSpan());
  // Uses up the three views that the configuration allows. The lock still depends on its begin
  // time, which the caller has to set separately.
  for (int view = 0; view < 3; ++view) adverts.IncrementVideoAdDisplayCount("VideoForLifes");
  EXPECT_FALSE(adverts.IsVideoAdLocked("VideoForLifes")) << "the lock has not begun";
  const DateTime begin = tracking->clock.now;
  adverts.SetVideoAdLockBeginTime("VideoForLifes", begin);
  EXPECT_TRUE(adverts.IsVideoAdLocked("VideoForLifes"));
  tracking->clock.now = begin + TimeSpan::FromSeconds(3599);
  // 3600 - 3599 leaves one second.
  EXPECT_EQ(adverts.GetVideoAdLockRemainingTime("VideoForLifes"), TimeSpan::FromSeconds(1));
  // The boundary belongs to the open side: at exactly 3600 seconds the video is available again.
  tracking->clock.now = begin + TimeSpan::FromSeconds(3600);
  EXPECT_FALSE(adverts.IsVideoAdLocked("VideoForLifes"));
  EXPECT_FALSE(adverts.IsVideoAdLocked("Unknown")) << "an id without a shop entry never locks";
}

TEST_F(SectionsTest, AProgressivePeriodStartsOnceAndNeverGoesBack) {
  auto& adverts = save->Adverts();
  const DateTime period(2025, 6, 1, 8, 0, 0);
  adverts.ClaimAdsProgressiveReward();
  // The call returns true only when it moves to a later period. The same period again, or one a
  // minute earlier, gives false.
  EXPECT_TRUE(adverts.CurrentProgressiveAdsRefresh(period));
  EXPECT_FALSE(adverts.CurrentProgressiveAdsRefresh(period));
  EXPECT_FALSE(adverts.CurrentProgressiveAdsRefresh(period - TimeSpan::FromSeconds(60)));
  // Starting the period leaves the count at 0, although a reward was claimed before it.
  EXPECT_EQ(adverts.ProgressiveAdsWatched(), 0);
  EXPECT_EQ(adverts.LastProgressiveAdsCityId(), std::optional<std::string>("sf"));
}

TEST_F(SectionsTest, TheLastTierFinishesAnAchievement) {
  auto& achievements = save->Achievements();
  // An id with no data reads as tier -1, so that tier 0 can mean a claimed tier.
  EXPECT_EQ(achievements.GetProgressData("a").lastClaimedTier, -1);
  achievements.UpdateData("a", 2, 1, 40);
  EXPECT_FALSE(achievements.IsAchievementFinished("a"));
  // The calls differ only in the third argument: 1 leaves the achievement open, and 2, equal to
  // the second argument, finishes it.
  achievements.UpdateData("a", 2, 2, 40);
  EXPECT_TRUE(achievements.IsAchievementFinished("a"));
  achievements.ClearData("a");
  EXPECT_EQ(achievements.GetProgress("a"), 0);
  EXPECT_FALSE(achievements.IsAchievementFinished("a"));
}

TEST_F(SectionsTest, NotificationRequestsWaitLongerEachTime) {
  auto& notifications = save->Notifications();
  // A new save may ask at once. After the first request the wait is 7 days, and after the second
  // 30.
  EXPECT_TRUE(notifications.ShowNotificationRequest());
  const DateTime asked = tracking->clock.now;
  notifications.IncreaseNotificationsRequest();
  for (auto [days, shown] : std::vector<std::pair<int, bool>>{{6, false}, {7, true}}) {
    tracking->clock.now = asked + TimeSpan::FromDays(days);
    EXPECT_EQ(notifications.ShowNotificationRequest(), shown) << days;
  }
  notifications.IncreaseNotificationsRequest();
  // The loop above left the clock 7 days after the first request, so the second wait is measured
  // from there.
  const DateTime second = tracking->clock.now;
  for (auto [days, shown] : std::vector<std::pair<int, bool>>{{29, false}, {30, true}}) {
    tracking->clock.now = second + TimeSpan::FromDays(days);
    EXPECT_EQ(notifications.ShowNotificationRequest(), shown) << days;
  }
  notifications.SetNotificationsOSRequested();
  // The 30 days are over and the request was due a moment ago, but once the system has been asked
  // it is not shown again.
  EXPECT_FALSE(notifications.ShowNotificationRequest());
}

TEST_F(SectionsTest, TheLeaveDateIsKeptInBothPlaces) {
  const DateTime left(2025, 5, 30, 9, 0, 0);
  save->Local().SetLeaveGameDate(left);
  EXPECT_EQ(save->Notifications().LeaveGameDate(), left) << "falls back to the local copy";
  // The other direction: setting the date on the notifications also replaces the local copy.
  save->Notifications().SetLeaveGameDate(DateTime(2025, 5, 31, 9, 0, 0));
  EXPECT_EQ(save->Local().LeaveGameDate(), DateTime(2025, 5, 31, 9, 0, 0));
}

TEST_F(SectionsTest, TheRateMeCountersKeepTheLatestFourResults) {
  auto& rateMe = save->RateMePopup();
  // Five results go in and four are kept, so the first win drops out and false, true, true, true
  // remains. That gives a streak of 3 and a count of 4.
  for (bool won : {true, false, true, true, true}) rateMe.SetLevelDoneResult(won);
  EXPECT_TRUE(rateMe.GetLastAmountLevelsCheck());
  EXPECT_EQ(rateMe.GetWinStreak(), 3);
  EXPECT_EQ(rateMe.GetLevelsFinishedFromLastPopup(), 4);
  rateMe.ResetCountersOnShowPopup();
  EXPECT_EQ(rateMe.GetWinStreak(), 0);
  EXPECT_EQ(rateMe.GetGameCloseTime(), DateTime::MaxValue());
  // Pausing the application is what records the close time; until then it stays at the largest
  // date, even after the counters are reset.
  host.ApplicationPause().Raise(true);
  EXPECT_EQ(rateMe.GetGameCloseTime(), tracking->clock.now);
}

TEST_F(SectionsTest, DailyRecordsHandOutCopiesAndTutorialsCanBeReopened) {
  save->DailyLogin().RegisterLogin(tracking->clock.now, false);
  // The streak counts calls here: two logins at the same clock time make 2.
  save->DailyLogin().RegisterLogin(tracking->clock.now, false);
  EXPECT_EQ(save->DailyLogin().LoginStreak(), 2);
  save->DailyQuests().SetNewQuest({3, 1}, 1);
  auto ids = save->DailyQuests().GetCompletedQuestsIds();
  // Changes only the caller's list; the stored ids must stay 3 and 1, in the order given.
  ids.push_back(9);
  EXPECT_EQ(save->DailyQuests().GetCompletedQuestsIds(), (std::vector<int>{3, 1}));
  save->TimedBundlePack().AddTimedBundle("b", tracking->clock.now, {"x"});
  // A second bundle under an id already in use does not replace the first, so "x" can still be
  // bought.
  save->TimedBundlePack().AddTimedBundle("b", tracking->clock.now, {"y"});
  save->TimedBundlePack().SetBundleItemPurchased("b", "x");
  EXPECT_TRUE(save->TimedBundlePack().IsBundleItemPurchased("b", "x"));
  EXPECT_FALSE(save->TimedBundlePack().IsBundleItemPurchased("b", "y")) << "the first one wins";

  const auto first = static_cast<Data::TutorialType>(1);
  save->Tutorials().SetTutorialTypeCompleted(first);
  save->Tutorials().SetTutorialTypeCompleteStatus(first, false);
  EXPECT_FALSE(save->Tutorials().IsTutorialTypeCompleted(first));
}

}  // namespace
}  // namespace Simmerak::Testing
