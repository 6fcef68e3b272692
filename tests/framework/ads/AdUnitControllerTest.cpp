/*
 * Follows an ad request from the game through its controller to the result that comes back.
 * Rewarded() starts the framework and records what is announced: results go to finished, the other
 * signals to events in order of arrival. The tests play the SDK by calling BecomeReady, Open,
 * Close or Report on the scripted provider, and Pump runs what was queued in between. Time is
 * virtual, so retry delays of minutes pass in steps of 100 ms. The last tests use the base fixture
 * directly, for a unit without providers and for one that is already ready.
 */
#include "framework/ads/AdUnitControllers.h"

#include "AdsFixture.h"

namespace Tarvello::Advertisements::Testing {
namespace {

/// The rewarded unit as the game uses it, over one scripted provider.
class RewardedTest : public AdsTest {
 protected:
  IRewardedController& Rewarded(const std::string& document = "{}") {
    AdvertisementsService& service = Start(document);
    IRewardedController* controller = service.GetRewardedController();
    EXPECT_NE(controller, nullptr);
    // Finished fills its own list and leaves no entry in events, so the expected event lists below
    // do not mention it.
    controller->Finished.Connect(
        [this](std::shared_ptr<IRewardedAdResult> result) { finished.push_back(result); }, owner);
    controller->ShowFailed.Connect([this] { events.push_back("ShowFailed"); }, owner);
    controller->PrepareFailed.Connect([this] { events.push_back("PrepareFailed"); }, owner);
    controller->Ready.Connect([this] { events.push_back("Ready"); }, owner);
    service.FullscreenAdShown.Connect(
        [this](bool shown) { events.push_back(shown ? "fullscreen on" : "fullscreen off"); },
        owner);
    return *controller;
  }

  std::vector<std::shared_ptr<IRewardedAdResult>> finished;
  std::vector<std::string> events;
  // Declared last and so destroyed first: the connections end before the lists they write to, and
  // before the base fixture stops the framework.
  Base::Lifetime owner;
};

TEST_F(RewardedTest, AShownAdPaysOnceAndTheUnitPreparesAgain) {
  IRewardedController& controller = Rewarded();
  Pump();
  ScriptedProvider& provider = Provider();
  EXPECT_EQ(provider.prepares, 1) << "the initial prepare";
  EXPECT_EQ(provider.prepared, "initialPlacement");
  provider.BecomeReady();
  Pump();
  EXPECT_TRUE(controller.IsReady());

  int callbacks = 0;
  // The request carries its own callback besides the Finished signal; one ad must reach both, once
  // each.
  controller.Show([&](std::shared_ptr<IRewardedAdResult>) { ++callbacks; }, "shop");
  Pump();
  ASSERT_EQ(provider.shows, 1);
  provider.Open();
  EXPECT_TRUE(controller.IsShowing());
  provider.Close(true);
  Pump();

  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(finished[0]->WasRewarded());
  EXPECT_TRUE(finished[0]->WasSuccess());
  EXPECT_EQ(finished[0]->Placement(), "shop");
  EXPECT_NE(finished[0]->ProviderType(), nullptr);
  EXPECT_FALSE(controller.IsShowing());
  EXPECT_EQ(controller.State(), AdState::Default);
  // The service reports the screen taken and given back around the ad, with the end of the ad in
  // between.
  EXPECT_EQ(events, (std::vector<std::string>{"Ready", "fullscreen on", "fullscreen off"}));

  // Ten steps of 100 ms, just enough for the delay of one second; the count goes from the initial
  // prepare to 2.
  Advance(1000);
  EXPECT_EQ(provider.prepares, 2) << "a finished ad is followed by a prepare after a second";
}

TEST_F(RewardedTest, ASecondShowWhileTheAdPlaysIsRefusedAndTheRewardKept) {
  IRewardedController& controller = Rewarded();
  Pump();
  ScriptedProvider& provider = Provider();
  provider.BecomeReady();
  controller.Show("double_coins");
  Pump();
  provider.Open();
  // Had this call reached the provider, a new result for "shop" would have replaced the one being
  // played. The count of shows and the placement of the result below prove that it did not.
  controller.Show("shop");
  Pump();
  EXPECT_EQ(provider.shows, 1);
  EXPECT_TRUE(Logged("refused until it ends"));
  provider.Close(true);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]->Placement(), "double_coins");
  EXPECT_TRUE(finished[0]->WasRewarded());
}

