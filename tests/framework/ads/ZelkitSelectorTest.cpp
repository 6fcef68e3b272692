/*
 * Puts a rewarded-ad selector between two scripted providers, one for mediation and one for
 * cross-promotion, and checks which it returns. A test starts the framework from a JSON document,
 * runs Select, which moves a virtual clock until the selection ends, and passes the outcome back
 * through Served so that the next selection can depend on it. Remote configuration comes from a
 * double whose static state the fixture's constructor resets, because it outlives a test. The last
 * test drives the selector through the real rewarded controller instead of calling it directly.
 */
#include "framework/ads/selectors/ZelkitSelector.h"

#include <map>

#include "AdsFixture.h"
#include "base/Culture.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Advertisements::Testing {
namespace {

using Selectors::ZelkitConfigurationImport;
using Selectors::ZelkitSelector;

/// A rewarded provider that fills when told, at once, and plays when the test says.
class Mixable : public StateEventBase, public IAdUnitProvider<IRewardedAdResult> {
 public:
  void Initialize() override {}
  void Deinitialize() override {}
  // Settles before returning. `ready` is set ahead of the state, so code that reacts to Ready
  // already finds IsReady true. A failed prepare leaves `ready` as it was, so a test that wants an
  // empty provider must clear the flag as well as `fills`.
  void Prepare(const std::string& placement) override {
    ++prepares;
    prepared = placement;
    if (fills) {
      ready = true;
      SetState(AdState::Ready);
    } else {
      SetState(AdState::PrepareFailed);
    }
  }
  // Plays a whole ad inside the call. The old readiness is spent and a new result made first;
  // success is set before Showing and the reward before Finished, so each state is announced with
  // its flag already in place.
  void Show(const std::string& placement) override {
    ++shows;
    ready = false;
    result = std::make_shared<RewardedAdResult>(placement);
    SetState(AdState::WillShow);
    result->SetWasSuccess(true);
    SetState(AdState::Showing);
    result->SetWasRewarded(true);
    SetState(AdState::Finished);
  }
  bool IsReady() const override { return ready; }
  double ExpectedRevenue() const override { return revenue; }
  // Never null: before the first Show it makes a result for the placement last prepared, and Show
  // later replaces it.
  std::shared_ptr<IRewardedAdResult> CurrentResult() override {
    if (!result) result = std::make_shared<RewardedAdResult>(prepared);
    return result;
  }

  bool fills = true;
  bool ready = false;
  // Revenue of a single ad, not of a thousand: the threshold test sets 0.5 / 1000 to reach a CPM
  // of 0.5.
  double revenue = 0;
  int prepares = 0;
  int shows = 0;
  std::string prepared;
  std::shared_ptr<RewardedAdResult> result;
};

class MixableMediation : public Mixable, public IPlacementCap {
 public:
  static inline MixableMediation* last = nullptr;
  MixableMediation() { last = this; }
  ~MixableMediation() override {
    // Cleared only while it still names this object, so the end of an older instance does not hide
    // a newer one.
    if (last == this) last = nullptr;
  }
  bool IsCapped(const std::string&) override { return capped; }
  bool capped = false;
};

class MixableCrossPromo : public Mixable, public ICrossPromoProvider {
 public:
  static inline MixableCrossPromo* last = nullptr;
  MixableCrossPromo() { last = this; }
  ~MixableCrossPromo() override {
    if (last == this) last = nullptr;
  }
  // A repeated key overwrites its value, so a test reads the fill reason of the latest selection.
  void AddTrackingParameter(const std::string& key, const std::string& value) override {
    tracking[key] = value;
  }
  bool IsOfflineFill() const override { return false; }
  std::map<std::string, std::string> tracking;
};

/// Remote configuration whose values and timing the test decides.
class FakeRemoteConfig : public CoreService, public Firebase::IFirebaseRemoteConfigService {
 public:
  // Static because the service is registered by type and the tests hold no instance; they set
  // these values before Start.
  static inline bool initialized = true;
  static inline Firebase::RemoteValues values;
  static inline std::vector<Firebase::RemoteConfigSuccess> pending;
  static inline int fetches = 0;
  static Firebase::RemoteConfigEvents& SharedEvents() {
    // One event object for all instances, so a test can raise an event without reaching the
    // service. The fixture does not reset it, so a handler left behind would still be there in the
    // next test of the process.
    static Firebase::RemoteConfigEvents events;
    return events;
  }

