#include <new>
#include <thread>

#include "framework/ads/levelplay/LevelPlayAdapterVersionInfo.h"
#include "framework/ads/levelplay/LevelPlayAgent.h"
#include "framework/ads/levelplay/LevelPlayConfigNode.h"
#include "framework/ads/levelplay/LevelPlayProviders.h"
#include "framework/ads/levelplay/LevelPlayTypes.h"
#include "framework/ads/levelplay/LevelPlayUtils.h"
#include "framework/ads/levelplay/UserJourneyService.h"
#include "framework/ads/tester/AdsTesterPages.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/privacy/Consent.h"

#include "AdsFixture.h"
#include "framework/tester/TesterDocument.h"

namespace Tarvello::Advertisements::Testing {
namespace {

using namespace LevelPlay;
using Privacy::Consent;
using Privacy::ConsentStatus;
using Privacy::ConsentType;

/// The mediation SDK as a record of calls; the test raises its events.
class RecordingAgent : public ILevelPlayAgent, public IAdQuality {
 public:
  void validateIntegration() override { calls.push_back("validateIntegration"); }
  void launchTestSuite() override { calls.push_back("launchTestSuite"); }
  void setManualLoadRewardedVideo(bool manual) override {
    calls.push_back(std::string("setManualLoadRewardedVideo ") + (manual ? "true" : "false"));
  }
  // The setters and loaders with empty bodies leave no trace, so the tests that compare the whole
  // call list say nothing about them.
  void setAdaptersDebug(bool) override {}
  void setMetaData(const std::string& key, const std::string& value) override {
    calls.push_back("setMetaData " + key + "=" + value);
  }
  void setSegment(const std::string& name) override { calls.push_back("setSegment " + name); }
  void shouldTrackNetworkState(bool) override {}
  void setUserId(const std::string& id) override { calls.push_back("setUserId " + id); }
  void setConsent(bool granted) override {
    calls.push_back(std::string("setConsent ") + (granted ? "true" : "false"));
  }
  void init(const std::string& appKey) override { calls.push_back("init " + appKey); }
  // Read from a flag that the test sets itself; raising an availability event does not change it.
  bool isRewardedVideoAvailable() override { return rewardedAvailable; }
  void loadRewardedVideo() override { calls.push_back("loadRewardedVideo"); }
  void showRewardedVideo(const std::string& placement) override {
    calls.push_back("showRewardedVideo " + placement);
  }
  bool isRewardedVideoPlacementCapped(const std::string&) override { return false; }
  bool isInterstitialReady() override { return false; }
  void loadInterstitial() override {}
  void showInterstitial(const std::string&) override {}
  bool isInterstitialPlacementCapped(const std::string&) override { return false; }
  void loadBanner(const std::string& placement) override {
    calls.push_back("loadBanner " + placement);
  }
  void displayBanner() override { calls.push_back("displayBanner"); }
  void hideBanner() override { calls.push_back("hideBanner"); }
  void destroyBanner() override {}
  // Kept instead of recorded, so that a test can call the listener later and from a thread of its
  // own.
  void SetImpressionDataListener(std::function<void(LevelPlayImpressionData)> listener) override {
    impressions = std::move(listener);
  }
  void initialize(const std::string& appKey, const std::string& userId) override {
    // With an empty user id the entry ends in a space, as in "adQuality key ".
    calls.push_back("adQuality " + appKey + " " + userId);
  }
  void changeUserId(const std::string& userId) override {
    calls.push_back("adQuality changeUserId " + userId);
  }
  int Count(const std::string& call) const {
    // Compares whole entries, arguments included: "init key" is counted, a bare "init" would find
    // nothing.
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  // Holds the calls of both interfaces in one list, which makes their order relative to each other
  // testable.
  std::vector<std::string> calls;
  bool rewardedAvailable = false;
  std::function<void(LevelPlayImpressionData)> impressions;
};

/// Consents the test decides.
class TestConsent : public CoreService, public Privacy::IConsentService {
 public:
  // Static because the core creates the service from its registration; a test can set the answers
  // before any instance exists and needs no pointer to it.
  static inline std::vector<Consent> stored;
  static inline ConsentStatus status = ConsentStatus::Unknown;
  static inline bool askedLegal = false;
  // Gives the same list for every consent type, so tests cannot tell the types apart through it.
  std::vector<Consent> GetConsents(ConsentType) const override { return stored; }
  ConsentStatus GetConsentStatus(const std::string&) const override { return status; }
  bool DidAskForConsent(ConsentType) const override { return askedLegal; }
  Base::Task<Privacy::ConsentViewResult> AskForConsentAsync(ConsentType) override {
    // The task is already complete and holds no consents, so a caller that awaits it does not have
    // to wait.
    return Base::FromResult(Privacy::ConsentViewResult(std::vector<Consent>{}));
  }
  Base::Task<Privacy::ConsentViewResult> OpenConsentManagementAsync() override {
    return AskForConsentAsync(ConsentType::Legal);
  }

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

class LevelPlayTest : public AdsTest {
 protected:
  LevelPlayTest() {
    LevelPlay::RegisterTypes(registry);
    // Drops a start, and any callers queued for it, that an earlier test left behind.
    LevelPlayUtils::Reset();
    // One object stands behind both bridges, so a shared call list sees everything sent to either.
    Native::NativeBridge<ILevelPlayAgent>::Install(agent);
    Native::NativeBridge<IAdQuality>::Install(agent);
    TestConsent::stored.clear();
    TestConsent::status = ConsentStatus::Unknown;
    TestConsent::askedLegal = false;
  }
  ~LevelPlayTest() override {
    // The core goes down first, while the SDK is still installed and services may still call it.
    // The bridges are emptied last, so the agent does not stay on in the next test.
    if (Core::IsInitialized()) Core::Deinitialize();
    LevelPlayUtils::Reset();
    Native::NativeBridge<ILevelPlayAgent>::Install(nullptr);
    Native::NativeBridge<IAdQuality>::Install(nullptr);
  }
  void WithConsentService() {
    // Must run before `Start`, since the core builds its services from the registry. Tests that
    // skip it run with no consent service at all, which is a case of its own.
    registry.Add<Privacy::IConsentService>([](Base::TypeBuilder<Privacy::IConsentService> type) {
      type.Named("Tarvello.Privacy.IConsentService").Interface().Implements<ICoreService>();
    });
    registry.Add<TestConsent>([](Base::TypeBuilder<TestConsent> type) {
      type.Named("Tests.Ads.TestConsent").Implements<Privacy::IConsentService>();
    });
  }
  // Dereferences without a check, so it may be used only after `WithConsentService` and a
  // successful start.
  Privacy::IConsentService& Consents() { return *Core::GetService<Privacy::IConsentService>(); }

