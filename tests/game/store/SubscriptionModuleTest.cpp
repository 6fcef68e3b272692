#include <gtest/gtest.h>

#include "game/save/MetaSections.h"
#include "game/store/RewardManager.h"
#include "game/store/SubscriptionModule.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

using Base::DateTime;
using Base::TimeSpan;

std::string Document() {
  return R"({
    "SubscriptionConfig":{"SubscriptionStoreItemKey":"sub","Tiers":[
      {"DailyRewards":[{"items":[{"type":0,"amount":5}]},{"items":[{"type":3,"amount":2}]}]}]}
  })";
}

class SubscriptionModuleTest : public GameTest {
 protected:
  SubscriptionModuleTest() {
    LoadConfiguration(Document());
    Store::SubscriptionConfig::ResetInstance();
    save = &StartSave();
    Data::Reward::SetResolver(std::make_shared<Store::RewardManager>());
  }
  ~SubscriptionModuleTest() override {
    Store::SubscriptionConfig::ResetInstance();
    Data::Reward::SetResolver(nullptr);
  }
  /// Midnight of day number `day`, plus `offset`.
  void SetDay(int day, TimeSpan offset = TimeSpan::Zero()) {
    tracking->clock.now = Store::SubscriptionModule::DayZero() + TimeSpan::FromDays(day) + offset;
  }
  Save::SubscriptionSave& Section() { return save->SubscriptionSave(); }
  Save::SaveData* save = nullptr;
  Store::SubscriptionModule module;
};

TEST_F(SubscriptionModuleTest, DayNumbersGoThroughSinglePrecision) {
  SetDay(12700, TimeSpan::FromHours(12));
  EXPECT_EQ(module.GetCurrentDay(), 12700);
  SetDay(12701, -TimeSpan::FromSeconds(10));
  EXPECT_EQ(module.GetCurrentDay(), 12701) << "ten seconds before midnight already counts";
  SetDay(12701, -TimeSpan::FromMinutes(5));
  EXPECT_EQ(module.GetCurrentDay(), 12700);
}

TEST_F(SubscriptionModuleTest, ADailyClaimLastsUntilTheNextDay) {
  SetDay(12700, TimeSpan::FromHours(3));
  EXPECT_TRUE(module.DailyRewardAvailable()) << "a new day resets the claim";
  EXPECT_EQ(Section().LastSavedDay(), 12700);
  Section().SetDailyRewardClaimed(true);
  EXPECT_FALSE(module.DailyRewardAvailable());
  EXPECT_EQ(module.GetTimeToNextDailyReward(), TimeSpan::FromHours(21));
  SetDay(12701, TimeSpan::FromHours(1));
  EXPECT_TRUE(module.DailyRewardAvailable());
  EXPECT_FALSE(Section().DailyRewardClaimed());
}

TEST_F(SubscriptionModuleTest, TheWeeklyWindowCoversEightDayNumbers) {
  Section().SetLastSavedDayWeekly(12700);
  Section().SetWeeklyRewardClaimed(true);
  SetDay(12707);
  EXPECT_EQ(module.GetTimeToNextWeeklyReward(), TimeSpan::Zero());
  EXPECT_FALSE(module.WeeklyRewardAvailable()) << "day d + 7 is still inside the window";
  SetDay(12708);
  EXPECT_TRUE(module.WeeklyRewardAvailable());
  EXPECT_EQ(Section().LastSavedDayWeekly(), 12708);
  EXPECT_FALSE(Section().WeeklyRewardClaimed());
}

TEST_F(SubscriptionModuleTest, DailyRewardCopiesAreDrawnOnceAndKept) {
  const auto& first = module.GetCurrentDailyRewards();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].Items().size(), 1u);
  ASSERT_EQ(first[1].Items().size(), 2u) << "the random boosters are drawn for the copy";
  const std::string drawn = first[1].Items()[0].parameter;
  EXPECT_EQ(module.GetCurrentDailyRewards()[1].Items()[0].parameter, drawn);

  Section().SetCurrentTier(3);
  module.SetupCurrentDailyRewards();
  EXPECT_TRUE(module.GetCurrentDailyRewards().empty()) << "an unconfigured tier grants nothing";
}

}  // namespace
}  // namespace Simmerak::Testing