  Firebase::RemoteConfigEvents& Events() override { return SharedEvents(); }
  bool IsRemoteConfigInitialized() const override { return initialized; }
  bool IsRemoteConfigLoaded() const override { return true; }
  bool IsFetching() const override { return !pending.empty(); }
  const Firebase::RemoteValues& RemoteConfig() const override { return values; }
  void FetchRemoteConfig() override {}
  void FetchRemoteConfig(Firebase::RemoteConfigSuccess success,
                         Firebase::RemoteConfigFailure) override {
    ++fetches;
    // Keeps the request open until the test calls Answer, which lets it choose whether the reply
    // comes early, late or not at all.
    pending.push_back(std::move(success));
  }
  Base::Task<std::optional<Firebase::RemoteValues>> FetchRemoteConfigAsync() override {
    co_return values;
  }
  /// Answers every fetch asked so far.
  static void Answer() {
    // The list is emptied before the callbacks run, so a fetch asked for from inside a callback
    // waits for the next Answer and does not change the vector being walked.
    for (auto& success : std::exchange(pending, {})) success(values);
  }

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

constexpr const char* Mixing = "Tarvello.Advertisements.Selectors.ZelkitSelector`1";
constexpr const char* FirstReady = "Tarvello.Advertisements.Selectors.FirstReadySelector`1";

/// The rewarded unit on `selector`, and the mixing node with `record` for the rewarded unit
/// after the node's own `settings`.
std::string Document(const std::string& record, const std::string& settings = "",
                     const char* selector = FirstReady) {
  // `settings` is pasted directly before the next key, so it must be empty or end with a comma, as
  // in "firebaseConfigWaitTimeoutMs":3000, for example. With the default `selector` the rewarded
  // unit itself uses the first-ready selector, and the test builds its own ZelkitSelector beside
  // it.
  return std::string(R"({"AdvertisementsConfigNode":{"adUnitConfigs":[
    {"adUnitName":"Interstitial","adUnitResultType":"IInterstitialAdResult","selectorType":")") +
         FirstReady + R"("},
    {"adUnitName":"Banner","adUnitResultType":"IBannerAdResult","selectorType":")" +
         FirstReady + R"("},
    {"adUnitName":"Rewarded","adUnitResultType":"IRewardedAdResult","selectorType":")" +
         selector + R"("}]},"ZelkitSelectorConfigNode":{)" + settings +
         R"("rewardedVideoConfiguration":)" + record + "}}";
}

class ZelkitSelectorTest : public AdsTest {
 protected:
  using Chosen = std::shared_ptr<IAdUnitProvider<IRewardedAdResult>>;

  ZelkitSelectorTest() {
    FakeRemoteConfig::initialized = true;
    FakeRemoteConfig::values.clear();
    FakeRemoteConfig::pending.clear();
    FakeRemoteConfig::fetches = 0;
    // Registration gives each stub a reflected type. Served needs it to name the provider in a
    // result, and the interfaces listed here are those the type is known by.
    registry.Add<MixableMediation>([](Base::TypeBuilder<MixableMediation> type) {
      type.Named("Tests.Ads.MixableMediation")
          .Implements<IAdUnitProvider<IRewardedAdResult>>()
          .Implements<IAdUnitProviderBase>()
          .Implements<IPlacementCap>();
    });
    registry.Add<MixableCrossPromo>([](Base::TypeBuilder<MixableCrossPromo> type) {
      type.Named("Tests.Ads.MixableCrossPromo")
          .Implements<IAdUnitProvider<IRewardedAdResult>>()
          .Implements<IAdUnitProviderBase>()
          .Implements<ICrossPromoProvider>();
    });
  }
  // One test switches to German and may end early on a failed assertion; restoring the culture
  // here covers both ways out.
  ~ZelkitSelectorTest() override { Base::Culture::SetCurrent(Base::Culture::Invariant()); }

