/*
 * Drives the banner controller with a scripted provider that records each show and hide, and
 * checks when a banner is shown again. A show passes through the started service's controller to
 * the provider, and a timer repeats it until a hide, a newer show or a shutdown. Controller work
 * runs in `Pump` and timed work in `Advance`, so a test has to call these before it looks at the
 * record.
 */
#include "framework/ads/BannerController.h"

#include "AdsFixture.h"

namespace Tarvello::Advertisements::Testing {
namespace {

class BannerTest : public AdsTest {
 protected:
  // The provider is added before any `Start`, so that the service can find it when it sets up the
  // banner unit.
  BannerTest() { AddScriptedBanner(); }
  IBannerController& Banner() {
    AdvertisementsService& service = Start();
    ads = &service;
    IBannerController* banner = service.GetBannerController();
    // Throws because the ASSERT macros need a function returning void, and this one returns a
    // reference.
    if (!banner) throw std::runtime_error("no banner controller");
    banner->Finished.Connect([this](std::shared_ptr<IBannerAdResult>) { ++finished; }, owner);
    Pump();  // the initial prepare has run
    return *banner;
  }
  // Points to the service owned by the core and holds good only until the next deinitialize;
  // `Banner` sets it again.
  AdvertisementsService* ads = nullptr;
  int finished = 0;
  Base::Lifetime owner;
};

TEST_F(BannerTest, AShownBannerIsShownAgainAtEveryRefresh) {
  IBannerController& banner = Banner();
  banner.Show("main");
  Pump();
  ASSERT_NE(ScriptedBanner::last, nullptr);
  EXPECT_EQ(ScriptedBanner::last->shown, std::vector<std::string>{"main"});
  EXPECT_EQ(finished, 1);
  // Covers exactly one refresh, so the count goes from one show to two.
  Advance(25000);
  EXPECT_EQ(ScriptedBanner::last->shown.size(), 2u);
  EXPECT_EQ(finished, 2) << "every cycle reports to the selector and the listeners";
  banner.Hide();
  Advance(50000);
  EXPECT_EQ(ScriptedBanner::last->shown.size(), 2u) << "a hidden banner stops refreshing";
}

TEST_F(BannerTest, OfTwoShowsInARowOnlyTheSecondKeepsRefreshing) {
  IBannerController& banner = Banner();
  banner.Show("main");
  Pump();
  Advance(5000);
  banner.Show("shop");
  Pump();
  EXPECT_EQ(ScriptedBanner::last->shown, (std::vector<std::string>{"main", "shop"}));
  // The timer from "main" had 5000 behind it and falls due within this stretch too. One added
  // "shop" instead of two shows that only the newer timer still acts.
  Advance(25000);
  EXPECT_EQ(ScriptedBanner::last->shown, (std::vector<std::string>{"main", "shop", "shop"}))
      << "the first timer ended after its wait";
}

TEST_F(BannerTest, AFullscreenAdHidesTheBannerAndBringsItBack) {
  IBannerController& banner = Banner();
  ads->RaiseEvent<FullscreenAdShownEvent>();
  banner.Show("main");
  Pump();
  EXPECT_TRUE(ScriptedBanner::last->shown.empty()) << "nothing while a full-screen ad shows";
  ads->RaiseEvent<FullscreenAdHiddenEvent>();
  Pump();
  EXPECT_EQ(ScriptedBanner::last->shown, std::vector<std::string>{"main"});

  ads->RaiseEvent<FullscreenAdShownEvent>();
  EXPECT_GE(ScriptedBanner::last->hides, 1);
  banner.Hide();  // while the full-screen ad shows: the banner still comes back
  ads->RaiseEvent<FullscreenAdHiddenEvent>();
  Pump();
  EXPECT_EQ(ScriptedBanner::last->shown.size(), 2u);

  // No full-screen ad is showing this time, so this hide counts as the game's own and the next
  // shown and hidden pair brings nothing back.
  banner.Hide();
  ads->RaiseEvent<FullscreenAdShownEvent>();
  ads->RaiseEvent<FullscreenAdHiddenEvent>();
  Pump();
  EXPECT_EQ(ScriptedBanner::last->shown.size(), 2u) << "a banner hidden by the game stays hidden";
}

TEST_F(BannerTest, ARestartWhileTheTimerWaitsIsClean) {
  IBannerController& banner = Banner();
  banner.Show("main");
  Pump();
  Advance(1000);
  // The refresh timer still has most of its wait left. Time then runs far past its due moment,
  // which must not reach the controller that is gone.
  Core::Deinitialize();
  Pump();
  Advance(60000);
  IBannerController& again = Banner();
  again.Show("main");
  Pump();
  ASSERT_NE(ScriptedBanner::last, nullptr);
  // A single show proves that nothing from the first start carries on into the second.
  EXPECT_EQ(ScriptedBanner::last->shown.size(), 1u);
  (void)banner;
}

}  // namespace
}  // namespace Tarvello::Advertisements::Testing
