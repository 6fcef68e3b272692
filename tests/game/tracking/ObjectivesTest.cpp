/*
 * Runs the counting kinds side by side, one or two goals for each, and checks which events move
 * which goal. Kinds outside a level follow the save, the store, the city and the daily login.
 * Within a level some kinds count at once, while others gather silently and add their sum when the
 * level ends or a streak breaks. Events are mostly raised by hand on the game, restaurant or
 * gameplay signals, so the order of the raises decides the result. All goals are live in every
 * test, and one event can move several of them.
 */
#include <gtest/gtest.h>

#include "game/city/City.h"
#include "game/config/Cities.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/dishes/Order.h"
#include "game/save/DailyRecords.h"
#include "game/save/MetaSections.h"
#include "game/save/WealthSections.h"
#include "game/tracking/Achievement.h"
#include "game/tracking/DailyLogin.h"
#include "game/tracking/ExtraJobs.h"
#include "game/tracking/TrackingFixture.h"

namespace Simmerak::Tracking {
namespace {

using namespace Testing;
using Gameplay::Restaurants::Testing::MakeDish;
namespace Rules = Gameplay::Restaurants;

// One row of the table below; the id is what the tests look goals up by, and an empty parameter
// leaves the kind unrestricted or on its fallback.
struct Kind {
  const char* id;
  const char* kind;
  const char* parameter;
};

// One goal per kind, each with tiers 2, 4 and 1000.
constexpr Kind kinds[] = {
    {"ingredients", "AddIngredientsObjective", ""},
    {"upgrades", "BuyUpgradesObjective", ""},
    {"gems", "CollectGemsObjective", ""},
    {"gold", "CollectGoldObjective", "goal"},
    {"likes", "CollectLikesObjective", ""},
    {"stars", "CollectStarsObjective", "sf.b,sf.x"},
    {"levels", "CompleteLevelsObjective", "sf.a"},
    {"dummy", "DummyObjective", ""},
    {"shifts", "FinishExtraShiftObjective", ""},
    {"upgraded", "FullyUpgradeRestaurantsObjective", ""},
    {"logins", "LoginDaysObjective", ""},
    {"streak", "LoginDaysStreakObjective", ""},
    {"combo", "MakeComboObjective", "4"},
    {"anycombo", "MakeComboObjective", ""},
    {"women", "ServeCustomersObjective", "femaleOnly"},
    {"customers", "ServeCustomersObjective", ""},
    {"customerstreak", "ServeCustomersStreakObjective", ""},
    {"dishes", "ServeDishesObjective", ""},
    {"dishstreak", "ServeDishesStreakObjective", ""},
    {"drinks", "ServeDrinksObjective", ""},
    {"special", "ServeSpecialCustomersObjective", ""},
    {"landmarks", "UnlockLandmarksObjective", ""},
    {"restaurants", "UnlockRestaurantsObjective", ""},
    {"wins", "WinObjective", ""},
    {"secondstage", "WinStageObjective", "1"},
    {"winstreak", "WinStreakObjective", ""},
};

// Builds the goals from the table and adds the data other kinds depend on: extra jobs open after
// one completed level, and the landmark sf.l1 gets its first level at one progress point.
std::string KindsDocument() {
  std::string list;
  for (const Kind& kind : kinds) {
    if (!list.empty()) list += ",";
    list +=
        R"({"id":")" + std::string(kind.id) +
        R"(","titleLocaleKey":"T","titleDescriptionKey":"D","objectiveTypeName":")" + kind.kind +
        R"(","parameter":")" + kind.parameter + R"(","tiers":[)" +
        R"({"tierRequirement":2,"tierReward":{"items":[{"type":"SoftCurrency","amount":1}]}},)"
        R"({"tierRequirement":4,"tierReward":{"items":[{"type":"SoftCurrency","amount":1}]}},)"
        R"({"tierRequirement":1000,"tierReward":{"items":[{"type":"SoftCurrency","amount":1}]}}]})";
  }
  return R"("AchievementsConfig":{"achievementsData":[)" + list + R"(]},
    "ExtraJobsExternalConfigNode":{"extraJobsData":{"minimumLevelsCompleted":1,"jobSpawnDelayInMinutes":120,"starsRequired":0}},
    "sf.Landmarks":{"core_InstanceType":"Simmerak.Data.ConfigNodes.LandmarksConfigNode","cityId":"sf","landmarksData":[{"id":"sf.l1","name":"L1","specialCustomerId":"surfer"}]},
    "BuildingLevelsExternalConfig":{"buildings":[{"id":"sf.a+1","progressPointsRequired":0},{"id":"sf.b+1","progressPointsRequired":0},{"id":"sf.l1+1","progressPointsRequired":1}]})";
}

