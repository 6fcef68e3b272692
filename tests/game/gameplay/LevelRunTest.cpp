/*
 * Plays whole levels of a small doughnut cafe and checks how they end. The fixture describes
 * kitchen, recipes and prices; Play alternates a round of simulated taps with a slice of frames,
 * while an idle test just runs frames. Results are read from the fakes: coins, gems and lives from
 * the save, popups from the interface, level ends from the flow. Some tests quit or retry midway
 * to check that no routine or delayed call survives.
 */
#include "LevelFixture.h"

#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"

namespace Simmerak::Gameplay::Restaurants::Testing {
namespace {

/// A small doughnut cafe: dough goes into the cooker, cooked doughnuts onto plates, the icing
/// station ices plated doughnuts, and a coffee machine fills its cup by itself.
class DonutCafe : public LevelTest {
 protected:
  DonutCafe() {
    // An id left out here would read as level 0 in FakeSave.
    save.unlockedLevels = {{"dough", 1}, {"donut", 1}, {"burnt", 1},
                           {"plate", 1}, {"icing", 1}, {"coffee", 1}};
    config.prices = {{"donut", 5}, {"icing", 3}, {"coffee", 4}, {"plate", 0}};
    config.recipes = {D("plate;donut"), D("plate;donut,icing"), D("coffee")};
    config.trash = {D("burnt")};
    auto dough = AddDevice<Data::GeneratorDataContainer>("dough");
    dough->generatedDish = D("dough");
    dough->requireInput = true;
    auto cooker = AddDevice<Data::TemporalTransformerDataContainer>("cooker");
    cooker->capacity = 2;
    cooker->time = 3;
    cooker->validInputs = {D("dough")};
    // The second transition starts from the first one's result, so a doughnut left in the cooker
    // can burn; the burnt dish is the one listed as trash.
    cooker->transitions = {{Records::DishTransitionType::Default, D("dough"), D("donut")},
                           {Records::DishTransitionType::Burning, D("donut"), D("burnt")}};
    auto plates = AddDevice<Data::AssemblySpotDataContainer>("plates");
    plates->capacity = 2;
    plates->emptySpot = D("plate");
    plates->assembliesData = {{D("plate"), D("donut"), D("assemble")}};
    auto icing = AddDevice<Data::TransformerDataContainer>("icing");
    icing->transitions = {
        {Records::DishTransitionType::Default, D("plate;donut"), D("plate;keep,icing")}};
    auto coffee = AddDevice<Data::GeneratorDataContainer>("coffee");
    coffee->generatedDish = D("coffee");
    coffee->requireInput = false;
    coffee->capacity = 1;
    coffee->time = 2;
    stage->customersCount = 4;
    stage->ordersPlaced = 6;
    // Goal and orders placed are both 6, over four customers, where the base fixture has 3 and 4.
    stage->dishesToWin = 6;
  }

  // Counts open dishes, not customers: one guest waiting for two matching dishes adds 2. Served
  // dishes and customers not yet initialized are left out.
  int Wanted(const std::string& text) {
    int count = 0;
    DishPtr dish = MakeDish(text);
    for (const auto& customer : game().ActiveCustomers()) {
      if (!customer->IsInitialized()) continue;
      for (int i = 0; i < customer->order.DishCount(); ++i)
        count += !customer->order.IsDishDone(i) && dish->Matches(*customer->order.Dishes()[i]);
    }
    return count;
  }

  /// Taps as a player would, a few times a second, only where a tap does something useful.
  void PlayerTaps() {
    auto& cooker = Get<TemporalTransformer>("cooker");
    auto& plates = Get<AssemblySpot>("plates");
    int donutsWanted = Wanted("plate;donut") + Wanted("plate;donut,icing");
    int inKitchen = 0;
    for (int spot = 0; spot < 2; ++spot) {
      inKitchen += cooker.GetDish(spot) != nullptr;
      // A plate spot counts once it holds more than the bare plate. With two doughnuts wanted, one
      // cooking and one plated make 2, so no more dough is tapped.
      inKitchen += !plates.GetDish(spot)->Matches(*MakeDish("plate"));
    }
    if (inKitchen < donutsWanted) Get<Generator>("dough").TryPerformAction(-1);
    for (int spot = 0; spot < 2; ++spot) {
      DishPtr dish = cooker.GetDish(spot);
      if (dish && dish->Matches(*MakeDish("burnt"))) cooker.TryTrashDish(spot);
      if (dish && dish->Matches(*MakeDish("donut"))) cooker.TryPerformAction(spot);
    }
    for (int spot = 0; spot < 2; ++spot) {
      DishPtr dish = plates.GetDish(spot);
      // Icing waits until no plain doughnut is wanted; otherwise the plate a plain order needs
      // could be iced away.
      if (dish->Matches(*MakeDish("plate;donut")) && Wanted("plate;donut") == 0 &&
          Wanted("plate;donut,icing") > 0)
        Get<Transformer>("icing").TryPerformAction(-1);
      plates.TryPerformAction(spot);
    }
    if (Wanted("coffee") > 0) Get<Generator>("coffee").TryPerformAction(0);
  }

