/*
 * Passes analytics calls to the native bridge once the consent service reports a granted status.
 * Initialize registers a listener for the app instance id and, once Core is ready, applies the
 * current consent and subscribes to its changes. Status changes update hasConsent and the native
 * side, while events, the user id and user properties ask the service afresh on each call. The id
 * comes back through AppInstanceIdListener, which moves it to the main thread before storing it.
 */
#include "framework/integrations/firebase/android/AndroidFirebase.h"

#include "base/reflection/Enum.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/firebase/android/FirebaseAnalyticsBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Firebase::Android {

namespace {

using Privacy::ConsentStatus;
using Privacy::ConsentType;

// Looked up on each use and tested for null by the callers, so with no bridge installed the native
// calls are skipped.
IAnalytics* Bridge() { return Native::NativeBridge<IAnalytics>::Get(); }

Privacy::IConsentService* ConsentService() { return Core::GetService<Privacy::IConsentService>(); }

ConsentStatus StatusOf(const char* serviceId) {
  Privacy::IConsentService* consent = ConsentService();
  return consent ? consent->GetConsentStatus(serviceId) : ConsentStatus::Unknown;
}

Bundle ToBundle(const AnalyticsParameters& parameters) {
  Bundle bundle;
  for (const auto& [key, value] : parameters) {
    std::visit(
        [&, key = key](const auto& held) {
          using T = std::decay_t<decltype(held)>;
          // Bundle::Value has no date alternative, so dates are dropped at compile time: {"level":
          // 3, "at": a DateTime} becomes a bundle with "level" alone.
          if constexpr (!std::is_same_v<T, Base::DateTime>) bundle.entries.emplace_back(key, held);
        },
        value);
  }
  return bundle;
}

}  // namespace

/// Takes the app instance id on whatever thread the native side reports it, and hands it to the
/// main thread.
class AppInstanceIdListener : public IAnalyticsEngineProxyListener {
 public:
  AppInstanceIdListener(AndroidFirebase& platform, Base::LifetimeToken owner)
      : platform(&platform), owner(std::move(owner)) {}
  void AppInstanceIdReceived(const std::string& appInstanceId) override {
    ThreadUtility::ExecuteOnMainThread([target = platform, token = owner, appInstanceId] {
      // Tested on the main thread just before use, because the platform may have ended while this
      // call was queued; target must not be touched before it.
      if (!token.Alive()) return;
      if (auto* service = Core::GetService<IFirebaseService>())
        service->SetAppInstanceId(appInstanceId);
      else
        target->SetAppInstanceId(appInstanceId);
    });
  }

 private:
  AndroidFirebase* platform;
  Base::LifetimeToken owner;
};

void AndroidFirebase::Describe(Base::TypeBuilder<AndroidFirebase> type) {
  type.Named("Tarvello.Firebase.Android.AndroidFirebase").Implements<IFirebase>();
}

AndroidFirebase::AndroidFirebase() = default;
AndroidFirebase::~AndroidFirebase() = default;

// Gives "event_level_up_tracked" for "level_up". Changing the format would make events already
// marked under the old keys count as unsent.
std::string AndroidFirebase::TrackedKey(const std::string& eventName) {
  return "event_" + eventName + "_tracked";
}

void AndroidFirebase::Initialize() {
  if (initialized) return;
  if (IAnalytics* bridge = Bridge()) {
    // The listener goes in before the id is asked for, so that the answer has a receiver.
    bridge->setEngineProxyListener(
        std::make_shared<AppInstanceIdListener>(*this, lifetime.GetToken()));
    bridge->getAppInstanceId();
  }
  if (Core::IsInitialized())
    OnCoreInitialized();
  else
    Core::InitializationSucceeded().Connect(this, &AndroidFirebase::OnCoreInitialized,
                                            coreLifetime);
  initialized = true;
}

void AndroidFirebase::Deinitialize() {
  initialized = false;
  // Ends both the wait for Core and the consent subscription, so neither can call back after this;
  // a later Initialize sets them up again.
  coreLifetime.Restart();
  consentLifetime.Restart();
}

void AndroidFirebase::OnCoreInitialized() {
  coreLifetime.Restart();
  CheckConsent();
  CheckGoogleAnalyticsConsent();
}