class ObjectivesTest : public TrackingTest {
 protected:
  ObjectivesTest() : TrackingTest(KindsDocument()) {}
  // The id must be in the table above, because the lookup is dereferenced without a check.
  int Progress(const std::string& id) {
    return module->AchievementSubmodule()->GetAchievement(id)->Progress();
  }
  Achievement& Get(const std::string& id) {
    return *module->AchievementSubmodule()->GetAchievement(id);
  }
  // Completes an order for a new one-dish customer. The customer is stored before the signal is
  // raised, so handlers and the returned reference point to an object that lives as long as the
  // fixture.
  Rules::Customer& Served(RunningLevel& level, bool female = false) {
    customers.push_back(std::make_unique<Rules::Customer>(Rules::Order({MakeDish("a")})));
    customers.back()->IsFemale = female;
    level.Game().OrderCompleted.Raise(*customers.back());
    return *customers.back();
  }
  // Held through pointers so that earlier references stay valid when the vector grows.
  std::vector<std::unique_ptr<Rules::Customer>> customers;
};

TEST_F(ObjectivesTest, TheKindsOutsideALevelCountTheirOwnEvents) {
  // Written before the start, since the dummy goal is expected to show just what the save holds.
  save->Achievements().UpdateProgress("dummy", 3);
  Start();
  EXPECT_EQ(Progress("dummy"), 3);
  EXPECT_EQ(Progress("logins"), 1);  // the day's login is registered before the goals start
  EXPECT_EQ(Progress("streak"), 1);

  store->UpgradePurchaseSucceeded.Raise("sf.a.cooker", 10, "upgrades", "coins");
  EXPECT_EQ(Progress("upgrades"), 1);

  save->Items().AddHardCurrency(7, "test");
  EXPECT_EQ(Progress("gems"), 7);
  // 7 gems pass the requirements 2 and 4 but not 1000, which makes tier 1 the highest completed.
  EXPECT_EQ(Get("gems").CompletedTier(), 1);

  // The gold goal takes the city's coin goal as its first tier and keeps it.
  EXPECT_EQ(save->Achievements().GetCustomParameter("gold"), "250");
  EXPECT_EQ(Get("gold").FormattedProgress(), "0/250");
  save->Items().AddSoftCurrency("sf", 40, "test");
  save->Items().TryReduceSoftCurrency("sf", 30);
  // Only the gain of 40 counts; spending 30 does not lower the progress.
  EXPECT_EQ(Progress("gold"), 40);

  // Stage 0 wins outside the excluded restaurants; any win of stage 1.
  Win("sf.a", 0, 0);
  Win("sf.a", 0, 0);
  Win("sf.b", 0, 0);
  Win("sf.a", 1, 1);
  // Of the four wins, the two of stage 0 in sf.a count. The one in sf.b is excluded by the goal's
  // parameter and the last belongs to stage 1.
  EXPECT_EQ(Progress("stars"), 2);
  EXPECT_EQ(Progress("secondstage"), 1);
  EXPECT_EQ(Progress("levels"), 2);  // the stages of sf.a completed, not the wins

  // An extra shift counts once it is won; a whole level must be won for one to be offered.
  Win("sf.a", 2);
  ASSERT_TRUE(module->ExtraJobs().GetExtraJob()->Created());
  if (module->ExtraJobs().GetExtraJob()->InProgress()) module->ExtraJobs().CompleteExtraJob();
  EXPECT_EQ(Progress("shifts"), 1);

  // Logins follow the daily login at each midnight.
  Pass(15 * 3600);
  EXPECT_EQ(Progress("logins"), 2);
  EXPECT_EQ(Progress("streak"), 2);
}

