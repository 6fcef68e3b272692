/*
 * Covers three kinds of timed work: timers and timelines that advance with game frames, rewarded
 * ads whose end the test decides, and a timer that calls back from its own thread. Frame-driven
 * tests move time in steps of a tenth of a second, so they need no real waiting. The ad tests go
 * through a fake controller and log events and callbacks in one list, which shows their order. The
 * threaded test waits on promises, as no frame can drive it.
 */
#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>
#include "game/addons/SystemTimer.h"

#include "framework/ads/IAdvertisementsService.h"
#include "game/addons/Adverts.h"
#include "game/addons/Timers.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Addons {
namespace {

using Strings = std::vector<std::string>;

class TimersTest : public Testing::GameTest {
 protected:
  // Steps of 0.1 do not add up exactly: ten of them sum to just under 1, and without the small
  // tolerance `Seconds(1)` would take an eleventh step. A length between steps is rounded up, so
  // 3.05 runs 31 steps, or 3.1 seconds.
  void Seconds(double seconds) {
    for (double passed = 0; passed < seconds - 1e-9; passed += 0.1) Step(0.1);
  }
};

TEST_F(TimersTest, AOneShotTimerIsOverInsideItsCallbackAndACyclicOneGoesOn) {
  RoutineTimer once;
  bool activeInside = true;
  int fired = 0;
  once.Start(
      5,
      [&] {
        // Read inside the callback: a one-shot timer must already be inactive there, so that the
        // callback can start it again.
        activeInside = once.IsActive();
        ++fired;
      },
      false);
  Seconds(4.9);
  EXPECT_EQ(fired, 0);
  EXPECT_GT(once.GetRemainingSeconds(), 0);
  // 5.2 seconds have passed in all, just beyond the 5 of the timer.
  Seconds(0.3);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(activeInside);
  // A timer that is not active reports zero time left, after its end as well as after `Stop`.
  EXPECT_EQ(once.GetRemainingTime(), Base::TimeSpan());

  RoutineTimer cyclic;
  int ticks = 0;
  cyclic.Start(
      1, [&] { ++ticks; }, true);
  Seconds(3.05);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(cyclic.IsActive());
  cyclic.Stop();
  EXPECT_EQ(cyclic.GetRemainingTime(), Base::TimeSpan());
}

TEST_F(TimersTest, ACyclicTimerStoppedInItsCallbackStaysStopped) {
  RoutineTimer timer;
  int fired = 0;
  timer.Start(
      1,
      [&] {
        ++fired;
        timer.Stop();
      },
      true);
  Seconds(3.5);
  // In 3.5 seconds the timer would have fired three times, so the stop must hold although the
  // cyclic timer would normally go on after its callback.
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.IsActive());
}

TEST_F(TimersTest, ATimerRestartedInItsCallbackRunsOnlyTheNewRun) {
  RoutineTimer timer;
  int first = 0;
  int second = 0;
  timer.Start(
      1,
      [&] {
        ++first;
        timer.Start(
            1, [&] { ++second; }, true);
      },
      false);
  Seconds(3.05);
  EXPECT_EQ(first, 1);
  // The new run starts at about 1 second and ticks near 2 and 3. If the old run went on beside it,
  // the count would be higher.
  EXPECT_EQ(second, 2) << "one tick a period, not two";
}