  void Play(float seconds) {
    // Steps are whole, so Play(1) runs three of them, 1.2 s, and Play(0) runs no frame. Once the
    // game has ended the taps stop but frames go on, which lets the end popup appear.
    for (float t = 0; t < seconds; t += 0.4f) {
      if (game().GameIsRunning()) PlayerTaps();
      Run(0.4f);
    }
  }
};

TEST_F(DonutCafe, ServingEveryOrderWinsTheLevel) {
  Start();
  ASSERT_TRUE(game().IsInitialized());
  Play(150);
  EXPECT_EQ(ui.success, 1);
  EXPECT_EQ(ui.fail, 0);
  EXPECT_EQ(game().progress.ServedCustomers(), 4);
  EXPECT_GE(game().progress.ServedDishes(), 6);
  EXPECT_GT(save.coins, 0);
  EXPECT_EQ(save.coins, game().progress.CollectedSoftCurrency());
  EXPECT_EQ(save.completed.size(), 1u);
  EXPECT_EQ(save.lives, 5);
  EXPECT_EQ(flow.ends, std::vector<LevelEndType>{LevelEndType::Win});
}

TEST_F(DonutCafe, AFirstWinCreditsAndShowsTheLevelsGems) {
  stage->hardReward = 4;
  Start();
  Play(150);
  ASSERT_EQ(ui.success, 1);
  EXPECT_EQ(save.gems, 4);
  EXPECT_EQ(ui.successGems, 4);
}

TEST_F(DonutCafe, AReplayOfACompletedLevelShowsNoGemsForItCreditsNone) {
  stage->hardReward = 4;
  // Makes the save report the level as completed, the one difference from the first-win test
  // above.
  save.levelGroupCompleted = true;
  Start();
  Play(150);
  ASSERT_EQ(ui.success, 1);
  EXPECT_EQ(save.gems, 0);
  EXPECT_EQ(ui.successGems, 0);
}

TEST_F(DonutCafe, IdlingLosesTheLevelAndALife) {
  Start();
  Run(150);
  EXPECT_EQ(ui.success, 0);
  EXPECT_EQ(ui.fail, 1);
  // None of the four guests is served, yet the loss costs a single life, 5 down to 4.
  EXPECT_EQ(game().progress.UnservedCustomers, 4);
  EXPECT_EQ(save.coins, 0);
  EXPECT_EQ(save.lives, 4);
  EXPECT_EQ(flow.ends, std::vector<LevelEndType>{LevelEndType::Lose});
  // The fail panel's exit returns to the city with time running again.
  ui.exit();
  EXPECT_EQ(flow.toCity, 1);
  EXPECT_EQ(time.TimeScale(), 1);
}

TEST_F(DonutCafe, KitchenWithoutAnyRecipeIsRefusedWithoutTakingALife) {
  // No device here makes a cake, so there is no recipe the kitchen could serve.
  config.recipes = {D("cake")};
  Start();
  EXPECT_FALSE(game().IsInitialized());
  Run(5);
  EXPECT_EQ(game().CustomersLeft(), 0);
  EXPECT_EQ(ui.fail, 0);
  EXPECT_EQ(save.lives, 5);
}

TEST_F(DonutCafe, QuittingOrRetryingAtAnyMomentLeavesNothingRunning) {
  for (float moment : {0.0f, 1.0f, 5.0f, 30.0f, 60.0f, 149.0f}) {
    for (bool retry : {false, true}) {
      // Twelve rounds share one fixture, so lives and popups are reset for each.
      save.lives = 5;
      ui = FakeUi();
      Start();
      Play(moment);
      // By the later moments the level may already have been lost, so the checks compare with this
      // count instead of zero.
      int failsBefore = ui.fail;
      if (retry)
        game().RestartLevel();
      else
        game().FailLevelNoRestart();
      Stop();
      // Gives anything left over time to fire after the restaurant is gone.
      Run(10);
      EXPECT_EQ(host.RunningRoutines(), 0u) << moment << retry;
      EXPECT_EQ(host.PendingCalls(), 0u) << moment << retry;
      EXPECT_EQ(ui.fail, failsBefore) << moment << retry;
      EXPECT_EQ(time.TimeScale(), 1) << moment << retry;
      if (!retry) {
        // Quitting costs a life on top of the one a shown loss took: 5 becomes 4, or 3 after a
        // loss.
        EXPECT_EQ(save.lives, 4 - failsBefore) << moment;
      }
    }
  }
}

TEST_F(DonutCafe, QuittingDuringTheEndDelayCancelsTheResult) {
  level->SetFailCondition(Records::RestaurantGameFailCondition::CustomerNotServed);
  Start();
  // Start offset 2, initialization delay 2 and waiting time 60 add up to 64 s, so this stops about
  // 0.2 s into the end delay.
  Run(64.2f);  // the first customer has run out of patience: the level ends 0.5 s later
  ASSERT_FALSE(game().GameIsRunning());
  ASSERT_TRUE(game().EndDelayPending());
  game().FailLevelNoRestart();
  Stop();
  // Longer than what is left of the delay, so a result that was not cancelled would show its popup
  // and take a second life.
  Run(2);
  EXPECT_EQ(ui.fail, 0);
  EXPECT_EQ(save.lives, 4);
  EXPECT_EQ(time.TimeScale(), 1);
}

}  // namespace
}  // namespace Simmerak::Gameplay::Restaurants::Testing