TEST_F(ObjectivesTest, TheCityKindsRecountWhenACityStarts) {
  Start();
  auto city = dataModule->configuration->Cities()->GetCityData("sf");
  // Has to come before the map is built and announced, so that the recount finds the landmark
  // already unlocked.
  Win("sf.a", 0, 0);  // one point: the landmark's first level
  City::City map(city);
  map.Initialize();
  // The city is set before the signal is raised, so that it is in place when the handlers run.
  gameplay->city = &map;
  gameplay->CityInitialized.Raise("sf");
  EXPECT_EQ(Progress("landmarks"), 1);
  // Only a lower bound, as the exact number of unlocked restaurants does not matter to this test;
  // the next check compares the two goals with each other.
  EXPECT_GE(Progress("restaurants"), 1);
  // No restaurant here has upgrades, so every unlocked one is fully upgraded.
  EXPECT_EQ(Progress("upgraded"), Progress("restaurants"));
  // The map is local to this test while the gameplay belongs to the fixture, so the pointer must
  // not outlive it.
  gameplay->city = nullptr;
}

TEST_F(ObjectivesTest, LevelKindsCountSilentlyAndAddTheLevelWhenItEnds) {
  Start();
  {
    RunningLevel level(*gameplay, Data::RestaurantGameGoal::CollectLikes);
    auto& restaurant = level.Restaurant();
    auto& game = level.Game();
    // Only the first of the three is female, which gives 1 for the "women" goal and 3 for
    // "customers".
    for (int i = 0; i < 3; ++i) Served(level, i == 0);
    for (int i = 0; i < 5; ++i) game.DishServed.Raise(MakeDish("a"), 10);
    for (int i = 0; i < 2; ++i) restaurant.AutoProcessorDishServed.Raise();
    // From "a" to "a,b" is one ingredient more, hence a progress of 1 at the end.
    restaurant.TransitionApplied.Raise(Rules::Transition(MakeDish("a"), MakeDish("a,b")));
    Rules::SpecialCustomer special(Rules::Order({MakeDish("a")}), "surfer");
    // A special customer goes through the same signal as the others and so counts for two goals:
    // "special" gets 1 and "customers" rises to 4.
    game.OrderCompleted.Raise(special);
    game.progress.SetCollectedLikes(6);
    // Nothing moves until the level ends...
    EXPECT_EQ(Progress("customers"), 0);
    EXPECT_EQ(Progress("dishes"), 0);
    // ...except the kinds that count each event at once.
    game.combo.ComboEnded.Raise(4, 0);
    game.combo.ComboEnded.Raise(5, 0);
    game.combo.ComboEnded.Raise(2, 0);
    game.Finished.Raise(true);
    // The goal set to 4 counts one of the three combos: a longer combo of 5 does not count for it
    // as well.
    EXPECT_EQ(Progress("combo"), 1);
    EXPECT_EQ(Progress("anycombo"), 2);
    EXPECT_EQ(Progress("wins"), 1);
    // Ending the level is what makes the silent kinds add their sums; the checks after this block
    // depend on it.
    level.End();
  }
  EXPECT_EQ(Progress("customers"), 4);  // three plus the special one
  EXPECT_EQ(Progress("women"), 1);
  EXPECT_EQ(Progress("special"), 1);
  EXPECT_EQ(Progress("dishes"), 5);
  EXPECT_EQ(Get("dishes").CompletedTier(), 1);  // both tiers crossed in the one step
  EXPECT_EQ(Progress("drinks"), 2);
  EXPECT_EQ(Progress("ingredients"), 1);
  EXPECT_EQ(Progress("likes"), 6);
  // Between levels nothing is attached.
  gameplay->LevelEnd.Raise(Flow::LevelEndType::Win);
  // The same signal raised during a level does extend the win streak, as the next test shows.
  EXPECT_EQ(Progress("winstreak"), 0);
}

