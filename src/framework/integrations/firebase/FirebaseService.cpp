/*
 * Passes analytics calls on to the process-wide IFirebase, fetched through FirebaseWrapper on each
 * call, so later calls go to a replacement set with Use. Only user property values are changed on
 * the way, by TruncateIfNecessary. The service itself keeps just a lifetime, which ties the
 * consent relay to the span between OnInitialize and OnDeinitialize.
 */
#include "framework/integrations/firebase/FirebaseService.h"

#include "base/Text.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/firebase/FirebaseWrapper.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Firebase {

void FirebaseService::Describe(Base::TypeBuilder<FirebaseService> type) {
  type.Named("Tarvello.Firebase.FirebaseService")
      .Inherits<CoreService>()
      .Implements<IFirebaseService>()
      .Marker(RequiredServices{{"Tarvello.Privacy.IConsentService"}});
}

void FirebaseService::OnInitialize() {
  IFirebase& platform = FirebaseWrapper::Firebase();
  // Connected before Initialize, so a consent change raised during start-up is relayed too. The
  // platform object can outlive this service, so the lambda, which holds this, is bound to
  // lifetime.
  platform.HasConsentChanged.Connect([this](bool has) { HasConsentChanged.Raise(has); }, lifetime);
  platform.Initialize();
}

void FirebaseService::OnDeinitialize() {
  // Cuts the relay first, so a consent change raised while the platform shuts down does not reach
  // this service's listeners.
  lifetime.Restart();
  FirebaseWrapper::Firebase().Deinitialize();
}

void FirebaseService::LogEvent(const std::string& eventName) {
  FirebaseWrapper::Firebase().LogEvent(eventName);
}

void FirebaseService::LogEvent(const std::string& eventName,
                               const AnalyticsParameters& parameters) {
  FirebaseWrapper::Firebase().LogEvent(eventName, parameters);
}

void FirebaseService::LogEventOnce(const std::string& eventName) {
  FirebaseWrapper::Firebase().LogEventOnce(eventName);
}

void FirebaseService::SetConsent(bool hasConsent) {
  FirebaseWrapper::Firebase().SetConsent(hasConsent);
}

void FirebaseService::SetUserId(const std::string& userId) {
  FirebaseWrapper::Firebase().SetUserId(userId);
}

void FirebaseService::SetUserPropertyString(const std::string& name,
                                            const std::optional<std::string>& propertyString) {
  FirebaseWrapper::Firebase().SetUserPropertyString(name,
                                                    TruncateIfNecessary(name, propertyString));
}

void FirebaseService::SetSessionTimeoutDuration(std::int64_t seconds) {
  FirebaseWrapper::Firebase().SetSessionTimeoutDuration(seconds);
}

std::string FirebaseService::AppInstanceId() const {
  return FirebaseWrapper::Firebase().AppInstanceId();
}

void FirebaseService::SetAppInstanceId(const std::string& id) {
  FirebaseWrapper::Firebase().SetAppInstanceId(id);
}

bool FirebaseService::HasConsent() const { return FirebaseWrapper::Firebase().HasConsent(); }

std::optional<std::string> FirebaseService::TruncateIfNecessary(
    const std::string& name, const std::optional<std::string>& value) {
  // None is kept apart from an empty string, which passes through below as an ordinary value.
  if (!value) {
    Log::WarningFormat(
        "User-property '{0}' received a null value – passing null (clears property).", name);
    return std::nullopt;
  }
  // A value of exactly 36 units passes unchanged; one of 40 is cut to its first 36. Length and cut
  // are both counted in UTF-16 units, not in bytes of the string.
  if (Base::Utf16Length(*value) <= UserPropertyValueMaxLength) return value;
  std::string cut = Base::Utf16Substring(*value, 0, UserPropertyValueMaxLength);
  Log::InfoFormat(
      "Length of the value for '{0}' User Property exceeded {1} characters and will be truncated "
      "before sending to Firebase. Original value: '{2}', Truncated value: '{3}'.",
      name, UserPropertyValueMaxLength, *value, cut);
  return cut;
}

}  // namespace Tarvello::Firebase
