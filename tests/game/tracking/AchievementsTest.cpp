/*
 * Drives configured achievements through the tracking module: the fixture writes four goals as
 * JSON, the tests change the save's gems, and the goals report progress, status and claims. Tiers
 * are numbered from 0, and -1 means that none is completed. Reaching a tier and claiming it are
 * separate steps, so several tiers can wait while the active one moves on by one per claim.
 * Start() is called again within a test to check what survives in the save.
 */
#include <gtest/gtest.h>

#include "game/save/MetaSections.h"
#include "game/save/WealthSections.h"
#include "game/tracking/Achievement.h"
#include "game/tracking/TrackingFixture.h"

namespace Simmerak::Tracking {
namespace {

using namespace Testing;

/// A configured goal of `kind` with one tier per requirement, each paying `coins` coins.
std::string Goal(const std::string& id, const std::string& kind, const std::string& parameter,
                 std::vector<int> requirements, int coins = 1) {
  std::string tiers;
  for (int requirement : requirements) {
    // The separator goes before every tier but the first, since a trailing comma would not be
    // valid JSON.
    if (!tiers.empty()) tiers += ",";
    tiers += R"({"tierRequirement":)" + std::to_string(requirement) +
             R"(,"tierReward":{"items":[{"type":"SoftCurrency","amount":)" + std::to_string(coins) +
             "}]}}";
  }
  return R"({"id":")" + id +
         R"(","titleLocaleKey":"T","titleDescriptionKey":"D","objectiveTypeName":")" + kind +
         R"(","parameter":")" + parameter + R"(","tiers":[)" + tiers + "]}";
}

// Returns a bare "key":{...} member without outer braces, to be placed inside a larger document by
// the fixture.
std::string Achievements(const std::vector<std::string>& goals) {
  std::string list;
  for (const auto& goal : goals) list += (list.empty() ? "" : ",") + goal;
  return R"("AchievementsConfig":{"achievementsData":[)" + list + "]}";
}

class AchievementTest : public TrackingTest {
 protected:
  // The goal "all" asks for 3 because there are three other goals here; adding or removing a goal
  // changes the numbers that the complete-all test expects.
  AchievementTest()
      : TrackingTest(
            Achievements({Goal("gems", "CollectGemsObjective", "", {10, 20, 30}, 100),
                          Goal("broken", "NoSuchObjective", "", {1, 2, 3}),
                          Goal("module", "Simmerak.Tracking.TrackingModule", "", {1}),
                          Goal("all", "CompleteAllAchievementsObjective", "", {3, 3, 3})})) {}
  IAchievementSubmodule& Goals() { return *module->AchievementSubmodule(); }
  // Dereferences the lookup unchecked, so the id must be one of the configured goals;
  // GetAchievement returns null for others.
  Achievement& Get(const std::string& id) { return *Goals().GetAchievement(id); }
};

