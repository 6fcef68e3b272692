/*
 * Runs three services over native wrappers: push messaging, crash reports and in-app messages.
 * Native callbacks may arrive on any thread; Callbacks posts them to the main thread and drops
 * them once the service's lifetime has restarted. Both message handlers parse JSON, keep the
 * result in lastMessageData and raise MessageReceived, with no data when parsing fails. Push
 * messaging also reads the extras of the launch intent. ConsentSwitch turns crash collection and
 * in-app data collection on and off with the player's consent, while push messaging does not
 * consult it.
 */
#include "framework/integrations/firebase/messaging/AndroidFirebaseMessagingService.h"

#include <exception>
#include <stdexcept>

#include "base/reflection/TypeBuilder.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/LogMasking.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/firebase/messaging/MessagingBridges.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Firebase::Android {

namespace {

constexpr const char* MessagingName = "AndroidFirebaseMessagingService";
constexpr const char* CrashlyticsName = "AndroidFirebaseCrashlyticsService";
constexpr const char* InAppName = "AndroidFirebaseInAppMessagingService";

// These three look the bridge up on each call. Callers test for null, so without an installed
// bridge the native call is skipped.
IFirebaseMessagingJava* Messaging() { return Native::NativeBridge<IFirebaseMessagingJava>::Get(); }
ICrashlyticsJava* Crashlytics() { return Native::NativeBridge<ICrashlyticsJava>::Get(); }
IInAppMessagingJava* InApp() { return Native::NativeBridge<IInAppMessagingJava>::Get(); }

/// Hands each native callback to the main thread, to the service while it lives.
template <typename Service>
class Callbacks : public IMessagingCallbacks {
 public:
  Callbacks(Service& service, Base::LifetimeToken alive)
      : service(&service), alive(std::move(alive)) {}
  void OnMessageReceived(const std::string& json) override {
    // The text is captured by value, since the caller's reference may be gone by the time the main
    // thread runs the handler.
    Post([json](Service& target) { target.OnMessageReceived(json); });
  }
  void OnTokenFetchSucceeded(const std::string& token) override {
    Post([token](Service& target) {
      // The in-app service has no token handlers. The check lets this template compile for it too,
      // where a token callback then does nothing.
      if constexpr (requires { target.OnTokenFetchSucceeded(token); })
        target.OnTokenFetchSucceeded(token);
    });
  }
  void OnTokenFetchFailed(const std::string& message) override {
    Post([message](Service& target) {
      if constexpr (requires { target.OnTokenFetchFailed(message); })
        target.OnTokenFetchFailed(message);
    });
  }

 private:
  template <typename F>
  void Post(F handle) {
    ThreadUtility::ExecuteOnMainThread([target = service, token = alive, handle] {
      // The token is tested when the queued call runs, not when it is posted. A service that
      // stopped or was destroyed in between is therefore never reached through its raw pointer.
      if (token.Alive()) handle(*target);
    });
  }
  Service* service;
  Base::LifetimeToken alive;
};

std::shared_ptr<PropertyTree> ParseObject(const std::string& json) {
  std::shared_ptr<PropertyTree> tree = Json::GetPropertyTreeFromJson(json);
  // Turns a null tree into an exception, so both message handlers deal with it in the same catch
  // block as other parse errors.
  if (!tree) throw std::runtime_error("the message is not a JSON object");
  return tree;
}

}  // namespace

void ConsentSwitch::Follow(std::function<void(bool)> given) {
  apply = std::move(given);
  // Ends the subscription of an earlier Follow, so a repeated call replaces the action and does
  // not subscribe twice.
  lifetime.Restart();
  // The signal reports only changes, so a decision made before this point has to be applied here.
  Apply();
  // Followed for as long as the service runs, withdrawals included.
  if (auto* consent = Core::GetService<Privacy::IConsentService>())
    consent->ConsentChanged.Connect(
        [this](Privacy::ConsentType type) {
          if ((static_cast<int>(type) & static_cast<int>(Privacy::ConsentType::Legal)) != 0)
            Apply();
        },
        lifetime);
}

