/*
 * Checks what the tracking module does with server time: regaining lives, daily logins and their
 * calendar, timed bundles, extra jobs and video ad locks. A test writes a past state into the
 * save, starts the module and moves the clock, either frame by frame with Pass() or at once
 * through the source's `jump`, as when the game is closed or stalled. Start() called again
 * restarts the module on the same save, so what still holds afterwards was rebuilt from saved
 * times. Small margins around a deadline, such as 1,798 and then 2 seconds, pin down when
 * something happens.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Clock.h"
#include "base/Random.h"
#include "game/addons/ITimer.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/flow/FlowTypes.h"
#include "game/save/AdvertsSave.h"
#include "game/save/DailyRecords.h"
#include "game/save/DailySections.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressSections.h"
#include "game/save/WealthSections.h"
#include "game/tracking/Adverts.h"
#include "game/tracking/DailyLogin.h"
#include "game/tracking/ExtraJobs.h"
#include "game/tracking/Lives.h"
#include "game/tracking/ServerTime.h"
#include "game/tracking/TimedBundlePack.h"
#include "game/tracking/TrackingFixture.h"
#include "game/tracking/TrackingModule.h"

namespace Simmerak::Tracking {
namespace {

using namespace Testing;

// A fragment for TrackingDocument, hence no outer braces. The tests rely on its numbers: a bundle
// at 2 stars for 90 minutes, a calendar of a single day paying 5 coins, jobs lasting 120 minutes,
// and an ad that locks for 600 seconds after 3 showings.
constexpr const char* retentionNodes = R"(
    "ExtraJobsExternalConfigNode":{"extraJobsData":{"minimumLevelsCompleted":1,"jobSpawnDelayInMinutes":120,"starsRequired":0}},
    "TimedBundlePackExternalConfigNode":{"timedBundlePackExternalData":[{"id":"b1","activationCityID":"sf","activationStarsEarned":2,"durationInHours":1.5,"bundlePackItems":["x","y"]}]},
    "DailyLoginExternalConfig":{"dailyLoginsExternalData":[{"dayIndex":0,"cityReward":[{"items":[{"type":"SoftCurrency","amount":5}]}]}]},
    "AdvertsExternalNode":{"adRewardDataExternals":[{"videoKey":"VideoForLifes","rewardId":"life","rewardCount":1,"displayCount":3,"downTimeInSeconds":600}]})";

class RetentionTest : public TrackingTest {
 protected:
  explicit RetentionTest(int regeneration = 1800) : TrackingTest(retentionNodes, regeneration) {}
};

TEST_F(RetentionTest, LivesCatchUpForTheTimeTheGameWasClosedAndRefillWhileItRuns) {
  struct Case {
    int lives;
    int minutesAgo;
    int expected;
    double timerSeconds;  // 0: no timer
  };
  // A period begun 10 h 10 min in the future (the clock went back): the period is moved back to
  // where the clock stands, so the next life comes within one period, not ten hours.
  for (const Case& c : {Case{1, -610, 1, 600}, Case{3, 130, 5, 0}, Case{1, 50, 2, 600}}) {
    // The module of the previous case is still running and may begin a period of its own when the
    // lives drop, so the gain time is written after the lives.
    save->Items().SetLives(c.lives);
    save->Tracking().SetLifeAutoGainTime(source->Current().AddMinutes(-c.minutesAgo));
    auto& tracking = Start();
    auto* timer = tracking.LivesSubmodule()->GainLifeTimer();
    // With periods of 30 minutes, 130 minutes are worth 4 lives, and 3 + 4 is cut to the maximum
    // of 5, which needs no timer. 50 minutes are worth 1 life with 20 minutes over, which leaves
    // 10 minutes, or 600 seconds.
    EXPECT_EQ(Lives(), c.expected) << c.lives;
    EXPECT_EQ(timer->IsActive(), c.timerSeconds > 0);
    if (c.timerSeconds > 0) {
      EXPECT_NEAR(timer->GetRemainingSeconds(), c.timerSeconds, 1);
    }
  }
  // From 2 lives with 10 min left: 3 after 10 min, 4 after another 30, then full. The 10 min
  // count from the catch-up, a frame before the start completed.
  Pass(601, 1);
  EXPECT_EQ(Lives(), 3);
  // The life came at 600 seconds and the next is due at 2,400. This stops at 601 + 1,798 = 2,399,
  // and the 2 seconds after it cross the mark.
  Pass(1798);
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

TEST_F(RetentionTest, AReinitialisationLeavesNoOldTimerGrantingLives) {
  save->Items().SetLives(1);
  save->Tracking().SetLifeAutoGainTime(source->Current());
  Start();
  // The pointer stays usable after the restart because the fixture holds the replaced module in
  // `old`.
  auto* oldTimer = module->LivesSubmodule()->GainLifeTimer();
  Pass(900);
  Start();
  EXPECT_FALSE(oldTimer->IsActive());
  EXPECT_FALSE(old->ServerTime().DayEndTimer());
  // One life per period, from the new module only.
  Pass(905, 1);
  // 900 + 905 seconds is just over one period of 1,800. Had the old timer gone on granting as
  // well, there would be more than 2 lives here.
  EXPECT_EQ(Lives(), 2);
  Pass(1800);
  EXPECT_EQ(Lives(), 3);
}

TEST_F(RetentionTest, AnUnfinishedLevelAtTheMaximumCostsALifeCountedFromItsStart) {
  // The save begins with full lives. The start takes one for the level left open and dates the
  // loss 45 minutes back, so one whole period of 30 minutes has already returned it.
  save->Tracking().SetLevelStarted(source->Current().AddMinutes(-45));
  source->jump = TimeSpan::Zero();
  Start();
  // 45 min after the level started with 1,800 s periods the life is back at once.
  EXPECT_EQ(Lives(), 5);
  DateTime start;
  // The mark has to be gone, or each later start would charge for the same level again.
  EXPECT_FALSE(save->Tracking().WasLevelNotFinished(start));
}

TEST_F(RetentionTest, ALevelWonOrLostBeforeTheGameClosesCostsNoLifeAtTheNextStart) {
  source->jump = TimeSpan::Zero();
  save->Items().SetLives(3);
  save->Tracking().SetLifeAutoGainTime(source->Current());
  // The game closes on the level's closing window: the restaurant is never left.
  for (Flow::LevelEndType end : {Flow::LevelEndType::Win, Flow::LevelEndType::Lose}) {
    Start();
    gameplay->RestaurantInitialized.Raise("sf.r1_pancakes_cafe");
    // Only the level's end is raised, not the signal for leaving the restaurant, so the end alone
    // must clear the mark of a started level.
    gameplay->LevelEnd.Raise(end);
    Start();
    EXPECT_EQ(Lives(), 3) << static_cast<int>(end);
  }
  // Closed in the middle of a level, the level still costs its life.
  gameplay->RestaurantInitialized.Raise("sf.r1_pancakes_cafe");
  Start();
  // The starts in this test take only a few seconds of clock time at most, far from the 1,800 that
  // would bring a life back and hide the loss.
  EXPECT_EQ(Lives(), 2);
}

class NoRegenerationTest : public RetentionTest {
 protected:
  // A period of 0 seconds cannot be used to count the lives due, as that would mean dividing by
  // zero.
  NoRegenerationTest() : RetentionTest(0) {}
};

TEST_F(NoRegenerationTest, AMissingRegenerationTimeRefillsNothingAndRunsNoTimer) {
  Tarvello::Testing::ConsoleCapture console;
  save->Items().SetLives(2);
  Start();
  Pass(7200);
  // Losing a life during play normally begins a period, so this checks that path as well as the
  // start.
  save->Items().SetLives(1);
  EXPECT_EQ(Lives(), 1);
  EXPECT_FALSE(module->LivesSubmodule()->GainLifeTimer()->IsActive());
  EXPECT_TRUE(console.Has("Life regeneration time must be a positive"));
}

TEST_F(RetentionTest, EveryMidnightOfALongSessionRegistersALogin) {
  source->start = DateTime(2025, 6, 2, 23, 0, 0);
  auto& tracking = Start();
  EXPECT_EQ(tracking.DailyLogin()->LoginStreak(), 1);
  int dayEnds = 0;
  Base::Lifetime life;
  // Connected after the start, so only midnights that pass during play are counted.
  tracking.ServerTime().DayEnded.Connect([&] { ++dayEnds; }, life);
  // From 23:00 this reaches one second past midnight, and the 24 hours below reach one second past
  // the next.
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
  // Deinitialized before the jump, so the running module does not see the two days pass. The clock
  // goes from 4 to 6 June, which leaves the 5th without a login.
  module->Deinitialize();
  source->jump = TimeSpan::FromDays(2);
  Start();
  EXPECT_EQ(module->DailyLogin()->LoginStreak(), 1);
  EXPECT_EQ(module->DailyLogin()->TotalLogins(), 4);
}

TEST_F(RetentionTest, TheClockWaitsForTheServerTime) {
  source->received = false;
  // Built by hand, because Start() expects the module to be initialized within its 20 frames, and
  // here it has to wait for the server time.
  module = std::make_shared<TrackingModule>();
  module->UseDateTimeSource(source);
  // The completion callback is empty, which the module has to accept.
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
  // Callbacks registered while the time is unknown are kept and run in the order they came.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(module->DailyLogin()->TotalLogins(), 1);
}

TEST_F(RetentionTest, TheCalendarClaimsOncePerDayAndNeverWithoutARecord) {
  auto& tracking = Start();
  std::vector<Data::Reward> claimed;
  Base::Lifetime life;
  tracking.DailyLogin()->RewardClaimed.Connect([&](Data::Reward r) { claimed.push_back(r); }, life);
  EXPECT_TRUE(tracking.DailyLogin()->TryClaimReward());
  EXPECT_FALSE(tracking.DailyLogin()->TryClaimReward());
  EXPECT_EQ(claimed.size(), 1u);
  EXPECT_EQ(Coins(), 5);
  // The saved index is one past the day claimed: 1 after day 0, while 0 stands for no claim yet.
  EXPECT_EQ(save->DailyLogin().LastClaimedIndex(), 1);
  // The one-day calendar wraps to day 0 the next day.
  source->jump = TimeSpan::FromDays(1);
  // No frame has run since the jump, so the day comes from the clock at the moment of the call and
  // not from a midnight timer.
  EXPECT_EQ(tracking.DailyLogin()->GetCurrentDayIndex(), 0);
  EXPECT_TRUE(tracking.DailyLogin()->TryClaimReward());
  EXPECT_EQ(Coins(), 10);
}

TEST_F(RetentionTest, ACalendarWithoutTheDayGrantsNothingAndReportsNoClaim) {
  LoadConfiguration(
      TrackingDocument(R"("DailyLoginExternalConfig":{"dailyLoginsExternalData":[]})"));
  auto& tracking = Start();
  EXPECT_FALSE(tracking.DailyLogin()->TryClaimReward());
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(tracking.DailyLogin()->IsRewardClaimed());
}

TEST_F(RetentionTest, AClaimWithoutAStoreToPayItIsRefusedAndStaysOpen) {
  // Removed before the start. The calendar has a reward for the day, so only the payment can fail,
  // and the day must then not be marked as claimed.
  Modules::ModulesTestAccess::SetStore(nullptr);
  auto& tracking = Start();
  EXPECT_FALSE(tracking.DailyLogin()->TryClaimReward());
  EXPECT_FALSE(tracking.DailyLogin()->IsRewardClaimed());
  EXPECT_EQ(save->DailyLogin().LastClaimedIndex(), 0);
}

TEST_F(RetentionTest, ATimedBundleEndsAtTheSameServerTimeAfterARestart) {
  auto& tracking = Start();
  Win("sf.a", 0);
  EXPECT_TRUE(tracking.TimedBundlePack()->BundlesInProgress().empty());
  Win("sf.a", 1);
  EXPECT_TRUE(tracking.TimedBundlePack()->BundleActive("b1"));
  // No frame has run since the win that brought the second star, so the full 1.5 hours can be
  // compared exactly.
  EXPECT_EQ(tracking.TimedBundlePack()->TimeRemaining("b1"), TimeSpan::FromMinutes(90));
  Pass(3600);
  Start();  // 30 minutes left
  EXPECT_EQ(module->TimedBundlePack()->BundlesInProgress(), std::vector<std::string>{"b1"});
  // 3,600 + 1,790 seconds, plus the few frames of the restart, stay below the 5,400 the bundle
  // lasts; the 20 seconds after it pass the end.
  Pass(1790);
  EXPECT_EQ(module->TimedBundlePack()->BundlesInProgress().size(), 1u);
  Pass(20, 1);
  EXPECT_TRUE(module->TimedBundlePack()->BundlesInProgress().empty());
  EXPECT_FALSE(module->TimedBundlePack()->BundleActive("b1"));
  // Sold out while time remains is not active either; expired bundles never reopen.
  Win("sf.b", 0);
  // Another star is earned with the condition already met. The expired bundle keeps its entry in
  // the save, and no second one is added.
  EXPECT_EQ(save->TimedBundlePack().GetTimedBundles().size(), 1u);
}

TEST_F(RetentionTest, ASavedBundleWithoutARecordIsNotOnSale) {
  // The configuration defines only b1, so this entry has a start time but no duration to count
  // from.
  save->TimedBundlePack().AddTimedBundle("gone", source->Current(), {"x"});
  auto& tracking = Start();
  EXPECT_TRUE(tracking.TimedBundlePack()->BundlesInProgress().empty());
  EXPECT_FALSE(tracking.TimedBundlePack()->BundleActive("gone"));
  EXPECT_EQ(tracking.TimedBundlePack()->TimeRemaining("gone"), TimeSpan::Zero());
}

TEST_F(RetentionTest, ExtraJobsDrawEveryCompletedLevelAndCompleteOnce) {
  auto& tracking = Start();
  EXPECT_FALSE(tracking.ExtraJobs().GetExtraJob()->Created());
  Win("sf.a", 0);
  Win("sf.a", 1);
  Win("sf.b", 0);
  std::set<std::pair<std::string, int>> drawn;
  // If the three completed levels are equally likely, the chance that 200 draws leave out a given
  // one is (2/3)^200, practically zero. Comparing whole sets also shows that levels not yet won,
  // such as sf.a 2, are not drawn.
  for (int draw = 0; draw < 200; ++draw) {
    ASSERT_TRUE(tracking.ExtraJobs().TryGenerateJob());
    const auto* job = tracking.ExtraJobs().GetExtraJob();
    drawn.emplace(*job->restaurantId, job->levelIndex);
  }
  EXPECT_EQ(drawn, (std::set<std::pair<std::string, int>>{{"sf.a", 0}, {"sf.a", 1}, {"sf.b", 0}}));

  Tarvello::Testing::ConsoleCapture console;
  // A copy, because winning the level changes the job behind the pointer while its restaurant and
  // level are still needed for the second win.
  const auto job = *tracking.ExtraJobs().GetExtraJob();
  Win(*job.restaurantId, job.levelIndex);
  EXPECT_TRUE(tracking.ExtraJobs().GetExtraJob()->Completed());
  // Winning the level of a finished job again must be ignored without a complaint on the console.
  Win(*job.restaurantId, job.levelIndex);
  EXPECT_FALSE(console.Has("Attempt to complete extra job"));
  // Replaced when its two hours are over, also across a restart.
  Pass(3600);
  Start();
  EXPECT_TRUE(module->ExtraJobs().GetExtraJob()->Completed());
  Pass(3601);
  // The last draw is now 3,600 + 3,601 seconds old, just past the 7,200 a job lasts, so a new one
  // has taken its place.
  EXPECT_TRUE(module->ExtraJobs().GetExtraJob()->InProgress());
}

TEST_F(RetentionTest, ACityWithoutACompletedLevelGetsNoJob) {
  LoadConfiguration(TrackingDocument(
      R"("ExtraJobsExternalConfigNode":{"extraJobsData":{"minimumLevelsCompleted":0,"jobSpawnDelayInMinutes":120,"starsRequired":0}})"));
  auto& tracking = Start();
  // The minimum of 0 levels is met, but there is no completed level to draw from, so the draw
  // itself has to fail.
  EXPECT_FALSE(tracking.ExtraJobs().TryGenerateJob());
  EXPECT_FALSE(tracking.ExtraJobs().GetExtraJob()->Created());
  EXPECT_FALSE(tracking.ExtraJobs().RefreshTimer());
}

TEST_F(RetentionTest, VideoAdsLockAfterTheirCountAndOpenAfterTheDownTime) {
  auto& tracking = Start();
  Tarvello::Testing::ConsoleCapture console;
  for (int video = 0; video < 3; ++video)
    tracking.AdvertsModule()->OnVideoPlaybackFinished("VideoForLifes");
  EXPECT_TRUE(save->Adverts().IsVideoAdLocked("VideoForLifes"));
  EXPECT_EQ(save->Adverts().GetVideoAdLockBeginTime("VideoForLifes"), source->Current());
  Pass(300);
  // A restart halfway rebuilds the unlock from the saved lock time. The queue counts frame
  // time, which the engine clamps at a third of a second.
  Start();
  EXPECT_EQ(save->Adverts().GetVideoAdDisplayCount("VideoForLifes"), 3);
  // Frames of 0.25 seconds stay below the clamp, so the queue and the server clock advance
  // together. 300 seconds were left at the restart: after 299 the ad is still locked, and 2 more
  // open it.
  Pass(299, 0.25);
  EXPECT_EQ(save->Adverts().GetVideoAdDisplayCount("VideoForLifes"), 3);
  Pass(2, 0.25);
  EXPECT_EQ(save->Adverts().GetVideoAdDisplayCount("VideoForLifes"), 0);
  module->AdvertsModule()->OnVideoPlaybackFinished("Unknown");
  EXPECT_TRUE(console.Has("Can't find Unknown in ads config"));
  EXPECT_EQ(save->Adverts().GetVideoAdDisplayCount("Unknown"), 0);
}

TEST_F(RetentionTest, AVideoAfterTheDownTimeCountsFromZeroEvenWhenTheUnlockLagged) {
  auto& tracking = Start();
  for (int video = 0; video < 3; ++video)
    tracking.AdvertsModule()->OnVideoPlaybackFinished("VideoForLifes");
  // The game stalls (no frames) past the down time, so the queued unlock has not run.
  source->jump = TimeSpan::FromSeconds(601);
  // The lock is judged by the clock, 601 seconds against 600, although the saved count is still 3.
  EXPECT_FALSE(save->Adverts().IsVideoAdLocked("VideoForLifes"));
  tracking.AdvertsModule()->OnVideoPlaybackFinished("VideoForLifes");
  // The stale count is dropped before the new video is added. Carried on, it would be 4 and lock
  // the ad again at once.
  EXPECT_EQ(save->Adverts().GetVideoAdDisplayCount("VideoForLifes"), 1);
  EXPECT_FALSE(save->Adverts().IsVideoAdLocked("VideoForLifes"));
}

}  // namespace
}  // namespace Simmerak::Tracking
