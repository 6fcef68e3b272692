/*
 * Wires the cumulative and daily quest widgets by hand over the tracking module, earns gems
 * through the save and checks what the widgets show and pay. GemsGoal writes each goal as JSON for
 * the configuration, and the fixture constructors start the module before they build the controls.
 * The cumulative tests call Refresh after gems are added, while the daily tests expect the widget
 * to follow quest events and its own timer. The derived fixtures change only the rewards or the
 * requirement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/config/Reward.h"
#include "game/save/WealthSections.h"
#include "game/tracking/CumulativeQuests.h"
#include "game/tracking/DailyQuests.h"
#include "game/tracking/TrackingFixture.h"
#include "game/ui/quests/UICumulativeQuestUI.h"
#include "game/ui/quests/UIDailyQuestUI.h"

namespace Simmerak::UI {
namespace {

using Tracking::Testing::TrackingTest;

// Paid by a tier that is given no reward of its own, which is why the coin checks below count in
// tens.
constexpr const char* TenCoins = R"({"items":[{"type":"SoftCurrency","amount":10}]})";

/// A goal counting gems with the given tier requirements, paying 10 coins a tier unless the
/// tiers' rewards are given.
std::string GemsGoal(const std::string& id, const std::vector<int>& requirements,
                     const std::vector<std::string>& rewards = {}) {
  std::string tiers;
  // The text built so far tells whether a comma is due: while it is empty, none is written. The
  // rewards may be fewer than the requirements, and a tier past their end pays TenCoins, so {100,
  // 250} with one reward gives that reward and then ten coins.
  for (std::size_t i = 0; i < requirements.size(); ++i)
    tiers += std::string(tiers.empty() ? "" : ",") + R"({"tierRequirement":)" +
             std::to_string(requirements[i]) + R"(,"tierReward":)" +
             (i < rewards.size() ? rewards[i] : TenCoins) + "}";
  // The id is pasted in as it is, so it must not contain quotes or backslashes.
  return R"({"id":")" + id +
         R"(","titleLocaleKey":"T","titleDescriptionKey":"D","objectiveTypeName":"CollectGemsObjective","parameter":"","tiers":[)" +
         tiers + "]}";
}

bool Shown(const Base::Handle<::Engine::GameObject>& object) {
  // An unset handle reads as hidden, so a false result does not tell a control that was never
  // wired from one switched off.
  return object && object->ActiveSelf();
}

/// The weekly event window's bar and tiers, with a quest of tiers 100, 250 and 400 running.
class CumulativePanel : public TrackingTest {
 protected:
  explicit CumulativePanel(const std::vector<std::string>& rewards = {})
      : TrackingTest(R"("CumulativeQuestsConfig":{"hoursDuration":120,"cycleHoursDuration":168,
          "StartDate":"2021-01-04 00:00:00.0000000","cumulativeQuestsData":[)" +
                     GemsGoal("cum_gems", {100, 250, 400}, rewards) + "]}") {
    // Cycles of 168 hours from 4 January begin on the 11th and the 18th. Noon on the 19th is 36
    // hours into the third cycle, inside its 120 running hours, so a quest is active when the
    // module starts.
    source->start = Base::DateTime(2021, 1, 19, 12, 0, 0);
    Start();
    ::Engine::GameObject& root = scene.CreateUiObject("Panel");
    panel = &root.AddComponent<UICumulativeQuestPanel>();
    ::Engine::GameObject& bar = root.AddChild("Bar");
    bar.GetComponent<::Engine::RectTransform>()->SetSizeDelta({800, 40});
    ::Engine::GameObject& fill = bar.AddChild("Fill");
    auto* fillRect = fill.GetComponent<::Engine::RectTransform>();
    // Both anchors sit at the left edge, so the fill does not stretch with the bar and its width
    // is its own size delta. With the pivot on the left as well, it grows to the right.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetSizeDelta({800, 0});
    panel->progressBar = fillRect;
    panel->progressTracker = bar.AddChild("Tracker").GetComponent<::Engine::RectTransform>();
    panel->progressLabel = &root.AddChild("Count").AddComponent<::Engine::Label>();
    panel->playButton = &root.AddChild("Play");
    panel->claimButton = &root.AddChild("Claim");
    panel->buttonDecorations = &root.AddChild("Sparkles");
    panel->completedLabel = &root.AddChild("Completed");
    // A control's place in the list is its tier's index, so the three must be added in the order
    // of the requirements.
    for (int i = 0; i < 3; ++i) {
      ::Engine::GameObject& tier = bar.AddChild("Tier" + std::to_string(i));
      CumulativeQuestTierControl control;
      control.tierRectTransform = tier.GetComponent<::Engine::RectTransform>();
      control.tierUnlockProgressLabel = &tier.AddChild("Need").AddComponent<::Engine::Label>();
      control.collectRewardButton = &tier.AddChild("Collect").AddComponent<::Engine::Button>();
      control.collectRewardAvailableObject = &tier.AddChild("Available");
      control.rewardCollectedObject = &tier.AddChild("Collected");
      control.rewardCollectedIcon = &tier.AddChild("Tick");
      // These ids have to be the ones TierRewardIconId returns: "Coins" for a SoftCurrency reward,
      // not the name used in the configuration.
      for (const char* reward : {"Coins", "Gems", "BoostDontBurn", "RandomBoost"})
        control.rewardIcons.push_back(
            {reward, &control.collectRewardButton->Object().AddChild(reward)});
      panel->cumulativeQuestTierControls.push_back(control);
    }
  }
  Tracking::CumulativeQuest& Quest() {
    // Dereferenced without a check, so it may be called only while a quest is running.
    return *module->CumulativeQuestsSubmodule()->CurrentCumulativeQuest();
  }
  const CumulativeQuestTierControl& Tier(int i) { return panel->cumulativeQuestTierControls[i]; }
  float BarWidth() { return panel->progressBar->Size().x; }

  UICumulativeQuestPanel* panel = nullptr;
};

TEST_F(CumulativePanel, TheBarAndItsTiersFollowTheCountAndTheClaims) {
  ASSERT_NE(module->CumulativeQuestsSubmodule()->CurrentCumulativeQuest(), nullptr);
  // 160 passes the tier at 100 but not the one at 250, so exactly one claim is open.
  save->Items().AddHardCurrency(160, "test");
  Quest().TryClaimReward();  // tier 0 reached at 100
  panel->Refresh();
  // A tier stands at its requirement divided by the last one: 100/400, 250/400 and 400/400. Both
  // anchors share that value, so the tier keeps to one point of the bar.
  for (auto [tier, ratio] : {std::pair{0, 0.25f}, std::pair{1, 0.625f}, std::pair{2, 1.0f}}) {
    EXPECT_FLOAT_EQ(Tier(tier).tierRectTransform->AnchorMin().x, ratio) << tier;
    EXPECT_FLOAT_EQ(Tier(tier).tierRectTransform->AnchorMax().x, ratio) << tier;
  }
  // 160/400 of the 800 wide bar is 320.
  EXPECT_FLOAT_EQ(BarWidth(), 320) << "160 of 400";
  EXPECT_EQ(panel->progressLabel->Text(), "160");
  EXPECT_TRUE(Shown(Tier(0).rewardCollectedIcon));
  // A claimed tier trades its button for the tick, while the tiers not yet reached keep a visible
  // button that cannot be pressed.
  EXPECT_FALSE(Tier(0).collectRewardButton->Object().ActiveSelf());
  for (int tier : {1, 2}) {
    EXPECT_TRUE(Tier(tier).collectRewardButton->Object().ActiveSelf()) << tier;
    EXPECT_FALSE(Tier(tier).collectRewardButton->Interactable()) << tier;
    EXPECT_FALSE(Shown(Tier(tier).collectRewardAvailableObject)) << tier;
    EXPECT_FALSE(Shown(Tier(tier).rewardCollectedIcon)) << tier;
  }
  EXPECT_EQ(Tier(1).tierUnlockProgressLabel->Text(), "250");
  EXPECT_FALSE(Shown(panel->claimButton));
  EXPECT_TRUE(Shown(panel->playButton));

  // The whole count reached with tiers 1 and 2 unclaimed: only the active tier 1 can be claimed.
  save->Items().AddHardCurrency(300, "test");
  // The count is now 460. Unbounded, the fill would be 920 wide, so the 800 below shows that it
  // stops at the bar's end.
  panel->Refresh();
  EXPECT_FLOAT_EQ(BarWidth(), 800);
  EXPECT_FALSE(panel->progressTracker->Object().ActiveSelf()) << "no marker on a full bar";
  EXPECT_FALSE(Shown(panel->playButton));
  EXPECT_TRUE(Shown(panel->completedLabel));
  EXPECT_TRUE(Tier(1).collectRewardButton->Interactable());
  EXPECT_TRUE(Shown(Tier(1).collectRewardAvailableObject));
  // Tier 2 is reached too, but its turn comes after tier 1 is claimed: the button is there without
  // the available mark.
  EXPECT_TRUE(Tier(2).collectRewardButton->Object().ActiveSelf());
  EXPECT_FALSE(Shown(Tier(2).collectRewardAvailableObject));
  EXPECT_TRUE(Shown(panel->claimButton));
  EXPECT_TRUE(Shown(panel->buttonDecorations));

  // Claiming pays the active tier only, each press once; the status events redraw the panel.
  const int coins = Coins();
  panel->CollectCurrentTierReward();
  // The first call claimed tier 1 and made tier 2 the active one, so this call claims tier 2. Ten
  // coins each make the 20 checked below.
  panel->CollectCurrentTierReward();
  panel->Refresh();
  EXPECT_EQ(Coins(), coins + 20);
  for (int tier = 0; tier < 3; ++tier) EXPECT_TRUE(Shown(Tier(tier).rewardCollectedIcon)) << tier;
  EXPECT_FALSE(Shown(panel->claimButton));
  EXPECT_FALSE(Shown(panel->buttonDecorations));
  EXPECT_TRUE(Shown(panel->completedLabel));
}

/// Tiers paying a booster, gems from a named set, and boosters drawn at the claim.
class CumulativeRewards : public CumulativePanel {
 protected:
  // One reward for each tier, in order: a store item, a named set and a random draw. None falls
  // back to the ten coins.
  CumulativeRewards()
      : CumulativePanel(
            {R"({"items":[{"type":"StoreItem","parameter":"BoostDontBurn","amount":1}]})",
             R"({"predefinedItems":["gems_pack"]})",
             R"({"items":[{"type":"RandomBoost","amount":2}]})"}) {}
};

// Each tier's claim button wears its own reward's icon, as the goal's rules give it, and keeps
// it while the tier waits and after other tiers are claimed.
TEST_F(CumulativeRewards, EachClaimButtonShowsItsTiersOwnReward) {
  // Tier 1's reward names only "gems_pack", and the resolver supplies the hard currency inside it,
  // from which the Gems icon follows. The resolver is shared by all rewards, so it has to be
  // removed again.
  Data::Reward::SetResolver(
      std::make_shared<Data::PredefinedItemsResolver>(std::vector<Data::PredefinedItems>{
          {"gems_pack", {Data::Item(Data::ItemType::HardCurrency, 5)}}}));
  // Collects each icon that is on instead of stopping at the first, so a button wearing two at
  // once fails the comparison.
  const auto shownIcons = [&](int tier) {
    std::vector<std::string> shown;
    for (const CumulativeQuestRewardIcon& icon : Tier(tier).rewardIcons)
      if (Shown(icon.iconSceneObject)) shown.push_back(icon.rewardId);
    return shown;
  };
  using Icons = std::vector<std::string>;
  panel->Refresh();
  EXPECT_EQ(shownIcons(0), Icons{"BoostDontBurn"});
  EXPECT_EQ(shownIcons(1), Icons{"Gems"});
  EXPECT_EQ(shownIcons(2), Icons{"RandomBoost"});
  // 260 reaches the tiers at 100 and 250. After the claim of tier 0, tier 1 can be claimed while
  // tier 2 still waits for 400.
  save->Items().AddHardCurrency(260, "test");
  Quest().TryClaimReward();
  panel->Refresh();
  EXPECT_FALSE(Tier(0).collectRewardButton->Object().ActiveSelf());
  EXPECT_TRUE(Tier(1).collectRewardButton->Interactable());
  EXPECT_EQ(shownIcons(1), Icons{"Gems"});
  EXPECT_EQ(shownIcons(2), Icons{"RandomBoost"});
  // This also leaves the checks below with no resolver, so nothing can define "no_such_set".
  Data::Reward::SetResolver(nullptr);

  // A reward of nothing, or a named set no one defines, shows no icon rather than a wrong one.
  EXPECT_EQ(TierRewardIconId(Data::Reward()), "");
  Data::Reward unknown;
  unknown.predefinedItems = {"no_such_set"};
  EXPECT_EQ(TierRewardIconId(unknown), "");
  EXPECT_EQ(TierRewardIconId(Data::Reward(Data::ItemType::SoftCurrency, 3, "")), "Coins");
}

/// The daily quest widget and button over four quests of one gem (or `gems`), unlocked.
class DailyWidget : public TrackingTest {
 protected:
  // Four goals for a day of three quests: one is left over when the day is done, so the widget
  // does not hide for lack of goals.
  explicit DailyWidget(int gems = 1)
      : TrackingTest(R"("DailyQuestsConfig":{"dailyQuestsData":[)" + GemsGoal("q0", {gems}) + "," +
                         GemsGoal("q1", {gems}) + "," + GemsGoal("q2", {gems}) + "," +
                         GemsGoal("q3", {gems}) + "]}",
                     1800, 1, 20) {
    // Won before Start, so the daily quests are already unlocked when the module comes up.
    for (int level = 0; level < 20; ++level) Win("sf.a", level);
    Start();
    ::Engine::GameObject& root = scene.CreateUiObject("DailyQuests");
    indicator = &root.AddComponent<UIDailyQuestIndicator>();
    indicator->container = &root.AddChild("Widget");
    indicator->progressLabel = &root.AddChild("Progress").AddComponent<::Engine::Label>();
    for (int i = 0; i < 3; ++i) indicator->stars.push_back(&root.AddChild("Star"));
    ::Engine::GameObject& press = root.AddChild("DailyQuestsButton");
    indicator->indicatorButton = &press.AddComponent<::Engine::Button>();
    button = &press.AddComponent<UIDailyQuestButton>();
    button->waitForClaimIcon = &press.AddChild("Claim");
    // The label, stars and buttons are wired first, so that Initialize and Refresh find them in
    // place.
    indicator->Initialize();
    indicator->Refresh();
    Step();
  }
  // Undoes Initialize while the scene still exists, since the base class's members are destroyed
  // after this body.
  ~DailyWidget() override { indicator->Deinitialize(); }
  int StarsShown() {
    int shown = 0;
    for (const auto& star : indicator->stars) shown += Shown(star) ? 1 : 0;
    return shown;
  }

  UIDailyQuestIndicator* indicator = nullptr;
  UIDailyQuestButton* button = nullptr;
};

TEST_F(DailyWidget, TheButtonClaimsAWaitingQuestAndTheStarsCountTheDay) {
  auto& quests = *module->DailyQuestsSubmodule();
  EXPECT_TRUE(Shown(indicator->container));
  EXPECT_EQ(indicator->progressLabel->Text(), "0/1");
  EXPECT_EQ(StarsShown(), 0);
  EXPECT_TRUE(indicator->TimerRunning());

  // No Refresh follows: the star, the label and the claim icon have to change through the event
  // raised when the count reaches the requirement.
  save->Items().AddHardCurrency(5, "test");  // reached, waiting to be claimed
  EXPECT_EQ(StarsShown(), 1) << "the waiting quest shows its star already";
  EXPECT_EQ(indicator->progressLabel->Text(), "1/1") << "progress stops at the requirement";
  EXPECT_TRUE(button->IsWaitingForClaim());
  EXPECT_TRUE(Shown(button->waitForClaimIcon));

  const int coins = Coins();
  // A waiting claim takes priority over opening the card.
  button->DailyQuestButtonPressed();
  EXPECT_EQ(Coins(), coins + 10);
  EXPECT_EQ(quests.QuestsCompletedToday(), 1);
  EXPECT_FALSE(button->IsExpanded()) << "a claim does not open the card";
  EXPECT_FALSE(Shown(button->waitForClaimIcon));
  // The count does not move, because the same quest was counted as waiting and is now counted as
  // completed. The 4 gems beyond the requirement do not carry over, or the next quest would show a
  // second star.
  EXPECT_EQ(StarsShown(), 1) << "now counted as done, with the next quest drawn";
  EXPECT_NE(quests.CurrentDailyQuest(), nullptr);

  // With nothing to claim the button opens and closes the card.
  button->DailyQuestButtonPressed();
  EXPECT_TRUE(button->IsExpanded());
  button->DailyQuestButtonPressed();
  EXPECT_FALSE(button->IsExpanded());

  // The day's last quest claimed: the widget hides and its timer stops.
  for (int quest = 1; quest < 3; ++quest) {
    // Each newly drawn quest needs a gem earned after it was drawn. The loop starts at 1 because
    // the button has already claimed the day's first quest.
    save->Items().AddHardCurrency(1, "test");
    EXPECT_TRUE(quests.TryCompleteCurrentQuest());
  }
  EXPECT_EQ(StarsShown(), 3);
  EXPECT_FALSE(Shown(indicator->container));
  EXPECT_FALSE(indicator->TimerRunning());
}

class DailyWidgetOfThree : public DailyWidget {
 protected:
  // With three gems needed, a single one leaves the quest part-way, which a requirement of one
  // cannot do.
  DailyWidgetOfThree() : DailyWidget(3) {}
};

// A count that crosses no tier raises no event of the quests (a level's counts arrive so, as its
// kitchen closes behind the map): the widget's one-second tick shows it.
TEST_F(DailyWidgetOfThree, TheProgressShowsACountThatCrossedNoTier) {
  EXPECT_EQ(indicator->progressLabel->Text(), "0/3");
  save->Items().AddHardCurrency(1, "test");
  // Long enough for the one-second tick to pass. Nothing calls Refresh, so the new label has to
  // come from that tick.
  Step(1.5);
  EXPECT_EQ(indicator->progressLabel->Text(), "1/3");
}

}  // namespace
}  // namespace Simmerak::UI