// Acts only on a clear decision. Under Unknown or Unavailable the switch stays as last set: after
// Granted and then Unavailable, apply(true) remains the last call. AndroidFirebase differs, as it
// treats Unavailable as a refusal.
void ConsentSwitch::Apply() {
  auto* consent = Core::GetService<Privacy::IConsentService>();
  const Privacy::ConsentStatus status =
      consent ? consent->GetConsentStatus(UsercentricsID) : Privacy::ConsentStatus::Unknown;
  if (status == Privacy::ConsentStatus::Granted) apply(true);
  if (status == Privacy::ConsentStatus::Denied) apply(false);
}

// --- Push messaging

void AndroidFirebaseMessagingService::Describe(
    Base::TypeBuilder<AndroidFirebaseMessagingService> type) {
  type.Named("Tarvello.Firebase.Android.AndroidFirebaseMessagingService")
      .Inherits<CoreService>()
      .Implements<IFirebaseMessagingService>()
      .Marker(RequiredServices{{"Tarvello.Firebase.IFirebaseService"}});
}

void AndroidFirebaseMessagingService::OnInitialize() {
  // Marks the span in which a token answer also counts as the outcome of initialization; answers
  // handled after this method returns raise no initialization signal.
  initializing = true;
  if (IFirebaseMessagingJava* java = Messaging()) {
    // Must come before fetchToken, which answers through this object.
    java->setCallbackObject(
        std::make_shared<Callbacks<AndroidFirebaseMessagingService>>(*this, lifetime.GetToken()));
    java->fetchToken();
  }
  ProcessIntentExtras();
  initializing = false;
}

void AndroidFirebaseMessagingService::OnDeinitialize() {
  // Restarted first, so callbacks already queued for the main thread find their token dead and are
  // dropped.
  lifetime.Restart();
  if (IFirebaseMessagingJava* java = Messaging()) java->setCallbackObject(nullptr);
}

void AndroidFirebaseMessagingService::ClearMessages() {
  Log::InfoFormat("{0}::ClearNotifications", MessagingName);
  // Clears on the native side only; lastMessageData and the set of processed message ids stay as
  // they are.
  if (IFirebaseMessagingJava* java = Messaging()) java->clearNotifications();
}

void AndroidFirebaseMessagingService::ManualRegisterNotification() {
  Log::InfoFormat("{0}::ManualRegisterNotification", MessagingName);
  if (IFirebaseMessagingJava* java = Messaging()) java->manualRegisterNotification();
}

void AndroidFirebaseMessagingService::OnTokenFetchSucceeded(const std::string& token) {
  Log::InfoFormat("{0} {1} '{2}'.", "AndroidFirebaseMessagingComponent", "OnTokenFetchSucceeded",
                  Native::Masked(token));
  if (initializing) InitializationSucceeded.Raise();
  // Stored before TokenReceived is raised, so a handler that calls PushToken() gets the new token.
  pushToken = token;
  TokenReceived.Raise(token);
}

// Leaves pushToken alone, so a token received earlier stays available after a failed fetch.
void AndroidFirebaseMessagingService::OnTokenFetchFailed(const std::string& message) {
  Log::InfoFormat("{0} {1} '{2}'.", "AndroidFirebaseMessagingComponent", "OnTokenFetchFailed",
                  message);
  if (initializing) InitializationFailed.Raise();
}

void AndroidFirebaseMessagingService::OnMessageReceived(const std::string& messageJson) {
  Log::InfoFormat("{0} {1}.", "AndroidFirebaseMessagingComponent", "OnMessageReceived");
  Log::InfoFormat("Message JSON:\n{0}", messageJson);
  // Cleared before parsing, so the data of an earlier message does not remain when this one cannot
  // be read.
  lastMessageData.clear();
  try {
    std::shared_ptr<PropertyTree> data = ParseObject(messageJson)->GetPropertyTree("data");
    if (!data) throw std::runtime_error("the message has no \"data\" object");
    data->Properties().ForEach([&](const std::string& key, const auto& leaf) {
      Log::InfoFormat("Notification data {0} = {1}", key, leaf->Value());
      // Only prefixed keys are kept, and the prefix stays on: {"data": {"halvorn.screen": "shop",
      // "title": "Hi"}} leaves {"halvorn.screen": "shop"}, while "title" is just logged.
      if (key.starts_with(CustomKeyPrefix)) lastMessageData[key] = leaf->Value();
    });
    MessageReceived.Raise(lastMessageData);
  } catch (const std::exception& error) {
    Log::ErrorFormat("{0} Error while loading json\n{1}\n{2}", MessagingName, error.what(), "");
    // None means the message could not be read; an empty map means it was read but had no prefixed
    // keys.
    MessageReceived.Raise(std::nullopt);
  }
}

