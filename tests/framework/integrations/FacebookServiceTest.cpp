#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/integrations/RemoteFixture.h"
#include "framework/integrations/facebook/FacebookBridge.h"
#include "framework/integrations/facebook/FacebookFoldout.h"
#include "framework/integrations/facebook/FacebookService.h"
#include "framework/support/RegisteredTypes.h"
#include "framework/tester/TesterDocument.h"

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
  bool loggedIn = false;
  void Init(const InitSettings&, std::function<void(bool)>, std::function<void()> done) override {
    calls.push_back("init");
    complete = [this, done] {
      initialized = true;
      done();
    };
  }
  bool IsInitialized() const override { return initialized; }
  bool IsLoggedIn() const override { return loggedIn; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                ResultCallback done) override {
    calls.push_back("login " + std::to_string(permissions.size()));
    SdkResult result;
    result.loggedIn = loggedIn = true;
    result.accessToken = "EAAG-secret-token-1234";
    result.authenticationToken = "eyJ-secret-openid-5678";
    result.rawResult =
        R"({"access_token":"EAAG-secret-token-1234","authentication_token":"eyJ-secret-openid-5678"})";
    done(result);
  }
  void LogInWithPublishPermissions(const std::vector<std::string>&, ResultCallback) override {}
  void LogOut() override {
    calls.push_back("logout");
    loggedIn = false;
  }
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

TEST_F(FacebookServiceTest, ThePageStartsTheSdkLogsInAndOutAndNeverLogsATokenWhole) {
  Start(R"({"facebook":{"initializeAutomatically":false}})");
  FacebookFoldout page;
  TesterDocument document;
  ::Engine::GameObject& content = document.Fill(page);
  for (const char* section : {"Initialize", "Login", "Events"})
    EXPECT_TRUE(TesterDocument::Has(content, section)) << section;
  TesterDocument::Press(content, "Send test event");
  EXPECT_TRUE(Logged("FacebookService :: LogEvent :: Facebook is not Initialized"));
  TesterDocument::Press(content, "Initialize");
  ASSERT_TRUE(sdk->complete);
  sdk->complete();
  EXPECT_EQ(sdk->calls.back(), "Test event") << "the event held until the SDK was ready";

  sdk->calls.clear();
  TesterDocument::Press(content, "Login");
  TesterDocument::Press(content, "Is Login In");
  TesterDocument::Press(content, "Logout");
  TesterDocument::Press(content, "Is Login In");
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"login 0", "logout"}));
  EXPECT_TRUE(
      Logged("FACEBOOK LOGGED IN? :: True whole result LoginResult :: Error=, "
             "Cancelled=False\nRawResult:\n****78\"}\n"));
  EXPECT_EQ(CountLogged("FACEBOOK LOGGED IN? :: True"), 2u) << "the login's line and the question";
  EXPECT_EQ(CountLogged("FACEBOOK LOGGED IN? :: False"), 1u);
  EXPECT_FALSE(Logged("secret")) << "no token reaches the log whole";
}

TEST(SdkPages, AreMadeByTheMenusRegistryUnderTheirNames) {
  struct Case {
    const char* type;
    const char* name;
  };
  for (const Case& c : {Case{"Tarvello.Firebase.FirebaseSDKFoldout", "FirebaseSDK"},
                        Case{"Tarvello.Facebook.FacebookFoldout", "Facebook"}}) {
    std::shared_ptr<TesterGUI::ITesterGUIFoldout> page =
        RegisteredTypes().Create<TesterGUI::ITesterGUIFoldout>(c.type);
    ASSERT_TRUE(page) << c.type;
    EXPECT_EQ(page->Name(), c.name);
  }
}

TEST(FacebookResults, WriteTheirTextFormsWithTheRawAnswerMasked) {
  SdkResult sdk;
  sdk.error = "no network";
  sdk.cancelled = true;
  sdk.rawResult = R"({"id":"1234567890"})";
  sdk.resultDictionary = {{"postId", "p-9"}, {"request", "r-7"}};
  sdk.recipients = {"u1", "u2"};
  const std::string base = "Error=no network, Cancelled=True\nRawResult:\n****90\"}\n";
  struct Case {
    std::string text, expected;
  };
  for (const Case& c :
       {Case{Result(sdk).ToString(), "Result :: " + base},
        Case{LoginResult(sdk).ToString(), "LoginResult :: " + base},
        Case{ShareResult(sdk).ToString(), "ShareResult :: " + base},
        Case{GraphApiResult(sdk).ToString(),
             "GraphApiResult :: HasTexture=False\nGraphApiResult :: " + base},
        Case{InviteResult(sdk).ToString(),
             "InviteResult :: RequestId=r-7, Recipients=u1, u2\nInviteResult :: " + base}})
    EXPECT_EQ(c.text, c.expected);
  sdk.texture = {7, 2, 2};
  EXPECT_TRUE(GraphApiResult(sdk).ToString().starts_with("GraphApiResult :: HasTexture=True\n"));
  EXPECT_EQ(ShareResult(sdk).PostId, "p-9");
  EXPECT_EQ(InviteResult(sdk).RequestId, "r-7");
  EXPECT_EQ(InviteResult(SdkResult{}).ToString(),
            "InviteResult :: RequestId=, Recipients=\nInviteResult :: Error=, "
            "Cancelled=False\nRawResult:\n\n");
}

}  // namespace
}  // namespace Tarvello::Testing
