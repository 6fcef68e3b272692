#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "desktop/CallRecord.h"
#include "desktop/LocalFile.h"
#include "framework/integrations/attribution/appsflyer/AppsFlyerBridge.h"
#include "framework/integrations/facebook/FacebookBridge.h"
#include "framework/integrations/firebase/android/FirebaseAnalyticsBridge.h"
#include "framework/integrations/firebase/messaging/MessagingBridges.h"
#include "framework/integrations/firebase/remoteconfig/android/RemoteConfigBridge.h"

namespace Desktop {

/// The identifiers a phone's SDKs keep for the install (app instance id, attribution id, push
/// token), kept across runs in one owner-only file of the data folder.
class SdkIdentifiers {
 public:
  explicit SdkIdentifiers(std::filesystem::path file) : file(std::move(file)) {}
  /// The identifier under `key`, made on first use.
  std::string Get(const std::string& key);

 private:
  std::mutex mutex;
  LocalFile file;
};

/// The analytics SDK on the desktop: nothing leaves the machine. Every call is recorded; an
/// event is collected only while the platform has consent. The app instance id is answered
/// from a worker thread, as the phone's SDK does.
class AnalyticsStandIn : public Tarvello::Firebase::Android::IAnalytics {
 public:
  static constexpr const char* Bridge = "analytics";
  AnalyticsStandIn(std::shared_ptr<CallRecord> record, std::shared_ptr<SdkIdentifiers> ids);

  void setEngineProxyListener(
      std::shared_ptr<Tarvello::Firebase::Android::IAnalyticsEngineProxyListener> listener)
      override;
  void getAppInstanceId() override;
  void logEvent(const std::string& name) override;
  void logEvent(const std::string& name,
                const Tarvello::Firebase::Android::Bundle& parameters) override;
  void setConsent(bool consent) override;
  void setUserId(const std::string& id) override;
  void setUserProperty(const std::string& name, const std::optional<std::string>& value) override;
  void setSessionTimeoutDuration(std::int64_t seconds) override;

  bool Collecting() const { return collecting; }

 private:
  std::shared_ptr<CallRecord> record;
  std::shared_ptr<SdkIdentifiers> ids;
  std::shared_ptr<Tarvello::Firebase::Android::IAnalyticsEngineProxyListener> listener;
  bool collecting = false;
};

/// Remote configuration on the desktop: the values are those of a JSON file in the data folder
/// (flat string values; a test or a person writes it), read at each fetch that reaches the
/// "server". As on the phone, fetches within the minimum interval (on the game clock) are
/// answered from the last values without reading, and a fetch fails while the game is offline.
/// Answers come from a worker thread.
class RemoteConfigStandIn : public Tarvello::Firebase::Android::IFirebaseRemoteConfigWrapper {
 public:
  static constexpr const char* Bridge = "remoteConfig";
  RemoteConfigStandIn(std::filesystem::path valuesFile, std::shared_ptr<CallRecord> record);

  void setEngineProxyListener(
      std::shared_ptr<Tarvello::Firebase::Android::IJavaNativeProxy> proxy) override;
  void initialize(std::int64_t minimumFetchIntervalSeconds) override;
  void fetch() override;

 private:
  std::filesystem::path valuesFile;
  std::shared_ptr<CallRecord> record;
  std::shared_ptr<Tarvello::Firebase::Android::IJavaNativeProxy> proxy;
  std::int64_t minimumFetchIntervalTicks = 0;
  std::optional<std::int64_t> lastFetchTicks;
  Tarvello::Firebase::Android::JavaFetchData last;
};

/// The social network's SDK on the desktop: it initializes, records app events (collected only
/// while automatic logging is on, that is with the legal consent) and fails what a desktop
/// cannot do: login, Graph requests, sharing and invites answer with an error.
class SocialStandIn : public Tarvello::Facebook::IFacebookSdk,
                      public std::enable_shared_from_this<SocialStandIn> {
 public:
  static constexpr const char* Bridge = "social";
  static constexpr const char* Unavailable = "not available on the desktop";
  explicit SocialStandIn(std::shared_ptr<CallRecord> record) : record(std::move(record)) {}

  void Init(const InitSettings& settings, std::function<void(bool hidden)> onHide,
            std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized; }
  bool IsLoggedIn() const override { return false; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                ResultCallback callback) override;
  void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                   ResultCallback callback) override;
  void LogOut() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const Parameters& parameters) override;
  void LogPurchase(float value, const std::string& currency, const Parameters& parameters) override;
  void Api(const std::string& query, const std::string& method, const Parameters& form,
           ResultCallback callback) override;
  void ShareLink(const std::string& link, ResultCallback callback) override;
  void AppRequest(const std::string& message, ResultCallback callback) override;
  void ActivateApp() override;
  void SetDataProcessingOptions(const std::vector<std::string>& options) override;
  void SetAutoLogAppEventsEnabled(bool enabled) override;
  void SetAdvertiserTrackingEnabled(bool enabled) override;

 private:
  void Refuse(const std::string& call, ResultCallback callback);
  std::shared_ptr<CallRecord> record;
  bool initialized = false;
  bool autoLogging = false;
};

