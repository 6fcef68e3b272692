#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/firebase/IFirebaseCrashlyticsService.h"
#include "framework/integrations/firebase/IFirebaseMessagingService.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::Firebase::Android {

/// Applies the analytics service's consent ("42vRvlulK96R-F") to one switch: at once when it is
/// decided, and at every later legal-consent change, both ways, until the owner ends.
class ConsentSwitch {
 public:
  static constexpr const char* UsercentricsID = "42vRvlulK96R-F";
  void Follow(std::function<void(bool)> apply);
  void Stop() { lifetime.Restart(); }

 private:
  void Apply();
  std::function<void(bool)> apply;
  Base::Lifetime lifetime;
};

/// Push messaging over the native wrapper: the push token (kept as the last one received, and
/// logged masked), the data of push messages while the game runs and of the notification that
/// launched it. Callbacks are taken on the main thread.
class AndroidFirebaseMessagingService : public CoreService, public IFirebaseMessagingService {
 public:
  static void Describe(Base::TypeBuilder<AndroidFirebaseMessagingService> type);
  static constexpr const char* IntentExtrasMessageID = "google.message_id";
  static constexpr const char* CustomKeyPrefix = "halvorn.";

  Base::Signal<> InitializationSucceeded;
  Base::Signal<> InitializationFailed;

  const std::map<std::string, std::string>& LastMessageData() const override {
    return lastMessageData;
  }
  void ClearMessages() override;
  std::optional<std::string> PushToken() const override { return pushToken; }
  void FetchMessages() override { ProcessIntentExtras(); }
  void ManualRegisterNotification() override;

  void OnMessageReceived(const std::string& messageJson);
  void OnTokenFetchSucceeded(const std::string& token);
  void OnTokenFetchFailed(const std::string& message);

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.Firebase.Android.AndroidFirebaseMessagingService";
  }

 private:
  void ProcessIntentExtras();
  bool initializing = false;
  std::set<std::string> processedNotifications;
  std::map<std::string, std::string> lastMessageData;
  std::optional<std::string> pushToken;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Crash reporting over the native wrapper; collection follows the analytics consent both ways.
class AndroidFirebaseCrashlyticsService : public CoreService, public IFirebaseCrashlyticsService {
 public:
  static void Describe(Base::TypeBuilder<AndroidFirebaseCrashlyticsService> type);
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void SetCustomKey(const std::string& key, std::int32_t value) override;
  void SetCustomKey(const std::string& key, float value) override;
  void SetCustomKey(const std::string& key, bool value) override;
  void LogMessage(const std::string& message) override;
  void SetUserId(const std::string& identifier) override;
  void LogException(const std::exception& exception) override;
  void LogException(const std::string& exceptionMessage) override;
  void SetCrashlyticsCollectionEnabled(bool enabled) override;

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override { consent.Stop(); }
  std::string ServiceTypeName() const override {
    return "Tarvello.Firebase.Android.AndroidFirebaseCrashlyticsService";
  }

 private:
  ConsentSwitch consent;
};

/// In-app messages over the native wrapper; automatic data collection follows the analytics
/// consent both ways.
class AndroidFirebaseInAppMessagingService : public CoreService,
                                             public IFirebaseInAppMessagingService {
 public:
  static void Describe(Base::TypeBuilder<AndroidFirebaseInAppMessagingService> type);
  void TriggerEvent(const std::string& triggerEventName) override;
  void SuppressMessages(bool value) override;
  void CollectDataAutomatically(bool value) override;
  const std::map<std::string, std::string>& LastMessageData() const { return lastMessageData; }
  void OnMessageReceived(const std::string& messageJson);

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.Firebase.Android.AndroidFirebaseInAppMessagingService";
  }

 private:
  ConsentSwitch consent;
  std::map<std::string, std::string> lastMessageData;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Firebase::Android