TEST_F(RewardedTest, AThrowingShowEndsTheRequestAsFailedAndFreesTheScreen) {
  IRewardedController& controller = Rewarded();
  Pump();
  Provider().BecomeReady();
  // Show throws before it makes a result or reports a state, so the controller has to build the
  // failed result by itself and must not wait for a state to end the request.
  ScriptedProvider::throwOnShow = true;
  int callbacks = 0;
  controller.Show([&](std::shared_ptr<IRewardedAdResult> result) {
    ++callbacks;
    EXPECT_FALSE(result->WasSuccess());
    EXPECT_FALSE(result->WasRewarded());
  });
  Pump();
  EXPECT_EQ(callbacks, 1);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(controller.IsShowing());
  EXPECT_EQ(events.back(), "fullscreen off");
}

TEST_F(RewardedTest, AProviderShowFailureGivesAFailedResultNamingTheProvider) {
  IRewardedController& controller = Rewarded();
  Pump();
  ScriptedProvider& provider = Provider();
  provider.BecomeReady();
  controller.Show("shop");
  Pump();
  // Reported without Open, so the success flag was not set. The screen already counts as taken at
  // this point, which is why "fullscreen on" comes before the failure and "fullscreen off" must
  // follow it.
  provider.Report(AdState::ShowFailed);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished[0]->WasSuccess());
  EXPECT_FALSE(finished[0]->WasRewarded());
  EXPECT_EQ(finished[0]->ErrorDescription(), "Show Failed Provider was: ScriptedProvider");
  EXPECT_EQ(events,
            (std::vector<std::string>{"Ready", "fullscreen on", "ShowFailed", "fullscreen off"}));
}

TEST_F(RewardedTest, FailedPreparesRetryWithADoublingDelayOnTheClock) {
  ScriptedProvider::failOnPrepare = true;
  Rewarded();
  Pump();
  ScriptedProvider& provider = Provider();
  ASSERT_EQ(provider.prepares, 1);
  std::vector<int> waits;
  int elapsed = 0;
  for (int retry = 0; retry < 9; ++retry) {
    const int before = provider.prepares;
    // Counts the time until the next prepare in steps of 100 ms. The upper bound keeps the test
    // from running forever if a retry does not come.
    while (provider.prepares == before && elapsed < 1'000'000) {
      Advance(100);
      elapsed += 100;
    }
    waits.push_back(elapsed);
    elapsed = 0;
  }
  // The delay doubles from 1000 up to 128000 with the eighth retry and stays there, so the ninth
  // waits 128000 again.
  EXPECT_EQ(waits, (std::vector<int>{1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 128000}));

  // A success resets the delay.
  ScriptedProvider::failOnPrepare = false;
  // Fail is switched off first, since a provider with both knobs set would end in PrepareFailed.
  // Waiting another 128000 reaches the tenth retry, which succeeds and brings the delay back to
  // 1000.
  ScriptedProvider::readyOnPrepare = true;
  Advance(128000);
  auto* rewarded = Core::GetService<AdvertisementsService>()->GetRewardedController();
  EXPECT_TRUE(rewarded->IsReady());
  EXPECT_EQ(dynamic_cast<AdUnitControllerBase*>(rewarded)->RetryDelayInterval(), 1000);
}

