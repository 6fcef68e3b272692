/*
 * Covers the panels around a level: the stage information, the fail and success panels, the
 * progress bar and the level list element. The tests build controls from bare scene objects, fill
 * in their public fields, pass in stage or summary data and check what is active, written or
 * filled. The fail and success panels are made as windows, so Settle runs before their callbacks
 * are counted. Stage supplies the level data for the information and list tests.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "engine/animation/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Slider.h"
#include "framework/localization/Label.h"
#include "framework/ui/windows/WindowFixture.h"
#include "game/config/LevelData.h"
#include "game/config/LevelSummaryData.h"
#include "game/ui/common/UIProgressableValueControl.h"
#include "game/ui/level/UILevelInformationPresentation.h"
#include "game/ui/level/UILevelResultPanels.h"
#include "game/ui/level/UIRestaurantPresentationPanel.h"

namespace Simmerak::UI {
namespace {

using Data::Enums::RestaurantGameFailCondition;
using Data::Enums::RestaurantGameGoal;

class LevelPanels : public Tarvello::UI::Testing::WindowFixture {
 protected:
  ::Engine::GameObject& Child(const std::string& name) { return scene.CreateUiObject(name); }
  ::Engine::Label& LabelNamed(const std::string& name) {
    return Child(name).AddComponent<::Engine::Label>();
  }
};

// Builds a stage whose goal is to collect 300 in money. The limit goes into both the play time and
// the customer count, and timed decides which of the two the panel shows: (true, 150) gives 2:30,
// (false, 12) gives 12 customers.
std::shared_ptr<Data::LevelData> Stage(bool timed, int limit, bool noLost, bool noBin,
                                       bool noBurn) {
  auto external = std::make_shared<Data::LevelDataExternal>();
  external->useTimeLimit = timed;
  external->playTime = limit;
  external->customersCount = limit;
  external->cashToWin = 300;
  external->noCanceledOrders = noLost;
  external->dontBin = noBin;
  external->dontBurn = noBurn;
  auto stage = std::make_shared<Data::LevelData>(external);
  stage->SetGoalType(RestaurantGameGoal::CollectMoney);
  return stage;
}

TEST_F(LevelPanels, StageInformationShowsTheLimitTheGoalAndTheRulesInTheirSlots) {
  auto& info = Child("Info").AddComponent<UILevelInformationPresentation>();
  auto& time = Child("Time").AddComponent<UILevelInformationPresentationRestrictionControl>();
  time.typeOfLevelRestriction = LevelRestrictionType::TIME;
  // Makes the count read as minutes and seconds, so 150 appears as 2:30; the customers control
  // leaves it unset and shows the bare number.
  time.countValueIsTime = true;
  time.goalSceneObject = &time.Object();
  time.goalCountLabel = &LabelNamed("TimeValue");
  auto& customers =
      Child("Customers").AddComponent<UILevelInformationPresentationRestrictionControl>();
  customers.goalSceneObject = &customers.Object();
  customers.goalCountLabel = &LabelNamed("CustomersValue");
  auto& coins = Child("Coins").AddComponent<UILevelInformationPresentationGoalControl>();
  coins.goalSceneObject = &coins.Object();
  coins.goalCountLabel = &LabelNamed("CoinsValue");
  auto tooltip = [&](const std::string& name) {
    ::Engine::GameObject& object = Child(name);
    object.AddComponent<::Engine::Label>();
    return Base::Handle<Tarvello::Localization::Label>(
        &object.AddComponent<Tarvello::Localization::Label>());
  };
  time.goalTooltipLabel = tooltip("TimeTip");
  customers.goalTooltipLabel = tooltip("CustomersTip");
  coins.goalTooltipLabel = tooltip("CoinsTip");
  // A marker value: if the time limit wrote its number into the tooltip, this text would be gone.
  time.goalTooltipLabel->SetParameter(0, "kept");
  auto tipValue = [](auto& control) {
    return control.goalTooltipLabel->Controller().parameters.at(0);
  };
  info.levelRestrictionControlCollection = {&time, &customers};
  info.levelGoalControlCollection = {&coins};
  info.dontGoalsHolder = &Child("Rules");

  std::vector<UILevelInformationPresentationDontGoalControl*> rules;
  // Indexes into rules follow this order, 0 for burning, 1 for the bin and 2 for lost orders, the
  // reverse of the order on screen. The slots therefore have to follow the rule's type and not its
  // place in the collection.
  for (auto type : {LevelDontGoalType::DONT_BURN, LevelDontGoalType::DONT_BIN,
                    LevelDontGoalType::DONT_CANCEL_ORDER}) {
    auto& rule = Child("Rule").AddComponent<UILevelInformationPresentationDontGoalControl>();
    rule.typeOfLevelDontGoal = type;
    rule.goalSceneObject = &rule.Object();
    rule.positionRectTransform = rule.Object().GetComponent<::Engine::RectTransform>();
    rules.push_back(&rule);
    info.levelDontGoalControlCollection.emplace_back(&rule);
  }
  // Slots told apart by their x; the one-rule arrangement has a single slot.
  auto slot = [&](float x) {
    auto* rect = Child("Slot").GetComponent<::Engine::RectTransform>();
    rect->SetAnchoredPosition({x, 0});
    return Base::Handle<::Engine::RectTransform>(rect);
  };
  // Each arrangement is keyed by the number of rules it serves, here one and three. None exists
  // for two, which a later case depends on, and the one-slot arrangement must stand first because
  // it is the fallback.
  info.levelDontGoalPositionSetupCollection = {{1, {slot(0)}}, {3, {slot(-1), slot(0), slot(1)}}};

  info.PresentFor(Stage(true, 150, true, true, true));
  EXPECT_TRUE(time.Object().ActiveSelf());
  EXPECT_FALSE(customers.Object().ActiveSelf());
  EXPECT_EQ(time.goalCountLabel->Text(), "2:30");
  EXPECT_EQ(coins.goalCountLabel->Text(), "300");
  // The goal's tooltip takes its number; a time limit leaves its tooltip as it was.
  EXPECT_EQ(tipValue(coins), "300");
  EXPECT_EQ(tipValue(time), "kept");
  // Lost orders first, then the bin, then burning.
  auto x = [](UILevelInformationPresentationDontGoalControl* rule) {
    return rule->positionRectTransform->AnchoredPosition().x;
  };
  EXPECT_FLOAT_EQ(x(rules[2]), -1);
  EXPECT_FLOAT_EQ(x(rules[1]), 0);
  EXPECT_FLOAT_EQ(x(rules[0]), 1);

  // Two rules have no arrangement of their own: the first one is used, as far as it has slots.
  info.PresentFor(Stage(false, 12, true, false, true));
  EXPECT_EQ(customers.goalCountLabel->Text(), "12");
  EXPECT_EQ(tipValue(customers), "12");
  EXPECT_FALSE(time.Object().ActiveSelf());
  // Lost orders come first and take the only slot; burning is also on but finds none left and
  // stays hidden.
  EXPECT_TRUE(rules[2]->Object().ActiveSelf());
  EXPECT_FALSE(rules[0]->Object().ActiveSelf());

  info.PresentFor(Stage(false, 12, false, false, false));
  // With no rules the shared holder is hidden and each rule is switched off too, so nothing
  // remains from the previous stage.
  EXPECT_FALSE(info.dontGoalsHolder->ActiveSelf());
  for (auto* rule : rules) EXPECT_FALSE(rule->Object().ActiveSelf());
}

TEST_F(LevelPanels, TheFailPanelMarksTheMissedGoalAndTheBrokenRulesAndRunsOneCallback) {
  Modules::ModulesTestAccess::Clear();
  auto& panel = Make<UILevelFailPanel>("LevelFail");
  UILevelFailGameGoalControl goal{RestaurantGameGoal::ServeCustomers, &Child("Customers"),
                                  &Child("Missed")};
  UILevelFailGameGoalControl otherGoal{RestaurantGameGoal::CollectMoney, &Child("Coins"),
                                       &Child("CoinsMissed")};
  UILevelFailGameFailConditionControl lost{RestaurantGameFailCondition::CustomerNotServed,
                                           &Child("NoLost"), &Child("NoLostBroken")};
  UILevelFailGameFailConditionControl burn{RestaurantGameFailCondition::FoodBurned,
                                           &Child("NoBurn"), &Child("NoBurnBroken")};
  // The panel takes copies of these small records, but they point to the same scene objects, so
  // the test can check through its own.
  panel.gameGoalControls = {goal, otherGoal};
  panel.gameFailConditionControls = {lost, burn};
  panel.progressLabel = &LabelNamed("Progress");
  panel.progressSlider = &Child("Slider").AddComponent<::Engine::Slider>();

  auto summary = std::make_shared<Data::LevelSummaryData>();
  summary->GameGoal = RestaurantGameGoal::ServeCustomers;
  // Progress equals the target, 8 of 8, so the goal counts as reached and the slider stands at 1;
  // the failure comes from the broken rule alone.
  summary->CurrentProgress = 8;
  summary->ProgressToWin = 8;
  // The first field names the rules the stage had, the second those that were broken; burning is
  // in neither, so its row is hidden.
  summary->GameFailConditions = RestaurantGameFailCondition::CustomerNotServed;
  summary->FulfilledGameFailConditions = RestaurantGameFailCondition::CustomerNotServed;
  int restarts = 0, exits = 0;
  panel.Show(
      summary, [&] { ++restarts; }, [&] { ++exits; });
  Settle();
  // The goal was reached, the rule was broken; what the stage did not have stays hidden.
  EXPECT_TRUE(goal.gameGoalSceneObject->ActiveSelf());
  EXPECT_FALSE(goal.gameGoalNotCompletedSceneObject->ActiveSelf());
  EXPECT_FALSE(otherGoal.gameGoalSceneObject->ActiveSelf());
  EXPECT_TRUE(lost.gameFailConditionFulfilledSceneObject->ActiveSelf());
  EXPECT_FALSE(burn.gameFailConditionSceneObject->ActiveSelf());
  EXPECT_EQ(panel.progressLabel->Text(), "8/8");
  EXPECT_FLOAT_EQ(panel.progressSlider->Value(), 1);

  panel.ProcessBackRequest();  // the back key leaves
  // The restart comes after the back request has already chosen the exit, so it must run nothing:
  // one exit, zero restarts.
  panel.RestartGameInRestaurant();
  Settle();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(restarts, 0);

  // A stage without a target shows an empty bar.
  summary->ProgressToWin = 0;
  // The progress is still 8 while the target is 0, so the share cannot come from a plain division;
  // the callbacks may be empty.
  panel.Show(summary, {}, {});
  EXPECT_FLOAT_EQ(panel.progressSlider->Value(), 0);
}

TEST_F(LevelPanels, TheSuccessPanelShowsOnlyTheGemsTheLevelCreditedAndContinuesOnce) {
  Modules::ModulesTestAccess::Clear();
  auto& panel = Make<UILevelSuccessPanel>("LevelSuccess");
  panel.softCurrencyLabel = &LabelNamed("Coins");
  panel.hardCurrencyLabel = &LabelNamed("Gems");
  panel.hardCurrencyObject = &Child("GemsRow");
  panel.buttonsWithAd = &Child("WithAd");
  panel.buttonsWithoutAd = &Child("WithoutAd");
  auto summary = std::make_shared<Data::LevelSummaryData>(120, 30, 0, true);
  int exits = 0;
  panel.Show(summary, [&] { ++exits; });
  Settle();
  EXPECT_EQ(panel.softCurrencyLabel->Text(), "120");
  EXPECT_FALSE(panel.hardCurrencyObject->ActiveSelf());
  // No video can be shown here: the row without the offer.
  EXPECT_FALSE(panel.buttonsWithAd->ActiveSelf());
  EXPECT_TRUE(panel.buttonsWithoutAd->ActiveSelf());
  panel.ExitGame();
  // A second call before the window has settled must not run the callback again.
  panel.ExitGame();
  Settle();
  EXPECT_EQ(exits, 1);

  // The same summary object is changed and shown again, so Show must read it afresh and bring back
  // the row hidden before.
  summary->HardCurrency = 3;
  panel.Show(summary, {});
  EXPECT_TRUE(panel.hardCurrencyObject->ActiveSelf());
  EXPECT_EQ(panel.hardCurrencyLabel->Text(), "3");
}

TEST_F(LevelPanels, TheProgressBarFillsTowardsItsValueAndNeverShrinks) {
  auto& bar = Child("Bar").AddComponent<UIProgressableValueControl>();
  auto& fill = *Child("Fill").GetComponent<::Engine::RectTransform>();
  bar.progressTransform = &fill;
  bar.progressLabel = &LabelNamed("Value");
  bar.progressFillSpeed = 1;
  Step(0.25);  // the bar starts
  bar.ResetControl(200);
  // 100 of 200 is a target share of 0.5. At a speed of one whole bar per second, a step of 0.25 s
  // fills a quarter, while the label already shows the full value.
  bar.SetValue(100);
  Step(0.25);
  EXPECT_EQ(bar.progressLabel->Text(), "100/200");
  EXPECT_NEAR(bar.FillShare(), 0.25f, 0.01f);
  // Another second would carry the fill to 1.25 at this speed, so the stop at 0.5 shows it is held
  // at the target.
  for (int i = 0; i < 4; ++i) Step(0.25);
  EXPECT_NEAR(bar.FillShare(), 0.5f, 0.01f);
  // 20 of 200 is 0.1, below the 0.5 already filled: the label follows the value down but the fill
  // keeps its place.
  bar.SetValue(20);
  Step(0.25);
  EXPECT_NEAR(bar.FillShare(), 0.5f, 0.01f);
  EXPECT_EQ(bar.progressLabel->Text(), "20/200");
  // A bar without a maximum stays empty.
  bar.ResetControl(0);
  // 5 of 0 has no share. The fill also drops from 0.5 to 0 here, which a reset may do although a
  // lower value may not.
  bar.SetValue(5);
  Step(0.25);
  EXPECT_FLOAT_EQ(bar.FillShare(), 0);
}

TEST_F(LevelPanels, ALevelElementLooksLockedSelectableOrSelectedAndSparklesOnlyWhenSelected) {
  auto& element = Child("Level").AddComponent<UIRestaurantLevelListElementPresentation>();
  element.selectedParticleSystem = &Child("Sparkles").AddComponent<::Engine::ParticleEmitter>();
  element.selectedShinyEffect = &Child("Shine").AddComponent<::Engine::ShineEffect>();
  element.selectionButton = &Child("Button").AddComponent<::Engine::Button>();
  element.levelNumberLabel = &LabelNamed("Number");
  element.elementBackgroundImage = &Child("Background").AddComponent<::Engine::Image>();
  element.normalSprite.name = "normal";
  element.selectedSprite.name = "selected";
  element.lockedSprite.name = "locked";
  element.starIcon = &Child("Star");
  // Three dots are placed, while the group gets a single stage, and none of them shows later.
  for (int i = 0; i < 3; ++i) element.stageDots.emplace_back(&Child("Dot"));
  auto group = std::make_shared<Data::LevelGroupData>();
  auto first = Stage(false, 10, false, false, false);
  group->AddLevelData(first);

  element.Initialize(group, false, false, false);
  EXPECT_EQ(element.CurrentElementState,
            UIRestaurantLevelListElementPresentation::ElementState::Locked);
  EXPECT_EQ(element.elementBackgroundImage->sprite.name, "locked");
  EXPECT_FALSE(element.selectionButton->Interactable());
  EXPECT_TRUE(element.starIcon->ActiveSelf());
  EXPECT_FALSE(element.selectedParticleSystem->rendererEnabled);
  EXPECT_FALSE(element.selectedShinyEffect->Enabled());

  // The second flag is what turns the locked element into a selectable one; selecting it is a
  // separate call.
  element.Initialize(group, false, true, false);
  EXPECT_FALSE(element.selectedShinyEffect->Enabled()) << "a selectable level does not shine";
  element.Select();
  EXPECT_TRUE(element.selectedParticleSystem->rendererEnabled);
  EXPECT_TRUE(element.selectedParticleSystem->IsPlaying());
  EXPECT_TRUE(element.selectedShinyEffect->Enabled());
  EXPECT_EQ(element.CurrentElementState,
            UIRestaurantLevelListElementPresentation::ElementState::Selected);
  EXPECT_EQ(element.elementBackgroundImage->sprite.name, "selected");
  EXPECT_TRUE(element.selectionButton->Interactable());
  for (auto& dot : element.stageDots) EXPECT_FALSE(dot->ActiveSelf());
  // Deselecting returns to the normal look, not the locked one, and switches off both effects that
  // Select turned on.
  element.Deselect();
  EXPECT_EQ(element.elementBackgroundImage->sprite.name, "normal");
  EXPECT_FALSE(element.selectedParticleSystem->rendererEnabled);
  EXPECT_FALSE(element.selectedShinyEffect->Enabled());
}

}  // namespace
}  // namespace Simmerak::UI