TEST_F(AchievementTest, TiersReachedAtOnceAreClaimedOneByOneThenTheGoalIsFinished) {
  Start();
  int statusEvents = 0, maxTierEvents = 0, claims = 0;
  Base::Lifetime life;
  Goals().AchievementStatusChanged.Connect([&](std::string) { ++statusEvents; }, life);
  Goals().AchievementMaxTierToClaimChanged.Connect([&] { ++maxTierEvents; }, life);
  Goals().AchievementRewardClaimed.Connect([&](const Data::Reward&) { ++claims; }, life);
  Achievement& gems = Get("gems");
  EXPECT_EQ(gems.Status(), AchievementStatus::InProgress);
  gems.TryClaimReward();  // nothing to claim yet
  EXPECT_EQ(claims, 0);

  // 25 gems pass the requirements 10 and 20 in one step, so tiers 0 and 1 are completed. The
  // max-tier signal is raised once for each tier, but the status changes once. Progress is still
  // shown against the unclaimed first tier, hence "25/10".
  save->Items().AddHardCurrency(25, "test");
  EXPECT_EQ(gems.CompletedTier(), 1);
  EXPECT_EQ(maxTierEvents, 2);
  EXPECT_EQ(statusEvents, 1);
  EXPECT_EQ(gems.Status(), AchievementStatus::WaitingToClaim);
  EXPECT_TRUE(Goals().IsAnyAchievementAwaitingClaim());
  EXPECT_EQ(gems.FormattedProgress(), "25/10");

  gems.TryClaimReward();
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(gems.ActiveTier(), 1);
  EXPECT_EQ(gems.Status(), AchievementStatus::WaitingToClaim);  // tier 1 was reached before
  gems.TryClaimReward();
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(gems.ActiveTier(), 2);
  EXPECT_EQ(gems.Status(), AchievementStatus::InProgress);
  EXPECT_EQ(claims, 2);

  // A restart resumes the same tier; the last claim finishes the goal for good.
  Start();
  Achievement& resumed = Get("gems");
  EXPECT_EQ(resumed.ActiveTier(), 2);
  EXPECT_EQ(resumed.Status(), AchievementStatus::InProgress);
  // 25 + 10 makes 35, yet the goal shows 30: progress is capped at the last requirement.
  save->Items().AddHardCurrency(10, "test");
  EXPECT_EQ(resumed.Status(), AchievementStatus::WaitingToClaim);
  EXPECT_EQ(resumed.FormattedProgress(), "30/30");
  resumed.TryClaimReward();
  EXPECT_EQ(resumed.Status(), AchievementStatus::Finished);
  EXPECT_EQ(resumed.LastClaimedTier(), 2);
  EXPECT_EQ(resumed.Progress(), 30);
  EXPECT_FLOAT_EQ(resumed.NormalizedProgress(), 1.0f);
  EXPECT_EQ(Coins(), 300);
  // Claiming a finished goal pays nothing, so the coins stay at three claims of 100.
  resumed.TryClaimReward();
  EXPECT_EQ(Coins(), 300);
  save->Items().AddHardCurrency(5, "test");
  EXPECT_EQ(save->Achievements().GetProgress("gems"), 30);  // finished: no longer counted
  Start();
  EXPECT_EQ(Get("gems").Status(), AchievementStatus::Finished);
}

TEST_F(AchievementTest, OnlyObjectiveKindsAreMadeFromConfigurationAndOthersAreCorrupted) {
  Tarvello::Testing::ConsoleCapture console;
  Start();
  // "broken" names no known kind, while "module" names a type that is not an objective; both must
  // end up corrupted, without progress or display text.
  for (const char* id : {"broken", "module"}) {
    Achievement& goal = Get(id);
    EXPECT_EQ(goal.Status(), AchievementStatus::Corrupted) << id;
    EXPECT_EQ(goal.Progress(), 0) << id;
    EXPECT_EQ(goal.FormattedProgress(), "") << id;
    EXPECT_TRUE(console.Has(std::string("Corrupted data for achievement ") + id)) << id;
  }
  EXPECT_FALSE(Goals().IsAnyAchievementAwaitingClaim());
  EXPECT_EQ(Goals().GetAchievement("nothing"), nullptr);
  EXPECT_TRUE(console.Has("No achievement with ID nothing found."));
  // Every kind of the counting table is made by its name, and nothing else.
  EXPECT_EQ(ObjectiveRegistry::Instance().Names().size(), 26u);
  // An unregistered name gives null instead of an objective.
  EXPECT_EQ(ObjectiveRegistry::Instance().Create("TrackingModule"), nullptr);
}

TEST_F(AchievementTest, CompleteAllNeedsEveryOtherAchievementFinished) {
  Start();
  Achievement& all = Get("all");
  // The other three: one that can finish and two corrupted ones that never do.
  EXPECT_EQ(all.FormattedProgress(), "0/3");
  save->Items().AddHardCurrency(30, "test");
  // Each call claims one tier, so three calls are needed to finish the goal after 30 gems
  // completed all its tiers at once.
  for (int tier = 0; tier < 3; ++tier) Get("gems").TryClaimReward();
  EXPECT_EQ(Get("gems").Status(), AchievementStatus::Finished);
  EXPECT_EQ(all.FormattedProgress(), "1/3");
  EXPECT_EQ(all.CompletedTier(), -1);
}

TEST_F(AchievementTest, ADeinitializedModuleCountsNothingMore) {
  Start();
  module->Deinitialize();
  // 15 gems would have completed the first tier, so a handler still attached would show up in both
  // the saved progress and the completed tier.
  save->Items().AddHardCurrency(15, "test");
  EXPECT_EQ(save->Achievements().GetProgress("gems"), 0);
  EXPECT_EQ(Get("gems").CompletedTier(), -1);
}

}  // namespace
}  // namespace Simmerak::Tracking
