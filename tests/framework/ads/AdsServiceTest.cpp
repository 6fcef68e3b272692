/*
 * Checks how ad units get from a configuration to working controllers, and how results and states
 * report themselves. Some tests fill an `AdvertisementsConfigNode` by hand and ask it for selector
 * types; others start the whole service and look at the controllers it hands out. Both paths
 * depend on the configuration step: a selector name is resolved to a registered type, and a unit
 * without an entry stops the start. The last test follows full-screen events through the running
 * service to a listener.
 */
#include "framework/ads/AdUnitControllers.h"
#include "framework/ads/AdvertisementsConfigNode.h"
#include "framework/ads/BannerController.h"

#include "AdsFixture.h"

namespace Tarvello::Advertisements::Testing {
namespace {

// Names one unit out of three, so that a start using it has to miss the interstitial and the
// banner entries.
constexpr const char* RewardedOnly = R"({"AdvertisementsConfigNode":{"adUnitConfigs":[
  {"adUnitName":"Rewarded","adUnitResultType":"IRewardedAdResult",
   "selectorType":"Tarvello.Advertisements.Selectors.FirstReadySelector`1"}]}})";

TEST_F(AdsTest, ResultTextFormsNameTheClassProviderAndError) {
  InterstitialAdResult interstitial("p");
  interstitial.SetWasSuccess(true);
  // The text keeps the space before and after an empty error, hence the two blanks at its end.
  // Setting "no fill" puts `Error: no fill` between them.
  EXPECT_EQ(interstitial.ToString(),
            "Result: WasSuccess: True Type: InterstitialAdResult Provider: null  ");
  interstitial.SetErrorDescription("no fill");
  EXPECT_EQ(interstitial.ToString(),
            "Result: WasSuccess: True Type: InterstitialAdResult Provider: null Error: no fill ");
  RewardedAdResult rewarded("p");
  rewarded.SetWasRewarded(true);
  // The rewarded form leaves the error out even when one is set, and being rewarded does not turn
  // `WasSuccess` to true.
  rewarded.SetErrorDescription("never shown");
  EXPECT_EQ(rewarded.ToString(),
            "Result: WasSuccess: False WasRewarded: True Type: RewardedAdResult Provider: null  ");
  EXPECT_EQ(GetAdUnitName(*registry.Of<IBannerAdResult>()), "Banner");
}

TEST_F(AdsTest, StatesNotifyEveryTimeUnlessSilent) {
  // The using declarations make the two setters callable from the test on a bare state holder,
  // with no provider around it.
  struct Cell : StateEventBase {
    using StateEventBase::SetState;
    using StateEventBase::SetStateWithoutNotify;
  } cell;
  std::vector<AdState> seen;
  Base::Lifetime owner;
  cell.StateChanged.Connect([&](AdState state) { seen.push_back(state); }, owner);
  cell.SetState(AdState::Ready);
  cell.SetState(AdState::Ready);
  cell.SetStateWithoutNotify(AdState::Showing);
  // The second `Ready` equals the current state and is still announced. `Showing` is missing here,
  // though the state did change to it.
  EXPECT_EQ(seen, (std::vector{AdState::Ready, AdState::Ready}));
  EXPECT_EQ(cell.State(), AdState::Showing);
}

TEST_F(AdsTest, TheDefaultStepGivesEveryUnitTheFirstReadySelector) {
  AdvertisementsConfigNode node;
  node.adUnitConfigs.push_back({"Rewarded", "IRewardedAdResult",
                                "Tarvello.Advertisements.CrossPromoLast`1", false, true, false});
  // Keeps the entry already there in place, with its flags, and appends one for each unit that has
  // none: one entry in, three out.
  node.InitializeTypes();
  ASSERT_EQ(node.adUnitConfigs.size(), 3u);
  EXPECT_EQ(node.adUnitConfigs[0].selectorType,
            "Tarvello.Advertisements.Selectors.CrossPromoLastSelector`1")
      << "an old name is rewritten to the selector that exists";
  EXPECT_FALSE(node.adUnitConfigs[0].AutoPrepareOnPrepareFailed());
  EXPECT_TRUE(node.adUnitConfigs[0].AutoPrepareOnFinished());
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(node.adUnitConfigs[i].selectorType,
              "Tarvello.Advertisements.Selectors.FirstReadySelector`1");
    EXPECT_TRUE(node.adUnitConfigs[i].autoPrepare);
  }
  EXPECT_EQ(node.adUnitConfigs[1].adUnitName, "Interstitial");
  EXPECT_EQ(node.adUnitConfigs[2].adUnitName, "Banner");
  EXPECT_EQ(node.GetSelectorTypeForAdUnit(*registry.Of<IRewardedAdResult>())->FullName(),
            "Tarvello.Advertisements.Selectors.CrossPromoLastSelector`1");
}