TEST_F(TimersTest, ATimerDroppedInItsCallbackEndsQuietly) {
  auto timer = std::make_shared<RoutineTimer>();
  int fired = 0;
  timer->Start(
      0.5,
      [&] {
        ++fired;
        // This drops the sole owner, so the timer is destroyed while its own callback is still
        // running. It must not touch itself afterwards; otherwise 2 seconds would hold four
        // periods of 0.5.
        timer.reset();
      },
      true);
  Seconds(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, TheTimelineFiresInTimeOrderAndAppendOrder) {
  RoutineTimedEventInvokeQueue timeline;
  Strings fired;
  timeline.Append(3, [&] { fired.push_back("3a"); });
  timeline.Append(1, [&] { fired.push_back("1"); });
  // Shares its time with "3a" and must follow it, though the entries in between were appended out
  // of order.
  timeline.Append(3, [&] { fired.push_back("3b"); });
  timeline.Append(2, [&] { fired.push_back("2"); });
  timeline.Start();
  timeline.Start();  // ignored while active
  Seconds(3.3);
  EXPECT_EQ(fired, (Strings{"1", "2", "3a", "3b"}));
}

TEST_F(TimersTest, APausedTimelineStandsStillButFiresWhatIsDue) {
  RoutineTimedEventInvokeQueue timeline;
  Strings fired;
  timeline.Start();
  Step(0.1);
  timeline.Pause();
  // Due at once, so it fires despite the pause.
  timeline.Append(0, [&] { fired.push_back("now"); });
  // The timeline stands still, so two seconds of frames do not bring this entry closer. It fires
  // after `Resume`.
  timeline.Append(1, [&] { fired.push_back("later"); });
  Seconds(2);
  EXPECT_EQ(fired, (Strings{"now"}));
  timeline.Resume();
  Seconds(1.2);
  EXPECT_EQ(fired, (Strings{"now", "later"}));
  timeline.Append(1, [&] { fired.push_back("dropped"); });
  // Stopping discards entries that are still waiting; no frame has passed since the last one was
  // appended.
  timeline.Stop();
  Seconds(2);
  EXPECT_EQ(fired.size(), 2u);
}

/// A rewarded controller that shows nothing until the test says how the ad ended.
class FakeRewarded : public Tarvello::Advertisements::IRewardedController {
 public:
  using Provider = std::shared_ptr<
      Tarvello::Advertisements::IAdUnitProvider<Tarvello::Advertisements::IRewardedAdResult>>;
  struct Result : Tarvello::Advertisements::RewardedAdResult {
    Result(std::string placement, bool rewarded) : RewardedAdResult(std::move(placement)) {
      SetWasRewarded(rewarded);
    }
  };
  Tarvello::Advertisements::AdState State() const override {
    return Tarvello::Advertisements::AdState::Default;
  }
  bool IsReady() const override { return true; }
  bool IsShowing() const override { return false; }
  void Initialize() override {}
  void Initialize(std::vector<Provider>,
                  std::shared_ptr<Tarvello::Advertisements::ISelector<
                      Tarvello::Advertisements::IRewardedAdResult>>) override {}
  void Deinitialize() override {}
  void Prepare(const std::string&) override {}
  void Prepare(PrepareCallback, const std::string&) override {}
  // Both overloads just note the placement and drop the callback, if there is one. A result
  // therefore reaches the adverts through `Finished`, when the test calls `End`.
  void Show(const std::string& placement) override { shown.push_back(placement); }
  void Show(ResultCallback, const std::string& placement) override { shown.push_back(placement); }
  Provider CurrentProvider() const override { return nullptr; }
  std::vector<Provider> Providers() const override { return {}; }
  void End(const std::string& placement, bool rewarded) {
    Finished.Raise(std::make_shared<Result>(placement, rewarded));
  }
  Strings shown;
};

// The controller is declared before the adverts, which keep its address. `owner` comes last and is
// destroyed first, while the list its handlers write to still exists.
class AdvertsTest : public Testing::GameTest {
 protected:
  AdvertsTest() {
    adverts.Initialize({});
    adverts.VideosPlaybackFinished.Connect(
        [&](std::string key) { events.push_back("finished " + key); }, owner);
    adverts.VideosPlaybackCanceled.Connect(
        [&](std::string key) { events.push_back("canceled " + key); }, owner);
    adverts.VideosPlaybackFailed.Connect(
        [&](std::string key) { events.push_back("failed " + key); }, owner);
  }
  // Logs who was called, the key and the result as a number: 0 after a rewarded ad, 1 for a failed
  // or replaced request, 2 for an ad that ended without a reward.
  Adverts::ResultCallback Record(const std::string& who) {
    return [this, who](std::string key, VideoPlaybackResult result) {
      events.push_back(who + " " + key + " " + std::to_string(static_cast<int>(result)));
    };
  }
  FakeRewarded controller;
  Adverts adverts{&controller};
  Strings events;
  Base::Lifetime owner;
};

TEST_F(AdvertsTest, AReplacedRequestHearsThatItFailedAndItsLateResultIsIgnored) {
  adverts.ShowVideoAds("VideoForCurrency", Record("first"));
  adverts.ShowVideoAds("VideoForDoubleCoins", Record("second"));
  // The first caller hears of the failure as soon as the second request is made. No "failed" event
  // is logged, so replacing a request tells its caller alone.
  EXPECT_EQ(events, (Strings{"first VideoForCurrency 1"}));
  // The finished placement is not the one now waited for, so neither an event nor a callback
  // follows.
  controller.End("VideoForCurrency", true);
  EXPECT_EQ(events.size(), 1u);
  controller.End("VideoForDoubleCoins", true);
  // The general event comes before the caller's own callback.
  EXPECT_EQ(events, (Strings{"first VideoForCurrency 1", "finished VideoForDoubleCoins",
                             "second VideoForDoubleCoins 0"}));
}

TEST_F(AdvertsTest, AnUnrewardedAdIsACancel) {
  adverts.ShowVideoAds("VideoForLifes", Record("caller"));
  controller.End("VideoForLifes", false);
  EXPECT_EQ(events, (Strings{"canceled VideoForLifes", "caller VideoForLifes 2"}));
}

TEST_F(AdvertsTest, ARequestWithoutCallbackStillCountsAsShowing) {
  adverts.ShowVideoAds("VideoForLifes", nullptr);
  EXPECT_TRUE(adverts.VideoShowing());
  controller.End("VideoForLifes", true);
  EXPECT_FALSE(adverts.VideoShowing());
}

TEST_F(AdvertsTest, ARequestMadeInsideTheCallbackIsKept) {
  adverts.ShowVideoAds("VideoForLifes", [&](std::string, VideoPlaybackResult) {
    // The finished request must be cleared before its callback runs. Cleared afterwards, it would
    // take this new request with it, and "next" would never be called.
    adverts.ShowVideoAds("VideoForCurrency", Record("next"));
  });
  controller.End("VideoForLifes", true);
  EXPECT_TRUE(adverts.VideoShowing());
  controller.End("VideoForCurrency", true);
  EXPECT_EQ(events.back(), "next VideoForCurrency 0");
}

TEST_F(AdvertsTest, WithoutAControllerARequestFailsAtOnce) {
  Adverts none{nullptr};
  none.Initialize({});
  std::optional<VideoPlaybackResult> heard;
  none.ShowVideoAds("VideoForLifes",
                    [&](std::string, VideoPlaybackResult result) { heard = result; });
  // The result is there when `ShowVideoAds` returns, and no request stays pending.
  EXPECT_EQ(heard, VideoPlaybackResult::Failed);
  EXPECT_FALSE(none.VideoShowing());
  EXPECT_FALSE(none.IsVideoAvailable("VideoForLifes"));
}

TEST_F(AdvertsTest, AShowFailureWithoutRequestReachesNoCallback) {
  controller.ShowFailed.Raise();
  // With no request there is no key to report, so the event carries an empty one.
  EXPECT_EQ(events, (Strings{"failed "}));
}

}  // namespace
}  // namespace Simmerak::Addons

