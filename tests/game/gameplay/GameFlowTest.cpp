/*
 * Plays levels around one coffee machine and checks the rules that span a whole level: who comes
 * in and when, how time is counted, and what a served dish earns. The fixture sets up the kitchen,
 * each test adjusts the stage, level or configuration before Start, and Run then moves time on.
 * Boosts and limits count the level's own time, which stands still during a pause or a hold, so
 * several tests compare it with time run on the clock.
 */
#include "LevelFixture.h"

#include <cstdlib>
#include <vector>

#include "base/Random.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Transformers.h"

namespace Simmerak::Gameplay::Restaurants::Testing {
namespace {

/// A drink machine that fills by itself, and customers from the level's queue.
class GameFlow : public LevelTest {
 protected:
  GameFlow() {
    // Each 4 in the money sums below is this price.
    config.prices = {{"coffee", 4}};
    config.recipes = {D("coffee")};
    save.unlockedLevels = {{"coffee", 1}};
    auto coffee = AddDevice<Data::GeneratorDataContainer>("coffee");
    coffee->generatedDish = D("coffee");
    coffee->requireInput = false;
    coffee->capacity = 1;
    // An emptied machine is full again after a second, which is why tests run 1.05 seconds between
    // two servings.
    coffee->time = 1;
  }
};

TEST_F(GameFlow, SpecialCustomerIsAmongTheFirstFourToEnter) {
  config.specialCustomers["vip"] = SpecialCustomerRecord("vip", "StopTime", "");
  specialCustomer = "vip";
  struct Case {
    int orders;
    int latest;
  };
  // With 10 orders the special customer must be among the first four. With 2 it must be the first,
  // and with 1 there is no other place.
  for (auto [orders, latest] : {Case{10, 4}, Case{2, 1}, Case{1, 1}}) {
    for (int seed = 0; seed < 8; ++seed) {
      // The place is drawn at random, so each case is tried with eight fixed seeds that give the
      // same result on each run.
      Base::Random::Default().Seed(seed);
      stage->customersCount = orders;
      stage->ordersPlaced = orders;
      Start();
      int entered = 0, specialAt = 0;
      Base::Lifetime watch;
      game().CustomerSpawned.Connect(
          [&](Customer& customer) {
            // Counting before the check makes the first customer number 1, so a specialAt of 0
            // means that none came.
            ++entered;
            if (dynamic_cast<SpecialCustomer*>(&customer)) specialAt = entered;
          },
          watch);
      // Clears the room after each entry, or the limit of four would turn customers away and the
      // queue would not run out.
      while (game().CustomersLeft() > 0)
        game().ForceCustomerSpawn(), game().MutableActiveCustomers().clear();
      EXPECT_GE(specialAt, 1) << orders;
      EXPECT_LE(specialAt, latest) << orders << " seed " << seed;
      Stop();
    }
  }
}

TEST_F(GameFlow, AFullRestaurantLetsNoFifthCustomerInAndRetriesTwoSecondsLater) {
  stage->customersCount = 6;
  stage->ordersPlaced = 6;
  Start();
  for (int i = 0; i < 4; ++i) game().ForceCustomerSpawn();
  EXPECT_EQ(game().ActiveCustomerCount(), 4);
  // A refused customer is not lost: the next attempt is set for 2 seconds later.
  game().ForceCustomerSpawn();
  EXPECT_EQ(game().ActiveCustomerCount(), 4);
  EXPECT_FLOAT_EQ(game().timeUntilNextCustomerSpawn, 2);
  // In the first tutorial the room is already full with two customers.
  tutorial.type = ILevelTutorial::Type::FirstTutorial;
  game().MutableActiveCustomers().resize(2);
  game().ForceCustomerSpawn();
  EXPECT_EQ(game().ActiveCustomerCount(), 2);
}

// A customer comes in after its delay, or at once when something starts it early; either way it
// starts once and never cancels a delayed call that is not pending (the host warns of each).
TEST_F(GameFlow, ACustomerStartsOnceWithoutCancellingACallThatIsNotPending) {
  stage->customersCount = 3;
  stage->ordersPlaced = 3;
  config.initializationDelay = 0.5f;
  Start();
  // Both customers are in the room but wait 0.5 seconds before they start.
  game().ForceCustomerSpawn();
  game().ForceCustomerSpawn();
  int initialized = 0;
  Base::Lifetime watch;
  game().CustomerInitialized.Connect([&](Customer&) { ++initialized; }, watch);
  game().ActiveCustomers()[1]->Initialize();  // early: its delayed start is called off
  Run(1);
  // One started early and one after its delay. A count of 3 would mean that the early one had
  // started twice.
  EXPECT_EQ(initialized, 2);
  EXPECT_EQ(host.MissedCancels(), 0);
  EXPECT_EQ(host.PendingCalls(), 0u);
}

TEST_F(GameFlow, TimeLimitCountsWholeSecondsAndEndsTheLevel) {
  level->SetGameRestriction(Records::RestaurantGameRestriction::Time);
  stage->playTime = 10;
  level->SetGoalType(Records::RestaurantGameGoal::ServeCustomers);
  // Nobody is served, so the goal stays unmet and running out of time is a loss.
  stage->customersToWin = 1;
  Start();
  std::vector<int> shown;
  Base::Lifetime watch;
  game().TimeLeftChanged.Connect([&](int left) { shown.push_back(left); }, watch);
  Run(9.3f);
  // Only whole seconds show: with 0.7 seconds left the display is at 0, yet the level runs on
  // until the full 10 have passed.
  EXPECT_EQ(game().TimeLeft(), 0);
  EXPECT_EQ(shown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_TRUE(game().GameIsRunning());
  Run(0.75f);
  EXPECT_FALSE(game().GameIsRunning());
  EXPECT_EQ(tutorial.timeUp, 1);
  EXPECT_EQ(ui.fail, 1);
}

TEST_F(GameFlow, DrinksFromANoInputMachineEarnTheDrinkBonus) {
  config.startOffset = 1000;
  Start();
  Run(1.05f);
  auto& machine = Get<Generator>("coffee");
  ASSERT_TRUE(machine.GetDish(0));
  game().Multipliers.DrinkBonusMoney.Add(3, Base::TimeSpan::FromSeconds(10));
  // The guest orders two coffees, so both servings go to the same customer.
  Guest({"coffee", "coffee"});
  EXPECT_TRUE(machine.TryPerformAction(0));
  EXPECT_EQ(restaurant->PotentialDrinkNames(), std::vector<std::string>{"[coffee+1]"});
  EXPECT_EQ(game().progress.CollectedDishMoney, 4 + 3);
  Run(1.05f);
  game().Multipliers.DishBonusMoney.Add(
      -10, Base::TimeSpan::FromSeconds(10));  // a negative bonus adds nothing
  EXPECT_TRUE(machine.TryPerformAction(0));
  // The drink bonus of 3 is still active, and with the -10 it sums to -7. That counts as 0, so the
  // second coffee earns its bare price of 4 and the total is 11.
  EXPECT_EQ(game().progress.CollectedDishMoney, 4 + 3 + 4);
}

Base::TimeSpan Seconds(double seconds) { return Base::TimeSpan::FromSeconds(seconds); }

TEST_F(GameFlow, ATimedBoostCountsLevelTimeSoAPauseDoesNotUseItUp) {
  config.startOffset = 1000;
  Start();
  Run(1.05f);
  auto& machine = Get<Generator>("coffee");
  // The boost starts at 1.05 seconds of level time and so lasts until about 6.05.
  game().Multipliers.DishMoneyMultiplier.AddMultiplier(2, Seconds(5));
  game().PauseGame();
  // Ten seconds pass on the clock, twice the boost's length, but none of them in the level.
  Run(10);
  game().UnpauseGame();
  EXPECT_NEAR(game().IndependentModeTimePassed(), 1.05f, 0.02f);
  Guest({"coffee", "coffee"});
  ASSERT_TRUE(machine.TryPerformAction(0));
  EXPECT_EQ(game().progress.CollectedDishMoney, 2 * 4) << "the boost waited out the pause";
  // Takes level time past the boost's end and also refills the machine.
  Run(5);
  ASSERT_TRUE(machine.TryPerformAction(0));
  EXPECT_EQ(game().progress.CollectedDishMoney, 2 * 4 + 4) << "five seconds of play ended it";
}

TEST_F(GameFlow, ANoticeHoldsTheLevelApartFromItsOwnPause) {
  // Each step: pause (+1) or unpause (-1) by the level's windows, hold (+2) or release (-2) by a
  // notice; then whether the level's clock runs.
  struct Case {
    const char* name;
    std::vector<int> steps;
    bool runs;
  };
  const Case cases[] = {
      {"a notice alone", {2}, false},
      {"a notice that closed", {2, -2}, true},
      {"the pause panel closed under a notice", {1, 2, -1}, false},
      {"a notice closed over the pause panel", {1, 2, -2}, false},
      {"both closed", {2, 1, -1, -2}, true},
  };
  Start();
  for (const Case& c : cases) {
    for (int step : c.steps) {
      if (step == 1) game().PauseGame();
      if (step == -1) game().UnpauseGame();
      if (std::abs(step) == 2) game().HoldForNotice(step > 0);
    }
    // The pause and the hold are separate, and the level runs again once neither is left, in
    // whichever order they end.
    EXPECT_EQ(game().IsPaused(), !c.runs) << c.name;
    EXPECT_EQ(time.TimeScale(), c.runs ? 1 : 0) << c.name;
    // Lets go of both, as some rows end with one still on; for the other rows the extra release
    // must change nothing.
    game().UnpauseGame();
    game().HoldForNotice(false);
  }
}

// The window a level starts from can come many frames after the level's loop has started; until
// it has been closed no guest comes in and no time is used up, and then the level starts afresh.
TEST_F(GameFlow, ALevelHeldAtItsStartLetsNoGuestInAndUsesNoTimeUntilLetGo) {
  level->SetGameRestriction(Records::RestaurantGameRestriction::Time);
  stage->playTime = 60;
  stage->customersCount = 5;
  stage->ordersPlaced = 5;
  Start();
  // The hold comes after Start, while the level's loop is already going.
  game().HoldStart(true);
  int entered = 0;
  Base::Lifetime watch;
  game().CustomerSpawned.Connect([&](Customer&) { ++entered; }, watch);
  Run(30);
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(game().CustomersLeft(), 5);
  EXPECT_EQ(game().TimeLeft(), 60);
  EXPECT_FLOAT_EQ(game().IndependentModeTimePassed(), 0);
  // A held level still counts as running, so waiting must not be taken for its end.
  EXPECT_TRUE(game().GameIsRunning());
  game().HoldStart(false);
  // Stops just before the first guest is due; the 30 held seconds must not have used up the
  // offset.
  Run(config.startOffset - 0.1f);
  EXPECT_EQ(entered, 0) << "the start offset counts from the release";
  Run(0.2f);
  EXPECT_EQ(entered, 1);
  // The offset and 0.1 seconds are gone from the 60, and the fraction of a second is not shown.
  EXPECT_EQ(game().TimeLeft(), 57) << "only the time since the release is used up";
}

TEST_F(GameFlow, EqualTimedEntriesDoNotStackAndTheLaterExpiryHolds) {
  Start();
  RestaurantMultipliers& modifiers = game().Multipliers;
  // The second entry equals the first but ends sooner, so it must not shorten it. The bonuses
  // below come the other way round, where the later one extends the earlier.
  modifiers.DishMoneyMultiplier.AddMultiplier(2, Seconds(5));
  modifiers.DishMoneyMultiplier.AddMultiplier(2, Seconds(2));
  modifiers.DishMoneyMultiplier.AddMultiplier(3, Seconds(1));
  modifiers.DishBonusMoney.Add(3, Seconds(2));
  modifiers.DishBonusMoney.Add(3, Seconds(4));
  // Different factors multiply, giving 6; the repeated 2 is counted once.
  EXPECT_EQ(int(modifiers.DishMoneyMultiplier), 2 * 3);
  EXPECT_EQ(SumOfActive(modifiers.DishBonusMoney), 3);
  Run(3);
  // After 3 seconds the factor 3 has run out. The 2 lasts until 5 seconds and the bonus until 4.
  EXPECT_EQ(int(modifiers.DishMoneyMultiplier), 2);
  EXPECT_EQ(SumOfActive(modifiers.DishBonusMoney), 3);
  Run(2.5f);
  // With nothing active a multiplier reads 1 and a sum reads 0.
  EXPECT_EQ(int(modifiers.DishMoneyMultiplier), 1);
  EXPECT_EQ(SumOfActive(modifiers.DishBonusMoney), 0);
}

TEST_F(GameFlow, GoalsCountWhatTheyNameAndImpatientCustomersGiveNoLikes) {
  config.startOffset = 1000;
  level->SetGoalType(Records::RestaurantGameGoal::CollectLikes);
  Start();
  // Two customers may give double likes. The impatient second guest uses up the second one without
  // giving a like, so the third gives a single like.
  game().Multipliers.DoubleLikesCustomersLeft = 2;
  for (float patience : {50.0f, 5.0f, 50.0f}) {
    Customer& guest = Guest({"coffee"});
    // The first and third guest have 50 of 60 seconds left, the second just 5.
    guest.RemainingTime = patience;
    guest.TotalAvailableTime = 60;
    Run(1.05f);
    Get<Generator>("coffee").TryPerformAction(0);
  }
  EXPECT_EQ(game().progress.ServedCustomers(), 3);
  EXPECT_EQ(game().progress.CollectedLikes(), 2 + 0 + 1);
  // The goal is to collect likes, so progress follows the 3 likes and not the money.
  EXPECT_EQ(game().progress.CurrentProgress(), 3);
  game().progress.AddBonusMoney(50);  // paid with the reward, not collected in play
  EXPECT_EQ(game().progress.CollectedSoftCurrency(), 3 * 4 + 20);  // three dishes top the combo
}

TEST_F(GameFlow, SecondChanceRestartsABurnThatIsNotTrash) {
  config.startOffset = 1000;
  // "burnt" is kept off the trash list, so the burning below does not lead to trash.
  config.trash = {D("ash")};
  save.unlockedLevels["donut"] = 1;
  save.unlockedLevels["burnt"] = 1;
  auto cooker = AddDevice<Data::TemporalTransformerDataContainer>("cooker");
  cooker->capacity = 1;
  // This is the cooking time; burning still takes 4 seconds, so the run of 3 below ends before the
  // donut burns.
  cooker->time = 2;
  cooker->validInputs = {D("dough")};
  cooker->transitions = {{Records::DishTransitionType::Burning, D("donut"), D("burnt")}};
  Start();
  auto& device = Get<TemporalTransformer>("cooker");
  device.ForceDishAssign(MakeDish("donut"), 0);
  Run(3);
  // The donut stays on its spot and its timer goes back from about 1 second to the full 4.
  device.TriggerSecondChance();
  EXPECT_TRUE(device.GetDish(0));
  // The full burning time again, less the frame the restarted timer counts as it starts.
  EXPECT_NEAR(device.GetTimer(0)->GetRemainingSeconds(), 4 - FrameSeconds, 0.001f);
}

}  // namespace
}  // namespace Simmerak::Gameplay::Restaurants::Testing
