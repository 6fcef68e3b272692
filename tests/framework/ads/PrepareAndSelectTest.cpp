/*
 * Checks how the wait for a rewarded provider ends and how selectors choose among several
 * providers. A stub replays a scripted list of states when prepared and counts the calls. One
 * fixture awaits a single stub under a time bound, the other hands lists of stubs to a selector,
 * and waits are driven by calling Advance in steps rather than by blocking.
 */
#include "framework/ads/selectors/Selectors.h"

#include "AdsFixture.h"

namespace Tarvello::Advertisements::Testing {
namespace {

/// A provider that reports what each case gives it, and marks itself cross-promotion on demand.
class Stub : public StateEventBase, public IAdUnitProvider<IRewardedAdResult> {
 public:
  explicit Stub(std::vector<AdState> onPrepare = {}, bool ready = false)
      : onPrepare(std::move(onPrepare)), ready(ready) {}
  void Initialize() override {}
  void Deinitialize() override {}
  void Prepare(const std::string&) override {
    ++prepares;
    // The states go out before Prepare returns, so a waiter must be listening before it calls
    // Prepare, or it would miss a PrepareFailed raised here.
    for (AdState state : onPrepare) Report(state);
  }
  void Show(const std::string&) override {}
  bool IsReady() const override { return ready; }
  double ExpectedRevenue() const override { return 0; }
  std::shared_ptr<IRewardedAdResult> CurrentResult() override { return nullptr; }
  void Report(AdState state) {
    // The flag is set before the state goes out, so a listener that calls IsReady from its handler
    // already sees true.
    if (state == AdState::Ready) ready = true;
    SetState(state);
  }
  std::vector<AdState> onPrepare;
  bool ready;
  int prepares = 0;
};

class CrossPromoStub : public Stub, public ICrossPromoProvider {
 public:
  using Stub::Stub;
  void AddTrackingParameter(const std::string&, const std::string&) override {}
  bool IsOfflineFill() const override { return false; }
};

using Providers = std::vector<std::shared_ptr<IAdUnitProvider<IRewardedAdResult>>>;

class PrepareTest : public AdsTest {
 protected:
  Base::Task<bool> Bounded(const std::shared_ptr<Stub>& stub, std::int64_t timeout,
                           Base::CancellationToken token = {}) {
    return AdvertisementsExtensions::PrepareOrTimeout(stub, "p", timeout, token,
                                                      typeid(IRewardedAdResult));
  }
};

TEST_F(PrepareTest, AnswersByTheFirstReportableStateOrTheBound) {
  struct Case {
    const char* name;
    std::vector<AdState> onPrepare;
    bool answer;
    int answeredAfterMs;
  };
  for (const Case& c : {
           Case{"ready inside Prepare", {AdState::Preparing, AdState::Ready}, true, 0},
           Case{"failed", {AdState::PrepareFailed}, false, 0},
           Case{"hidden while preparing", {AdState::Hidden}, false, 0},
           Case{"silent", {AdState::Preparing}, false, 3000},
       }) {
    auto stub = std::make_shared<Stub>(c.onPrepare);
    Base::Task<bool> answer = Bounded(stub, 3000);
    int waited = 0;
    // Moves in 100 ms steps. The silent case needs about 30 of them, so waited must land between
    // 3000 and 3100, while the other cases must land between 0 and 100. The 10000 limit ends the
    // loop if the task never completes, and the assertion below then names the case.
    while (!answer.IsCompleted() && waited < 10000) {
      Advance(100);
      waited += 100;
    }
    ASSERT_TRUE(answer.IsCompletedSuccessfully()) << c.name;
    EXPECT_EQ(answer.Result(), c.answer) << c.name;
    EXPECT_LE(waited, c.answeredAfterMs + 100) << c.name;
    EXPECT_GE(waited, c.answeredAfterMs) << c.name;
  }
  EXPECT_TRUE(Logged("Prepare TIMEOUT 3000ms passed for IRewardedAdResult"));
  EXPECT_TRUE(Logged("didn't result with provider"));
}

TEST_F(PrepareTest, AReadyProviderAnswersAtOnceWithoutPreparing) {
  auto stub = std::make_shared<Stub>(std::vector<AdState>{}, true);
  Base::Task<bool> answer = Bounded(stub, 3000);
  ASSERT_TRUE(answer.IsCompletedSuccessfully());
  EXPECT_TRUE(answer.Result());
  EXPECT_EQ(stub->prepares, 0);
  // A failed prepare comes back as a null result in a task that completed successfully, not as an
  // exception.
  auto none = AdvertisementsExtensions::PrepareAsync<IRewardedAdResult>(
      std::make_shared<Stub>(std::vector<AdState>{AdState::PrepareFailed}), "p");
  ASSERT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_EQ(none.Result(), nullptr);
}

TEST_F(PrepareTest, CancellingAnswersFalseAndAnUnboundWaitEndsOnlyByAState) {
  auto stub = std::make_shared<Stub>();
  Base::CancellationSource source;
  Base::Task<bool> cancelled = Bounded(stub, 3000, source.Token());
  // The stub reports nothing and no time is advanced, so only the token can end this wait. The
  // task completes with false rather than ending as cancelled.
  source.Cancel();
  Pump();
  ASSERT_TRUE(cancelled.IsCompletedSuccessfully());
  EXPECT_FALSE(cancelled.Result());
  EXPECT_TRUE(Logged("Cancellation requested  IRewardedAdResult"));

  auto silent = std::make_shared<Stub>();
  // A timeout of -1 sets no bound: 60000 ms pass without an answer, and the Ready report is what
  // ends the wait.
  Base::Task<bool> unbound = Bounded(silent, -1);
  Advance(60000);
  EXPECT_FALSE(unbound.IsCompleted());
  silent->Report(AdState::Ready);
  Pump();
  ASSERT_TRUE(unbound.IsCompletedSuccessfully());
  EXPECT_TRUE(unbound.Result());
}

class SelectorTest : public AdsTest {
 protected:
  template <typename S>
  std::shared_ptr<IAdUnitProvider<IRewardedAdResult>> Select(Providers providers,
                                                             int waitMs = 20000) {
    S selector;
    auto chosen = selector.SelectProvider(std::move(providers), "p", false, {});
    // The selector is a local that lives through this loop, so it is still there while a selection
    // waits. A selection that never completes is recorded as a failure before null is returned, so
    // a caller that expects null cannot pass by accident.
    for (int waited = 0; !chosen.IsCompleted() && waited < waitMs; waited += 100) Advance(100);
    EXPECT_TRUE(chosen.IsCompletedSuccessfully());
    return chosen.IsCompletedSuccessfully() ? chosen.Result() : nullptr;
  }
};

TEST_F(SelectorTest, FirstReadyTakesTheEarliestReadyElseTheFirstToBecomeReady) {
  using First = Selectors::FirstReadySelector<IRewardedAdResult>;
  EXPECT_EQ(Select<First>({}), nullptr);
  auto a = std::make_shared<Stub>(std::vector<AdState>{}, true);
  auto b = std::make_shared<Stub>(std::vector<AdState>{}, true);
  EXPECT_EQ(Select<First>({a, b}), a);
  EXPECT_EQ(a->prepares + b->prepares, 0);

  auto slow = std::make_shared<Stub>();
  auto quick = std::make_shared<Stub>(std::vector<AdState>{AdState::Ready});
  // The silent provider stands first but does not hold up the choice; its one prepare shows that
  // it was started along with the other.
  EXPECT_EQ(Select<First>({slow, quick}), quick);
  EXPECT_EQ(slow->prepares, 1);

  auto failing = std::make_shared<Stub>(std::vector<AdState>{AdState::PrepareFailed});
  EXPECT_EQ(Select<First>({failing}), nullptr);
}

TEST_F(SelectorTest, CrossPromotionFirstOrLastFallsBackToTheFirstReady) {
  auto mediation = std::make_shared<Stub>(std::vector<AdState>{AdState::Ready});
  auto promo = std::make_shared<CrossPromoStub>();
  // The promo stub never reports a state, so the selector first waits out its bound and then
  // prepares the whole list, where mediation answers Ready.
  EXPECT_EQ(Select<Selectors::CrossPromoFirstSelector<IRewardedAdResult>>({mediation, promo}),
            mediation);
  EXPECT_EQ(promo->prepares, 2) << "waited its bound once, then prepared again with the others";
  EXPECT_TRUE(Logged("CrossPromo provider was not ready, falling back."));

  auto readyPromo = std::make_shared<CrossPromoStub>(std::vector<AdState>{AdState::Ready});
  // With no mediation provider in the list the selector falls back, and this one becomes ready
  // only when it is prepared.
  EXPECT_EQ(Select<Selectors::CrossPromoLastSelector<IRewardedAdResult>>({readyPromo}), readyPromo);
  EXPECT_TRUE(Logged("Mediation provider was not ready, falling back."));
  auto readyMediation = std::make_shared<Stub>(std::vector<AdState>{}, true);
  auto other = std::make_shared<CrossPromoStub>(std::vector<AdState>{}, true);
  // Both are ready and the cross-promotion one stands first, so the kind of provider outweighs the
  // list order here.
  EXPECT_EQ(Select<Selectors::CrossPromoLastSelector<IRewardedAdResult>>({other, readyMediation}),
            readyMediation);
}

}  // namespace
}  // namespace Tarvello::Advertisements::Testing
