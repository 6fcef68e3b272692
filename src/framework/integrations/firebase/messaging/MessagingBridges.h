#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarvello::Firebase::Android {

/// What the native messaging wrappers call back, by method name with one text, on any thread.
class IMessagingCallbacks {
 public:
  virtual ~IMessagingCallbacks() = default;
  virtual void OnMessageReceived(const std::string& messageJson) = 0;
  virtual void OnTokenFetchSucceeded(const std::string& token) = 0;
  virtual void OnTokenFetchFailed(const std::string& message) = 0;
};

/// The extras of the intent that launched the game: keys and their values' texts (none for a
/// key the bundle holds nothing under).
using IntentExtras = std::vector<std::pair<std::string, std::optional<std::string>>>;

/// The push-messaging wrapper "com.halvorn.plugins.firebase.messaging.HVFirebaseMessagingService".
class IFirebaseMessagingJava {
 public:
  static constexpr const char* JavaClassName =
      "com.halvorn.plugins.firebase.messaging.HVFirebaseMessagingService";
  virtual ~IFirebaseMessagingJava() = default;
  /// Where the wrapper sends its callbacks (the "ENGINE_SCENE_OBJECT" it publishes).
  virtual void setCallbackObject(std::shared_ptr<IMessagingCallbacks> callbacks) = 0;
  virtual void fetchToken() = 0;
  virtual void clearNotifications() = 0;
  virtual void manualRegisterNotification() = 0;
  /// The current activity's "getIntentExtras"; none for no extras.
  virtual std::optional<IntentExtras> getIntentExtras() = 0;
};

/// The crash-report wrapper "com.halvorn.sdk.firebase.FCrashlytics".
class ICrashlyticsJava {
 public:
  static constexpr const char* JavaClassName = "com.halvorn.sdk.firebase.FCrashlytics";
  virtual ~ICrashlyticsJava() = default;
  virtual void setCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void setCustomKey(const std::string& key, std::int32_t value) = 0;
  virtual void setCustomKey(const std::string& key, float value) = 0;
  virtual void setCustomKey(const std::string& key, bool value) = 0;
  virtual void logMessage(const std::string& message) = 0;
  virtual void setUserId(const std::string& identifier) = 0;
  virtual void reportException(const std::string& message) = 0;
  virtual void setCrashlyticsCollectionEnabled(bool enabled) = 0;
};

/// The in-app messaging wrapper
/// "com.halvorn.sdk.firebaseinappmessaging.NativeFirebaseInAppMessaging".
class IInAppMessagingJava {
 public:
  static constexpr const char* JavaClassName =
      "com.halvorn.sdk.firebaseinappmessaging.NativeFirebaseInAppMessaging";
  virtual ~IInAppMessagingJava() = default;
  virtual void setCallbackObject(std::shared_ptr<IMessagingCallbacks> callbacks) = 0;
  virtual void initialize() = 0;
  virtual void triggerEvent(const std::string& name) = 0;
  virtual void setMessagesSuppressed(bool value) = 0;
  virtual void setAutomaticDataCollectionEnabled(bool value) = 0;
};

}  // namespace Tarvello::Firebase::Android