  std::shared_ptr<RecordingAgent> agent = std::make_shared<RecordingAgent>();
};

TEST_F(LevelPlayTest, WithoutConsentServiceTheSdkStartsAtOnceAndQueuedCallersRunInOrder) {
  // Automatic preparing is off for all three units, so no unit asks for an ad by itself and the
  // calls compared below come from the test's two requests.
  Start(R"({"LevelPlayConfigNode":{"appKey":"key"},
            "AdvertisementsConfigNode":{"adUnitConfigs":[
              {"adUnitResultType":"IRewardedAdResult","selectorType":"Tarvello.Advertisements.Selectors.FirstReadySelector`1","autoPrepare":false},
              {"adUnitResultType":"IInterstitialAdResult","selectorType":"Tarvello.Advertisements.Selectors.FirstReadySelector`1","autoPrepare":false},
              {"adUnitResultType":"IBannerAdResult","selectorType":"Tarvello.Advertisements.Selectors.FirstReadySelector`1","autoPrepare":false}]}})");
  std::vector<std::string> order;
  LevelPlayUtils::EnsureIronSourceIsInitialized([&] { order.push_back("first"); });
  LevelPlayUtils::EnsureIronSourceIsInitialized([&] { order.push_back("second"); });
  // Two requests lead to one start. Consent, metadata and segment are handed over before `init`.
  // With no consent service the answer counts as not granted: `setConsent` is false and
  // `do_not_sell` is true.
  EXPECT_EQ(agent->calls,
            (std::vector<std::string>{"validateIntegration", "setMetaData do_not_sell=true",
                                      "setConsent false", "setMetaData is_test_suite=enable",
                                      "setSegment istestwithbid", "adQuality key ", "init key"}));
  EXPECT_TRUE(order.empty());
  // Only the SDK's own report releases the queue; until then both callers wait, in the order they
  // came.
  agent->onSdkInitializationCompletedEvent.Raise();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  LevelPlayUtils::EnsureIronSourceIsInitialized([&] { order.push_back("after"); });
  EXPECT_EQ(order.back(), "after") << "runs before the call returns";
  EXPECT_EQ(agent->Count("init key"), 1);
}

// An SDK installed in place of a started one is started in its turn, also when it is made at the
// address the freed one had, as a heap often gives it: the start is not tied to an address.
TEST_F(LevelPlayTest, ANewSdkMadeWhereTheFreedOneStoodIsStartedInItsTurn) {
  // Fixed storage makes the second object land at the first one's address for certain, where a
  // heap would do so only sometimes. It needs the class's alignment for placement new.
  alignas(RecordingAgent) static unsigned char slot[sizeof(RecordingAgent)];
  auto madeInSlot = [] {
    // The storage is static and was not allocated, so the deleter runs the destructor and frees
    // nothing.
    return std::shared_ptr<RecordingAgent>(new (slot) RecordingAgent,
                                           [](RecordingAgent* sdk) { sdk->~RecordingAgent(); });
  };
  auto install = [](std::shared_ptr<RecordingAgent> sdk) {
    Native::NativeBridge<ILevelPlayAgent>::Install(sdk);
    Native::NativeBridge<IAdQuality>::Install(sdk);
  };
  // Replaces the agent that the fixture's constructor installed, so that the first SDK already
  // lives in the slot.
  agent = madeInSlot();
  install(agent);
  Start();
  LevelPlayUtils::EnsureIronSourceIsInitialized({});
  agent->onSdkInitializationCompletedEvent.Raise();
  ASSERT_TRUE(LevelPlayUtils::IsInitialized());

  const RecordingAgent* first = agent.get();
  // Both bridges and `agent` must let go before the next one is made. A reference still held would
  // leave the first object alive while a second is built over it.
  install(nullptr);
  agent.reset();
  agent = madeInSlot();
  install(agent);
  // Without equal addresses the rest would pass for the wrong reason, so the test stops here if
  // they differ.
  ASSERT_EQ(agent.get(), first);
  EXPECT_FALSE(LevelPlayUtils::IsInitialized()) << "the new SDK has not reported a start";
  std::vector<std::string> order;
  LevelPlayUtils::EnsureIronSourceIsInitialized([&] { order.push_back("started"); });
  // `invalid` is the app key that reaches `init` when `Start` is given no document. The count is 1
  // because this agent is new and its list began empty.
  EXPECT_EQ(agent->Count("init invalid"), 1) << ::testing::PrintToString(agent->calls);
  EXPECT_EQ(agent->Count("setConsent false"), 1) << "the new SDK is told the consent";
  EXPECT_TRUE(order.empty());
  agent->onSdkInitializationCompletedEvent.Raise();
  EXPECT_EQ(order, std::vector<std::string>{"started"});
}

TEST_F(LevelPlayTest, AnUndecidedConsentHoldsTheStartAndLaterChangesReachTheSdk) {
  WithConsentService();
  Start();
  // First no consent at all, then one that is still unknown. The reset makes each round a first
  // request; the one from the second round stays pending and is what the change below sets going.
  for (bool empty : {true, false}) {
    LevelPlayUtils::Reset();
    agent->calls.clear();
    TestConsent::stored.clear();
    if (!empty)
      TestConsent::stored = {
          Consent(ConsentType::AdvertisingIdentifier, "gaid", ConsentStatus::Unknown)};
    LevelPlayUtils::EnsureIronSourceIsInitialized({});
    EXPECT_EQ(agent->Count("init invalid"), 0) << "an empty consent list counts as undecided";
  }
  // Set before the event is raised, because the event carries only the consent type and the status
  // has to be asked from the service.
  TestConsent::status = ConsentStatus::Granted;
  Consents().ConsentChanged.Raise(ConsentType::AdvertisingIdentifier);
  EXPECT_EQ(agent->Count("setConsent true"), 1);
  // The two values are opposites: granted consent sends `do_not_sell=false`, denied or missing
  // consent sends true.
  EXPECT_EQ(agent->Count("setMetaData do_not_sell=false"), 1);
  EXPECT_EQ(agent->Count("init invalid"), 1);
  agent->onSdkInitializationCompletedEvent.Raise();

  // After the start a change is still passed on to the SDK, but it no longer leads to another
  // `init`.
  TestConsent::status = ConsentStatus::Denied;
  Consents().ConsentChanged.Raise(ConsentType::AdvertisingIdentifier);
  EXPECT_EQ(agent->Count("setConsent false"), 1);
  EXPECT_EQ(agent->Count("init invalid"), 1) << "no second start";
}

TEST_F(LevelPlayTest, ImpressionsFromTheSdkThreadReachTheServiceOnTheMainThread) {
  AdvertisementsService& service = Start();
  LevelPlayUtils::EnsureIronSourceIsInitialized({});
  agent->onSdkInitializationCompletedEvent.Raise();
  std::vector<std::shared_ptr<IAdImpressionInfo>> seen;
  bool onMain = false;
  Base::Lifetime owner;
  service.AdImpression.Connect(
      [&](std::shared_ptr<IAdImpressionInfo> info) {
        onMain = ThreadUtility::IsMainThread();
        seen.push_back(info);
      },
      owner);
  ASSERT_TRUE(agent->impressions);
  // The thread has ended before the next check, so an empty `seen` means that the impression is
  // waiting for the main thread and not that it is still on its way.
  std::thread([listener = agent->impressions] {
    // The second field, the revenue, is left unset and must come out as 0. The last field,
    // "instance", is the one reported as the ad unit id.
    listener({"shop", std::nullopt, "network", "rewarded_video", "instance"});
  }).join();
  EXPECT_TRUE(seen.empty());
  Pump();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(seen[0]->Revenue(), 0) << "an impression without revenue";
  EXPECT_EQ(seen[0]->AdUnitId(), "instance");
  EXPECT_EQ(seen[0]->AdFormat(), "rewarded_video");
}

TEST_F(LevelPlayTest, ARewardedAdIsRewardedOnlyWhenTheSdkSaysSoBeforeClosing) {
  Start();
  // A provider made by hand, apart from those of the running service, so that the test sees its
  // states and results directly.
  LevelPlayRewardedProvider provider;
  provider.Initialize();
  std::vector<AdState> states;
  Base::Lifetime owner;
  provider.StateChanged.Connect([&](AdState state) { states.push_back(state); }, owner);
  // Preparing is enough to request the SDK's start, so the completion event on the next line has
  // something to complete.
  provider.Prepare("shop");
  agent->onSdkInitializationCompletedEvent.Raise();
  // Set before the event, so that the SDK gives the same answer whether the provider listens or
  // asks.
  agent->rewardedAvailable = true;
  agent->rewarded.onAdAvailableEvent.Raise(LevelPlayAdInfo{0.02, "info"});
  EXPECT_EQ(provider.State(), AdState::Ready);
  EXPECT_EQ(provider.ExpectedRevenue(), 0.02);

  // The second round uses the same provider without a reward event. A reward flag left over from
  // the first round would make its last check fail.
  for (bool rewarded : {true, false}) {
    // An empty placement falls back to the one given to `Prepare`, here "shop".
    provider.Show("");
    EXPECT_EQ(agent->calls.back(), "showRewardedVideo shop") << "the prepared placement";
    agent->rewarded.onAdOpenedEvent.Raise(LevelPlayAdInfo{});
    provider.Show("other");
    EXPECT_EQ(agent->Count("showRewardedVideo other"), 0) << "refused while on screen";
    // The reward has to arrive between opening and closing, since closing settles the result. Both
    // rounds count as a success; only the first one is rewarded.
    if (rewarded) agent->rewarded.onAdRewardedEvent.Raise(LevelPlayPlacement{"coins", 1}, {});
    agent->rewarded.onAdClosedEvent.Raise(LevelPlayAdInfo{});
    auto result = provider.CurrentResult();
    EXPECT_EQ(provider.State(), AdState::Finished);
    EXPECT_TRUE(result->WasSuccess());
    EXPECT_EQ(result->WasRewarded(), rewarded);
    // Brings the finished provider back to ready, so that the next round may show again.
    agent->rewarded.onAdAvailableEvent.Raise(LevelPlayAdInfo{});
  }
  provider.Deinitialize();
  // Drops the states announced during the rounds and the shutdown, leaving only what comes after
  // it.
  states.clear();
  agent->rewarded.onAdAvailableEvent.Raise(LevelPlayAdInfo{});
  EXPECT_TRUE(states.empty()) << "a deinitialized provider hears nothing";
}

TEST_F(LevelPlayTest, AFailedBannerLoadLetsTheNextShowLoadAgain) {
  Start();
  LevelPlayUtils::EnsureIronSourceIsInitialized({});
  agent->onSdkInitializationCompletedEvent.Raise();
  LevelPlayBannerProvider banner;
  banner.Initialize();
  banner.Prepare("main");
  // The prepare has asked for a load that has not come in yet. The first show is queued and loads
  // again, which makes two; the second show finds one queued and only logs.
  banner.Show("main");
  banner.Show("main");
  EXPECT_EQ(agent->Count("loadBanner main"), 2) << "the prepare's and the queued show's";
  EXPECT_TRUE(Logged("Banner showing queued already"));
  // The failure ends the queued show as well. If the queue mark stayed, the show after it would
  // only log and the count would remain at 2.
  agent->banner.onAdLoadFailedEvent.Raise(LevelPlayError{509, "no fill"});
  EXPECT_EQ(banner.State(), AdState::ShowFailed);
  banner.Show("main");
  EXPECT_EQ(agent->Count("loadBanner main"), 3);
  // The load completes the show that was waiting, so the banner is displayed without another call
  // from the game.
  agent->banner.onAdLoadedEvent.Raise(LevelPlayAdInfo{});
  EXPECT_EQ(banner.State(), AdState::Showing);
  EXPECT_EQ(agent->Count("displayBanner"), 1);
}

TEST_F(LevelPlayTest, DynamicSegmentsFollowTheEcpm) {
  Start(R"({"LevelPlayConfigNode":{"rewardedDynamicSegmentation":true}})");
  LevelPlayRewardedProvider provider;
  provider.Initialize();
  provider.Prepare("p");  // binds the SDK's events
  struct Case {
    std::optional<double> revenue;
    const char* segment;
  };
  // 0.025 gives `LowValuable` while 0.02 already gives `LowerValuable`, so these two pin down a
  // boundary. 0.0 still has a segment, but an unset revenue has none and must not be read as 0.
  // 0.35 lies above the highest band and also sends nothing.
  for (const Case& c :
       {Case{0.2, "HighestValuable"}, Case{0.1, "HigherValuable"}, Case{0.025, "LowValuable"},
        Case{0.02, "LowerValuable"}, Case{0.0, "LowestValuable"}, Case{0.35, nullptr},
        Case{std::nullopt, nullptr}}) {
    // Cleared for each case, so the comparison proves that one event sends exactly one segment and
    // no other call.
    agent->calls.clear();
    agent->rewarded.onAdReadyEvent.Raise(LevelPlayAdInfo{c.revenue, ""});
    if (c.segment)
      EXPECT_EQ(agent->calls, std::vector<std::string>{std::string("setSegment ") + c.segment});
    else
      EXPECT_TRUE(agent->calls.empty());
  }
}

TEST_F(LevelPlayTest, ValidationOrdersSegmentsByDescendingThreshold) {
  LevelPlayConfigNode node;
  // Given in ascending order, 1, 5, 9, so a validation that left the list alone would fail the
  // checks.
  node.dynamicSegments = {{"low", 1, 1}, {"mid", 5, 5}, {"high", 9, 9}};
  node.Validate();
  EXPECT_EQ(node.dynamicSegments[0].segmentName, "high");
  EXPECT_EQ(node.dynamicSegments[2].segmentName, "low");
}

// Four states of one resource: absent, empty, valid and cut off in the middle. The bad ones give
// an empty list and do not throw. The results change with the resource without any reset, so the
// list is read afresh at each call.
TEST_F(LevelPlayTest, TheAdapterListIsReadFromItsResourceAndIsEmptyWithoutOne) {
  EXPECT_TRUE(LevelPlayAdapterVersionInfo::AdapterList().empty());
  storage.resources["Core/LevelPlayAdapterVersions"] = "";
  EXPECT_TRUE(LevelPlayAdapterVersionInfo::AdapterList().empty());
  storage.resources["Core/LevelPlayAdapterVersions"] =
      R"([{"name":"AdMob","version":"4.3.1"},{"name":"Meta","version":"4.3.2"}])";
  const auto list = LevelPlayAdapterVersionInfo::AdapterList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, "Meta");
  EXPECT_EQ(list[1].version, "4.3.2");
  storage.resources["Core/LevelPlayAdapterVersions"] = "[{";
  EXPECT_TRUE(LevelPlayAdapterVersionInfo::AdapterList().empty());
}

TEST_F(LevelPlayTest, AUserIdChosenBeforeTheStartIsTheOneTheSdkGets) {
  Start();
  auto* journey = Core::GetService<IUserJourneyService>();
  ASSERT_NE(journey, nullptr);
  // Before the journey starts the id is only remembered; the later `initialize` call carries it to
  // the SDK.
  journey->ChangeUserId("player-7");
  EXPECT_EQ(agent->calls.size(), 0u) << "no bridge call before the start";
  journey->StartUserJourney("key");
  // A second start is not swallowed: it initializes again with the same key and id, hence the
  // count of 2.
  journey->StartUserJourney("key");
  EXPECT_EQ(agent->Count("adQuality key player-7"), 2);
  // Once started, a change goes straight to the SDK as `changeUserId`, with no new `initialize`.
  journey->ChangeUserId("player-8");
  EXPECT_EQ(agent->calls.back(), "adQuality changeUserId player-8");
}

TEST_F(LevelPlayTest, ItsResultsNameTheirOwnClassInTheirText) {
  const LevelPlayRewardedAdResult rewarded("shop");
  const LevelPlayInterstitialAdResult interstitial("shop");
  for (const std::string& text : {rewarded.ToString(), interstitial.ToString()})
    EXPECT_EQ(text.find("Type: null"), std::string::npos) << text;
  // The spaces on both sides make the whole class name match, so a longer name that merely begins
  // the same way would not pass.
  EXPECT_NE(rewarded.ToString().find(" Type: LevelPlayRewardedAdResult "), std::string::npos);
  EXPECT_NE(interstitial.ToString().find(" Type: LevelPlayInterstitialAdResult "),
            std::string::npos);
}

TEST_F(LevelPlayTest, ThePagesShowTheKeysAndIdsAndTheirButtonsReachTheSdk) {
  using Tarvello::Testing::TesterDocument;
  storage.resources["Core/LevelPlayAdapterVersions"] = R"([{"name":"AdMob","version":"4.3.1"}])";
  Start(R"({"LevelPlayConfigNode":{"appKey":"key","serviceId":"svc-9"}})");
  TesterDocument document;
  LevelPlayFoldout page;
  ::Engine::GameObject& content = document.Fill(page);
  for (const char* text : {"key", "svc-9", "AdMob 4.3.1", "Copy adapter versions:"})
    EXPECT_TRUE(TesterDocument::Has(content, text)) << text;
  // The copied text has a heading and a colon after each name, unlike the page itself, which shows
  // "AdMob 4.3.1".
  EXPECT_EQ(LevelPlayFoldout::AdapterText(), "Android adapters:\nAdMob: 4.3.1\n");

  // Goes directly to the SDK: the exact list shows that neither the page nor this button started
  // it.
  TesterDocument::Press(content, "Validate Integration");
  EXPECT_EQ(agent->calls, std::vector<std::string>{"validateIntegration"});
  TesterDocument::Press(content, "Test Suite");
  EXPECT_EQ(agent->Count("init key"), 1) << "the SDK is started first";
  EXPECT_EQ(agent->Count("launchTestSuite"), 0);
  // The test suite button queued its launch behind the start, so it opens only when the SDK
  // reports completion.
  agent->onSdkInitializationCompletedEvent.Raise();
  EXPECT_EQ(agent->Count("launchTestSuite"), 1);

  auto* journey = Core::GetService<IUserJourneyService>();
  ASSERT_NE(journey, nullptr);
  // Changed before the page is filled, so the page has to read the current id from the service
  // when it is built.
  journey->ChangeUserId("player-7");
  UserJourney::UserJourneyFoldout journeyPage;
  ::Engine::GameObject& ids = document.Fill(journeyPage);
  EXPECT_TRUE(TesterDocument::Has(ids, "User Id (User Journey)"));
  EXPECT_TRUE(TesterDocument::Has(ids, "player-7"));
}

}  // namespace
}  // namespace Tarvello::Advertisements::Testing