namespace Simmerak::Addons {
namespace {

TEST(SystemTimerTest, CallsBackOnItsOwnThreadOnceOrEveryPeriodUntilStopped) {
  // An upper bound for real waits: a timer that never fires fails the test instead of hanging it.
  constexpr auto patience = std::chrono::seconds(10);
  SystemTimer once;
  std::promise<std::thread::id> fired;
  once.Start(
      0.01f, [&] { fired.set_value(std::this_thread::get_id()); }, false);
  EXPECT_TRUE(once.IsActive());
  EXPECT_FLOAT_EQ(once.GetTotalDurationInSeconds(), 0.01f);
  auto firedOn = fired.get_future();
  ASSERT_EQ(firedOn.wait_for(patience), std::future_status::ready);
  // The id was taken inside the callback, so a difference proves that it ran on another thread.
  EXPECT_NE(firedOn.get(), std::this_thread::get_id());

  SystemTimer cyclic;
  std::atomic<int> calls = 0;
  std::promise<void> third;
  cyclic.Start(
      0.005f,
      [&] {
        // The promise is set at exactly the third call, because setting it a second time would
        // throw.
        if (++calls == 3) third.set_value();
        if (calls == 4) throw std::runtime_error("logged, and the timer goes on");
      },
      true);
  ASSERT_EQ(third.get_future().wait_for(patience), std::future_status::ready);
  // The callback refers to `calls` and `third`, which are declared after the timer and destroyed
  // before it, so the timer has to be stopped first.
  cyclic.Stop();
  EXPECT_FALSE(cyclic.IsActive());
  EXPECT_EQ(cyclic.GetRemainingSeconds(), 0);

  SystemTimer later;
  later.Start(
      3600, [] {}, false);
  // Real time runs between start and read, hence a range. The timer goes out of scope with nearly
  // an hour left, so its destruction must not wait for the end.
  EXPECT_GT(later.GetRemainingSeconds(), 3500);
  EXPECT_LE(later.GetRemainingSeconds(), 3600);
}

}  // namespace
}  // namespace Simmerak::Addons
