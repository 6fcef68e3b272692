/*
 * Tests the daily login row, the welcome-back gift, festival rewards, progressive adverts and the
 * reward popup against a real save. The fixture installs a tracking double whose clock sets the
 * present, so an absence or an earlier claim is made by storing a date relative to it. Most tests
 * write the save or a control's fields, ask the component to refresh, and then compare the visible
 * objects, label texts or balances. Several helpers fold the state of a whole row into a short
 * string, so one comparison covers every slot.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/save/AdvertsSave.h"
#include "game/save/DailySections.h"
#include "game/save/DeviceSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/DailyLogin.h"
#include "game/ui/events/UIAdvertWatchControl.h"
#include "game/ui/events/UIDailyLoginPresentation.h"
#include "game/ui/events/UIFoodFestivalRewardObject.h"
#include "game/ui/events/UIProgressiveAdvertsPanel.h"
#include "game/ui/events/UIRewardClaimedPopUp.h"
#include "game/ui/events/UIWelcomeBackPanel.h"

namespace Simmerak::UI {
namespace {

/// The tracking double with a real daily login on the test's clock.
class LoginTracking : public Testing::FakeTracking {
 public:
  // The caller gets a plain pointer; the double keeps ownership and must outlive its use.
  Tracking::DailyLogin* DailyLogin() const override { return login.get(); }
  // The clock is a member of the base class and so already exists when this is built.
  std::unique_ptr<Tracking::DailyLogin> login = std::make_unique<Tracking::DailyLogin>(clock);
};

// Day indexes run from 0 to 6. Only tiers 1 and 3 have a reward pool here, so a test that pays out
// has to choose an absence falling into one of them.
constexpr const char* SevenDays = R"({"DailyLoginExternalConfig": {"dailyLoginsExternalData": [
    {"dayIndex": 0}, {"dayIndex": 1}, {"dayIndex": 2}, {"dayIndex": 3}, {"dayIndex": 4},
    {"dayIndex": 5}, {"dayIndex": 6}]},
  "WelcomeBackRewardsDataConfigNode": {"welcomeBackRewardsPools": [
    {"tier": 1, "rewardsAmounts": [{"rewardId": "softCurrency", "amount": 100}]},
    {"tier": 3, "rewardsAmounts": [{"rewardId": "hardCurrency", "amount": 5},
                                   {"rewardId": "BoostDontBurn", "amount": 2}]}]}})";

class EventPanels : public Testing::GameTest {
 protected:
  EventPanels() {
    Modules::ModulesTestAccess::SetTracking(events);
    LoadConfiguration(SevenDays);
    StartSave();
  }

  // Drops the time of day, so claims are stored and compared by calendar date.
  Base::DateTime Today() const { return events->clock.now.Date(); }

  ::Engine::GameObject& Child(::Engine::GameObject& parent, const std::string& name) {
    ::Engine::GameObject& child = scene.CreateUiObject(name);
    child.SetParent(&parent, false);
    return child;
  }

  // Ready before the constructor body runs, which is where it is installed as the tracking module.
  std::shared_ptr<LoginTracking> events = std::make_shared<LoginTracking>();
};

class DailyLoginRow : public EventPanels {
 protected:
  DailyLoginRow() {
    ::Engine::GameObject& row = scene.CreateUiObject("Row");
    presentation = &row.AddComponent<UIDailyLoginPresentation>();
    // One control for each configured day. Every control is kept twice, as a handle for the
    // presentation and as a plain pointer for the checks.
    for (int day = 0; day < 7; ++day) {
      ::Engine::GameObject& object = Child(row, "Day" + std::to_string(day));
      auto& control = object.AddComponent<UIDailyLoginRewardControl>();
      control.normalObject = &Child(object, "Normal");
      control.rewardClaimPossibleObject = &Child(object, "Possible");
      control.rewardClaimedObject = &Child(object, "Claimed");
      control.claimRewardButton = &Child(object, "Claim");
      controls.push_back(&control);
      presentation->dailyLoginRewardsControls.emplace_back(&control);
    }
  }

  /// Each day's look: N normal, P claimable, C claimed.
  std::string Looks() const {
    std::string looks;
    // Claimed is asked first, so it wins if the claimable object is active as well. Any day with
    // neither active reads as N; the normal object itself is not looked at.
    for (auto* control : controls)
      looks += control->rewardClaimedObject->ActiveSelf()         ? 'C'
               : control->rewardClaimPossibleObject->ActiveSelf() ? 'P'
                                                                  : 'N';
    return looks;
  }

  UIDailyLoginPresentation* presentation = nullptr;
  std::vector<UIDailyLoginRewardControl*> controls;
};

TEST_F(DailyLoginRow, MarksOnlyTheDaysBeforeTheNextOneToClaim) {
  struct Case {
    // The next day to claim, counted from 0, and so also the number of days already claimed. 7 is
    // one past the last day.
    int storedIndex;
    bool claimedToday;
    const char* looks;
  };
  for (const Case& c : {Case{3, false, "CCCPNNN"},
                        // Today's claim already moved the index to tomorrow, which stays ahead.
                        Case{4, true, "CCCCNNN"},
                        // Right after the last day the whole week is claimed ...
                        Case{7, true, "CCCCCCC"},
                        // ... and on the next day the calendar starts over.
                        Case{7, false, "PNNNNNN"}}) {
    // The date decides what the index means. With index 7, a claim today leaves seven claimed
    // days, while a claim yesterday starts again at day 0. Each case stores both values, so none
    // depends on the one before it.
    const Base::DateTime claimDate = c.claimedToday ? Today() : Today().AddDays(-1);
    dataModule->save->DailyLogin().RegisterClaim(c.storedIndex, claimDate);
    presentation->Refresh();
    EXPECT_EQ(Looks(), c.looks) << c.storedIndex << " " << c.claimedToday;
  }
}

TEST_F(DailyLoginRow, ClaimableDayAloneHasItsCallToAction) {
  // Index 2 with yesterday's claim leaves days 0 and 1 claimed and day 2 open. The button must be
  // off on the claimed days as well as on the coming ones.
  dataModule->save->DailyLogin().RegisterClaim(2, Today().AddDays(-1));
  presentation->Refresh();
  for (int day = 0; day < 7; ++day)
    EXPECT_EQ(controls[day]->claimRewardButton->ActiveSelf(), day == 2) << day;
}

TEST_F(EventPanels, WelcomeBackTierGrowsWithTheAbsence) {
  struct Case {
    double days;
    int tier;
  };
  // A tier begins exactly at its limit: 3 days is tier 1, 7 is tier 2, 14 is tier 3 and 30 is tier
  // 4. Fractions are not rounded up, so 2.9 days gives no tier and 29.5 is still tier 3.
  for (const Case& c : {Case{2.9, 0}, Case{3, 1}, Case{6.99, 1}, Case{7, 2}, Case{14, 3},
                        Case{29.5, 3}, Case{30, 4}, Case{400, 4}})
    EXPECT_EQ(UIWelcomeBackPanel::TierForDaysAway(c.days), c.tier) << c.days;
}

TEST_F(EventPanels, WelcomeBackPaysOnceAndForgetsTheAbsence) {
  auto& panel = scene.CreateUiObject("WelcomeBack").AddComponent<UIWelcomeBackPanel>();
  Save::SaveData& save = *dataModule->save;
  // Fifteen days fall between 14 and 30, so tier 3 applies, and its pool holds 5 hard currency and
  // 2 BoostDontBurn.
  save.Notifications().SetLeaveGameDate(events->clock.now.AddDays(-15));
  shop.consumable["BoostDontBurn"] = true;
  // Kept to compare the difference, so the test does not depend on the balance a new save starts
  // with.
  const int gems = save.Items().HardCurrency();

  ASSERT_TRUE(panel.ShowIfPossible());
  EXPECT_EQ(panel.CurrentTier(), 3);
  panel.OnClaimButton();
  EXPECT_EQ(save.Items().HardCurrency(), gems + 5);
  EXPECT_EQ(shop.GetItemCount("BoostDontBurn"), 2);
  // The minimum date means that no absence is recorded. Taken as a real date it would lie far more
  // than 30 days back and give tier 4, so ShowIfPossible has to treat it separately.
  EXPECT_EQ(save.Notifications().LeaveGameDate(), Base::DateTime::MinValue());
  // A second tap while the panel hides pays nothing more, and the next entry greets no one.
  panel.OnClaimButton();
  EXPECT_EQ(save.Items().HardCurrency(), gems + 5);
  EXPECT_FALSE(panel.ShowIfPossible());
}

TEST_F(EventPanels, WelcomeBackWaitsForThreeDays) {
  auto& panel = scene.CreateUiObject("WelcomeBack").AddComponent<UIWelcomeBackPanel>();
  EXPECT_FALSE(panel.ShowIfPossible());  // never left
  // Just under the limit of 3 days; the same call with no leave date stored must refuse too.
  dataModule->save->Notifications().SetLeaveGameDate(events->clock.now.AddDays(-2.9));
  EXPECT_FALSE(panel.ShowIfPossible());
}

TEST_F(EventPanels, RewardObjectsShowTheAmountsTheyName) {
  std::vector<Base::Handle<UIFoodFestivalRewardObject>> objects;
  // One object for each id. The amounts below leave out hardCurrency and name softCurrency twice.
  for (const char* id : {"softCurrency", "hardCurrency", "BoostInstaCook"}) {
    ::Engine::GameObject& object = scene.CreateUiObject(id);
    auto& reward = object.AddComponent<UIFoodFestivalRewardObject>();
    reward.rewardId = id;
    reward.counter = &Child(object, "Count").AddComponent<::Engine::Label>();
    objects.emplace_back(&reward);
  }
  auto amount = [](const char* id, int value) {
    Data::FoodFestivalRewardsAmount reward(id);
    reward.SetAmount(value);
    return reward;
  };
  // Objects and amounts are matched by reward id, not by position. The second softCurrency amount
  // replaces the first, giving 80 and not 130, and an object without an amount is hidden.
  UIFoodFestivalRewardObject::Fill(
      objects,
      {amount("softCurrency", 50), amount("BoostInstaCook", 1), amount("softCurrency", 80)});
  EXPECT_TRUE(objects[0]->Object().ActiveSelf());
  EXPECT_EQ(objects[0]->counter->Text(), "80");  // the last of two amounts
  EXPECT_FALSE(objects[1]->Object().ActiveSelf());
  EXPECT_EQ(objects[2]->counter->Text(), "1");
}

TEST(ProgressiveAdverts, CycleStartsAtTheHourAndStepsByTheDownTime) {
  const Base::DateTime day(2025, 6, 1, 0, 0, 0);
  struct Case {
    double hour;  // the server time of day
    // In seconds: 86400 is a whole day and 3600 * 3 is three hours.
    int downTime;
    Base::DateTime start;
  };
  // With a reset at 12 and a full day between cycles, 11:00 still belongs to the cycle begun at
  // noon the day before, written as -12 hours. At 12:00 exactly the new cycle has begun. With
  // three-hour steps 19:30 belongs to 18:00, since the next start, 21:00, is still ahead.
  for (const Case& c : {Case{11, 86400, day.AddHours(-12)}, Case{13, 86400, day.AddHours(12)},
                        Case{12, 86400, day.AddHours(12)},
                        // Shorter down times step forward from the day's start as well.
                        Case{19.5, 3600 * 3, day.AddHours(18)}, Case{5, 3600 * 3, day.AddHours(3)},
                        // No down time counts as a day instead of never ending.
                        Case{11, 0, day.AddHours(-12)}}) {
    const Base::DateTime now = day.AddHours(c.hour);
    const Base::DateTime start = UIProgressiveAdvertsPanel::CycleStart(now, 12, c.downTime);
    EXPECT_EQ(start, c.start) << c.hour << " " << c.downTime;
    // Holds for every case: a cycle never starts in the future.
    EXPECT_LE(start, now);
  }
}

TEST_F(EventPanels, ProgressiveSlotsAfterTheNextVideoLookLocked) {
  auto& panel = scene.CreateUiObject("Progressive").AddComponent<UIProgressiveAdvertsPanel>();
  std::vector<ProgressiveAdvertReward*> slots;
  // Builds a slot with its three looks as children and records it, so the slots are read in the
  // order they were made.
  auto slot = [&](const std::string& name) {
    ::Engine::GameObject& object = Child(panel.Object(), name);
    auto& reward = object.AddComponent<ProgressiveAdvertReward>();
    reward.toWatchSceneObject = &Child(object, "ToWatch");
    reward.watchedSceneObject = &Child(object, "Watched");
    reward.lockedSceneObject = &Child(object, "Locked");
    slots.push_back(&reward);
    return &reward;
  };
  panel.freeReward = slot("Free");
  for (const char* name : {"Video1", "Video2", "Video3"})
    panel.advertRewards.emplace_back(slot(name));
  // Each slot's look, the free one first: T to take, W taken, L locked; two looks at once, or
  // none, would be a fault of its own.
  auto looks = [&] {
    std::string shown;
    for (const ProgressiveAdvertReward* reward : slots) {
      const bool take = reward->toWatchSceneObject->ActiveSelf();
      const bool taken = reward->watchedSceneObject->ActiveSelf();
      const bool locked = reward->lockedSceneObject->ActiveSelf();
      // The three flags are added as numbers, so the sum is 1 only when exactly one look is
      // active; anything else becomes a question mark and fails the comparison.
      shown += take + taken + locked != 1 ? '?' : take ? 'T' : taken ? 'W' : 'L';
    }
    return shown;
  };
  Save::AdvertsSave& record = dataModule->save->Adverts();
  // Nothing is claimed yet. The free slot and the first video are open at the same time, so the
  // first video does not wait for the free reward.
  panel.SetRewards();
  EXPECT_EQ(looks(), "TTLL");
  // The free claim and the watched videos are recorded separately. One of each marks two slots as
  // taken and opens the second video, while the third stays locked.
  record.ClaimFreeProgressiveReward();
  record.ClaimAdsProgressiveReward();
  panel.SetRewards();
  EXPECT_EQ(looks(), "WWTL");
  // Two more make three watched videos, one for each slot, so nothing is left to take or locked.
  record.ClaimAdsProgressiveReward();
  record.ClaimAdsProgressiveReward();
  panel.SetRewards();
  EXPECT_EQ(looks(), "WWWW");
}

TEST_F(EventPanels, WatchControlCountsDownInTheLargestUnits) {
  auto& control = scene.CreateUiObject("Watch").AddComponent<UIAdvertWatchControl>();
  control.advertLockRemainingTime =
      &Child(control.Object(), "Time").AddComponent<::Engine::Label>();
  struct Case {
    Base::TimeSpan remaining;
    const char* text;
  };
  // Without a localization the key shows with its two values.
  for (const Case& c : {Case{Base::TimeSpan::FromHours(27), "UIMiscTimeDays 1 3"},
                        Case{Base::TimeSpan::FromSeconds(59 * 60 + 5), "UIMiscTimeMinutes 59 5"},
                        Case{Base::TimeSpan::FromMinutes(61), "UIMiscTimeHours 1 1"}}) {
    control.UpdateTime(c.remaining);
    EXPECT_EQ(control.advertLockRemainingTime->Text(), c.text);
  }
}

class RewardPopup : public EventPanels {
 protected:
  // The popup is initialized with the fixture's members, before this body runs, so its fields can
  // be filled here.
  RewardPopup() {
    popup.rewardLabel = &Child(popup.Object(), "Label").AddComponent<::Engine::Label>();
    for (const char* id : {"Coins", "Gems", "BoostDontBurn"})
      popup.rewardControls.push_back({id, &Child(popup.Object(), id), ::Engine::Color::White()});
  }

  // Lives in the scene of the base fixture; the reference only gives the tests access to it.
  UIRewardClaimedPopUp& popup = scene.CreateUiObject("Popup").AddComponent<UIRewardClaimedPopUp>();
};

TEST_F(RewardPopup, RewardsPaidWhileOpenWaitTheirTurn) {
  // The daily login raises one event per item of its reward.
  popup.Show(Data::Reward(Data::ItemType::SoftCurrency, 50, ""));
  popup.Show(Data::Reward(Data::ItemType::HardCurrency, 3, ""));
  popup.Show(Data::Reward(Data::ItemType::StoreItem, 5, "BoostDontBurn"));
  EXPECT_EQ(popup.rewardLabel->Text(), "50");
  // Three rewards were paid, but the first is on show and no longer waits, so only two are queued.
  EXPECT_EQ(popup.QueuedRewards(), 2u);
  popup.CycleNextReward();
  EXPECT_EQ(popup.rewardLabel->Text(), "3");
  // Hard currency lights the second picture, the one named Gems; currencies carry an empty item
  // name and are told apart by their type.
  EXPECT_TRUE(popup.rewardControls[1].rewardObject->ActiveSelf());
  popup.CycleNextReward();
  EXPECT_EQ(popup.rewardLabel->Text(), "5");
  EXPECT_TRUE(popup.IsOpen());
  // The queue is already empty while the third reward is showing, and the popup stays open for it.
  // Only this further step closes it.
  popup.CycleNextReward();
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_EQ(popup.QueuedRewards(), 0u);
}

TEST_F(RewardPopup, EndsByCallingBackOnce) {
  int ended = 0;
  popup.endCallback = [&] { ++ended; };
  popup.Show(Data::Reward(Data::ItemType::StoreItem, 1, "Unknown"));
  // An unknown kind keeps the label as it was and shows no picture.
  for (const auto& control : popup.rewardControls) EXPECT_FALSE(control.rewardObject->ActiveSelf());
  // The first step finds no reward waiting, closes the popup and calls back. The second finds it
  // closed and must not call back again, so the count stays at 1.
  popup.CycleNextReward();
  popup.CycleNextReward();
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace Simmerak::UI
