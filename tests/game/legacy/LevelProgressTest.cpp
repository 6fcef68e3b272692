/*
 * Plays levels by reporting customers, likes, time and failures, and checks the outcome, the
 * reward, the lives left and what the HUD shows. Progress is reported mostly through static
 * functions of LevelProgress, so the tests keep one level alive at a time. Start must come first:
 * it sets the level record, wakes the level together with its customers manager and runs one
 * frame. Tests that lose a level also start a save beforehand, because a loss takes a life from
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/customers/CustomersManager.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/ui/LegacyHudFeed.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/ui/common/UIProgressableValueControl.h"
#include "game/ui/level/UIRestaurantGameHUD.h"

namespace Simmerak::Legacy {
namespace {

using Testing::LevelRecord;

class LevelProgressTest : public Testing::LegacyTest {
 protected:
  /// A save whose player may hold five lives, holding three.
  Save::SaveData& SaveWithLives() {
    // The limit of five is loaded before the save starts, so it is in place when the lives are
    // set. Three lies below it, which leaves room to see a single life being taken.
    LoadConfiguration(R"({"GlobalExternalConfigNode":{"maximumPlayerLivesCount":5}})");
    Save::SaveData& save = StartSave();
    save.Items().SetLives(3);
    return save;
  }

  // The record is set before the object wakes, and both components share that object, so they wake
  // together with the record already there. The returned level belongs to the scene, and calling
  // this again redirects the manager pointer to the new level.
  LevelProgress& Start(const LevelRecord& record) {
    LevelProgress::SetCurrentLevel(Testing::MakeLevel(record));
    Engine::GameObject& object = Dormant("Level");
    LevelProgress& level = object.AddComponent<LevelProgress>();
    manager = &object.AddComponent<CustomersManager>();
    object.SetActive(true);
    Step(0.02);  // the manager's first frame sets the level up
    return level;
  }

  // Null until Start has run, and no longer usable once the level's object is destroyed.
  CustomersManager* manager = nullptr;
};

TEST_F(LevelProgressTest, OnlyTheGoalDecidesTheWin) {
  struct Case {
    const char* name;
    LevelRecord record;
    int customers, likes;
    eLevelState state;
  };
  const Case cases[] = {
      {"customers reached, no like ever",
       {.customersToWin = 2, .customersCount = 4},
       2,
       0,
       eLevelState::Won},
      {"customers short", {.customersToWin = 2, .customersCount = 4}, 1, 0, eLevelState::Lost},
      {"likes reached", {.likesToWin = 3, .customersCount = 4}, 0, 3, eLevelState::Won},
      {"customers first of two targets",
       {.customersToWin = 2, .likesToWin = 5, .customersCount = 4},
       2,
       0,
       eLevelState::Won},
  };
  // Reaching the target does not end the level by itself: it stays in progress until the customers
  // value is set to 0, and the goal is judged then. In the last row 2 of 2 customers win although
  // 0 of 5 likes were given, since the customer target comes first.
  for (const Case& c : cases) {
    LevelProgress& level = Start(c.record);
    LevelProgress::AddCustomer(c.customers);
    LevelProgress::AddLike(c.likes);
    EXPECT_EQ(LevelProgress::GetLevelState(), eLevelState::InProgress) << c.name;
    LevelProgress::SetCustomersValue(0);
    EXPECT_EQ(LevelProgress::GetLevelState(), c.state) << c.name;
    level.Object().Destroy();
    // One frame lets the destroyed level go before the next row starts a new one behind the same
    // static functions.
    Step(0.02);
  }
}

TEST_F(LevelProgressTest, TheClockEndsOnlyALevelWithATimeLimit) {
  // With playTime left at 0, MakeLevel switches the time limit off, so a time value of 0 must not
  // count as time running out.
  Start({.customersToWin = 2, .customersCount = 4});
  LevelProgress::SetTimeValue(0);
  EXPECT_EQ(LevelProgress::GetLevelState(), eLevelState::InProgress);
}

TEST_F(LevelProgressTest, TheRewardFollowsTheTargetThatIsSet) {
  LevelProgress& level = Start({.customersToWin = 8, .customersCount = 10});
  level.ExtraMoneyForCustomerBonusActive = true;
  LevelProgress::AddCustomer(3);
  level.ExtraMoneyForCustomerBonusActive = false;
  LevelProgress::AddCustomer(5);
  // The amount is set after the customers were counted, so the level has to remember how many came
  // during the bonus and multiply later. The reward is 8 + 3 × 5 = 23: one for each of the eight
  // customers and five more for the three served while the bonus was on.
  level.ExtraMoneyAmountForCustomer = 5;
  EXPECT_EQ(level.WinReward(), 23);
}

TEST_F(LevelProgressTest, ALossTakesOneLifeAndIsNotWonOrFailedAgain) {
  Save::SaveData& save = SaveWithLives();
  LevelProgress& level = Start({.customersToWin = 2, .customersCount = 4, .dontBin = true});
  LevelProgress::PreFail("Dish binned! ", "Second chance", "Use second chance?", "");
  EXPECT_TRUE(level.LevelIsFailed) << "without a second-chance lesson the loss is final";
  EXPECT_TRUE(manager->EndWindowShown()) << "a failed level is not judged again";
  // Another dish binned while the guests leave.
  LevelProgress::PreFail("Dish binned! ", "Second chance", "Use second chance?", "");
  LevelProgress::Fail();
  EXPECT_EQ(save.Items().Lives(), 2);

  LevelProgress::AddCustomer(2);
  LevelProgress::SetCustomersValue(0);
  Step(0.02);
  EXPECT_TRUE(level.LevelIsFailed) << "reaching the goal afterwards wins nothing";
  EXPECT_EQ(save.Items().Lives(), 2);
}

TEST_F(LevelProgressTest, ASecondChanceTakenMakesTheNextLossFinal) {
  Save::SaveData& save = SaveWithLives();
  LevelProgress& level = Start({.customersToWin = 2, .playTime = 60});
  // The failed state is set by hand, without going through Fail, so no life has been taken yet.
  // The one life missing at the end therefore comes from the PreFail call after the second chance.
  level.LevelIsFailed = true;
  manager->SetEndWindowShown(true);
  level.CancelFailure();
  EXPECT_FALSE(level.LevelIsFailed);
  EXPECT_FALSE(manager->EndWindowShown()) << "the level is judged again";
  EXPECT_TRUE(manager->UsedFailureCanceling());
  LevelProgress::PreFail("Out of time!", "+30 seconds", "Use +30 seconds?", "");
  EXPECT_TRUE(level.LevelIsFailed);
  EXPECT_EQ(save.Items().Lives(), 2);
}

TEST_F(LevelProgressTest, TheFailRoutineEndsWithItsLevel) {
  SaveWithLives();
  LevelProgress& level = Start({.customersToWin = 2, .customersCount = 4});
  LevelProgress::Fail();
  EXPECT_FALSE(level.FailPanelShown());
  // The level is destroyed while its fail routine is still waiting to show the panel. The half
  // second stepped next would let a surviving routine run on against a destroyed level.
  level.Object().Destroy();
  for (int frame = 0; frame < 5; ++frame) Step(0.1);
  EXPECT_FALSE(LevelProgress::Instance);
}

TEST_F(LevelProgressTest, TheHudShowsTheLevelsTimeGoalAndRules) {
  namespace Enums = Data::Enums;
  // The window is never switched on. ActiveSelf reports an object's own switch whatever its
  // parents do, so the icons can still be checked, and the HUD changes when Feed is called.
  Engine::GameObject& window = Dormant("HUD");
  auto& hud = window.AddComponent<UI::UIRestaurantGameHUD>();
  auto& bar = window.AddChild("TopBar").AddComponent<UI::UIRestaurantGameHUDTopBar>();
  hud.hudTopBar = &bar;
  auto& restriction =
      window.AddChild("Restriction").AddComponent<UI::UIRestaurantGameRestrictionControl>();
  restriction.gameRestrictionLabel = &window.AddChild("Clock").AddComponent<Engine::Label>();
  Engine::GameObject& clockIcon = window.AddChild("ClockIcon");
  Engine::GameObject& guestsIcon = window.AddChild("GuestsIcon");
  restriction.restaurantGameRestrictionIcons = {
      {Enums::RestaurantGameRestriction::Time, &clockIcon},
      {Enums::RestaurantGameRestriction::CustomersCount, &guestsIcon}};
  bar.gameRestrictionControl = &restriction;
  auto& progress = window.AddChild("Progress").AddComponent<UI::UIRestaurantGameProgressControl>();
  progress.progressableValueControl =
      &window.AddChild("Bar").AddComponent<UI::UIProgressableValueControl>();
  Engine::GameObject& guestGoal = window.AddChild("GuestGoal");
  progress.restaurantGameGoalIconCollection = {
      {Enums::RestaurantGameGoal::ServeCustomers, &guestGoal}};
  bar.gameProgressControl = &progress;
  Engine::GameObject& noBin = window.AddChild("NoBin");
  Engine::GameObject& noBurn = window.AddChild("NoBurn");
  // Both rule icons are supplied although the level sets just dontBin, so the test sees one icon
  // switched on and the other off.
  bar.restaurantGameFailConditionIcons = {
      {Enums::RestaurantGameFailCondition::FoodTrashed, &noBin},
      {Enums::RestaurantGameFailCondition::FoodBurned, &noBurn}};

  Start({.customersToWin = 3, .playTime = 90, .dontBin = true});
  LevelProgress::SetTimeValue(90);
  LegacyHudFeed::Feed(hud);
  // 90 s is one minute and thirty seconds. The later value of 65 s checks that the seconds are
  // padded to two digits, 1:05 and not 1:5.
  EXPECT_EQ(restriction.gameRestrictionLabel->Text(), "1:30");
  EXPECT_TRUE(clockIcon.ActiveSelf());
  EXPECT_FALSE(guestsIcon.ActiveSelf());
  EXPECT_TRUE(guestGoal.ActiveSelf());
  EXPECT_EQ(progress.progressableValueControl->MaxValue, 3);
  EXPECT_TRUE(noBin.ActiveSelf());
  EXPECT_FALSE(noBurn.ActiveSelf());

  LevelProgress::AddCustomer(2);
  LevelProgress::SetTimeValue(65);
  LegacyHudFeed::Feed(hud);
  EXPECT_EQ(restriction.gameRestrictionLabel->Text(), "1:05");
  EXPECT_EQ(progress.progressableValueControl->CurrentValue, 2);
  EXPECT_EQ(progress.progressableValueControl->MaxValue, 3) << "the bar is not started again";
}

}  // namespace
}  // namespace Simmerak::Legacy