/// The attribution SDK on the desktop: its device id is kept across runs; once started it
/// reports, from a worker thread, an organic install (nobody sent the player here); events are
/// recorded, and the purchase connector has no store library to observe.
class AttributionStandIn : public Tarvello::Attribution::AppsFlyer::IAppsFlyer {
 public:
  static constexpr const char* Bridge = "attribution";
  AttributionStandIn(std::shared_ptr<CallRecord> record, std::shared_ptr<SdkIdentifiers> ids)
      : record(std::move(record)), ids(std::move(ids)) {}
  void initSDK(
      const std::string& devKey, const std::string& appId,
      std::shared_ptr<Tarvello::Attribution::AppsFlyer::IAppsFlyerCallbacks> listener) override;
  void subscribeForDeepLink() override;
  void setIsDebug(bool debug) override;
  void enableTCFDataCollection(bool enable) override;
  void setCustomerUserId(const std::string& id) override;
  void setAppInviteOneLinkID(const std::string& oneLinkId) override;
  void startSDK() override;
  void updateServerUninstallToken(const std::string& token) override;
  void sendEvent(const std::string& name, const Parameters& parameters) override;
  void logAdRevenue(const std::string& monetizationNetwork,
                    Tarvello::Attribution::AppsFlyer::MediationNetwork mediation,
                    const std::string& currency, double revenue,
                    const Parameters& parameters) override;
  void setAdditionalData(const Parameters& data) override;
  std::string getAppsFlyerId() override { return ids->Get("attributionId"); }
  bool hasBillingLibrary() override { return false; }
  void initPurchaseConnector(bool) override {}
  void startObservingTransactions() override {}

 private:
  static std::string Json(const Parameters& parameters);
  std::shared_ptr<CallRecord> record;
  std::shared_ptr<SdkIdentifiers> ids;
  std::shared_ptr<Tarvello::Attribution::AppsFlyer::IAppsFlyerCallbacks> listener;
  bool started = false;
};

/// Push messaging on the desktop: a push token kept across runs, answered from a worker thread;
/// no pushes arrive and nothing launched the game.
class PushStandIn : public Tarvello::Firebase::Android::IFirebaseMessagingJava {
 public:
  static constexpr const char* Bridge = "push";
  PushStandIn(std::shared_ptr<CallRecord> record, std::shared_ptr<SdkIdentifiers> ids)
      : record(std::move(record)), ids(std::move(ids)) {}
  void setCallbackObject(
      std::shared_ptr<Tarvello::Firebase::Android::IMessagingCallbacks> callbacks) override;
  void fetchToken() override;
  void clearNotifications() override;
  void manualRegisterNotification() override;
  std::optional<Tarvello::Firebase::Android::IntentExtras> getIntentExtras() override;

 private:
  std::shared_ptr<CallRecord> record;
  std::shared_ptr<SdkIdentifiers> ids;
  std::shared_ptr<Tarvello::Firebase::Android::IMessagingCallbacks> callbacks;
};

/// Crash reports and in-app messages on the desktop: every call recorded; what they carry is
/// collected only while collection is switched on.
class CrashAndMessagesStandIn : public Tarvello::Firebase::Android::ICrashlyticsJava,
                                public Tarvello::Firebase::Android::IInAppMessagingJava {
 public:
  static constexpr const char* CrashBridge = "crashReports";
  static constexpr const char* InAppBridge = "inAppMessages";
  explicit CrashAndMessagesStandIn(std::shared_ptr<CallRecord> record)
      : record(std::move(record)) {}
  void setCustomKey(const std::string& key, const std::string& value) override;
  void setCustomKey(const std::string& key, std::int32_t value) override;
  void setCustomKey(const std::string& key, float value) override;
  void setCustomKey(const std::string& key, bool value) override;
  void logMessage(const std::string& message) override;
  void setUserId(const std::string& identifier) override;
  void reportException(const std::string& message) override;
  void setCrashlyticsCollectionEnabled(bool enabled) override;
  void setCallbackObject(
      std::shared_ptr<Tarvello::Firebase::Android::IMessagingCallbacks> callbacks) override;
  void initialize() override;
  void triggerEvent(const std::string& name) override;
  void setMessagesSuppressed(bool value) override;
  void setAutomaticDataCollectionEnabled(bool value) override;

 private:
  void Crash(const std::string& call, const std::string& arguments);
  std::shared_ptr<CallRecord> record;
  bool crashCollection = false;
  bool inAppCollection = false;
};

}  // namespace Desktop
