/*
 * Plays levels without a scene: tests set up config, stage, save and boosters, start the level,
 * add customers by hand, and then tap devices, let time run or call the game directly. The outcome
 * is read from the game's progress, combo and multipliers, and from the fixture's flow and ui,
 * which record sounds, bonuses and booster offers. The skill tests build on the same kitchen and
 * complete a special customer's order to set off its skill.
 */
#include "LevelFixture.h"

#include "game/gameplay/customers/CustomerSkills.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"

namespace Simmerak::Gameplay::Restaurants::Testing {
namespace {

using Fail = Records::RestaurantGameFailCondition;

/// A kitchen of a drink machine, a tray that needs a tap and a cooker; customers are placed by
/// the tests.
class Rules : public LevelTest {
 public:
  Rules() {
    // Far beyond the time these tests run, so no customer arrives by itself and counts stay exact;
    // tests that want arrivals lower it.
    config.startOffset = 1000;
    config.prices = {{"a", 10}, {"coffee", 4}, {"donut", 6}};
    config.recipes = {D("a"), D("coffee"), D("donut")};
    config.trash = {D("burnt")};
    save.unlockedLevels = {{"a", 1}, {"coffee", 1}, {"dough", 1}, {"donut", 1}, {"burnt", 1}};
    auto tray = AddDevice<Data::GeneratorDataContainer>("tray");
    tray->generatedDish = D("a");
    tray->capacity = 2;
    // The tray makes nothing until asked, so the dishes on it are the ones a test puts there with
    // Fill().
    tray->requireInput = true;
    tray->time = 1;
    auto coffee = AddDevice<Data::GeneratorDataContainer>("coffee");
    coffee->generatedDish = D("coffee");
    coffee->requireInput = false;
    coffee->capacity = 1;
    coffee->time = 2;
    auto cooker = AddDevice<Data::TemporalTransformerDataContainer>("cooker");
    cooker->capacity = 1;
    cooker->time = 4;
    cooker->validInputs = {D("dough")};
    // Left on the cooker, a finished donut burns into "burnt", which the config lists as trash.
    cooker->transitions = {{Records::DishTransitionType::Default, D("dough"), D("donut")},
                           {Records::DishTransitionType::Burning, D("donut"), D("burnt")}};
  }
  Generator& Tray() { return Get<Generator>("tray"); }
  // Public because the skill checks reach it through a Rules reference, where protected access
  // would not compile. Valid only after waitingCustomer is set, since it is dereferenced
  // unchecked.
  Customer& Waiting() { return *waitingCustomer; }
  // Not owned: it points at a customer of the running level and must be set again after each
  // Start().
  Customer* waitingCustomer = nullptr;
  // Puts finished dishes straight on spots 0 to spots - 1, past the production timer. The tray has
  // 2 spots, so 2 is the most to ask for.
  void Fill(int spots = 1) {
    for (int spot = 0; spot < spots; ++spot) Tray().ForceDishAssign(MakeDish("a@1"), spot);
  }
};

TEST_F(Rules, ServedDishGoesToTheLeastPatientCustomerFirst) {
  Start();
  Customer& relaxed = Guest({"a"});
  Customer& hurried = Guest({"a"});
  // The relaxed guest came first, so a rule that served in order of arrival would fail here.
  relaxed.RemainingTime = 50;
  hurried.RemainingTime = 5;
  Fill();
  EXPECT_TRUE(Tray().TryPerformAction(0));
  EXPECT_FALSE(relaxed.order.IsOrderDone());
  EXPECT_EQ(game().progress.ServedCustomers(), 1);
  EXPECT_EQ(game().ActiveCustomerCount(), 1);
}

TEST_F(Rules, PatienceRunsDownGetsABonusPerDishAndFailsAtZero) {
  stage->customerWaitingTime = 60;
  Start();
  Customer& guest = Guest({"a", "a"});
  guest.RemainingTime = 10;
  guest.TotalAvailableTime = 60;
  std::vector<bool> changes;
  // Declared after the vector the handler writes to, so it is destroyed before that vector.
  Base::Lifetime watch;
  guest.PatienceStatusChanged.Connect([&](bool impatient) { changes.push_back(impatient); }, watch);
  Fill();
  Tray().TryPerformAction(0);
  // A served dish gives back half of the 60 s waiting time: 10 + 30 = 40. That lifts her from a
  // sixth of her patience to two thirds, which is reported as the end of impatience.
  EXPECT_FLOAT_EQ(guest.RemainingTime, 40);
  EXPECT_EQ(changes, std::vector<bool>{false});
  // Just above half of 60 s: a tenth of a second later 29.95 s remain and the change to impatient
  // must be reported once.
  guest.RemainingTime = 30.05f;
  Run(0.1f);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_TRUE(guest.IsImpatient());
  guest.RemainingTime = 0.01f;
  Run(0.05f);
  EXPECT_EQ(game().progress.UnservedCustomers, 1);
  EXPECT_EQ(tutorial.failed, 1);
}

TEST_F(Rules, ADishBonusThatLiftsPatienceOverTheThresholdEndsImpatience) {
  config.patienceThreshold = 0.3f;
  stage->customerWaitingTime = 60;  // a served dish gives back 30 s
  Start();
  Customer& guest = Guest({"a", "a"});
  // Set apart from the stage's 60 s to show where the bonus comes from: it is half of the stage's
  // waiting time, not of this total. 50 + 30 = 80, and 80 / 200 = 0.4.
  guest.TotalAvailableTime = 200;
  guest.RemainingTime = 50;  // a quarter: below the threshold
  ASSERT_TRUE(guest.IsImpatient());
  std::vector<bool> changes;
  Base::Lifetime watch;
  guest.PatienceStatusChanged.Connect([&](bool impatient) { changes.push_back(impatient); }, watch);
  Fill();
  Tray().TryPerformAction(0);
  EXPECT_FLOAT_EQ(guest.RemainingTime, 80);
  EXPECT_FALSE(guest.IsImpatient());
  EXPECT_EQ(changes, std::vector<bool>{false}) << "0.4 of the patience is above the threshold";
}

TEST_F(Rules, ComboPaysTheLevelReachedWhenItRunsOutOrTopsOut) {
  // Each step holds its time in seconds and the money it pays.
  config.combo = Combos({{2, 5}, {2, 10}, {2, 20}});
  Start();
  std::vector<std::pair<int, int>> ended;
  Base::Lifetime watch;
  game().combo.ComboEnded.Connect([&](int combo, int money) { ended.emplace_back(combo, money); },
                                  watch);
  Guest({"a", "a", "a"});
  Guest({"a"});
  Fill(2);
  Tray().TryPerformAction(0);
  // Longer than the 2 s of the first step, so the combo runs out at level 1 and pays 5.
  Run(2.1f);
  EXPECT_EQ(ended, (std::vector<std::pair<int, int>>{{1, 5}}));
  Fill(2);
  for (int spot : {0, 1}) Tray().TryPerformAction(spot);
  Fill();
  Tray().TryPerformAction(0);
  // The third serve reaches the last step and ends the combo at once, without waiting for its
  // time. It pays 20 for the level reached, not 5 + 10 + 20.
  EXPECT_EQ(ended.back(), std::make_pair(3, 20));
  EXPECT_EQ(game().combo.TotalComboMoneyEarned, 25);
  EXPECT_EQ(game().progress.CollectedSoftCurrency(), 4 * 10 + 25);
  std::vector<std::string> combos(flow.sounds.begin(), flow.sounds.end());
  // The whole list is compared, so any other sound played during these serves would fail the test
  // as well.
  EXPECT_EQ(combos, (std::vector<std::string>{"Combo1", "Combo1", "Combo2", "Combo3"}));
}

TEST_F(Rules, EasyComboNeverRunsOutAndTheLevelEndPaysIt) {
  boosters = {"BoostEasyCombo"};
  Start();
  Guest({"a", "a"});
  Fill();
  Tray().TryPerformAction(0);
  Run(30);
  EXPECT_EQ(game().combo.ComboLevel, 1);
  // The combo is still open after 30 s; finishing the level must close it and pay its first step.
  game().FinishGame(Fail::None, 0);
  EXPECT_EQ(game().combo.TotalComboMoneyEarned, 5);
}

TEST_F(Rules, MultiplicationMoneyDoublesEveryServedDish) {
  boosters = {"BoostMultiplicationMoney"};
  Start();
  Guest({"a", "a"});
  Fill();
  Tray().TryPerformAction(0);
  EXPECT_EQ(game().progress.CollectedDishMoney, 20);
}

TEST_F(Rules, AutoServeAndHelpingHandServeFromSpotsByThemselves) {
  boosters = {"BoostAutoServe"};
  Start();
  Fill();
  Guest({"a"});  // the waiting dish goes to the customer the moment it arrives
  EXPECT_EQ(game().progress.ServedDishes(), 1);
  EXPECT_FALSE(Tray().GetDish(0));
  restaurant->TrySetBoostActive("BoostAutoServe", false);
  // Two helping hands for an order of three: both dishes of the first fill are served, which makes
  // 3 with the earlier one, and the dish of the second fill stays on its spot.
  game().Multipliers.HelpingHandBonusLeft = 2;
  Guest({"a", "a", "a"});
  Fill(2);
  Fill();
  EXPECT_EQ(game().progress.ServedDishes(), 3);
  EXPECT_EQ(game().Multipliers.HelpingHandBonusLeft, 0);
  EXPECT_TRUE(Tray().GetDish(0));
  // The result tells whether the state changed: switching on a booster that is already on gives
  // false.
  EXPECT_TRUE(restaurant->TrySetBoostActive("BoostAutoServe", true));
  EXPECT_FALSE(restaurant->TrySetBoostActive("BoostAutoServe", true));
}

TEST_F(Rules, AutoServeWaitsForThePauseToEndForACustomerWhoArrivesDuringIt) {
  boosters = {"BoostAutoServe"};
  Start();
  Fill();
  game().PauseGame();
  Guest({"a"});
  // Arrival alone must not serve while the game is paused; the dish stays on its spot until
  // unpausing makes up for it.
  EXPECT_EQ(game().progress.ServedDishes(), 0);
  EXPECT_TRUE(Tray().GetDish(0));
  game().UnpauseGame();
  EXPECT_EQ(game().progress.ServedDishes(), 1);
  EXPECT_FALSE(Tray().GetDish(0));
}

TEST_F(Rules, RescueBoostersContinueAFinishedLevel) {
  save.unlocked = {"BoostNextChance", "BoostAdditionalSeconds", "BoostMoreCustomers"};
  level->SetGameRestriction(Records::RestaurantGameRestriction::Time);
  stage->playTime = 20;
  config.startOffset = 2;
  stage->customersCount = 2;  // a spawn interval of (20 - 2 - 2 - 2) / 2 = 7 s
  Start();
  Run(20.1f);
  ASSERT_EQ(ui.boostOffers, std::vector<std::string>{"BoostAdditionalSeconds"});
  // Taken while the booster is on offer, before it is used, so the growth below comes from the
  // boosters alone.
  int queued = game().CustomersLeft();
  ui.use();
  EXPECT_TRUE(game().GameIsRunning());
  // The 20 s of play time plus the 30 s the booster adds.
  EXPECT_EQ(game().levelPlayTime, 50);
  // 30 s at a spawn interval of 7 s bring 4 + 1 customers.
  EXPECT_EQ(game().CustomersLeft(), queued + 5);

  game().UseBoost("BoostMoreCustomers");
  EXPECT_EQ(game().CustomersLeft(), queued + 8);

  Customer& guest = Guest({"a"});
  guest.RemainingTime = 3;
  auto& cooker = Get<TemporalTransformer>("cooker");
  cooker.ForceDishAssign(MakeDish("burnt"), 0);
  // Ends the level directly with the burnt dish already in place, so the test does not depend on
  // how long burning takes.
  game().FinishGame(Fail::FoodBurned, 0);
  EXPECT_EQ(ui.boostOffers.back(), "BoostNextChance");
  ui.use();
  EXPECT_FLOAT_EQ(guest.RemainingTime, 60);
  EXPECT_FALSE(cooker.GetDish(0));  // trash, thrown away without breaking a rule
  EXPECT_EQ(game().progress.FoodTrashed, 1);
  EXPECT_TRUE(game().GameIsRunning());
  EXPECT_THROW(game().UseBoost("BoostUnknown"), std::logic_error);
}

TEST_F(Rules, InstantOrderServesTheMostUrgentStartedCustomer) {
  Start();
  Customer& first = Guest({"a", "coffee"});
  // No donut has been made: the booster completes the order without a dish from any device. With 4
  // s left against 40, this guest is chosen although she came second.
  Customer& urgent = Guest({"donut"});
  first.RemainingTime = 40;
  urgent.RemainingTime = 4;
  flow.owned["BoostInstantOrder"] = 1;
  game().InGameBoostTryUse("BoostInstantOrder");
  EXPECT_EQ(flow.owned["BoostInstantOrder"], 0);
  EXPECT_EQ(game().progress.ServedCustomers(), 1);
  EXPECT_EQ(game().ActiveCustomers().front().get(), &first);
  EXPECT_EQ(game().progress.BoosterUsed, 1);
  game().InGameBoostTryUse("BoostInstantOrder");  // none owned: the panel is offered, paused
  EXPECT_EQ(ui.boostOffers.back(), "BoostInstantOrder");
  EXPECT_EQ(time.TimeScale(), 0);
  ui.cancel();
  EXPECT_EQ(time.TimeScale(), 1);
  // Auto serve is a known booster but not one to be used in the middle of a level, so asking for
  // it this way throws.
  EXPECT_THROW(game().InGameBoostTryUse("BoostAutoServe"), std::logic_error);
}

TEST_F(Rules, InstantOrderWithOnlyEnteringCustomersConsumesNothing) {
  config.startOffset = 0.5f;
  stage->customersCount = 2;
  stage->ordersPlaced = 2;
  Start();
  Run(1);
  // Without a customer on the way in, the check below would pass for the wrong reason.
  ASSERT_GE(game().ActiveCustomerCount(), 1);
  flow.owned["BoostInstantOrder"] = 1;
  game().InGameBoostTryUse("BoostInstantOrder");
  EXPECT_EQ(flow.owned["BoostInstantOrder"], 1);
}

TEST_F(Rules, SpecialCustomerInTheQueueAndWithoutARecord) {
  config.startOffset = 0.1f;
  stage->customersCount = 10;
  stage->ordersPlaced = 10;
  specialCustomer = "ghost";  // no record: a plain customer
  Start();
  Run(60);
  // The special customer is counted although "ghost" has no record; the missing record must not
  // stop the queue.
  EXPECT_EQ(game().progress.SpecialCustomersSpawned, 1);
}

TEST_F(Rules, RetryStartsWithoutBoostersAndNeedsALife) {
  boosters = {"BoostEasyCombo"};
  Start();
  game().RestartLevel();
  EXPECT_TRUE(restaurant->CurrentSettings().activeBoosters.empty());
  EXPECT_EQ(flow.retries, 1);
  save.lives = 0;
  game().RestartLevel();
  // With no lives left the second restart goes no further than the out-of-lives notice, so the
  // count of retries stays at 1.
  EXPECT_EQ(flow.retries, 1);
  EXPECT_EQ(ui.outOfLives, 1);
}

// ---- Skills

struct SkillCase {
  const char* name;
  std::function<void(Rules&)> check;
};

class Skills : public Rules {
 public:
  // The arrays are indexed by landmark level, starting from 1: level 1 takes the first entry,
  // level 3 the third.
  Skills() {
    auto& s = config.skills;
    s.slowWaitingTimeMultiplier = {0.5f, 0.4f, 0.3f};
    s.additionalWaitingTimeValues = {5, 10, 15};
    s.doubleLikesCustomerCount = {2, 3, 4};
    s.extraCustomersAmount = {1, 2, 3};
    s.doubleComboBonusDuration = {10, 20, 30};
    s.extraMoneyAfterLevel = {7, 8, 9};
    s.extraGemsAfterLevel = {1, 2, 3};
    s.extraMoneyForCustomerAmount = {3, 4, 5};
    s.extraMoneyForDrinkAmount = {2, 3, 4};
    s.extraMoneyForDishDuration = {10, 20, 30};
    s.slowComboDuration = {10, 20, 30};
    s.fasterCookingDuration = {10, 20, 30};
    s.fasterCookingTimeMultiplier = 1.3f;
    s.helpingHandAmount = {3, 5};  // shorter than the strengths: the last entry serves
    s.comboNoResetDuration = {10, 20, 30};
    s.automaticDuration = {10, 20, 30};
    s.fasterDrinksDuration = {10, 20, 30};
  }
  /// A special customer with that skill completes its order.
  void Complete(const std::string& skill, int landmarkLevel = 1) {
    // The record names the skill by its full dotted name, while CreateSkill() in the tests below
    // takes the short one.
    config.specialCustomers["vip"] = SpecialCustomerRecord(
        "vip", "Simmerak.Gameplay.Restaurants.CustomerSkills." + skill, "vip_voice");
    config.landmarks = {{"sf.tower", "vip", landmarkLevel}};
    Customer* vip = game().AddSpecialCustomerToGameOnPosition({MakeDish("coffee")}, "vip", 1);
    auto* special = dynamic_cast<SpecialCustomer*>(vip);
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(special && special->CustomerSkill()) << skill;
    // Hands the dish to the customer directly, with no device involved. It is the whole order, so
    // this one transfer completes it and sets off the skill.
    auto transfer = std::make_shared<DishTransferData>();
    transfer->target = vip;
    transfer->targetSpotIndex = 0;
    transfer->dish = MakeDish("coffee");
    vip->ProcessTransfer(transfer);
  }
};

TEST_F(Skills, EachSkillPushesItsModifierWhenTheOrderIsCompleted) {
  const std::vector<SkillCase> cases = {
      {"AdditionalWaitingTime", [](Rules& t) { EXPECT_FLOAT_EQ(t.Waiting().RemainingTime, 25); }},
      {"AutomaticProduction",
       [](Rules& t) {
         // The tray needs a tap to produce, so a running timer shows that the skill started it.
         EXPECT_TRUE(t.Get<Generator>("tray").GetTimer(0)->IsActive());
         EXPECT_TRUE(t.game().Multipliers.AutomaticProductionFlag.IsEnabled());
       }},
      {"ComboNoReset",
       [](Rules& t) { EXPECT_TRUE(t.game().Multipliers.ComboNoResetFlag.IsEnabled()); }},
      {"DoubleComboBonus",
       [](Rules& t) { EXPECT_EQ(int(t.game().Multipliers.ComboBonusMultiplier), 2); }},
      {"DoubleDishMoney",
       [](Rules& t) { EXPECT_EQ(int(t.game().Multipliers.DishMoneyMultiplier), 2); }},
      {"DoubleLikes",
       [](Rules& t) { EXPECT_EQ(t.game().Multipliers.DoubleLikesCustomersLeft, 2); }},
      {"ExtraCustomers", [](Rules& t) { EXPECT_EQ(t.game().CustomersLeft(), 4 + 1); }},
      {"ExtraGemsAfterLevel", [](Rules& t) { EXPECT_EQ(t.game().progress.BonusGems, 1); }},
      {"ExtraMoneyAfterLevel", [](Rules& t) { EXPECT_EQ(t.game().progress.BonusMoney, 7); }},
      {"ExtraMoneyForCustomer",
       [](Rules& t) { EXPECT_EQ(SumOfActive(t.game().Multipliers.CustomerBonusMoney), 3); }},
      {"ExtraMoneyForDish",
       [](Rules& t) { EXPECT_EQ(SumOfActive(t.game().Multipliers.DishBonusMoney), 3); }},
      {"ExtraMoneyForDrink",
       [](Rules& t) { EXPECT_EQ(SumOfActive(t.game().Multipliers.DrinkBonusMoney), 2); }},
      {"FasterCooking",
       [](Rules& t) {
         EXPECT_FLOAT_EQ(float(t.game().Multipliers.FastCookingTimeMultiplier), 1.3f);
       }},
      {"FasterDrinks",
       [](Rules& t) {
         EXPECT_FLOAT_EQ(float(t.game().Multipliers.FastDrinksTimeMultiplier), 1.2f);
       }},
      {"HelpingHand", [](Rules& t) { EXPECT_EQ(t.game().Multipliers.HelpingHandBonusLeft, 3); }},
      {"SlowCombo",
       [](Rules& t) {
         EXPECT_FLOAT_EQ(float(t.game().Multipliers.SlowComboTimeMultiplier), 0.8f);
       }},
      {"SlowWaitingTime",
       [](Rules& t) {
         EXPECT_FLOAT_EQ(float(t.game().Multipliers.CustomerWaitTimeMultiplier), 0.5f);
       }},
      {"StopTime",
       [](Rules& t) {
         // Stopping time uses the same multiplier as slowing it, with 0 in place of a fraction.
         EXPECT_FLOAT_EQ(float(t.game().Multipliers.CustomerWaitTimeMultiplier), 0);
       }},
  };
  // A skill added without a case here fails the test instead of going unchecked.
  ASSERT_EQ(cases.size(), CustomerSkills::SkillNames().size());
  for (const auto& [name, check] : cases) {
    // Every skill gets a fresh level, closed by Stop() at the end of the round, so one skill's
    // modifiers cannot reach the next check.
    Start();
    Customer& waiting = Guest({"a"});
    // The base for the extra waiting time: 20 + 5 = 25.
    waiting.RemainingTime = 20;
    waitingCustomer = &waiting;
    Complete(name);
    check(*this);
    EXPECT_EQ(flow.sounds.back(), "vip_voice") << name;
    Stop();
  }
}

TEST_F(Skills, StrengthFollowsTheLandmarkAndShortArraysAreClamped) {
  Start();
  Complete("HelpingHand", 3);
  // Level 3 asks for a third entry of {3, 5}; the last one, 5, is used.
  EXPECT_EQ(game().Multipliers.HelpingHandBonusLeft, 5);
  auto skill = CustomerSkills::CreateSkill("ExtraCustomers");
  ASSERT_TRUE(skill);
  EXPECT_EQ(skill->GetShortDescriptionForMenu("desc", 1), "desc|1");
  // Level 9 is clamped to the third entry of {1, 2, 3}.
  EXPECT_EQ(skill->GetShortDescriptionForMenu("desc", 9), "desc|3");
}

TEST_F(Skills, OnlyTheEighteenSkillsCanBeMade) {
  // Names of other classes, an empty name and a wrong case must all give no skill: the match is
  // exact and limited to the known list.
  for (const char* name :
       {"Customer", "Simmerak.Gameplay.Restaurants.Game", "Restaurant", "", "stoptime"})
    EXPECT_FALSE(CustomerSkills::CreateSkill(name)) << name;
  for (const auto& name : CustomerSkills::SkillNames())
    EXPECT_TRUE(CustomerSkills::CreateSkill(name)) << name;
}

TEST_F(Skills, BonusPopUpValues) {
  Start();
  struct Case {
    const char* skill;
    const char* shown;
  };
  // A multiplier of 1.3 is shown as a gain of 30 percent, seconds with one decimal, counts as
  // whole numbers, and a plain doubling with no value.
  for (auto [skill, shown] :
       {Case{"FasterCooking", "30"}, Case{"StopTime", "10.0"}, Case{"DoubleComboBonus", ""},
        Case{"AdditionalWaitingTime", "5.0"}, Case{"DoubleLikes", "2"}}) {
    auto instance = CustomerSkills::CreateSkill(skill);
    instance->ShowBonusReceive(Guest({"a"}));
    EXPECT_EQ(flow.bonuses.back(), std::make_pair(std::string(skill), std::string(shown)));
  }
}

}  // namespace
}  // namespace Simmerak::Gameplay::Restaurants::Testing
