#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/firebase/IFirebaseService.h"

namespace Tarvello::Firebase::Android {

/// The analytics platform over the native "Analytics" wrapper. It follows the player's
/// analytics consent from the consent service and sends nothing the player has not granted:
/// events, once-only events, the user id and user properties wait for a granted status (until
/// the consent service is known they count as not granted). The app instance id the native side
/// reports on its own thread is taken on the main thread.
class AndroidFirebase : public IFirebase {
 public:
  static void Describe(Base::TypeBuilder<AndroidFirebase> type);
  static constexpr const char* UsercentricsID = "42vRvlulK96R-F";
  static constexpr const char* GoogleAnalyticsUsercentricsID = "GqhZxB-iiydzEk";
  static constexpr const char* FirebaseAnalyticsJavaClass =
      "com.halvorn.sdk.firebase.core.Analytics";

  AndroidFirebase();
  ~AndroidFirebase() override;

  void LogEvent(const std::string& eventName) override;
  void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
  void LogEventOnce(const std::string& eventName) override;
  void SetConsent(bool hasConsent) override;
  void SetUserId(const std::string& userId) override;
  void SetUserPropertyString(const std::string& name,
                             const std::optional<std::string>& propertyString) override;
  void SetSessionTimeoutDuration(std::int64_t seconds) override;
  std::string AppInstanceId() const override { return appInstanceId; }
  void SetAppInstanceId(const std::string& id) override { appInstanceId = id; }
  bool IsInitialized() const override { return initialized; }
  void Initialize() override;
  void Deinitialize() override;
  bool HasConsent() const override { return hasConsent; }

  /// The preference that marks a once-only event as sent.
  static std::string TrackedKey(const std::string& eventName);

 private:
  void OnCoreInitialized();
  void CheckConsent();
  void ApplyConsentStatus();
  void CheckGoogleAnalyticsConsent();
  void OnConsentChanged(Privacy::ConsentType type);
  /// Whether the player granted analytics; warns with the status when not.
  bool MayCollect() const;

  bool hasConsent = false;
  bool initialized = false;
  std::string appInstanceId;
  Base::Lifetime coreLifetime;     // the wait for the framework's start
  Base::Lifetime consentLifetime;  // the consent service's subscription
  Base::Lifetime lifetime;         // answers of the native side; last member, so it ends first
};

}  // namespace Tarvello::Firebase::Android
