/*
 * Checks how the consent service asks for legal and advertising consent, stores the answers and
 * reports failures. A scripted view keeps each question open until the test answers it, and a fake
 * device setting replies from another thread. Start loads a JSON configuration that names the
 * views, initialises the core and records the service's events; Answer then completes the oldest
 * open question and pumps the main thread. The view's state is static because the service creates
 * views by type name, which leaves the test no instance to hold. It is therefore reset for each
 * test.
 */
#include "framework/integrations/privacy/ConsentService.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/MainThread.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/advertisingid/android/AndroidAdvertisingIdService.h"
#include "framework/integrations/advertisingid/android/GoogleAdvertisingIdBridge.h"
#include "framework/integrations/privacy/AdvertisingIdentifierConsentView.h"
#include "framework/integrations/privacy/ConsentConfigNode.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/KernelFixture.h"

namespace Tarvello::Privacy {
namespace {

/// A view whose answers the test gives: each show waits until the test completes it.
class ScriptedView : public IConsentView {
 public:
  // Questions shown and not yet answered, oldest first.
  static inline std::deque<std::shared_ptr<Base::TaskCompletionSource<ConsentViewResult>>> shows;
  static inline std::vector<std::string> shown;
  // Tells the service which kinds the view can handle. A test that needs another value sets it
  // before Start.
  static inline ConsentType supported = ConsentType::Legal;
  static inline bool throws = false;

  ConsentType SupportedConsentTypes() const override { return supported; }
  Base::Task<ConsentViewResult> Show() override { return Wait("show"); }
  Base::Task<ConsentViewResult> ShowLegalConsentManagement() override { return Wait("manage"); }

 private:
  Base::Task<ConsentViewResult> Wait(const char* what) {
    // Recorded before the throw, so shown lists attempts and not only views that opened.
    shown.push_back(what);
    // Thrown out of the call itself and not stored in the task, so the service has to cope with a
    // view that does not even return one.
    if (throws) throw std::runtime_error("platform gone");
    shows.push_back(std::make_shared<Base::TaskCompletionSource<ConsentViewResult>>());
    return shows.back()->GetTask();
  }
};

/// The device's advertising-identifier setting, answering from another thread.
class Gaid : public AdvertisingId::Android::IGoogleAdvertisingId {
 public:
  // With false, the setting is turned into a Granted advertising consent.
  bool limitAdTracking = false;
  int fetches = 0;
  void fetchAdvertisingIdInfo(
      std::shared_ptr<AdvertisingId::Android::IGaidEngineProxyListener> listener) override {
    ++fetches;
    // The limit is copied when the fetch is made. Because of the join the answer has arrived when
    // the fetch returns, but on a foreign thread, so the service takes it up only after a pump.
    std::thread([listener, limit = limitAdTracking] {
      listener->AdvertisingIdInfoReceived(limit, "38400000-8cf0-11bd-b23e-10b96e40000d", "");
    }).join();
  }
};

// The advertising entry is listed before the legal one on purpose: the order of asking has to come
// from the service and not from the configuration.
constexpr const char* BothKinds = R"({"consent":{"consentTypeViewConfigurations":[
  {"consentType":"AdvertisingIdentifier",
   "consentViewTypeName":"Tarvello.Privacy.AdvertisingIdentifierConsentView",
   "askForConsentAutomatically":true},
  {"consentType":"Legal","consentViewTypeName":"Tests.Consent.ScriptedView",
   "askForConsentAutomatically":true}]}})";

