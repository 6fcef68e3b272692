/*
 * Runs daily and cumulative quests against a real tracking module on the fixture's virtual server
 * clock. Small configuration fragments define goals that count gems, so a test reaches a goal by
 * adding hard currency to the save and reads the payout as coins. Start() stands for opening the
 * game again on the same save, and Pass() carries the clock over midnight or into the next cycle.
 * Quests() reads the module of the latest Start(), so a start has to come first.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/save/DailySections.h"
#include "game/save/MetaSections.h"
#include "game/save/WealthSections.h"
#include "game/tracking/CumulativeQuests.h"
#include "game/tracking/DailyQuests.h"
#include "game/tracking/TrackingFixture.h"

namespace Simmerak::Tracking {
namespace {

using namespace Testing;

/// A goal counting gems, paying `coins` coins per tier.
std::string GemsGoal(const std::string& id, std::vector<int> requirements, int coins = 10,
                     const std::string& kind = "CollectGemsObjective") {
  // Requirements {2, 4, 6} give three tier objects joined by commas, each with the same reward, so
  // a goal claimed to its end pays three times `coins`.
  std::string tiers;
  for (int requirement : requirements) {
    if (!tiers.empty()) tiers += ",";
    tiers += R"({"tierRequirement":)" + std::to_string(requirement) +
             R"(,"tierReward":{"items":[{"type":"SoftCurrency","amount":)" + std::to_string(coins) +
             "}]}}";
  }
  return R"({"id":")" + id +
         R"(","titleLocaleKey":"T","titleDescriptionKey":"D","objectiveTypeName":")" + kind +
         R"(","parameter":"","tiers":[)" + tiers + "]}";
}

std::string DailyNodes() {
  return R"("DailyQuestsConfig":{"dailyQuestsData":[)" + GemsGoal("q0", {1}) + "," +
         GemsGoal("q1", {1}) + "," + GemsGoal("q2", {1}) + "," + GemsGoal("q3", {1}) + "]}";
}

class DailyQuestTest : public TrackingTest {
 protected:
  // One stage per level and 20 levels in sf.a, so the twenty wins that unlock the quests fit in
  // that one restaurant.
  DailyQuestTest() : TrackingTest(DailyNodes(), 1800, 1, 20) {}
  IDailyQuestsSubmodule& Quests() { return *module->DailyQuestsSubmodule(); }
  void UnlockQuests() {
    for (int level = 0; level < 20; ++level) Win("sf.a", level);
  }
  /// Reaches and claims the current quest; its id.
  std::string Complete() {
    // The id is taken first, because a successful claim moves on to another quest or to none.
    const std::string id = Quests().CurrentDailyQuest()->Id();
    // Each quest here asks for one gem, so a single gem reaches whichever was drawn.
    save->Items().AddHardCurrency(1, "test");
    EXPECT_TRUE(Quests().CurrentDailyQuestWaitForClaim()) << id;
    EXPECT_TRUE(Quests().TryCompleteCurrentQuest()) << id;
    return id;
  }
};

TEST_F(DailyQuestTest, QuestsUnlockAfterTwentyLevelsOfTheFirstCity) {
  // Level indices count from 0: these are 19 wins, one short, and index 19 below is the twentieth.
  for (int level = 0; level < 19; ++level) Win("sf.a", level);
  Start();
  EXPECT_FALSE(Quests().IsRequirementMet());
  EXPECT_EQ(Quests().CurrentDailyQuest(), nullptr);
  Win("sf.a", 19);
  EXPECT_TRUE(Quests().IsRequirementMet());
  Start();
  ASSERT_NE(Quests().CurrentDailyQuest(), nullptr);
  EXPECT_EQ(Quests().CurrentDailyQuest()->Status(), AchievementStatus::InProgress);
}

TEST_F(DailyQuestTest, ThreeQuestsADayEachPaidOnceAndNoRepeatUntilAllWereDrawn) {
  UnlockQuests();
  Start();
  EXPECT_FALSE(Quests().TryCompleteCurrentQuest());  // not reached yet
  std::vector<std::string> played;
  for (int quest = 0; quest < 3; ++quest) played.push_back(Complete());
  EXPECT_EQ(Coins(), 30);
  EXPECT_EQ(Quests().QuestsCompletedToday(), 3);
  EXPECT_EQ(Quests().CurrentDailyQuest(), nullptr);
  EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 3u);
  Start();  // the same day: nothing to resume
  EXPECT_EQ(Quests().CurrentDailyQuest(), nullptr);
  // The next day the one quest left is drawn, then the pool starts over.
  Pass(15 * 3600);
  // The clock began at 10:00, so 15 hours later it is 01:00 of the next day.
  ASSERT_NE(Quests().CurrentDailyQuest(), nullptr);
  const std::string fourth = Quests().CurrentDailyQuest()->Id();
  EXPECT_EQ(std::count(played.begin(), played.end(), fourth), 0);
  EXPECT_EQ(Quests().QuestsCompletedToday(), 0);
  Complete();
  // The list of drawn positions includes the current quest. Four draws fill it, and the fifth,
  // made after this claim, starts a new list with one entry.
  EXPECT_EQ(save->DailyQuests().GetCompletedQuestsIds().size(), 1u);
  EXPECT_EQ(Coins(), 40);
}

TEST_F(DailyQuestTest, ANewDayReplacesAnUnclaimedQuestWhichThenCountsNothing) {
  UnlockQuests();
  Start();
  const std::string first = Quests().CurrentDailyQuest()->Id();
  save->Items().AddHardCurrency(1, "test");
  EXPECT_TRUE(Quests().CurrentDailyQuestWaitForClaim());
  Pass(15 * 3600);  // midnight during play
  ASSERT_NE(Quests().CurrentDailyQuest(), nullptr);
  // A drawn quest stays out of the pool until all four were drawn, so the new one must differ.
  EXPECT_NE(Quests().CurrentDailyQuest()->Id(), first);
  EXPECT_EQ(Coins(), 0);
  // The replaced quest must no longer listen: five more gems leave its saved progress at 1.
  save->Items().AddHardCurrency(5, "test");
  EXPECT_EQ(save->Achievements().GetProgress(first), 1);
}

TEST_F(DailyQuestTest, SavedPositionsPastTheListAreIgnored) {
  UnlockQuests();
  save->DailyQuests().SetNewDay(source->Current());
  // Four quests have positions 0 to 3, so 7 and 9 name none. Position 0 stays in the list and the
  // new draw comes from 1 to 3, which makes two entries.
  save->DailyQuests().SetNewQuest({0, 7, 9}, 9);
  Start();
  ASSERT_NE(Quests().CurrentDailyQuest(), nullptr);
  const auto drawn = save->DailyQuests().GetCompletedQuestsIds();
  EXPECT_EQ(drawn.front(), 0);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NE(drawn.back(), 0);
  EXPECT_EQ(Quests().CurrentDailyQuest()->Id(), "q" + std::to_string(drawn.back()));
}

// A quest is active for the first 120 hours of a cycle and rests for what is left, 48 hours at the
// default of 168. The achievement pays 1 coin per tier where the quests pay 10, so a payout from
// it would show in the coin count.
std::string CumulativeNodes(int cycleHours = 168) {
  return R"("CumulativeQuestsConfig":{"hoursDuration":120,"cycleHoursDuration":)" +
         std::to_string(cycleHours) +
         R"(,"StartDate":"2021-01-04 00:00:00.0000000","cumulativeQuestsData":[)" +
         GemsGoal("A", {2, 4, 6}) + "," + GemsGoal("B", {2, 4, 6}) + "," +
         GemsGoal("C", {2, 4, 6}) + R"(]},
    "AchievementsConfig":{"achievementsData":[)" +
         GemsGoal("events", {1, 2, 3}, 1, "CompleteCumulativeEvents") + "]}";
}

class CumulativeQuestTest : public TrackingTest {
 protected:
  explicit CumulativeQuestTest(int cycleHours = 168) : TrackingTest(CumulativeNodes(cycleHours)) {
    // The base constructor has already made the clock with its own date, so the date is replaced
    // here, before a start reads it.
    source->start = DateTime(2021, 1, 20, 12, 0, 0);
  }
  ICumulativeQuestsSubmodule& Quests() { return *module->CumulativeQuestsSubmodule(); }
  std::string Current() {
    auto* quest = Quests().CurrentCumulativeQuest();
    return quest ? quest->Id() : "";
  }
};

TEST_F(CumulativeQuestTest, TheScheduleRotatesTheQuestsByCycle) {
  int started = 0, ended = 0;
  Base::Lifetime life;
  auto& tracking = Start();
  // Connected after the start, so the quest already running is not counted and `started` ends at
  // 1, for A alone.
  tracking.CumulativeQuestsSubmodule()->CumulativeQuestStarted.Connect([&] { ++started; }, life);
  tracking.CumulativeQuestsSubmodule()->CumulativeQuestEnded.Connect([&] { ++ended; }, life);
  EXPECT_EQ(Current(), "C");  // 396 hours in: cycle 2
  // Cycle 2 begins 2 * 168 = 336 hours, or 14 days, after 4 January. 396 - 336 = 60 hours of it
  // are gone, which is within the active 120.
  EXPECT_EQ(save->CumulativeQuests().GetQuestStartDate(), DateTime(2021, 1, 18, 0, 0, 0));
  EXPECT_FALSE(Quests().CurrentCumulativeQuestTimeLeft().empty());
  save->Items().AddHardCurrency(3, "test");
  // A restart during the active hours continues with the saved progress.
  Start();
  EXPECT_EQ(Current(), "C");
  EXPECT_EQ(Quests().CurrentCumulativeQuest()->Progress(), 3);
  EXPECT_EQ(Quests().CurrentCumulativeQuest()->Status(), AchievementStatus::WaitingToClaim);
  // The restart made a new submodule with its own signals. Both modules feed the same counters, so
  // an end raised by the old one as well would make `ended` 2.
  module->CumulativeQuestsSubmodule()->CumulativeQuestStarted.Connect([&] { ++started; }, life);
  module->CumulativeQuestsSubmodule()->CumulativeQuestEnded.Connect([&] { ++ended; }, life);
  // Rest from the 23rd; cycle 3 brings A again on the 25th, with nothing carried over.
  Pass(3 * 86400 - 12 * 3600 + 2, 600);
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(Quests().CurrentCumulativeQuestTimeLeft().empty());
  Pass(2 * 86400, 600);
  // Hour 504 opens cycle 3, and 3 modulo the three quests is index 0.
  EXPECT_EQ(Current(), "A");
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Quests().CurrentCumulativeQuest()->Progress(), 0);
}

TEST_F(CumulativeQuestTest, ACompletedQuestCountsOnceWhateverTheClaimsAndRestarts) {
  Start();
  int completed = 0;
  Base::Lifetime life;
  Quests().CumulativeQuestCompleted.Connect([&] { ++completed; }, life);
  save->Items().AddHardCurrency(10, "test");  // from below tier 0 past tier 2 at once
  EXPECT_EQ(completed, 1);
  // Tier 0 is claimed before the restart and tiers 1 and 2 after it, so the 30 coins below also
  // show that the first claim was saved.
  Quests().CurrentCumulativeQuest()->TryClaimReward();
  EXPECT_EQ(completed, 1);
  // After a restart the completion may be announced again; it still counts once.
  Start();
  for (int tier = 1; tier < 3; ++tier) Quests().CurrentCumulativeQuest()->TryClaimReward();
  EXPECT_EQ(Quests().CurrentCumulativeQuest()->Status(), AchievementStatus::Finished);
  EXPECT_EQ(Coins(), 30);
  EXPECT_EQ(module->AchievementSubmodule()->GetAchievement("events")->Progress(), 1);
}

class BrokenScheduleTest : public CumulativeQuestTest {
 protected:
  // With a cycle of 0 hours there is no cycle index to compute, as it would mean dividing by zero.
  BrokenScheduleTest() : CumulativeQuestTest(0) {}
};

TEST_F(BrokenScheduleTest, NoCycleOrADateBeforeTheStartGivesNoQuest) {
  Start();
  EXPECT_EQ(Current(), "");
  // From here the schedule is valid and only the date is wrong: June 2020 lies before the start
  // date of 4 January 2021.
  LoadConfiguration(TrackingDocument(CumulativeNodes()));
  source->start = DateTime(2020, 6, 1, 12, 0, 0);
  Start();
  EXPECT_EQ(Current(), "");
}

}  // namespace
}  // namespace Simmerak::Tracking