  void WithRemoteConfig() {
    AddServiceDouble<Firebase::IFirebaseRemoteConfigService, FakeRemoteConfig>(
        "Tarvello.Firebase.IFirebaseRemoteConfigService", "Tests.FakeRemoteConfig");
  }

  /// Runs one selection to its end on the virtual clock; null for none.
  Chosen Select(ZelkitSelector<IRewardedAdResult>& selector, bool immediate = false,
                int* waitedMs = nullptr) {
    auto chosen =
        selector.SelectProvider({mediation, crossPromo}, "shop", immediate, cancel.Token());
    int waited = 0;
    // Gives up after 300,000 virtual milliseconds, so a selection that never ends fails the check
    // below and does not hang. Time is counted in steps of 100, which is why tests on `waited`
    // allow some slack.
    for (; !chosen.IsCompleted() && waited < 300000; waited += 100) Advance(100);
    if (waitedMs) *waitedMs = waited;
    EXPECT_TRUE(chosen.IsCompletedSuccessfully());
    // The result is read only after success; a failed or cancelled selection is reported above and
    // then looks like no provider.
    return chosen.IsCompletedSuccessfully() ? chosen.Result() : nullptr;
  }
  /// Tells the selector that `provider` served a successful ad.
  static void Served(ZelkitSelector<IRewardedAdResult>& selector, const Chosen& provider,
                     bool success = true) {
    auto result = std::make_shared<RewardedAdResult>("shop");
    result->SetWasSuccess(success);
    // The result names its provider only by reflected type, not by instance.
    result->SetProviderType(TypeRegistry::Current().TypeOfObject(*provider));
    selector.OnFinished(result);
  }

  // Each provider is held twice, as the stub to script and as the interface given to the selector.
  // Both pointers share one object, so comparing a choice with `mediation` tests identity.
  std::shared_ptr<MixableMediation> mediationStub = std::make_shared<MixableMediation>();
  std::shared_ptr<MixableCrossPromo> crossPromoStub = std::make_shared<MixableCrossPromo>();
  Chosen mediation = mediationStub;
  Chosen crossPromo = crossPromoStub;
  Base::CancellationSource cancel;
};

TEST_F(ZelkitSelectorTest, TheIntervalDecidesWhichProviderComesFirst) {
  struct Case {
    const char* record;
    /// Which provider each selection yields ("M", "C" or "-"), after the outcome of the one
    /// before is reported as served.
    std::vector<std::string> order;
  };
  for (const Case& c : {
           // A positive interval n makes every nth ad a cross-promotion: 3 gives M, M, C and then
           // starts again, and 1 gives C each time. 0 stays with mediation, while -5 stays with
           // cross-promotion. In the last case the fourth ad would be C by the interval of 2, but
           // the one cross-promotion allowed has been served, so mediation takes the place.
           Case{R"({"cpAdInterval":3})", {"M", "M", "C", "M", "M", "C"}},
           Case{R"({"cpAdInterval":2})", {"M", "C", "M", "C"}},
           Case{R"({"cpAdInterval":1})", {"C", "C", "C"}},
           Case{R"({"cpAdInterval":0})", {"M", "M", "M"}},
           Case{R"({"cpAdInterval":-5})", {"C", "C"}},
           Case{R"({"cpAdInterval":2,"crossPromoMaxNumber":1})", {"M", "C", "M", "M"}},
       }) {
    Start(Document(c.record));
    ZelkitSelector<IRewardedAdResult> selector;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      Chosen chosen = Select(selector);
      order.push_back(chosen == mediation ? "M" : chosen == crossPromo ? "C" : "-");
      if (chosen) Served(selector, chosen);
      // Only Show spends readiness and nothing is shown here, so without this the next selection
      // would begin with an ad already loaded.
      mediationStub->ready = crossPromoStub->ready = false;
    }
    EXPECT_EQ(order, c.order) << c.record;
    // Each case needs its own document, so the framework is shut down and the config node reset
    // before the next Start. The selector is a local of this round and is destroyed after the
    // services have stopped.
    Core::Deinitialize();
    Pump();
    AdvertisementsExtensions::ResetConfigNode();
  }
}