TEST_F(RewardedTest, ARestartDuringARetryOrAShowLeavesNothingRunning) {
  ScriptedProvider::failOnPrepare = true;
  Rewarded();
  Pump();
  Advance(500);  // a retry is waiting
  Core::Deinitialize();
  Pump();
  // Rewarded() is called again below and connects the same listeners, so the owner begins anew.
  owner.Restart();
  Advance(5000);
  // The provider may be gone or still alive after the stop; if it is alive, it must not have been
  // prepared a second time, though 5000 ms would cover the waiting retry.
  EXPECT_TRUE(ScriptedProvider::made.empty() || ScriptedProvider::made.back()->prepares == 1);

  ScriptedProvider::failOnPrepare = false;
  IRewardedController& controller = Rewarded();
  Pump();
  ScriptedProvider& provider = Provider();
  provider.BecomeReady();
  controller.Show("shop");
  Pump();
  provider.Open();
  // Stopped while the ad is open and before Close, so the request has no result yet; the time that
  // follows must not produce one.
  Core::Deinitialize();
  Pump();
  Advance(3000);
  EXPECT_TRUE(finished.empty()) << "nothing reaches the listeners of a stopped unit";
}

TEST_F(RewardedTest, ReadyStatesWhileShowingRunTheReadyStepOnceAfterTheAd) {
  IRewardedController& controller = Rewarded();
  Pump();
  ScriptedProvider& provider = Provider();
  provider.BecomeReady();
  Pump();
  // Drops the Ready of the first preparation, so that the count at the end sees what came during
  // or after the ad.
  events.clear();
  controller.Show("shop");
  Pump();
  provider.Open();
  provider.Report(AdState::Ready);
  provider.Report(AdState::Ready);
  EXPECT_TRUE(events.size() == 1u && events[0] == "fullscreen on");
  // The two Ready reports were held back while the ad was open and lead to one Ready now. The
  // clock has not moved, so it cannot stem from the prepare that follows a finished ad.
  provider.Close(false);
  Pump();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Ready"), 1);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished[0]->WasRewarded()) << "closed without the reward";
}

// The fixture registers a rewarded provider and no interstitial one, so this controller exists but
// has nothing to ask. A show must still end with a result, after both failures have been raised.
TEST_F(AdsTest, AUnitWithoutProvidersFailsEveryRequestWithoutRetrying) {
  AdvertisementsService& service = Start();
  Pump();  // the initial prepare has failed
  IInterstitialController* controller = service.GetInterstitialController();
  ASSERT_NE(controller, nullptr);
  std::vector<std::string> seen;
  Base::Lifetime owner;
  controller->PrepareFailed.Connect([&] { seen.push_back("PrepareFailed"); }, owner);
  controller->ShowFailed.Connect([&] { seen.push_back("ShowFailed"); }, owner);
  std::shared_ptr<IInterstitialAdResult> result;
  controller->Finished.Connect(
      [&](std::shared_ptr<IInterstitialAdResult> ended) {
        seen.push_back("Finished");
        result = ended;
      },
      owner);
  EXPECT_FALSE(controller->IsReady());
  controller->Show();
  Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"PrepareFailed", "ShowFailed", "Finished"}));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ErrorDescription(), "No provider available");
  EXPECT_EQ(result->Placement(), "default");
  seen.clear();
  // Five minutes are more than twice the longest retry delay, so a retry would have shown up as a
  // second PrepareFailed.
  Advance(300000);
  EXPECT_EQ(seen, std::vector<std::string>{"PrepareFailed"})
      << "the prepare after the finished request fails, and is not retried";
}

TEST_F(AdsTest, APrepareCallbackOfAReadyUnitIsAnsweredAtOnce) {
  AdvertisementsService& service = Start();
  Pump();
  Provider().BecomeReady();
  Pump();
  std::vector<bool> answers;
  // No Pump follows before the answer is checked, so it must come inside the call. The provider
  // keeps its single prepare, because a ready ad is not fetched again.
  service.GetRewardedController()->Prepare([&](bool ready) { answers.push_back(ready); });
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(Provider().prepares, 1);
}

}  // namespace
}  // namespace Tarvello::Advertisements::Testing
