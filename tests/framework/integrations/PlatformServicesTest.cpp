/*
 * Platform services for advertising identifiers, consent, game services, permissions, reviews and
 * links are checked against hand-written native fakes. A test installs a fake in its NativeBridge,
 * calls the service, and then answers through the listener or callback the fake kept, often from a
 * second thread. Nothing may reach the caller on that thread; Pump or Step lets the main thread
 * deliver it. With no fake installed, a request must still end, on a later frame. The bridges are
 * static, so the fixture empties them after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/integrations/LogMasking.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/PluginsFixture.h"
#include "framework/integrations/advertisingid/android/AndroidAdvertisingIdService.h"
#include "framework/integrations/advertisingid/android/GoogleAdvertisingIdBridge.h"
#include "framework/integrations/gameservices/android/AndroidGameServicesService.h"
#include "framework/integrations/native/UrlOpener.h"
#include "framework/integrations/permissions/android/AndroidNativePermissionsService.h"
#include "framework/integrations/privacy/usercentrics/UsercentricsConsentView.h"
#include "framework/integrations/privacy/usercentrics/android/CoreUsercentricsBridge.h"
#include "framework/integrations/rateme/android/AndroidRateMeService.h"

namespace Tarvello {
namespace {

using Native::NativeBridge;

/// Runs `work` on another thread and waits for it, as a native library answers.
template <typename F>
void FromAnotherThread(F work) {
  // Joining at once lets `work` capture locals by reference, and the checks that follow see
  // everything it wrote. What is still undone after this call is therefore waiting for the main
  // thread.
  std::thread(work).join();
}

class PlatformServicesTest : public Testing::PluginsFixture {
 protected:
  // All six bridges are emptied, whichever ones the test filled, so no fake leaks into the next
  // test. Services owned by a test body or by a derived fixture are destroyed before this runs.
  ~PlatformServicesTest() override {
    NativeBridge<AdvertisingId::Android::IGoogleAdvertisingId>::Install(nullptr);
    NativeBridge<Privacy::Usercentrics::Android::ICoreUsercentrics>::Install(nullptr);
    NativeBridge<GameServices::Android::IPlayGamesPlatform>::Install(nullptr);
    NativeBridge<Native::Permissions::Android::IRuntimePermissions>::Install(nullptr);
    NativeBridge<Native::Permissions::Android::IPermissionRequester>::Install(nullptr);
    NativeBridge<RateMe::Android::IRateMe>::Install(nullptr);
  }
};

// --- Advertising identifier

struct Gaid : AdvertisingId::Android::IGoogleAdvertisingId {
  // Holds one entry per native request, so its size counts the requests, and the test decides when
  // each is answered.
  std::vector<std::shared_ptr<AdvertisingId::Android::IGaidEngineProxyListener>> listeners;
  void fetchAdvertisingIdInfo(
      std::shared_ptr<AdvertisingId::Android::IGaidEngineProxyListener> listener) override {
    listeners.push_back(std::move(listener));
  }
};

TEST_F(PlatformServicesTest, AdvertisingIdCallersShareOneRequestAnsweredOnTheMainThread) {
  auto gaid = std::make_shared<Gaid>();
  NativeBridge<AdvertisingId::Android::IGoogleAdvertisingId>::Install(gaid);
  AdvertisingId::Android::AndroidAdvertisingIdService service;
  int changes = 0;
  Base::Lifetime owner;
  service.ConsentStatusChanged.Connect([&](Privacy::ConsentStatus) { ++changes; }, owner);
  auto first = service.GetAdvertisingIdInfoAsync();
  // This call comes while the first request is still open, so it joins that request: the fake sees
  // one listener, yet both tasks finish with the same answer.
  auto second = service.GetAdvertisingIdInfoAsync();
  ASSERT_EQ(gaid->listeners.size(), 1u);

  const std::string id = "38400000-8cf0-11bd-b23e-10b96e40000d";
  // The first argument is true, which the service turns into the status Denied, although an
  // identifier comes along with it.
  FromAnotherThread([&] { gaid->listeners[0]->AdvertisingIdInfoReceived(true, id, "no play"); });
  EXPECT_FALSE(first.IsCompleted()) << "nothing happens on the native thread";
  // One Pump goes through its queues a single time, so work queued during the first pass may need
  // the second before the tasks count as completed.
  Pump();
  Pump();
  ASSERT_TRUE(first.IsCompletedSuccessfully() && second.IsCompletedSuccessfully());
  EXPECT_EQ(first.Result().ConsentStatus, Privacy::ConsentStatus::Denied);
  EXPECT_EQ(second.Result().Id, id);
  EXPECT_FALSE(console.Has(id)) << "the identifier is never logged in the clear";

  // The earlier request is finished, so this caller gets a new native request and not the stored
  // answer.
  auto third = service.GetAdvertisingIdInfoAsync();
  ASSERT_EQ(gaid->listeners.size(), 2u);
  // The status goes from Denied to Denied while the identifier differs. ConsentStatusChanged
  // follows the status alone, so the count stays at 1.
  gaid->listeners[1]->AdvertisingIdInfoReceived(true, "other", "");
  Pump();
  EXPECT_EQ(changes, 1) << "the same status is no change";
  EXPECT_EQ(service.GetCachedConsentStatus(), Privacy::ConsentStatus::Denied);
}

// No fake is installed, so each bridge is empty. Callers that wait for a task or callback would
// hang if a service just returned, so each must answer in its own way.
TEST_F(PlatformServicesTest, WithoutBridgesEveryRequestIsStillAnswered) {
  AdvertisingId::Android::AndroidAdvertisingIdService advertising;
  auto info = advertising.GetAdvertisingIdInfoAsync();
  Privacy::Usercentrics::UsercentricsConsentView consent;
  auto shown = consent.Show();
  RateMe::Android::AndroidRateMeService review;
  bool reviewed = false;
  review.LaunchReviewFlow([&] { reviewed = true; });
  EXPECT_FALSE(info.IsCompleted() || shown.IsCompleted() || reviewed) << "never inside the call";
  // Frames are stepped here because there is no native thread that could queue an answer; the
  // services have to produce it themselves later.
  Step();
  Step();
  ASSERT_TRUE(info.IsCompletedSuccessfully());
  EXPECT_EQ(info.Result().ConsentStatus, Privacy::ConsentStatus::Unavailable);
  ASSERT_TRUE(shown.IsCompletedSuccessfully());
  // The task itself succeeds and the failure travels inside its result, so a caller has to look at
  // Error() and not just at how the task ended.
  EXPECT_TRUE(shown.Result().Error());
  EXPECT_TRUE(reviewed);
}

// --- Consent platform

struct Platform : Privacy::Usercentrics::Android::ICoreUsercentrics {
  // Each first-layer request adds its listener here; a call the view turns away by itself leaves
  // no entry.
  std::vector<std::shared_ptr<Privacy::Usercentrics::Android::IEngineProxyListener>> listeners;
  void showFirstLayerIfNeeded(
      std::shared_ptr<Privacy::Usercentrics::Android::IEngineProxyListener> listener, bool,
      std::int32_t, bool) override {
    listeners.push_back(std::move(listener));
  }
  void showSecondLayer(std::shared_ptr<Privacy::Usercentrics::Android::IEngineProxyListener>,
                       bool) override {}
  void reinitialize(const std::optional<std::string>&) override {}
};

TEST_F(PlatformServicesTest, TheConsentViewMapsThePlatformAnswerOnTheMainThread) {
  auto platform = std::make_shared<Platform>();
  NativeBridge<Privacy::Usercentrics::Android::ICoreUsercentrics>::Install(platform);
  Privacy::Usercentrics::UsercentricsConsentView view;
  auto shown = view.Show();
  // The first Show is still unanswered, so this one is refused at once and never reaches the
  // platform, which is why there is a single listener afterwards.
  auto busy = view.Show();
  ASSERT_TRUE(busy.IsCompletedSuccessfully());
  EXPECT_TRUE(busy.Result().Error()) << "a busy view answers with an error, not an empty success";
  ASSERT_EQ(platform->listeners.size(), 1u);

  // The `status` of each entry decides the outcome: true for "a" becomes Granted, false for "b"
  // becomes Denied. The answer names no consent type, and the view reports "b" as Legal.
  FromAnotherThread([&] {
    platform->listeners[0]->ResponseReceived(
        R"({"consents":[{"templateId":"a","status":true},{"templateId":"b","status":false}],
            "shouldCollectConsent":false})");
  });
  EXPECT_FALSE(shown.IsCompleted());
  Pump();
  Pump();
  ASSERT_TRUE(shown.IsCompletedSuccessfully());
  const Privacy::ConsentViewResult result = shown.Result();
  const auto& consents = *result.Consents();
  ASSERT_EQ(consents.size(), 2u);
  EXPECT_EQ(consents[0].ServiceIdentifier(), "a");
  EXPECT_EQ(consents[0].Status(), Privacy::ConsentStatus::Granted);
  EXPECT_EQ(consents[1].Status(), Privacy::ConsentStatus::Denied);
  EXPECT_EQ(consents[1].Type(), Privacy::ConsentType::Legal);

  // The answer has made the view free again, so this call goes through to the platform and adds
  // listener 1.
  auto again = view.Show();
  platform->listeners[1]->ResponseReceived("not json");
  Pump();
  Pump();
  ASSERT_TRUE(again.IsCompletedSuccessfully()) << "a garbled answer still ends the wait";
  EXPECT_TRUE(again.Result().Error());
}

// --- Game services

struct Client : GameServices::Android::IPlayGamesPlatform {
  using Status = GameServices::Android::SignInStatus;
  // `authenticated` is set by the test and does not follow from a successful sign-in callback, so
  // it has to be set before that callback is fired.
  bool activated = false, authenticated = false, throwOnSignIn = false;
  int signIns = 0;
  std::function<void(Status)> pendingSignIn;
  std::function<void(std::vector<GameServices::Android::PlayGamesAchievement>)> pendingList;
  std::vector<std::string> reported;

  void Activate() override { activated = true; }
  bool IsActivated() const override { return activated; }
  void SetDebugLogEnabled(bool) override {}
  void Authenticate(std::function<void(Status)> callback) override { SignIn(callback); }
  void ManuallyAuthenticate(std::function<void(Status)> callback) override { SignIn(callback); }
  // Both the silent and the manual route end here, so `signIns` counts them together. The count
  // goes up before the throw, so an attempt that throws is counted too, but it leaves
  // `pendingSignIn` as it was.
  void SignIn(std::function<void(Status)> callback) {
    ++signIns;
    if (throwOnSignIn) throw std::runtime_error("no services");
    pendingSignIn = callback;
  }
  bool IsAuthenticated() const override { return authenticated; }
  std::string GetUserDisplayName() const override { return "Chef"; }
  std::string GetUserId() const override { return "g-1"; }
  // Answers inside the call with a text that is not empty, so an empty code seen by a caller must
  // come from the service itself.
  void RequestServerSideAccess(bool, std::function<void(std::string)> callback) override {
    callback("code");
  }
  // The list is held back until the test hands it over, which makes the time between the question
  // and the answer testable.
  void LoadAchievements(
      std::function<void(std::vector<GameServices::Android::PlayGamesAchievement>)> callback)
      override {
    pendingList = callback;
  }
  // Notes the platform id it was given and never calls back, so the tests check what was sent and
  // not how it was confirmed.
  void ReportProgress(const std::string& id, double, std::function<void(bool)>) override {
    reported.push_back(id);
  }
  void ShowAchievementsUI() override {}
  void ReportScore(std::int64_t, const std::string&, std::function<void(bool)>) override {}
  void ShowLeaderboardUI() override {}
  void ShowLeaderboardUI(const std::string&) override {}
};

class GameServicesTest : public PlatformServicesTest {
 protected:
  GameServicesTest() {
    // The fake is in place before a test calls Initialize, and the events are connected early
    // enough to catch the outcome of a sign-in made there.
    NativeBridge<GameServices::Android::IPlayGamesPlatform>::Install(client);
    service.LogInSuccessful.Connect([this] { events.push_back("in"); }, owner);
    service.LogInFailed.Connect([this] { events.push_back("failed"); }, owner);
  }
  std::shared_ptr<Client> client = std::make_shared<Client>();
  GameServices::Android::AndroidGameServicesService service;
  std::vector<std::string> events;
  // Declared last and so destroyed first: the connections that capture `this` end before `events`
  // and `service` go away.
  Base::Lifetime owner;
};

TEST_F(GameServicesTest, SignsInSilentlyAtStartAndAnswersOnTheMainThread) {
  // The configuration comes before Initialize. It ties the name "first" to the platform id
  // "CgkI1", the form in which the fake later sees it.
  UseConfig(R"({"GameServices":{"androidAchievements":[{"Name":"first","Id":"CgkI1"}]}})");
  service.Initialize();
  ASSERT_EQ(client->signIns, 1);
  client->authenticated = true;
  FromAnotherThread([&] { client->pendingSignIn(Client::Status::Success); });
  EXPECT_TRUE(events.empty());
  Pump();
  EXPECT_EQ(events, std::vector<std::string>{"in"});
  EXPECT_EQ(service.PlayerID(), "g-1");

  // The list arrives after the question: answer from the list as it stood.
  EXPECT_FALSE(service.IsAchievementReached("CgkI1"));
  // Called on the test's own thread, so the list is taken in at once and no Pump is needed before
  // the next check.
  client->pendingList({{"CgkI1", true}});
  EXPECT_TRUE(service.IsAchievementReached("CgkI1"));

  // This name is not in the configuration, so nothing is sent for it. "first" is known and goes
  // out as "CgkI1", the one entry the fake records.
  service.ReportAchievement("unknown", 100);
  service.ReportAchievement("first", 100);
  EXPECT_EQ(client->reported, std::vector<std::string>{"CgkI1"});
}

TEST_F(GameServicesTest, AFailedSignInAlwaysRaisesLogInFailed) {
  UseConfig(R"({"GameServices":{"manualAuthentication":true}})");
  service.Initialize();
  EXPECT_EQ(client->signIns, 0) << "manual sign-in waits for LogIn";
  // Starts with a value the service does not give, so the check for an empty text also proves that
  // the callback ran.
  std::string code = "unset";
  service.RequestServerSideAccess(false, [&](const std::string& c) { code = c; });
  EXPECT_EQ(code, "") << "signed out: at once, empty";

  // The platform now throws out of the sign-in call. The service has to catch that and turn it
  // into LogInFailed, or LogIn would throw at its caller.
  client->throwOnSignIn = true;
  service.LogIn();
  EXPECT_TRUE(events.empty()) << "reported on a later frame, not inside the call";
  Step();
  EXPECT_EQ(events, std::vector<std::string>{"failed"});

  client->throwOnSignIn = false;
  service.LogIn();
  // A cancelled sign-in counts as a failure as well. Fired on the main thread, it is reported at
  // once, without a frame in between.
  client->pendingSignIn(Client::Status::Canceled);
  EXPECT_EQ(events, (std::vector<std::string>{"failed", "failed"}));
}

// --- Permissions and review

struct Permissions : Native::Permissions::Android::IRuntimePermissions,
                     Native::Permissions::Android::IPermissionRequester {
  // Keeps the callbacks of each single request, so the test can pick the outcome afterwards.
  std::vector<Native::Permissions::Android::PermissionCallbacks> requests;
  std::string getPackageName() override { return "pkg"; }
  // Reports every permission as missing, so the service has a reason to ask.
  bool HasUserAuthorizedPermission(const std::string&) override { return false; }
  void RequestUserPermission(const std::string&,
                             Native::Permissions::Android::PermissionCallbacks callbacks) override {
    requests.push_back(std::move(callbacks));
  }
  // Answers from another thread before this call returns, the earliest moment at which a native
  // answer can arrive.
  void requestAllPermissions(
      const std::string&,
      std::shared_ptr<Native::Permissions::Android::IPermissionProxy> proxy) override {
    FromAnotherThread([proxy] { proxy->OnPermissionGranted("camera"); });
  }
};

TEST_F(PlatformServicesTest, PermissionOutcomesReachListenersOnTheMainThreadAlsoFinalDenials) {
  auto permissions = std::make_shared<Permissions>();
  NativeBridge<Native::Permissions::Android::IRuntimePermissions>::Install(permissions);
  NativeBridge<Native::Permissions::Android::IPermissionRequester>::Install(permissions);
  Native::Permissions::Android::AndroidNativePermissionsService service;
  std::vector<std::string> outcomes;
  Base::Lifetime owner;
  service.PermissionRequestCompleted.Connect(
      [&](const Native::Permissions::NativePermission& outcome) {
        outcomes.push_back(outcome.Name +
                           (outcome.Status == Native::Permissions::PermissionStatus::Granted
                                ? " granted"
                                : " denied"));
      },
      owner);
  // The answer for "camera" has already come in when Initialize returns, but listeners hear
  // nothing until Pump.
  service.Initialize();
  EXPECT_TRUE(outcomes.empty());
  Pump();
  EXPECT_EQ(outcomes, std::vector<std::string>{"camera granted"});

  service.RequestRuntimePermission("notifications");
  ASSERT_EQ(permissions->requests.size(), 1u);
  auto callbacks = permissions->requests[0];
  // A final denial has a callback of its own. It must lead to the same "denied" outcome, or a
  // listener would wait for an answer that never comes.
  FromAnotherThread([&] { callbacks.PermissionDeniedAndDontAskAgain("notifications"); });
  Pump();
  EXPECT_EQ(outcomes.back(), "notifications denied");
}

struct Review : RateMe::Android::IRateMe {
  // Holds the proxy given last; the test ends the review flow through it.
  std::shared_ptr<RateMe::Android::IRateMeProxy> proxy;
  void requestAndLaunchReviewFlow(std::shared_ptr<RateMe::Android::IRateMeProxy> given) override {
    proxy = std::move(given);
  }
};

TEST_F(PlatformServicesTest, OverlappingReviewLaunchesEachHearTheFirstEndOnce) {
  auto review = std::make_shared<Review>();
  NativeBridge<RateMe::Android::IRateMe>::Install(review);
  RateMe::Android::AndroidRateMeService service;
  int a = 0, b = 0;
  service.LaunchReviewFlow([&] { ++a; });
  // The second launch arrives before the first has ended. Its callback must neither replace the
  // first nor get lost, so one end serves both.
  service.LaunchReviewFlow([&] { ++b; });
  FromAnotherThread([&] { review->proxy->OnReviewFlowFinished(); });
  EXPECT_EQ(a + b, 0);
  Pump();
  // Both callbacks were used up by the first end, so a repeated one leaves each counter at 1.
  review->proxy->OnReviewFlowFinished();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

// --- Small helpers

TEST(UrlOpener, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool web;
  };
  for (auto [url, web] :
       {Case{"https://example.org/privacy", true}, Case{"HTTP://a.b", true},
        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
        Case{"https://", false}, Case{"http:///x", false}, Case{"https://a b", false},
        Case{"https://a\nb", false}, Case{"mailto:a@b", false}, Case{"", false}})
    EXPECT_EQ(Native::UrlOpener::IsWebAddress(url), web) << url;
}

TEST(Masked, ShowsOnlyTheLastCharactersOfLongValues) {
  // An empty value stays empty, so a log still shows that it was missing. The five letters of
  // "short" are hidden altogether, because a tail would give most of them away; the 36-character
  // identifier keeps its last four, "000d".
  EXPECT_EQ(Native::Masked(""), "");
  EXPECT_EQ(Native::Masked("short"), "****");
  EXPECT_EQ(Native::Masked("38400000-8cf0-11bd-b23e-10b96e40000d"), "****000d");
}

}  // namespace
}  // namespace Tarvello
