#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/DateTime.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::Firebase {

/// One value of an analytics event parameter. Kinds the platform cannot carry (a date) are left
/// out of what it receives; `std::monostate` is a missing value.
using AnalyticsValue = std::variant<std::monostate, std::int32_t, std::int64_t, float, double,
                                    std::string, bool, Base::DateTime>;
/// Event parameters in the order they were given.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// The analytics platform as the framework's services use it: events, once-per-install events,
/// the user id and user properties, the consent flag and the app instance id. As a consent
/// consumer it tells whether the player has granted the analytics consent.
class IFirebaseService : public virtual ICoreService, public Privacy::IConsentConsumer {
 public:
  virtual void LogEvent(const std::string& eventName) = 0;
  virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
  /// Logs the event once per install; a mark in the preference store remembers it was sent.
  virtual void LogEventOnce(const std::string& eventName) = 0;
  virtual void SetConsent(bool hasConsent) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  /// None clears the property.
  virtual void SetUserPropertyString(const std::string& name,
                                     const std::optional<std::string>& propertyString) = 0;
  virtual std::string AppInstanceId() const = 0;
  virtual void SetAppInstanceId(const std::string& id) = 0;
};

/// The platform implementation behind `IFirebaseService`, one per process.
class IFirebase : public Privacy::IConsentConsumer {
 public:
  virtual void LogEvent(const std::string& eventName) = 0;
  virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
  virtual void LogEventOnce(const std::string& eventName) = 0;
  virtual void SetConsent(bool hasConsent) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetUserPropertyString(const std::string& name,
                                     const std::optional<std::string>& propertyString) = 0;
  virtual void SetSessionTimeoutDuration(std::int64_t seconds) = 0;
  virtual std::string AppInstanceId() const = 0;
  virtual void SetAppInstanceId(const std::string& id) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

}  // namespace Tarvello::Firebase