TEST_F(ZelkitSelectorTest, NotReadyMediationFallsBackToCrossPromotionUntilTheCap) {
  Start(Document(R"({"cpAdInterval":0,"crossPromoMaxNumber":2})"));
  ZelkitSelector<IRewardedAdResult> selector;
  mediationStub->fills = false;
  EXPECT_EQ(Select(selector), crossPromo);
  EXPECT_EQ(crossPromoStub->tracking["af_sub3"], "internal-fill") << "before any mediation ad";
  // This report of a mediation ad is what turns the reason from internal-fill into no-fill in the
  // next selection.
  Served(selector, mediation);
  crossPromoStub->ready = false;
  EXPECT_EQ(Select(selector), crossPromo);
  EXPECT_EQ(crossPromoStub->tracking["af_sub3"], "no-fill") << "after a mediation ad";
  Served(selector, crossPromo);
  Served(selector, crossPromo);
  // The counter has reached crossPromoMaxNumber, so the next selection may no longer fall back
  // although cross-promotion would fill.
  EXPECT_EQ(selector.Selection().CrossPromoAdCounter(), 2);
  crossPromoStub->ready = false;
  const int crossPromoPrepares = crossPromoStub->prepares;
  EXPECT_EQ(Select(selector), nullptr) << "the cap stops the fallback; the cycles run out";
  EXPECT_EQ(crossPromoStub->prepares, crossPromoPrepares);
  EXPECT_TRUE(Logged("Selector failed to find a provider after 3 retries"));

  // A capped placement still tries cross-promotion.
  mediationStub->fills = true;
  // The counter still stands at its maximum of 2, so the choice below shows that a capped
  // placement reaches cross-promotion regardless of that maximum.
  mediationStub->capped = true;
  EXPECT_EQ(Select(selector), crossPromo);
  EXPECT_TRUE(Logged("Mediation cap reached for MixableMediation, trying callback"));
  mediationStub->ready = crossPromoStub->ready = false;
  crossPromoStub->fills = false;
  EXPECT_EQ(Select(selector), mediation) << "capped, but nothing else fills";
}

TEST_F(ZelkitSelectorTest, ARevenueBelowTheThresholdTriesCrossPromotionFirst) {
  Start(Document(R"({"revenueThreshold":0.5})"));
  ZelkitSelector<IRewardedAdResult> selector;
  EXPECT_EQ(Select(selector), crossPromo) << "no revenue announced yet: a CPM of 0";
  EXPECT_EQ(crossPromoStub->tracking["af_sub3"], "ecpm-fill");
  EXPECT_TRUE(Logged("Ad expected revenue (cpm) is 0, compared to set revenue threshold 0.5."));
  mediationStub->ready = crossPromoStub->ready = false;
  // One ad at 0.0005 makes a CPM of exactly 0.5. The comparison is strict, so mediation keeps its
  // place.
  mediationStub->revenue = 0.5 / 1000;
  EXPECT_EQ(Select(selector), mediation) << "a CPM equal to the threshold is not below it";
}

TEST_F(ZelkitSelectorTest, MediationOnlyStillYieldsMediationWhenItNeverFills) {
  // An interval of -1 means mediation only, unlike the -5 of the table above, which led to
  // cross-promotion.
  Start(Document(R"({"cpAdInterval":-1,"retryCount":2,"mediationTimeout":1000})"));
  ZelkitSelector<IRewardedAdResult> selector;
  mediationStub->fills = false;
  EXPECT_EQ(Select(selector), mediation);
  // A provider that is returned need not hold an ad, so a caller has to ask IsReady before
  // showing.
  EXPECT_FALSE(mediation->IsReady());
  EXPECT_EQ(crossPromoStub->prepares, 0);
  EXPECT_EQ(mediationStub->prepares, 5) << "two attempts, the first choice's prepare, two more";
  EXPECT_TRUE(Logged("Prepare has failed, but we still return mediation"));
}

