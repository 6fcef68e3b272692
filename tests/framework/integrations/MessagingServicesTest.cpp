/*
 * The tests here play the Java side of the push, crash and in-app messaging services: one fake
 * object sits in three native bridges, records the calls it gets and keeps the callbacks the
 * services hand it. A test prepares that fake, starts the core, then either changes consent or
 * fires a kept callback from another thread. Results of such a callback are checked after Pump,
 * which moves queued work to the main thread. The bridges are static slots shared by the whole
 * process, so the fixture fills them before the start and empties them at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/integrations/RemoteFixture.h"
#include "framework/integrations/firebase/messaging/AndroidFirebaseMessagingService.h"
#include "framework/integrations/firebase/messaging/MessagingBridges.h"

namespace Tarvello::Testing {
namespace {

using namespace Firebase;
using namespace Firebase::Android;
using Privacy::ConsentStatus;
using Privacy::ConsentType;

struct NativeMessaging : IFirebaseMessagingJava, ICrashlyticsJava, IInAppMessagingJava {
  std::shared_ptr<IMessagingCallbacks> push;
  std::shared_ptr<IMessagingCallbacks> inApp;
  // Left empty it stands for a launch without intent extras. A test that wants a launch
  // notification has to set it before Start, because the service looks at it while starting.
  std::optional<IntentExtras> extras;
  // One list serves all three interfaces, so a test can check the order of calls across services
  // and not just within one.
  std::vector<std::string> calls;
  // One override answers for every base that declares this function. The first object given lands
  // in `push` and a later one in `inApp`, so a test that fires `push` relies on the messaging
  // service registering before the in-app one.
  void setCallbackObject(std::shared_ptr<IMessagingCallbacks> callbacks) override {
    (push ? inApp : push) = std::move(callbacks);
  }
  void fetchToken() override { calls.push_back("fetchToken"); }
  void clearNotifications() override {}
  void manualRegisterNotification() override {}
  std::optional<IntentExtras> getIntentExtras() override { return extras; }
  void setCustomKey(const std::string&, const std::string&) override {}
  void setCustomKey(const std::string&, std::int32_t) override {}
  void setCustomKey(const std::string&, float) override {}
  void setCustomKey(const std::string&, bool) override {}
  void logMessage(const std::string&) override {}
  void setUserId(const std::string&) override {}
  void reportException(const std::string&) override {}
  void setCrashlyticsCollectionEnabled(bool on) override {
    calls.push_back(on ? "crash on" : "crash off");
  }
  void initialize() override {}
  void triggerEvent(const std::string&) override {}
  void setMessagesSuppressed(bool) override {}
  void setAutomaticDataCollectionEnabled(bool on) override {
    calls.push_back(on ? "inApp on" : "inApp off");
  }
};

class MessagingServicesTest : public RemoteTest {
 protected:
  // `native` is already built when this body runs, because its default member initializer comes
  // first. The same object goes into each bridge.
  MessagingServicesTest() {
    Native::NativeBridge<IFirebaseMessagingJava>::Install(native);
    Native::NativeBridge<ICrashlyticsJava>::Install(native);
    Native::NativeBridge<IInAppMessagingJava>::Install(native);
    // The parameter is `auto` because every TypeBuilder<T> is a type of its own; that also makes
    // the call chain dependent, hence the `template` keyword before Implements.
    auto identifying = [](auto type, const char* name) {
      type.Named(name).Interface().template Implements<ICoreService>().Marker(
          ServiceIdentifyingType{});
    };
    registry.Add<IFirebaseMessagingService>([&](Base::TypeBuilder<IFirebaseMessagingService> t) {
      identifying(t, "Tarvello.Firebase.IFirebaseMessagingService");
    });
    registry.Add<IFirebaseCrashlyticsService>(
        [&](Base::TypeBuilder<IFirebaseCrashlyticsService> t) {
          identifying(t, "Tarvello.Firebase.IFirebaseCrashlyticsService");
        });
    registry.Add<IFirebaseInAppMessagingService>(
        [&](Base::TypeBuilder<IFirebaseInAppMessagingService> t) {
          identifying(t, "Tarvello.Firebase.IFirebaseInAppMessagingService");
        });
    registry.Add<AndroidFirebaseMessagingService>();
    registry.Add<AndroidFirebaseCrashlyticsService>();
    registry.Add<AndroidFirebaseInAppMessagingService>();
  }
  // The core is shut down and its queued work run while the fake is still installed; emptying the
  // bridges first would leave a stopping service without its native side.
  ~MessagingServicesTest() override {
    Core::Deinitialize();
    Pump();
    Native::NativeBridge<IFirebaseMessagingJava>::Install(nullptr);
    Native::NativeBridge<ICrashlyticsJava>::Install(nullptr);
    Native::NativeBridge<IInAppMessagingJava>::Install(nullptr);
  }
  std::shared_ptr<NativeMessaging> native = std::make_shared<NativeMessaging>();
};

TEST_F(MessagingServicesTest, CollectionFollowsEveryLegalConsentChangeBothWays) {
  Start();
  EXPECT_EQ(native->calls, std::vector<std::string>{"fetchToken"}) << "undecided: nothing";
  const std::string id = ConsentSwitch::UsercentricsID;
  FakeConsent::statuses[id] = ConsentStatus::Granted;
  // The status is Granted by now, yet a change of the advertising identifier's consent adds no
  // call. Legal and All do, so the three changes that count give three on/off pairs after the
  // single "fetchToken".
  Consent().Change(ConsentType::AdvertisingIdentifier);
  Consent().Change(ConsentType::Legal);
  FakeConsent::statuses[id] = ConsentStatus::Denied;
  Consent().Change(ConsentType::Legal);
  FakeConsent::statuses[id] = ConsentStatus::Granted;
  Consent().Change(ConsentType::All);
  EXPECT_EQ(native->calls,
            (std::vector<std::string>{"fetchToken", "crash on", "inApp on", "crash off",
                                      "inApp off", "crash on", "inApp on"}));
}

TEST_F(MessagingServicesTest, TheTokenAndPushDataArriveOnTheMainThread) {
  native->extras =
      IntentExtras{{"google.message_id", "m1"}, {"halvorn.offer", "gems"}, {"other", std::nullopt}};
  std::vector<std::optional<std::map<std::string, std::string>>> messages;
  Base::Lifetime owner;
  Start();
  auto* service = Core::GetService<IFirebaseMessagingService>();
  service->MessageReceived.Connect(
      [&](const std::optional<std::map<std::string, std::string>>& data) {
        messages.push_back(data);
      },
      owner);
  EXPECT_EQ(service->LastMessageData().at("halvorn.offer"), "gems") << "the launch notification";
  service->FetchMessages();
  EXPECT_TRUE(messages.empty()) << "that notification was reported at start already";

  // The thread is joined before the next check, so the callback has surely returned. The token is
  // still unset because it waits in a queue for Pump, not because of a race.
  std::thread([push = native->push] { push->OnTokenFetchSucceeded("push-token-abcdef"); }).join();
  EXPECT_FALSE(service->PushToken());
  Pump();
  EXPECT_EQ(service->PushToken(), "push-token-abcdef");
  EXPECT_FALSE(Logged("push-token-abcdef")) << "the token is logged masked";

  std::thread([push = native->push] {
    // Of the two data entries "halvorn.reward" is delivered and "title" is left out, so the
    // listener gets a map with one entry.
    push->OnMessageReceived(R"({"data":{"halvorn.reward":"5","title":"Hi"}})");
    push->OnMessageReceived(R"({"notification":{}})");
  }).join();
  Pump();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(*messages[0], (std::map<std::string, std::string>{{"halvorn.reward", "5"}}));
  EXPECT_FALSE(messages[1]) << "a message without data";
  // The second message carried no data and still replaced the stored one: the reward from the
  // first message is gone.
  EXPECT_TRUE(service->LastMessageData().empty());
}

}  // namespace
}  // namespace Tarvello::Testing