class ConsentServiceTest : public Testing::KernelTest {
 protected:
  ConsentServiceTest() {
    // The value names let the "consentType" texts in the test configurations be read as flags.
    registry.Add<ConsentType>([](Base::TypeBuilder<ConsentType> type) {
      type.Named("Tarvello.Privacy.ConsentType")
          .Value("None", ConsentType::None)
          .Value("Legal", ConsentType::Legal)
          .Value("AdvertisingIdentifier", ConsentType::AdvertisingIdentifier)
          .Value("All", ConsentType::All);
    });
    registry.Add<IConsentService>([](Base::TypeBuilder<IConsentService> type) {
      type.Named("Tarvello.Privacy.IConsentService").Interface().Implements<ICoreService>();
    });
    registry.Add<IConsentView>([](Base::TypeBuilder<IConsentView> type) {
      type.Named("Tarvello.Privacy.IConsentView").Interface();
    });
    registry.Add<ConsentTypeViewConfiguration>();
    registry.Add<ConsentConfigNode>();
    registry.Add<ConsentService>();
    registry.Add<AdvertisingIdentifierConsentView>();
    // Registered under the very name the configurations use; the service finds the view through
    // that text alone.
    registry.Add<ScriptedView>([](Base::TypeBuilder<ScriptedView> type) {
      type.Named("Tests.Consent.ScriptedView").Implements<IConsentView>();
    });
    registry.Add<AdvertisingId::IAdvertisingIdService>(
        [](Base::TypeBuilder<AdvertisingId::IAdvertisingIdService> type) {
          type.Named("Tarvello.AdvertisingId.IAdvertisingIdService")
              .Interface()
              .Implements<ICoreService>();
        });
    registry.Add<AdvertisingId::AdvertisingIdService>();
    registry.Add<AdvertisingId::Android::AndroidAdvertisingIdService>();
    // Static state outlives a test, so an unanswered question or a throwing view would otherwise
    // carry over into the next one.
    ScriptedView::shows.clear();
    ScriptedView::shown.clear();
    ScriptedView::supported = ConsentType::Legal;
    ScriptedView::throws = false;
    Native::NativeBridge<AdvertisingId::Android::IGoogleAdvertisingId>::Install(gaid);
  }
  ~ConsentServiceTest() override {
    Native::NativeBridge<AdvertisingId::Android::IGoogleAdvertisingId>::Install(nullptr);
  }

  IConsentService& Start(const std::string& json) {
    ShipConfig(json);
    Core::Initialize();
    auto* service = Core::GetService<IConsentService>();
    EXPECT_NE(service, nullptr);
    // Connected after the core is initialised. Events raised during initialisation are therefore
    // not recorded, while those that follow an answer are.
    service->ConsentChanged.Connect([this](ConsentType type) { changed.push_back(type); }, owner);
    service->AskForConsentFailed.Connect([this](const std::string& why) { failed.push_back(why); },
                                         owner);
    return *service;
  }

  static void Pump() {
    // One round empties the callbacks from other threads and then the main-thread queue. Work done
    // in either may add to the other, so the round is repeated; a longer chain of hand-overs would
    // need more rounds.
    for (int i = 0; i < 3; ++i) {
      ThreadUtility::InvokeAwaitingCallbacks();
      Base::MainThread::Pump();
    }
  }

  static void Answer(ConsentViewResult result) {
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_FALSE(ScriptedView::shows.empty());
    auto show = ScriptedView::shows.front();
    // Taken off the queue before it is completed, since completing it may lead straight to another
    // view. The local shared pointer keeps the source alive meanwhile.
    ScriptedView::shows.pop_front();
    show->SetResult(std::move(result));
    Pump();
  }

  std::shared_ptr<Gaid> gaid = std::make_shared<Gaid>();
  std::vector<ConsentType> changed;
  std::vector<std::string> failed;
  Base::Lifetime owner;
};