TEST_F(ZelkitSelectorTest, AnImmediateCallTakesAReadyFirstChoiceWithoutACycle) {
  Start(Document("{}"));
  ZelkitSelector<IRewardedAdResult> selector;
  EXPECT_EQ(Select(selector, true), mediation);
  EXPECT_FALSE(Logged("starting cycle"));
  // With no providers the task is already complete, so Result is read without moving the clock.
  EXPECT_EQ(ZelkitSelector<IRewardedAdResult>().SelectProvider({}, "p", false, {}).Result(),
            nullptr);
  EXPECT_TRUE(Logged("[ZelkitSelector:Rewarded] No providers found, returning null."));
}

TEST_F(ZelkitSelectorTest, RemoteNumbersAreReadTheSameInEveryLanguage) {
  const Base::Culture* german = Base::Culture::Find("de-DE");
  ASSERT_NE(german, nullptr);
  // German writes the decimal sign as a comma and groups digits with a point, so a parser that
  // followed the current culture would misread "0.5". The expected values are exact in binary,
  // which allows a plain equality check.
  Base::Culture::SetCurrent(*german);
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  for (const Case& c : {Case{"0.5", 0.5}, Case{" 2.5e-1 ", 0.25}, Case{"1,000.5", 1000.5},
                        Case{"", std::nullopt}, Case{"half", std::nullopt}})
    EXPECT_EQ(ZelkitConfigurationImport::ParseFloat(c.text), c.value) << c.text;
  EXPECT_EQ(ZelkitConfigurationImport::ParseInteger(" -3 "), -3);
  EXPECT_EQ(ZelkitConfigurationImport::ParseInteger("2.0"), std::nullopt);
  // Too large for 32 bits: the text is refused, not wrapped or clamped.
  EXPECT_EQ(ZelkitConfigurationImport::ParseInteger("99999999999"), std::nullopt);

  WithRemoteConfig();
  // Two keys can carry the interval. The first is present but empty, so it wins the lookup, fails
  // to parse and leaves the local 3 in force; the 2 under the other key is not used. " 4 " is read
  // after trimming.
  FakeRemoteConfig::values = {{"MediationRewardedRevenueThreshold", "0.5"},
                              {"CPRewardedInterval", ""},
                              {"VovuRewardedInterval", "2"},
                              {"VovuRewardedMaxNumber", " 4 "}};
  Start(Document(R"({"cpAdInterval":3})"));
  ZelkitSelector<IRewardedAdResult> selector;
  EXPECT_TRUE(selector.Selection().Importer()->IsWaitingForFirebaseConfig());
  FakeRemoteConfig::Answer();
  const Selectors::ZelkitSelectorAdUnitConfig& record = *selector.Selection().AdUnitConfig();
  EXPECT_DOUBLE_EQ(record.revenueThreshold, 0.5);
  EXPECT_EQ(record.cpAdInterval, 3) << "an empty first key is not replaced by the second";
  EXPECT_EQ(record.crossPromoMaxNumber, 4);
}

