/*
 * Checks what the event tracker writes to its log when the save, the store, the adverts or a
 * running level report something. Tests raise signals or change the save, then search the newest
 * entries for key and value pairs in their marked-up text. The log opens with a start line, is
 * bounded, and raises LogChanged as entries are added. The last part tests the daily reset logic
 * with a small feature of its own, using a clock set before the module starts.
 */
#include <gtest/gtest.h>

#include "game/addons/ITimer.h"
#include "game/config/ContentState.h"
#include "game/save/ProgressSections.h"
#include "game/save/WealthSections.h"
#include "game/store/SubscriptionItemBinding.h"
#include "game/tracking/DataTracking.h"
#include "game/tracking/EventTracker.h"
#include "game/tracking/TrackingFixture.h"

namespace Simmerak::Tracking {
namespace {

using namespace Testing;

class EventTrackerTest : public TrackingTest {
 protected:
  EventTracker& Events() { return *module->EventTracker(); }
  /// The entries logged after the start line.
  std::vector<std::string> Entries() {
    // Needs a log that still begins with the start line: on an emptied log begin() + 1 would be
    // out of range, and once old entries have been dropped it would skip a real one.
    auto logs = Events().Logs();
    return {logs.begin() + 1, logs.end()};
  }
  // The closing tag is part of the search, so the whole value has to match: "5" is not found in an
  // entry holding 50. An empty value matches only when nothing stands between the arrow and the
  // tag.
  static bool Has(const std::string& entry, const std::string& key, const std::string& value) {
    return entry.find("\"" + key + "\" -> " + value + "</color>") != std::string::npos;
  }
};

TEST_F(EventTrackerTest, GainsAreLoggedAsRewardsWithTheirSourceAndSpendingIsNot) {
  Start();
  save->Items().AddSoftCurrency("sf", 1000, "start");
  // Counted after the first 1000 coins, because that gain may be logged as well and is not under
  // test.
  const std::size_t before = Entries().size();
  save->Items().AddSoftCurrency("sf", 50, "level");
  save->Items().TryReduceSoftCurrency("sf", 30);
  save->Items().AddHardCurrency(4, "achievement");
  const auto entries = Entries();
  // Three changes but two new entries, as the spending of 30 adds none. It also comes after the
  // first snapshot, which therefore shows 1000 + 50 = 1050 and not 1020.
  ASSERT_EQ(entries.size(), before + 2);
  const std::string& coins = entries[before];
  EXPECT_TRUE(coins.find("<color=#00ffffff><size=40>reward</size></color>\n") != std::string::npos);
  EXPECT_TRUE(Has(coins, "amount", "50"));
  EXPECT_TRUE(Has(coins, "source", "level"));
  EXPECT_TRUE(Has(coins, "name", "Coins"));
  // The snapshot is taken when the event is logged: the 50 are in the balance.
  EXPECT_TRUE(Has(coins, "coins_balance_SanFrancisco", "1050"));
  EXPECT_TRUE(Has(coins, "offers_on", "False"));
  EXPECT_TRUE(Has(entries[before + 1], "type", "gems"));
  EXPECT_TRUE(Has(entries[before + 1], "gem_balance", "4"));
}

TEST_F(EventTrackerTest, TheLogStartsWithTheConsoleLineAndEachEntryWithTheTime) {
  Start();
  std::vector<std::string> seen;
  Base::Lifetime life;
  Events().LogChanged.Connect([&](const std::vector<std::string>& logs) { seen = logs; }, life);
  Events().AdView("request", "shop", "gems", 1);
  // A mere request for an advert raises no LogChanged; the finished view below does, and hands
  // over the whole log with the start line first.
  EXPECT_TRUE(seen.empty());
  Events().AdView("finished", "shop", "gems", 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].rfind("Starting console at ", 0), 0u);
  // "14:03:07 PM" and a line feed, then the event.
  ASSERT_GT(seen[1].size(), 12u);
  EXPECT_EQ(seen[1][2], ':');
  EXPECT_EQ(seen[1][5], ':');
  EXPECT_EQ(seen[1][11], '\n');
  EXPECT_TRUE(Has(seen[1], "ad_type", "video"));
  EXPECT_TRUE(Has(seen[1], "ad_source", ""));
}

TEST_F(EventTrackerTest, TheLogKeepsItsNewestEntriesUpToItsBoundAndClearsInPlace) {
  Start();
  std::size_t raised = 0;
  Base::Lifetime life;
  Events().LogChanged.Connect([&](const std::vector<std::string>&) { ++raised; }, life);
  // Five more events than the log can hold push out the oldest entries, the start line among them.
  // Counting from 0, the newest location ends in MaxLogEntries + 4.
  for (std::size_t i = 0; i < EventTracker::MaxLogEntries + 5; ++i)
    Events().AdView("finished", "shop" + std::to_string(i), "gems", 1);
  const auto& logs = Events().Logs();
  ASSERT_EQ(logs.size(), EventTracker::MaxLogEntries);
  EXPECT_EQ(logs.front().rfind("Starting console at ", 0), std::string::npos);  // gone first
  EXPECT_TRUE(
      Has(logs.back(), "location", "shop" + std::to_string(EventTracker::MaxLogEntries + 4)));
  Events().ClearLogs();
  EXPECT_TRUE(Events().Logs().empty());
  // The number of raises still equals the number of events, so clearing the log raised nothing.
  EXPECT_EQ(raised, EventTracker::MaxLogEntries + 5);
}

TEST_F(EventTrackerTest, TheFirstUpgradeCountsOnTopOfTheUpgradesOwned) {
  Start();
  store->UpgradePurchaseTrackSucceeded.Raise("sf.a.cooker+2", 100, 100, 0);
  EXPECT_EQ(EventTracker::TotalUpgrades(), 1);
  EXPECT_TRUE(Has(Entries().back(), "total_upgrades", "1"));
  // No level is running here, and the restaurant number is 0; the level-end test below gets 1 for
  // a running level.
  EXPECT_TRUE(Has(Entries().back(), "restaurant_number", "0"));
}

TEST_F(EventTrackerTest, EventsOfOtherModulesAreLoggedUnderTheirNames) {
  Start();
  Store::SubscriptionItemBinding::LogSubscriptionTrial().Raise("sub.weekly");
  EXPECT_TRUE(Entries().back().find("<size=40>subscription_trial</size>") != std::string::npos);
  EXPECT_TRUE(Has(Entries().back(), "productID", "sub.weekly"));
  store->ItemPurchaseSucceeded.Raise("BoostDontBurn", 20, "shop", "gems");
  EXPECT_TRUE(Entries().back().find("<size=40>virtual_payment</size>") != std::string::npos);
  EXPECT_TRUE(Has(Entries().back(), "price", "20"));
  module->Deinitialize();
  const std::size_t logged = Entries().size();
  // The same purchase that was logged before must leave the log unchanged once the module has let
  // go of the store's signal.
  store->ItemPurchaseSucceeded.Raise("BoostDontBurn", 20, "shop", "gems");
  EXPECT_EQ(Entries().size(), logged);
}

TEST_F(EventTrackerTest, ALevelEndCarriesItsResultAndProgress) {
  Start();
  RunningLevel level(*gameplay);
  // 7 of 9 is 77.7 percent and is logged as 77: the fraction is cut off, not rounded up.
  level.Game().progress.ProgressToWin = 9;
  level.Game().progress.SetCurrentProgress(7);
  level.Game().InvokeBoosterUsed();
  gameplay->LevelEnd.Raise(Flow::LevelEndType::Exit);
  const std::string entry = Entries().back();
  EXPECT_TRUE(Has(entry, "result", "exit"));
  EXPECT_TRUE(Has(entry, "result_percent", "77"));
  EXPECT_TRUE(Has(entry, "booster_used", "True"));
  EXPECT_TRUE(Has(entry, "booster_used_count", "1"));
  EXPECT_TRUE(Has(entry, "stage", "1"));
  // The running level's restaurant is the first of its city, as the content records see it.
  EXPECT_EQ(Data::ContentState::Current().CurrentRestaurantId(), "sf.a");
  EXPECT_TRUE(Has(entry, "restaurant_number", "1"));
}

}  // namespace
}  // namespace Simmerak::Tracking