TEST_F(ConsentServiceTest, AsksLegalFirstThenTheAdvertisingIdAndRemembersEachKind) {
  IConsentService& consent = Start(BothKinds);
  // Initialisation alone opened the legal view, as the configuration asks automatically. No answer
  // has been given, so nothing counts as asked yet.
  EXPECT_EQ(ScriptedView::shown, std::vector<std::string>{"show"});
  EXPECT_EQ(gaid->fetches, 0) << "the advertising id waits for the legal view";
  EXPECT_FALSE(consent.DidAskForConsent(ConsentType::Legal));

  // Three consents go in and two are stored. The order in which the two services were given is
  // kept.
  Answer(ConsentViewResult({Consent(ConsentType::Legal, "analytics", ConsentStatus::Granted),
                            Consent(ConsentType::Legal, "ads", ConsentStatus::Denied),
                            Consent(ConsentType::Legal, ConsentStatus::Granted)}));
  EXPECT_TRUE(consent.DidAskForConsent(ConsentType::Legal));
  EXPECT_EQ(gaid->fetches, 1);
  // All counts as asked only when both kinds are. The advertising answer needed no further call
  // here, because the pump inside Answer carried the fetch through to its result.
  EXPECT_TRUE(consent.DidAskForConsent(ConsentType::All));
  EXPECT_EQ(changed, (std::vector{ConsentType::Legal, ConsentType::AdvertisingIdentifier}));

  const auto legal = consent.GetConsents(ConsentType::Legal);
  ASSERT_EQ(legal.size(), 2u) << "a consent without a service identifier is not stored";
  EXPECT_EQ(legal[0].ServiceIdentifier(), "analytics");
  EXPECT_EQ(consent.GetConsentStatus("ads"), ConsentStatus::Denied);
  // A service nobody answered for gives Unknown and not an error.
  EXPECT_EQ(consent.GetConsentStatus("unknown"), ConsentStatus::Unknown);
  const auto advertising = consent.GetConsents(ConsentType::AdvertisingIdentifier);
  ASSERT_EQ(advertising.size(), 1u);
  EXPECT_EQ(advertising[0].Status(), ConsentStatus::Granted);
}

TEST_F(ConsentServiceTest, ConsentManagementChangesAnEarlierAnswer) {
  IConsentService& consent = Start(BothKinds);
  Answer(ConsentViewResult({Consent(ConsentType::Legal, "ads", ConsentStatus::Granted)}));
  // The first answer recorded both kinds; cleared so that the last check sees only what the
  // management view causes.
  changed.clear();

  auto managed = consent.OpenConsentManagementAsync();
  EXPECT_EQ(ScriptedView::shown.back(), "manage");
  Answer(ConsentViewResult({Consent(ConsentType::Legal, "ads", ConsentStatus::Denied)}));
  ASSERT_TRUE(managed.IsCompletedSuccessfully());
  // The new answer replaces the stored one for the same service identifier.
  EXPECT_EQ(consent.GetConsentStatus("ads"), ConsentStatus::Denied);
  // Only the legal kind is announced: managing legal consent does not ask the advertising question
  // again.
  EXPECT_EQ(changed, std::vector{ConsentType::Legal});
}

TEST_F(ConsentServiceTest, AViewErrorMarksEveryKindItAskedAndWakesWaiters) {
  ScriptedView::supported = ConsentType::All;
  // Automatic asking is not switched on here, so no view opens before the explicit call and its
  // task can be watched.
  IConsentService& consent = Start(R"({"consent":{"consentTypeViewConfigurations":[
    {"consentType":"All","consentViewTypeName":"Tests.Consent.ScriptedView"}]}})");
  auto asked = consent.AskForConsentAsync(ConsentType::All);
  Answer(ConsentViewResult(std::string("no network")));

  ASSERT_TRUE(asked.IsCompletedSuccessfully());
  const ConsentViewResult& result = asked.Result();
  // The result carries a general message, and the view's own text sits in the map. Its key is the
  // combined All the view was configured for, not the single kinds.
  EXPECT_EQ(result.Error(), "Error while showing consents in at least one consent view.");
  ASSERT_TRUE(result.ConsentErrors());
  EXPECT_EQ(result.ConsentErrors()->at(ConsentType::All), "no network");
  // A failed question counts as asked for both kinds in the mask, so code waiting for an answer is
  // not held up by the error.
  EXPECT_TRUE(consent.DidAskForConsent(ConsentType::Legal));
  EXPECT_TRUE(consent.DidAskForConsent(ConsentType::AdvertisingIdentifier));
  // One view failed once, so the event is raised once, with the view's text and not the general
  // message.
  EXPECT_EQ(failed, std::vector<std::string>{"no network"});
}