TEST_F(ObjectivesTest, StreaksBreakAfterTheirCountReachedTheTiers) {
  Start();
  {
    RunningLevel level(*gameplay);
    for (int i = 0; i < 3; ++i) Served(level);
    // A failed order adds the streak first (its tiers are reached), then starts over.
    level.Game().OrderFailed.Raise(Rules::Order({MakeDish("a")}));
    // Three customers pass the requirement 2 but not 4, so tier 0 is completed. The tier stays
    // completed although the progress is back at 0.
    EXPECT_EQ(Get("customerstreak").CompletedTier(), 0);
    EXPECT_EQ(Progress("customerstreak"), 0);
    // Begins a new streak that is not added until the level ends, where it shows as 1.
    Served(level);

    auto cookerData = std::make_shared<Data::TemporalTransformerDataContainer>();
    cookerData->id = "sf.a.cooker";
    Rules::TemporalTransformer cooker(std::make_shared<Data::TemporalTransformerData>(cookerData));
    for (int i = 0; i < 4; ++i)
      level.Restaurant().TransferApplied.Raise(Rules::DishTransferData(MakeDish("a"), &cooker, 0));
    // This transfer names no device. The four before it already reach the tiers at 2 and 4, so the
    // completed tier is 1 whether or not this one counts.
    level.Restaurant().TransferApplied.Raise(Rules::DishTransferData(MakeDish("a"), nullptr, 0));
    Rules::Transition burn(MakeDish("a"), MakeDish("burnt"));
    // Set before the raise, because the burning is what ends the dish streak; its sum is added
    // first, as with a failed order.
    burn.TransitionType = Rules::Records::DishTransitionType::Burning;
    level.Restaurant().TemporalTransitionApplied.Raise(burn);
    EXPECT_EQ(Get("dishstreak").CompletedTier(), 1);
    EXPECT_EQ(Progress("dishstreak"), 0);

    gameplay->LevelEnd.Raise(Flow::LevelEndType::Win);
    // The level is still attached after the first signal, so both wins count; leaving the level
    // then sets the streak back to 0.
    gameplay->LevelEnd.Raise(Flow::LevelEndType::Win);
    EXPECT_EQ(Progress("winstreak"), 2);
    gameplay->LevelEnd.Raise(Flow::LevelEndType::Exit);
    EXPECT_EQ(Progress("winstreak"), 0);
    level.End();
  }
  EXPECT_EQ(Progress("customerstreak"), 1);
}

TEST_F(ObjectivesTest, BadParametersAreReportedAndFallBack) {
  Tarvello::Testing::ConsoleCapture console;
  Start();
  // The "anycombo" goal has an empty parameter, which is reported and read as level 0.
  EXPECT_TRUE(console.Has("Achievement anycombo is tracking combo on level 0."));
  // Replaces the coin goal kept in the save with text that is no number. After the restart the
  // goal falls back to its configured first tier, so it shows "0/2" and not "0/250".
  save->Achievements().UpdateCustomParameter("gold", "many");
  Start();
  EXPECT_TRUE(
      console.Has("Could not convert custom parameter of CollectGoldObjective to integer!"));
  EXPECT_EQ(Get("gold").FormattedProgress(), "0/2");
}

}  // namespace
}  // namespace Simmerak::Tracking
