#include <gtest/gtest.h>

#include <set>

#include "base/Clock.h"
#include "base/Random.h"
#include "game/addons/ITimer.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/save/AdvertsSave.h"
#include "game/save/DailyRecords.h"
#include "game/save/DailySections.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressSections.h"
#include "game/save/WealthSections.h"
#include "game/support/GameFixture.h"
#include "game/tracking/Adverts.h"
#include "game/tracking/DailyLogin.h"
#include "game/tracking/ExtraJobs.h"
#include "game/tracking/Lives.h"
#include "game/tracking/ServerTime.h"
#include "game/tracking/TimedBundlePack.h"
#include "game/tracking/TrackingModule.h"

namespace Simmerak::Tracking {
namespace {

using Base::DateTime;
using Base::TimeSpan;

/// A server clock that follows the virtual engine clock from a given date; `jump` moves it
/// ahead without any frame, as a closed game would see.
class VirtualSource : public IServerDateTimeSource {
 public:
  explicit VirtualSource(DateTime start)
      : start(start), startTicks(Base::Clock::Current().ElapsedTicks()) {}
  bool WasReceived() const override { return received; }
  DateTime Current() const override {
    const double seconds = static_cast<double>(Base::Clock::Current().ElapsedTicks() - startTicks) /
                           Base::Clock::TicksPerSecond;
    return start.AddSeconds(seconds) + jump;
  }
  Base::Signal<>& ReceivedSuccessfully() override { return receivedSignal; }
  void Receive() {
    received = true;
    receivedSignal.Raise();
  }

  DateTime start;
  std::int64_t startTicks;
  TimeSpan jump;
  bool received = true;
  Base::Signal<> receivedSignal;
};

std::string Stages(const std::string& restaurant, int levels) {
  std::string out;
  for (int level = 0; level < levels; ++level) {
    if (!out.empty()) out += ",";
    out += "{\"restaurantId\":\"" + restaurant + "\",\"levelIndex\":" + std::to_string(level) +
           ",\"stageIndex\":0,\"customersCount\":3}";
  }
  return out;
}

std::string Document(int regeneration) {
  return R"({
    "GlobalExternalConfigNode":{"maximumPlayerLivesCount":5,"lifeRegenerationTimeInSeconds":)" +
         std::to_string(regeneration) + R"(},
    "CitiesConfig":{"citiesData":[{"id":"sf","sceneName":"sf"}]},
    "sf.Restaurants":{"core_InstanceType":"Simmerak.Data.ConfigNodes.RestaurantsConfigNode","cityId":"sf","restaurantsData":[{"id":"sf.a"},{"id":"sf.b"}]},
    "LevelsConfig":{"dataVersion":"1","levels":[)" +
         Stages("sf.a", 3) + "," + Stages("sf.b", 2) + R"(]},
    "ExtraJobsExternalConfigNode":{"minimumLevelsCompleted":1,"jobSpawnDelayInMinutes":120,"starsRequired":0},
    "TimedBundlePackExternalConfigNode":{"timedBundlePackDataExternals":[{"id":"b1","activationCityID":"sf","activationStarsEarned":2,"durationInHours":1.5,"bundlePackItems":["x","y"]}]},
    "DailyLoginExternalConfig":{"dailyLoginsExternalData":[{"dayIndex":0,"cityReward":[{"items":[{"type":"SoftCurrency","amount":5}]}]}]},
    "AdvertsExternalNode":{"adRewardDataExternals":[{"videoKey":"VideoForLifes","rewardId":"life","rewardCount":1,"displayCount":3,"downTimeInSeconds":600}]}
  })";
}

class TrackingTest : public Testing::GameTest {
 protected:
  explicit TrackingTest(int regeneration = 1800) {
    LoadConfiguration(Document(regeneration));
    save = &StartSave();
  }
  ~TrackingTest() override {
    if (module) module->Deinitialize();
  }

  /// Starts a fresh tracking module, as a (re-)initialisation of the game does.
  TrackingModule& Start() {
    if (module) module->Deinitialize();
    old = module;
    module = std::make_shared<TrackingModule>();
    module->UseDateTimeSource(source);
    bool result = false;
    module->Initialize([&](bool ok) { result = ok; });
    Modules::ModulesTestAccess::SetTracking(module);
    for (int frame = 0; frame < 20 && !module->IsInitialized(); ++frame) Step(0.02);
    EXPECT_TRUE(module->IsInitialized());
    EXPECT_TRUE(result);
    return *module;
  }
  /// Lets `seconds` pass in frames of at most `frame` seconds.
  void Pass(double seconds, double frame = 60) {
    while (seconds > 1e-9) {
      const double step = std::min(seconds, frame);
      Step(step);
      seconds -= step;
    }
  }
  void Win(const std::string& restaurant, int level) {
    auto data = dataModule->configuration->Restaurants()->GetRestaurantData(restaurant);
    save->Restaurants().SetLevelCompleted(*data->LevelGroupsData().at(level)->Levels().at(0));
  }
  int Lives() const { return save->Items().Lives(); }

