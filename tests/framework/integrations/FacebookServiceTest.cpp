#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/integrations/RemoteFixture.h"
#include "framework/integrations/facebook/FacebookBridge.h"
#include "framework/integrations/facebook/FacebookService.h"

namespace Tarvello::Testing {
namespace {

using namespace Facebook;
using Privacy::ConsentStatus;
using Privacy::ConsentType;

/// The social SDK, recording its calls; initialization completes when the test says.
struct RecordingSocial : IFacebookSdk {
  std::vector<std::string> calls;
  std::function<void()> complete;
  bool initialized = false;
  void Init(const InitSettings&, std::function<void(bool)>, std::function<void()> done) override {
    calls.push_back("init");
    complete = [this, done] {
      initialized = true;
      done();
    };
  }
  bool IsInitialized() const override { return initialized; }
  bool IsLoggedIn() const override { return false; }
  void LogInWithReadPermissions(const std::vector<std::string>&, ResultCallback done) override {
    SdkResult result;
    result.loggedIn = true;
    result.accessToken = "EAAG-secret-token-1234";
    result.rawResult = R"({"access_token":"EAAG-secret-token-1234"})";
    done(result);
  }
  void LogInWithPublishPermissions(const std::vector<std::string>&, ResultCallback) override {}
  void LogOut() override {}
  void LogAppEvent(const std::string& name, std::optional<float>, const Parameters&) override {
    calls.push_back(name);
  }
  void LogPurchase(float, const std::string&, const Parameters&) override {}
  void Api(const std::string&, const std::string&, const Parameters&, ResultCallback) override {}
  void ShareLink(const std::string&, ResultCallback) override {}
  void AppRequest(const std::string&, ResultCallback) override {}
  void ActivateApp() override { calls.push_back("activate"); }
  void SetDataProcessingOptions(const std::vector<std::string>&) override {
    calls.push_back("dataProcessing");
  }
  void SetAutoLogAppEventsEnabled(bool on) override {
    calls.push_back(on ? "autoLog on" : "autoLog off");
  }
  void SetAdvertiserTrackingEnabled(bool on) override {
    calls.push_back(on ? "tracking on" : "tracking off");
  }
};

class FacebookServiceTest : public RemoteTest {
 protected:
  FacebookServiceTest() {
    Native::NativeBridge<IFacebookSdk>::Install(sdk);
    registry.Add<Facebook::IFacebookService>(
        [](Base::TypeBuilder<Facebook::IFacebookService> type) {
          type.Named("Tarvello.Facebook.IFacebookService")
              .Interface()
              .Implements<ICoreService>()
              .Marker(ServiceIdentifyingType{});
        });
    registry.Add<Configuration::FacebookConfigNode>();
    registry.Add<FacebookService>();
  }
  ~FacebookServiceTest() override { Native::NativeBridge<IFacebookSdk>::Install(nullptr); }
  IFacebookService& Service() { return *Core::GetService<IFacebookService>(); }

  std::shared_ptr<RecordingSocial> sdk = std::make_shared<RecordingSocial>();
};

TEST_F(FacebookServiceTest, StartsOnTheAdvertisingIdAnswerSendsHeldEventsAndFollowsLaterChoices) {
  Start(R"({"facebook":{"initializeAutomatically":true}})");
  Service().LogEvent("one");
  Service().LogLevelEvent(2);
  Service().LogEvent("three");
  EXPECT_TRUE(sdk->calls.empty()) << "nothing before the advertising-identifier answer";
  Consent().Change(ConsentType::Legal);
  EXPECT_TRUE(sdk->calls.empty());

  FakeConsent::statuses["advertisingIdentifier"] = ConsentStatus::Denied;
  FakeConsent::statuses[FacebookService::UsercentricsServiceId] = ConsentStatus::Granted;
  Consent().Change(ConsentType::AdvertisingIdentifier);
  ASSERT_TRUE(sdk->complete);
  sdk->complete();
  EXPECT_EQ(sdk->calls,
            (std::vector<std::string>{"init", "dataProcessing", "autoLog on", "tracking off",
                                      "activate", "one", "fb_mobile_level_achieved", "three"}));

  sdk->calls.clear();
  FakeConsent::statuses[FacebookService::UsercentricsServiceId] = ConsentStatus::Denied;
  Consent().Change(ConsentType::Legal);
  FakeConsent::statuses["advertisingIdentifier"] = ConsentStatus::Granted;
  Consent().Change(ConsentType::AdvertisingIdentifier);
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"autoLog off", "tracking on"}))
      << "later decisions of both kinds are followed";
}

TEST_F(FacebookServiceTest, ALoginIsLoggedWithoutItsToken) {
  FakeConsent::statuses["advertisingIdentifier"] = ConsentStatus::Granted;
  Start(R"({"facebook":{"initializeAutomatically":true}})");
  sdk->complete();
  bool loggedIn = false;
  Service().FacebookLogin({}, [&](const LoginResult& result) { loggedIn = result.IsLoggedIn; });
  EXPECT_TRUE(loggedIn);
  EXPECT_TRUE(Logged("FACEBOOK LOGGED IN? :: "));
  EXPECT_FALSE(Logged("secret-token")) << "the token never reaches the log whole";
}

}  // namespace
}  // namespace Tarvello::Testing