namespace Simmerak::Tracking {
namespace {

/// A daily feature resetting at 10:00 UTC that remembers its resets.
class TenOClockEvent : public BaseDayEventTrackingModule {
 public:
  using BaseDayEventTrackingModule::BaseDayEventTrackingModule;
  int UtcResetHour() const override { return 10; }
  Base::DateTime DateTimeOfLastReset() const override { return lastReset; }
  int CompletedLevelsToUnlockEvent() const override { return 2; }
  // Stores the reset before recording it, so DateTimeOfLastReset answers with the new time from
  // then on.
  void ResetEvent(Base::DateTime reset) override { resets.push_back(lastReset = reset); }
  bool IsEventAvailable() const override { return IsRequiredLevelFinished(); }
  Base::DateTime lastReset;
  std::vector<Base::DateTime> resets;
};

TEST_F(EventTrackerTest, ADailyFeatureResetsAtItsHourAndOpensWithTheFirstCitysLevels) {
  struct Case {
    int hour;
    Base::DateTime reset;
    double timerHours;
  };
  // At 8:00 the latest 10:00 reset was yesterday's and the next is 2 hours away; at 12:00 it was
  // today's and the next is 22 hours away.
  for (const Case& c :
       {Case{8, DateTime(2025, 6, 1, 10, 0, 0), 2}, Case{12, DateTime(2025, 6, 2, 10, 0, 0), 22}}) {
    source->start = DateTime(2025, 6, 2, c.hour, 0, 0);
    Start();
    TenOClockEvent feature(module->ServerTime());
    feature.Initialize({});
    ASSERT_EQ(feature.resets.size(), 1u) << c.hour;
    EXPECT_EQ(feature.resets[0], c.reset) << c.hour;
    EXPECT_NEAR(feature.ResettingTimer()->GetRemainingSeconds(), c.timerHours * 3600, 1) << c.hour;
    EXPECT_FALSE(feature.EventAvailability());
    // Two wins match CompletedLevelsToUnlockEvent, so the feature opens only now.
    Win("sf.a", 0);
    Win("sf.a", 1);
    EXPECT_TRUE(feature.EventAvailability());
    feature.Deinitialize();
    // Both cases share one save; without clearing the levels the second case would start with the
    // feature already open.
    save->Restaurants().ResetLevelsCompletion("sf.a");
  }
}

}  // namespace
}  // namespace Simmerak::Tracking