void AndroidFirebase::CheckConsent() {
  Privacy::IConsentService* consent = ConsentService();
  ApplyConsentStatus();
  // Drops an earlier subscription first, so a second run does not leave OnConsentChanged connected
  // twice.
  consentLifetime.Restart();
  if (consent)
    consent->ConsentChanged.Connect(this, &AndroidFirebase::OnConsentChanged, consentLifetime);
}

void AndroidFirebase::ApplyConsentStatus() {
  switch (StatusOf(UsercentricsID)) {
    // Undecided: hasConsent and the native side keep what they had. Unavailable, in contrast,
    // counts as a refusal here.
    case ConsentStatus::Unknown:
      return;
    case ConsentStatus::Granted:
      SetConsent(true);
      return;
    case ConsentStatus::Denied:
    case ConsentStatus::Unavailable:
      SetConsent(false);
      return;
  }
}

void AndroidFirebase::SetConsent(bool has) {
  if (has != hasConsent) {
    hasConsent = has;
    HasConsentChanged.Raise(has);
  }
  // Sent even when nothing changed: hasConsent starts as false, so a first refusal raises no
  // signal but must still reach the native side.
  if (IAnalytics* bridge = Bridge()) bridge->setConsent(has);
}

void AndroidFirebase::OnConsentChanged(ConsentType type) {
  // The type is tested as a set of flags, so a combined value that includes Legal passes.
  if ((static_cast<int>(type) & static_cast<int>(ConsentType::Legal)) == 0) return;
  ApplyConsentStatus();
  CheckGoogleAnalyticsConsent();
}

void AndroidFirebase::CheckGoogleAnalyticsConsent() {
  IAnalytics* bridge = Bridge();
  switch (StatusOf(GoogleAnalyticsUsercentricsID)) {
    case ConsentStatus::Unknown:
      return;
    case ConsentStatus::Granted:
      if (bridge) bridge->setUserProperty("allow_personalized_ads", "true");
      Log::Info("Google Analytics for Firebase consent status granted.");
      return;
    case ConsentStatus::Denied:
      if (bridge) bridge->setUserProperty("allow_personalized_ads", "false");
      Log::Info("Google Analytics for Firebase consent status denied.");
      return;
    // Neither Unavailable nor Unknown touches the property, which keeps the value last set.
    case ConsentStatus::Unavailable:
      Log::Warning("Google Analytics for Firebase consent status is unavailable.");
      return;
  }
}

bool AndroidFirebase::MayCollect() const {
  // Reads the service rather than hasConsent, so calling SetConsent(true) does not open this gate.
  const ConsentStatus status = StatusOf(UsercentricsID);
  if (status == ConsentStatus::Granted) return true;
  Log::WarningFormat("Firebase Consent Status is '{0}'. Won't log Firebase events.",
                     Base::Enum<ConsentStatus>::Name(status));
  return false;
}

void AndroidFirebase::LogEvent(const std::string& eventName) {
  if (!MayCollect()) return;
  if (IAnalytics* bridge = Bridge()) bridge->logEvent(eventName);
}

void AndroidFirebase::LogEvent(const std::string& eventName,
                               const AnalyticsParameters& parameters) {
  if (!MayCollect()) return;
  if (IAnalytics* bridge = Bridge()) bridge->logEvent(eventName, ToBundle(parameters));
}

void AndroidFirebase::LogEventOnce(const std::string& eventName) {
  ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
  const std::string key = TrackedKey(eventName);
  // A missing mark reads as 0, meaning not sent yet. Without a store nothing can be remembered,
  // and each call counts as the first.
  if (store && store->GetInt(key, 0) != 0) return;
  // The mark is used up only by an event that is really sent.
  if (!MayCollect()) return;
  if (store) store->SetInt(key, 1);
  if (IAnalytics* bridge = Bridge()) bridge->logEvent(eventName);
}

void AndroidFirebase::SetUserId(const std::string& userId) {
  if (!MayCollect()) return;
  if (IAnalytics* bridge = Bridge()) bridge->setUserId(userId);
}

void AndroidFirebase::SetUserPropertyString(const std::string& name,
                                            const std::optional<std::string>& propertyString) {
  if (!MayCollect()) return;
  if (IAnalytics* bridge = Bridge()) bridge->setUserProperty(name, propertyString);
}

void AndroidFirebase::SetSessionTimeoutDuration(std::int64_t seconds) {
  // Has no consent check, unlike the setters above, so it goes through under any status.
  if (IAnalytics* bridge = Bridge()) bridge->setSessionTimeoutDuration(seconds);
}

}  // namespace Tarvello::Firebase::Android
