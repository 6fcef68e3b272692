#include <gtest/gtest.h>

#include "game/save/DailySections.h"
#include "game/save/MetaSections.h"
#include "game/save/WealthSections.h"
#include "game/tracking/Achievement.h"
#include "game/tracking/CumulativeQuests.h"
#include "game/tracking/DailyLogin.h"
#include "game/tracking/DailyQuests.h"
#include "game/tracking/TrackingFixture.h"

namespace Simmerak::Tracking {
namespace {

using namespace Testing;

std::string Tiers(std::vector<int> requirements, const std::string& type, int amount) {
  std::string tiers;
  for (int requirement : requirements)
    tiers += (tiers.empty() ? "" : ",") + std::string(R"({"tierRequirement":)") +
             std::to_string(requirement) + R"(,"tierReward":{"items":[{"type":")" + type +
             R"(","amount":)" + std::to_string(amount) + "}]}}";
  return "[" + tiers + "]";
}

std::string Record(const std::string& id, const std::string& kind, const std::string& tiers) {
  return R"({"id":")" + id +
         R"(","titleLocaleKey":"T","titleDescriptionKey":"D","objectiveTypeName":")" + kind +
         R"(","parameter":"","tiers":)" + tiers + "}";
}

/// A week of calendar rewards paying 1, 2, ... 7 gems; daily quests that count gems and pay
/// 100 coins; a weekly cumulative quest; login achievements.
std::string FortnightNodes() {
  std::string days;
  for (int day = 0; day < 7; ++day)
    days += (days.empty() ? "" : ",") + std::string(R"({"dayIndex":)") + std::to_string(day) +
            R"(,"cityReward":[{"items":[{"type":"HardCurrency","amount":)" +
            std::to_string(day + 1) + "}]}]}";
  std::string quests;
  for (int quest = 0; quest < 5; ++quest)
    quests += (quests.empty() ? "" : ",") + Record("daily" + std::to_string(quest),
                                                   "CollectGemsObjective",
                                                   Tiers({1}, "SoftCurrency", 100));
  return R"("DailyLoginExternalConfig":{"dailyLoginsExternalData":[)" + days + R"(]},
    "DailyQuestsConfig":{"dailyQuestsData":[)" +
         quests + R"(]},
    "CumulativeQuestsConfig":{"hoursDuration":120,"cycleHoursDuration":168,"StartDate":"2025-06-02 00:00:00.0000000","cumulativeQuestsData":[)" +
         Record("weekA", "LoginDaysObjective", Tiers({2, 4, 5}, "SoftCurrency", 1000)) + "," +
         Record("weekB", "LoginDaysObjective", Tiers({2, 4, 5}, "SoftCurrency", 1000)) + R"(]},
    "AchievementsConfig":{"achievementsData":[)" +
         Record("logins", "LoginDaysObjective", Tiers({3, 7, 14}, "SoftCurrency", 10000)) + "," +
         Record("streak", "LoginDaysStreakObjective", Tiers({3, 7, 9}, "SoftCurrency", 100000)) +
         "]}";
}

class FortnightTest : public TrackingTest {
 protected:
  FortnightTest() : TrackingTest(FortnightNodes(), 1800, 1, 20) {
    for (int level = 0; level < 20; ++level) Win("sf.a", level);
  }

  /// What a player does on a day of play: claims the calendar (once only), every goal waiting
  /// to be claimed, and the three daily quests.
  void PlayTheDay() {
    EXPECT_TRUE(module->DailyLogin()->TryClaimReward());
    EXPECT_FALSE(module->DailyLogin()->TryClaimReward());
    ++claims;
    for (int quest = 0; quest < 3; ++quest) {
      ASSERT_NE(module->DailyQuestsSubmodule()->CurrentDailyQuest(), nullptr);
      save->Items().AddHardCurrency(1, "play");
      ++gemsPlayed;
      ASSERT_TRUE(module->DailyQuestsSubmodule()->TryCompleteCurrentQuest());
      ++dailyQuests;
    }
    EXPECT_FALSE(module->DailyQuestsSubmodule()->TryCompleteCurrentQuest());
    ClaimGoals();
  }
  void ClaimGoals() {
    for (Achievement* goal : module->AchievementSubmodule()->Achievements())
      while (goal->Status() == AchievementStatus::WaitingToClaim) goal->TryClaimReward();
    if (auto* quest = module->CumulativeQuestsSubmodule()->CurrentCumulativeQuest())
      while (quest->Status() == AchievementStatus::WaitingToClaim) quest->TryClaimReward();
  }
  /// The game is closed for `days` days and started again at the same time of day.
  void Absent(int days) {
    module->Deinitialize();
    source->jump += TimeSpan::FromDays(days);
    Start();
  }
  int CalendarGems() const {
    int gems = 0;
    for (int claim = 0; claim < claims; ++claim) gems += claim % 7 + 1;
    return gems;
  }

  int claims = 0, dailyQuests = 0, gemsPlayed = 0;
};

TEST_F(FortnightTest, AFortnightOfPlayPaysEveryRewardOnceAndKeepsLivesAndStreaks) {
  // Day 1, Monday 10:00: a fresh player loses four lives.
  Start();
  save->Items().SetLives(1);
  PlayTheDay();
  Pass(3600, 60);
  EXPECT_EQ(Lives(), 3);
  // Days 1 to 4: the game keeps running through three midnights, played every morning.
  for (int day = 2; day <= 4; ++day) {
    Pass(86400, 600);
    EXPECT_EQ(module->DailyLogin()->LoginStreak(), day);
    PlayTheDay();
  }
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(module->DailyQuestsSubmodule()->QuestsCompletedToday(), 3);
  // A level is left running when the game is killed on day 4; day 5 is missed.
  gameplay->RestaurantInitialized.Raise("sf.a");
  save->Items().SetLives(2);
  Absent(2);
  EXPECT_EQ(Lives(), 5);  // one life for the level, then two days of refill
  EXPECT_EQ(module->DailyLogin()->LoginStreak(), 1);
  EXPECT_EQ(module->DailyLogin()->TotalLogins(), 5);
  PlayTheDay();
  // Days 7 to 14: started every morning, twice on day 9, and a midnight during play on day 12.
  for (int day = 7; day <= 14; ++day) {
    if (day == 13) {
      Pass(86400, 600);  // day 12 ran on into day 13
    } else {
      Absent(1);
    }
    if (day == 9) {
      Start();
      EXPECT_EQ(module->DailyLogin()->TotalLogins(), 8);
    }
    PlayTheDay();
  }
  EXPECT_EQ(module->DailyLogin()->TotalLogins(), 13);
  EXPECT_EQ(module->DailyLogin()->LoginStreak(), 9);
  EXPECT_EQ(claims, 13);
  EXPECT_EQ(dailyQuests, 39);
  EXPECT_EQ(save->DailyLogin().LastClaimedIndex(), 13 % 7);

  // Goals, each tier paid once: logins reached 3 and 7 of 14; the streak broke on day 5 and
  // reached 3, 7 and 9; week 1's quest (logins, from Monday) reached 2 and 4 before its rest
  // began on Saturday, week 2's quest started on day 8 with 7 logins, all three tiers at once.
  auto* logins = module->AchievementSubmodule()->GetAchievement("logins");
  auto* streak = module->AchievementSubmodule()->GetAchievement("streak");
  EXPECT_EQ(logins->LastClaimedTier(), 1);
  EXPECT_EQ(logins->Status(), AchievementStatus::InProgress);
  EXPECT_EQ(streak->Status(), AchievementStatus::Finished);
  EXPECT_EQ(Coins(), 100 * dailyQuests + 10000 * 2 + 100000 * 3 + 1000 * (2 + 3));
  EXPECT_EQ(Gems(), CalendarGems() + gemsPlayed);
  // Nothing more to claim, also after another restart the same day.
  Start();
  const int before = Coins();
  ClaimGoals();
  EXPECT_FALSE(module->DailyLogin()->TryClaimReward());
  EXPECT_FALSE(module->DailyQuestsSubmodule()->TryCompleteCurrentQuest());
  EXPECT_EQ(Coins(), before);
}

}  // namespace
}  // namespace Simmerak::Tracking