TEST_F(ConsentServiceTest, AThrowingViewStillCountsAsAsked) {
  ScriptedView::throws = true;
  IConsentService& consent = Start(R"({"consent":{"consentTypeViewConfigurations":[
    {"consentType":"Legal","consentViewTypeName":"Tests.Consent.ScriptedView"}]}})");
  auto asked = consent.AskForConsentAsync(ConsentType::Legal);
  // Pump and not Answer: the view threw before it queued a question, so there is nothing to
  // complete.
  Pump();
  // An exception faults the task, unlike an error returned by the view, which completes it
  // normally with an error inside. A caller has to handle both.
  EXPECT_TRUE(asked.IsFaulted());
  EXPECT_TRUE(consent.DidAskForConsent(ConsentType::Legal));
  EXPECT_EQ(failed, std::vector<std::string>{"platform gone"});
}

TEST_F(ConsentServiceTest, RefusesWhatItCannotAsk) {
  // The first entry is usable. The last names a type that is not registered; it is logged and the
  // legal view from the first entry stays available.
  IConsentService& consent = Start(R"({"consent":{"consentTypeViewConfigurations":[
    {"consentType":"Legal","consentViewTypeName":"Tests.Consent.ScriptedView"},
    {"consentType":"AdvertisingIdentifier","consentViewTypeName":""},
    {"consentType":"Legal","consentViewTypeName":"Tests.Consent.Missing"}]}})");
  EXPECT_TRUE(Logged("consent view type 'Tests.Consent.Missing' not found"));

  // One kind in the mask has no view, so the whole request is refused, and the legal view that
  // could have been shown stays closed.
  auto unsupported = consent.AskForConsentAsync(ConsentType::All);
  ASSERT_TRUE(unsupported.IsCompletedSuccessfully());
  EXPECT_EQ(unsupported.Result().Error(), "Unable to ask for consent. Unsupported consent type.");
  EXPECT_EQ(failed.size(), 1u);
  EXPECT_TRUE(ScriptedView::shown.empty());

  // Asking for nothing succeeds at once without an error, but does not count as having asked.
  auto none = consent.AskForConsentAsync(ConsentType::None);
  ASSERT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_FALSE(none.Result().Error());
  EXPECT_FALSE(consent.DidAskForConsent(ConsentType::None));

  // GetConsents takes a single kind: neither the empty mask nor the combined one is accepted, and
  // both give an empty list and a log line instead of an exception.
  for (ConsentType bitmask : {ConsentType::None, ConsentType::All})
    EXPECT_TRUE(consent.GetConsents(bitmask).empty());
  EXPECT_TRUE(Logged("GetConsents invalid 'consentType'"));
  EXPECT_EQ(consent.GetConsents(ConsentType::AdvertisingIdentifier).at(0).Status(),
            ConsentStatus::Unavailable)
      << "an advertising-id entry without a view makes the consent unavailable";
}

TEST_F(ConsentServiceTest, WithoutItsSectionEveryAskFails) {
  // The JSON is valid but has no "consent" section. The service is still created, so its callers
  // get an answer and not a null service.
  IConsentService& consent = Start(R"({"other":{}})");
  EXPECT_TRUE(Logged("'ConsentConfigNode' is not set up. This is required for ConsentService"));
  auto asked = consent.AskForConsentAsync(ConsentType::Legal);
  // The refusal comes as a completed task with an error, without a pump, so a caller awaiting it
  // neither hangs nor has to catch.
  ASSERT_TRUE(asked.IsCompletedSuccessfully());
  EXPECT_TRUE(asked.Result().Error());
  auto managed = consent.OpenConsentManagementAsync();
  ASSERT_TRUE(managed.IsCompletedSuccessfully());
  EXPECT_EQ(managed.Result().Error(),
            "Unable to open consent management: legal consent view is not configured.");
}

}  // namespace
}  // namespace Tarvello::Privacy