  std::shared_ptr<VirtualSource> source =
      std::make_shared<VirtualSource>(DateTime(2025, 6, 2, 10, 0, 0));
  std::shared_ptr<TrackingModule> module, old;
  Save::SaveData* save = nullptr;
};

TEST_F(TrackingTest, DISABLED_LivesCatchUpForTheTimeTheGameWasClosedAndRefillWhileItRuns) {
  struct Case {
    int lives;
    int minutesAgo;
    int expected;
    double timerSeconds;  // 0: no timer
  };
  for (const Case& c : {Case{3, 130, 5, 0}, Case{1, 50, 2, 600}}) {
    save->Items().SetLives(c.lives);
    save->Tracking().SetLifeAutoGainTime(source->Current().AddMinutes(-c.minutesAgo));
    auto& tracking = Start();
    auto* timer = tracking.LivesSubmodule()->GainLifeTimer();
    EXPECT_EQ(Lives(), c.expected) << c.lives;
    EXPECT_EQ(timer->IsActive(), c.timerSeconds > 0);
    if (c.timerSeconds > 0) {
      EXPECT_NEAR(timer->GetRemainingSeconds(), c.timerSeconds, 1);
    }
  }
  // From 2 lives with 10 min left: 3 after 10 min, 4 after another 30, then full.
  Pass(601, 1);
  EXPECT_EQ(Lives(), 3);
  Pass(1799);
  EXPECT_EQ(Lives(), 3);
  Pass(2, 1);
  EXPECT_EQ(Lives(), 4);
  Pass(3600);
  EXPECT_EQ(Lives(), 5);
  EXPECT_FALSE(module->LivesSubmodule()->GainLifeTimer()->IsActive());
  // Losing one at the maximum starts a full period from that moment.
  save->Items().SetLives(4);
  EXPECT_NEAR(module->LivesSubmodule()->GainLifeTimer()->GetRemainingSeconds(), 1800, 1);
}

TEST_F(TrackingTest, DISABLED_AReinitialisationLeavesNoOldTimerGrantingLives) {
  save->Items().SetLives(1);
  Start();
  auto* oldTimer = module->LivesSubmodule()->GainLifeTimer();
  Pass(900);
  Start();
  EXPECT_FALSE(oldTimer->IsActive());
  EXPECT_FALSE(old->ServerTime().DayEndTimer());
  // One life per period, from the new module only.
  Pass(905, 1);
  EXPECT_EQ(Lives(), 2);
  Pass(1800);
  EXPECT_EQ(Lives(), 3);
}

TEST_F(TrackingTest, AnUnfinishedLevelAtTheMaximumCostsALifeCountedFromItsStart) {
  save->Tracking().SetLevelStarted(source->Current().AddMinutes(-45));
  source->jump = TimeSpan::Zero();
  Start();
  // 45 min after the level started with 1,800 s periods the life is back at once.
  EXPECT_EQ(Lives(), 5);
  DateTime start;
  EXPECT_FALSE(save->Tracking().WasLevelNotFinished(start));
}

class NoRegenerationTest : public TrackingTest {
 protected:
  NoRegenerationTest() : TrackingTest(0) {}
};

TEST_F(NoRegenerationTest, AMissingRegenerationTimeRefillsNothingAndRunsNoTimer) {
  Tarvello::Testing::ConsoleCapture console;
  save->Items().SetLives(2);
  Start();
  Pass(7200);
  save->Items().SetLives(1);
  EXPECT_EQ(Lives(), 1);
  EXPECT_FALSE(module->LivesSubmodule()->GainLifeTimer()->IsActive());
  EXPECT_TRUE(console.Has("Life regeneration time must be a positive"));
}

TEST_F(TrackingTest, EveryMidnightOfALongSessionRegistersALogin) {
  source->start = DateTime(2025, 6, 2, 23, 0, 0);
  auto& tracking = Start();
  EXPECT_EQ(tracking.DailyLogin()->LoginStreak(), 1);
  int dayEnds = 0;
  Base::Lifetime life;
  tracking.ServerTime().DayEnded.Connect([&] { ++dayEnds; }, life);
  Pass(3601);
  EXPECT_EQ(dayEnds, 1);
  EXPECT_EQ(tracking.DailyLogin()->LoginStreak(), 2);
  Pass(24 * 3600);
  EXPECT_EQ(dayEnds, 2);
  EXPECT_EQ(tracking.DailyLogin()->LoginStreak(), 3);
  EXPECT_EQ(tracking.DailyLogin()->TotalLogins(), 3);
  // A restart on the same day adds nothing; a day missed breaks the streak.
  Start();
  EXPECT_EQ(module->DailyLogin()->TotalLogins(), 3);
  module->Deinitialize();
  source->jump = TimeSpan::FromDays(2);
  Start();
  EXPECT_EQ(module->DailyLogin()->LoginStreak(), 1);
  EXPECT_EQ(module->DailyLogin()->TotalLogins(), 4);
}

TEST_F(TrackingTest, TheClockWaitsForTheServerTime) {
  source->received = false;
  module = std::make_shared<TrackingModule>();
  module->UseDateTimeSource(source);
  module->Initialize({});
  Modules::ModulesTestAccess::SetTracking(module);
  std::vector<int> order;
  module->ServerTime().ExecuteImmediateOnAvailable([&] { order.push_back(1); });
  module->ServerTime().ExecuteImmediateOnAvailable([&] { order.push_back(2); });
  Pass(1, 0.1);
  EXPECT_FALSE(module->IsInitialized());
  EXPECT_FALSE(module->DailyLogin()->IsInitialized());
  source->Receive();
  Pass(0.5, 0.02);
  EXPECT_TRUE(module->IsInitialized());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(module->DailyLogin()->TotalLogins(), 1);
}

TEST_F(TrackingTest, TheCalendarClaimsOncePerDayAndNeverWithoutARecord) {
  std::vector<int> granted;
  DailyLogin::SetRewardApplier([&](Data::Reward& reward, const std::string&, const std::string&) {
    granted.push_back(static_cast<int>(reward.Items().size()));
  });
  auto& tracking = Start();
  std::vector<Data::Reward> claimed;
  Base::Lifetime life;
  tracking.DailyLogin()->RewardClaimed.Connect([&](Data::Reward r) { claimed.push_back(r); }, life);
  EXPECT_TRUE(tracking.DailyLogin()->TryClaimReward());
  EXPECT_FALSE(tracking.DailyLogin()->TryClaimReward());
  EXPECT_EQ(claimed.size(), 1u);
  EXPECT_EQ(save->DailyLogin().LastClaimedIndex(), 1);
  // The one-day calendar wraps to day 0 the next day.
  source->jump = TimeSpan::FromDays(1);
  EXPECT_EQ(tracking.DailyLogin()->GetCurrentDayIndex(), 0);
  EXPECT_TRUE(tracking.DailyLogin()->TryClaimReward());
  DailyLogin::SetRewardApplier({});
}

TEST_F(TrackingTest, ACalendarWithoutTheDayGrantsNothingAndReportsNoClaim) {
  LoadConfiguration(R"({"DailyLoginExternalConfig":{"dailyLoginsExternalData":[]}})");
  bool applied = false;
  DailyLogin::SetRewardApplier(
      [&](Data::Reward&, const std::string&, const std::string&) { applied = true; });
  auto& tracking = Start();
  EXPECT_FALSE(tracking.DailyLogin()->TryClaimReward());
  EXPECT_FALSE(applied);
  EXPECT_FALSE(tracking.DailyLogin()->IsRewardClaimed());
  DailyLogin::SetRewardApplier({});
}

TEST_F(TrackingTest, DISABLED_ATimedBundleEndsAtTheSameServerTimeAfterARestart) {
  auto& tracking = Start();
  Win("sf.a", 0);
  EXPECT_TRUE(tracking.TimedBundlePack()->BundlesInProgress().empty());
  Win("sf.a", 1);
  EXPECT_TRUE(tracking.TimedBundlePack()->BundleActive("b1"));
  EXPECT_EQ(tracking.TimedBundlePack()->TimeRemaining("b1"), TimeSpan::FromMinutes(90));
  Pass(3600);
  Start();  // 30 minutes left
  EXPECT_EQ(module->TimedBundlePack()->BundlesInProgress(), std::vector<std::string>{"b1"});
  Pass(1790);
  EXPECT_EQ(module->TimedBundlePack()->BundlesInProgress().size(), 1u);
  Pass(20, 1);
  EXPECT_TRUE(module->TimedBundlePack()->BundlesInProgress().empty());
  EXPECT_FALSE(module->TimedBundlePack()->BundleActive("b1"));
  // Sold out while time remains is not active either; expired bundles never reopen.
  Win("sf.b", 0);
  EXPECT_EQ(save->TimedBundlePack().GetTimedBundles().size(), 1u);
}

TEST_F(TrackingTest, ASavedBundleWithoutARecordIsNotOnSale) {
  save->TimedBundlePack().AddTimedBundle("gone", source->Current(), {"x"});
  auto& tracking = Start();
  EXPECT_TRUE(tracking.TimedBundlePack()->BundlesInProgress().empty());
  EXPECT_FALSE(tracking.TimedBundlePack()->BundleActive("gone"));
  EXPECT_EQ(tracking.TimedBundlePack()->TimeRemaining("gone"), TimeSpan::Zero());
}

TEST_F(TrackingTest, DISABLED_ExtraJobsDrawEveryCompletedLevelAndCompleteOnce) {
  auto& tracking = Start();
  EXPECT_FALSE(tracking.ExtraJobs().GetExtraJob()->Created());
  Win("sf.a", 0);
  Win("sf.a", 1);
  Win("sf.b", 0);
  std::set<std::pair<std::string, int>> drawn;
  for (int draw = 0; draw < 200; ++draw) {
    ASSERT_TRUE(tracking.ExtraJobs().TryGenerateJob());
    const auto* job = tracking.ExtraJobs().GetExtraJob();
    drawn.emplace(*job->restaurantId, job->levelIndex);
  }
  EXPECT_EQ(drawn, (std::set<std::pair<std::string, int>>{{"sf.a", 0}, {"sf.a", 1}, {"sf.b", 0}}));

  Tarvello::Testing::ConsoleCapture console;
  const auto job = *tracking.ExtraJobs().GetExtraJob();
  Win(*job.restaurantId, job.levelIndex);
  EXPECT_TRUE(tracking.ExtraJobs().GetExtraJob()->Completed());
  Win(*job.restaurantId, job.levelIndex);
  EXPECT_FALSE(console.Has("Attempt to complete extra job"));
  // Replaced when its two hours are over, also across a restart.
  Pass(3600);
  Start();
  EXPECT_TRUE(module->ExtraJobs().GetExtraJob()->Completed());
  Pass(3601);
  EXPECT_TRUE(module->ExtraJobs().GetExtraJob()->InProgress());
}

TEST_F(TrackingTest, ACityWithoutACompletedLevelGetsNoJob) {
  LoadConfiguration(R"({
    "CitiesConfig":{"citiesData":[{"id":"sf","sceneName":"sf"}]},
    "sf.Restaurants":{"core_InstanceType":"Simmerak.Data.ConfigNodes.RestaurantsConfigNode","cityId":"sf","restaurantsData":[{"id":"sf.a"}]},
    "LevelsConfig":{"dataVersion":"1","levels":[)" +
                    Stages("sf.a", 2) + R"(]},
    "ExtraJobsExternalConfigNode":{"minimumLevelsCompleted":0,"jobSpawnDelayInMinutes":120,"starsRequired":0}})");
  auto& tracking = Start();
  EXPECT_FALSE(tracking.ExtraJobs().TryGenerateJob());
  EXPECT_FALSE(tracking.ExtraJobs().GetExtraJob()->Created());
  EXPECT_FALSE(tracking.ExtraJobs().RefreshTimer());
}

TEST_F(TrackingTest, DISABLED_VideoAdsLockAfterTheirCountAndOpenAfterTheDownTime) {
  auto& tracking = Start();
  Tarvello::Testing::ConsoleCapture console;
  for (int video = 0; video < 3; ++video)
    tracking.AdvertsModule()->OnVideoPlaybackFinished("VideoForLifes");
  EXPECT_TRUE(save->Adverts().IsVideoAdLocked("VideoForLifes"));
  EXPECT_EQ(save->Adverts().GetVideoAdLockBeginTime("VideoForLifes"), source->Current());
  Pass(300);
  // A restart halfway rebuilds the unlock from the saved lock time.
  Start();
  EXPECT_EQ(save->Adverts().GetVideoAdDisplayCount("VideoForLifes"), 3);
  Pass(302, 1);
  EXPECT_EQ(save->Adverts().GetVideoAdDisplayCount("VideoForLifes"), 0);
  module->AdvertsModule()->OnVideoPlaybackFinished("Unknown");
  EXPECT_TRUE(console.Has("Can't find Unknown in ads config"));
  EXPECT_EQ(save->Adverts().GetVideoAdDisplayCount("Unknown"), 0);
}

}  // namespace
}  // namespace Simmerak::Tracking