TEST_F(ZelkitSelectorTest, ASelectionWaitsForAPendingImportWithinItsBound) {
  WithRemoteConfig();
  FakeRemoteConfig::values = {{"CPRewardedInterval", "1"}};
  Start(Document("{}", R"("firebaseConfigWaitTimeoutMs":3000,)"));
  ZelkitSelector<IRewardedAdResult> selector;
  int waited = 0;
  EXPECT_EQ(Select(selector, false, &waited), mediation) << "never answered: the local order";
  // The fetch stays unanswered, so the whole configured 3000 ms passes before the selection goes
  // on with local values.
  EXPECT_GE(waited, 3000);
  EXPECT_LE(waited, 3200);

  mediationStub->ready = false;
  auto chosen = selector.SelectProvider({mediation, crossPromo}, "shop", false, {});
  // The first fetch is still open, so this selection waits as well; 500 ms is well inside the
  // bound, and the answer ends the wait early.
  Advance(500);
  EXPECT_FALSE(chosen.IsCompleted());
  FakeRemoteConfig::Answer();
  Advance(100);
  ASSERT_TRUE(chosen.IsCompletedSuccessfully());
  EXPECT_EQ(chosen.Result(), mediation) << "the order chosen before the answer holds";
  EXPECT_EQ(Select(selector), crossPromo) << "the next one reads the remote interval of 1";
}

TEST_F(ZelkitSelectorTest, AnImportEndsWithItsSelectorAndALateAnswerWritesNothing) {
  WithRemoteConfig();
  // With the service not yet initialised, the selector has to wait for the event before it
  // fetches, which makes its subscription visible to the test.
  FakeRemoteConfig::initialized = false;
  FakeRemoteConfig::values = {{"CPRewardedInterval", "7"}};
  Start(Document("{}"));
  auto& initialized = FakeRemoteConfig::SharedEvents().FirebaseRemoteConfigInitializedSuccessful;
  { ZelkitSelector<IRewardedAdResult> gone; }
  initialized.Raise();
  EXPECT_EQ(FakeRemoteConfig::fetches, 0) << "the handler left with its selector";

  auto late = std::make_unique<ZelkitSelector<IRewardedAdResult>>();
  initialized.Raise();
  initialized.Raise();
  EXPECT_EQ(FakeRemoteConfig::fetches, 1) << "one import per selector";
  // The shared pointer keeps the record alive after its selector, so a late write would show up in
  // it.
  std::shared_ptr<Selectors::ZelkitSelectorAdUnitConfig> record = late->Selection().AdUnitConfig();
  late.reset();
  FakeRemoteConfig::Answer();
  // The document sets no interval, so 0 is the untouched default; a write would have made it 7.
  EXPECT_EQ(record->cpAdInterval, 0) << "an answer after the selector is gone writes nothing";
}

/// The rewarded unit over the real controller, the scripted provider as mediation: with an
/// interval of 2, videos in a row alternate between mediation and cross-promotion, and each
/// pays once.
TEST_F(ZelkitSelectorTest, VideosInARowAlternateAndEachPaysOnce) {
  ScriptedProvider::readyOnPrepare = true;
  // Here the selector is named in the document, so the framework creates it and the
  // cross-promotion provider itself, and the fixture's own stubs take no part.
  AdvertisementsService& service = Start(Document(R"({"cpAdInterval":2})", "", Mixing));
  IRewardedController* controller = service.GetRewardedController();
  ASSERT_NE(controller, nullptr);
  std::vector<std::string> served;
  int paid = 0;
  for (int video = 0; video < 4; ++video) {
    Advance(2000);
    ASSERT_TRUE(controller->IsReady()) << video;
    int callbacks = 0;
    controller->Show(
        [&](std::shared_ptr<IRewardedAdResult> result) {
          ++callbacks;
          if (result->WasRewarded()) ++paid;
          const Base::Type* type = result->ProviderType();
          served.push_back(type ? type->Name() : "none");
        },
        "shop");
    Pump();
    // The cross-promotion stub finishes inside Show, so its callback has already come. No callback
    // yet means the scripted mediation provider is playing and must be opened and closed by hand.
    if (callbacks == 0) {
      Provider().Open();
      Provider().Close(true);
      Pump();
    }
    EXPECT_EQ(callbacks, 1) << video;
  }
  EXPECT_EQ(served, (std::vector<std::string>{"ScriptedProvider", "MixableCrossPromo",
                                              "ScriptedProvider", "MixableCrossPromo"}));
  EXPECT_EQ(paid, 4);
  EXPECT_EQ(Provider().shows, 2);
}

}  // namespace
}  // namespace Tarvello::Advertisements::Testing