// Runs at initialization and again on each FetchMessages, so it can meet the same intent
// repeatedly. With "google.message_id" = "m1", the first run fills lastMessageData and raises
// MessageReceived; a second run fills lastMessageData again but raises nothing, because "m1" is
// already in processedNotifications.
void AndroidFirebaseMessagingService::ProcessIntentExtras() {
  Log::InfoFormat("{0}::ProcessIntentExtras", MessagingName);
  lastMessageData.clear();
  IFirebaseMessagingJava* java = Messaging();
  std::optional<IntentExtras> extras = java ? java->getIntentExtras() : std::nullopt;
  if (!extras) {
    Log::Info("Intent extras null");
    return;
  }
  Log::InfoFormat("Intent extras size: {0}", extras->size());
  if (extras->empty()) return;
  // Gathered apart from lastMessageData because the message id may come after the custom keys, and
  // without an id none of them may be kept.
  std::map<std::string, std::string> found;
  std::optional<std::string> messageId;
  for (const auto& [key, held] : *extras) {
    // A key without a value is treated as an empty text, so it still counts as present, the
    // message id included.
    const std::string value = held.value_or("");
    if (key == IntentExtrasMessageID) messageId = value;
    if (key.starts_with(CustomKeyPrefix)) found[key] = value;
    Log::InfoFormat("Intent extras {0} = {1}", key, value);
  }
  // Extras without a message id do not count as a notification: lastMessageData stays empty, even
  // if prefixed keys were found.
  if (!messageId) return;
  Log::Info("Intent extras contain message, storing data");
  lastMessageData = std::move(found);
  if (processedNotifications.contains(*messageId)) return;
  Log::Info("Intent extras contain new message, sending event");
  MessageReceived.Raise(lastMessageData);
  // Kept in memory only, so a new service object starts with no ids known.
  processedNotifications.insert(*messageId);
}

// --- Crash reports

void AndroidFirebaseCrashlyticsService::Describe(
    Base::TypeBuilder<AndroidFirebaseCrashlyticsService> type) {
  type.Named("Tarvello.Firebase.Android.AndroidFirebaseCrashlyticsService")
      .Inherits<CoreService>()
      .Implements<IFirebaseCrashlyticsService>()
      .Marker(RequiredServices{{"Tarvello.Firebase.IFirebaseService"}});
}

void AndroidFirebaseCrashlyticsService::OnInitialize() {
  // Until consent is granted or denied the action is not called, and the native wrapper keeps its
  // own setting.
  consent.Follow([this](bool enabled) { SetCrashlyticsCollectionEnabled(enabled); });
}

// The overload follows the value's type. A bare text literal converts to bool in preference to
// std::string, so text has to be passed as a std::string to arrive here.
void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key,
                                                     const std::string& value) {
  if (ICrashlyticsJava* java = Crashlytics()) java->setCustomKey(key, value);
}
void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, std::int32_t value) {
  if (ICrashlyticsJava* java = Crashlytics()) java->setCustomKey(key, value);
}
void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, float value) {
  if (ICrashlyticsJava* java = Crashlytics()) java->setCustomKey(key, value);
}
void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, bool value) {
  if (ICrashlyticsJava* java = Crashlytics()) java->setCustomKey(key, value);
}
void AndroidFirebaseCrashlyticsService::LogMessage(const std::string& message) {
  if (ICrashlyticsJava* java = Crashlytics()) java->logMessage(message);
}
void AndroidFirebaseCrashlyticsService::SetUserId(const std::string& identifier) {
  if (ICrashlyticsJava* java = Crashlytics()) java->setUserId(identifier);
}
// Writes to the game's log only and sends no report; the overload that takes a text does send one.
void AndroidFirebaseCrashlyticsService::LogException(const std::exception& exception) {
  Log::InfoFormat("{0} {1} Exception '{2}' not sent. Method obsolete", CrashlyticsName,
                  "LogException", exception.what());
}
void AndroidFirebaseCrashlyticsService::LogException(const std::string& exceptionMessage) {
  if (ICrashlyticsJava* java = Crashlytics()) java->reportException(exceptionMessage);
}
// Called by the consent switch as well as directly. A value set by hand lasts until the next
// legal-consent change that finds consent granted or denied.
void AndroidFirebaseCrashlyticsService::SetCrashlyticsCollectionEnabled(bool enabled) {
  if (ICrashlyticsJava* java = Crashlytics()) java->setCrashlyticsCollectionEnabled(enabled);
}