TEST_F(AdsTest, SelectorNamesResolveOnlyToSelectors) {
  AdvertisementsConfigNode node;
  // The names cover three cases: a type that does not exist, a registered class that is no
  // selector, and another generic type that is no selector. All three fall back to the first-ready
  // selector, so a wrong name never gives null here.
  for (const char* name : {"No.Such.Selector`1", "Tarvello.Advertisements.AdvertisementsService",
                           "Tarvello.Advertisements.AdUnitController`1"}) {
    node.adUnitConfigs = {{"Rewarded", "IRewardedAdResult", name, true, true, true}};
    const Base::Type* type = node.GetSelectorTypeForAdUnit(*registry.Of<IRewardedAdResult>());
    ASSERT_NE(type, nullptr) << name;
    EXPECT_EQ(type->FullName(), "Tarvello.Advertisements.Selectors.FirstReadySelector`1") << name;
  }
  EXPECT_TRUE(Logged("Could not find selector type Tarvello.Advertisements.AdvertisementsService"));
  // The fallback covers a bad name, not a missing entry. With no entry for the unit at all the
  // lookup throws.
  node.adUnitConfigs.clear();
  EXPECT_THROW(node.GetSelectorTypeForAdUnit(*registry.Of<IRewardedAdResult>()),
               std::runtime_error);
}

TEST_F(AdsTest, AUnitMissingFromTheDocumentStopsTheStart) {
  ShipConfig(RewardedOnly);
  // Begins as true so that the check below also fails if the callback is never run.
  bool started = true;
  Core::Initialize([&](bool success) { started = success; });
  EXPECT_FALSE(started);
  EXPECT_TRUE(
      Logged("No config found for type Tarvello.Advertisements.IInterstitialAdResult in "
             "AdvertisementsConfigNode"));
}

TEST_F(AdsTest, EachUnitGetsItsOwnControllerAndSelector) {
  AdvertisementsService& service = Start();
  auto* rewarded = dynamic_cast<RewardedController*>(service.GetRewardedController());
  ASSERT_NE(rewarded, nullptr);
  ASSERT_NE(service.GetInterstitialController(), nullptr);
  ASSERT_NE(service.GetBannerController(), nullptr);
  EXPECT_EQ(rewarded->Providers().size(), 1u);
  EXPECT_NE(dynamic_cast<Selectors::FirstReadySelector<IRewardedAdResult>*>(
                rewarded->CurrentSelector().get()),
            nullptr);
  // Two calls give two different selectors, so a selector's own state is not shared between those
  // who ask for one.
  EXPECT_NE(service.GetSelector<IRewardedAdResult>(), service.GetSelector<IRewardedAdResult>());
}

TEST_F(AdsTest, FullscreenEventsReachTheBannerAndTheApplicationCallback) {
  AdvertisementsService& service = Start();
  auto* banner = dynamic_cast<BannerController*>(service.GetBannerController());
  ASSERT_NE(banner, nullptr);
  std::vector<bool> shown;
  Base::Lifetime owner;
  service.FullscreenAdShown.Connect([&](bool on) { shown.push_back(on); }, owner);
  // Two shows in a row are passed on as two `true` values; the service does not merge repeats or
  // count nesting.
  service.RaiseEvent<FullscreenAdShownEvent>();
  service.RaiseEvent<FullscreenAdShownEvent>();
  service.RaiseEvent<FullscreenAdHiddenEvent>();
  EXPECT_EQ(shown, (std::vector{true, true, false}));
}

}  // namespace
}  // namespace Tarvello::Advertisements::Testing