// --- In-app messages

void AndroidFirebaseInAppMessagingService::Describe(
    Base::TypeBuilder<AndroidFirebaseInAppMessagingService> type) {
  type.Named("Tarvello.Firebase.Android.AndroidFirebaseInAppMessagingService")
      .Inherits<CoreService>()
      .Implements<IFirebaseInAppMessagingService>()
      .Marker(RequiredServices{{"Tarvello.Firebase.IFirebaseService"}});
}

void AndroidFirebaseInAppMessagingService::OnInitialize() {
  if (IInAppMessagingJava* java = InApp()) {
    java->setCallbackObject(std::make_shared<Callbacks<AndroidFirebaseInAppMessagingService>>(
        *this, lifetime.GetToken()));
    java->initialize();
  }
  // Comes after initialize, because Follow may call CollectDataAutomatically at once and that call
  // should reach a wrapper already started.
  consent.Follow([this](bool enabled) { CollectDataAutomatically(enabled); });
}

void AndroidFirebaseInAppMessagingService::OnDeinitialize() {
  // Stops consent changes from reaching the wrapper; the lifetime restart below does the same for
  // message callbacks still queued.
  consent.Stop();
  lifetime.Restart();
  if (IInAppMessagingJava* java = InApp()) java->setCallbackObject(nullptr);
}

void AndroidFirebaseInAppMessagingService::TriggerEvent(const std::string& name) {
  Log::InfoFormat("{0} {1} '{2}'.", InAppName, "TriggerEvent", name);
  if (IInAppMessagingJava* java = InApp()) java->triggerEvent(name);
}
void AndroidFirebaseInAppMessagingService::SuppressMessages(bool value) {
  Log::InfoFormat("{0} {1} '{2}'.", InAppName, "SuppressMessages", value);
  if (IInAppMessagingJava* java = InApp()) java->setMessagesSuppressed(value);
}
void AndroidFirebaseInAppMessagingService::CollectDataAutomatically(bool value) {
  Log::InfoFormat("{0} {1} '{2}'.", InAppName, "CollectDataAutomatically", value);
  if (IInAppMessagingJava* java = InApp()) java->setAutomaticDataCollectionEnabled(value);
}

// Unlike push messages, the custom data is the top-level object itself and its keys need no
// prefix: {"offer": "gold"} is kept whole.
void AndroidFirebaseInAppMessagingService::OnMessageReceived(const std::string& messageJson) {
  Log::InfoFormat("{0} {1}.", "AndroidFirebaseInAppMessagingComponent", "OnMessageReceived");
  Log::InfoFormat("Message JSON:\n{0}", messageJson);
  try {
    std::shared_ptr<PropertyTree> tree = ParseObject(messageJson);
    // Cleared only after parsing succeeded, so a text that is not a JSON object leaves the
    // previous data in place.
    lastMessageData.clear();
    tree->Properties().ForEach([&](const std::string& key, const auto& leaf) {
      Log::InfoFormat("{0} Custom data {1} = {2}", InAppName, key, leaf->Value());
      lastMessageData[key] = leaf->Value();
    });
    MessageReceived.Raise(lastMessageData, std::nullopt);
  } catch (const std::exception& error) {
    Log::WarningFormat("Error while parsing Firebase InApp Messaging custom data. {0}\n{1}\n{2}",
                       "exception", error.what(), "");
    // Listeners get either the data or an error text, with the other argument none.
    MessageReceived.Raise(std::nullopt, std::string(error.what()));
  }
}

}  // namespace Tarvello::Firebase::Android
