#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/firebase/IFirebaseService.h"

namespace Tarvello::Firebase {

/// The analytics service: every call goes to the process's one platform implementation
/// (`FirebaseWrapper::Firebase`), user property values cut to what the platform keeps.
class FirebaseService : public CoreService, public IFirebaseService {
 public:
  static void Describe(Base::TypeBuilder<FirebaseService> type);
  static constexpr std::size_t UserPropertyValueMaxLength = 36;

  void LogEvent(const std::string& eventName) override;
  void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
  void LogEventOnce(const std::string& eventName) override;
  void SetConsent(bool hasConsent) override;
  void SetUserId(const std::string& userId) override;
  void SetUserPropertyString(const std::string& name,
                             const std::optional<std::string>& propertyString) override;
  void SetSessionTimeoutDuration(std::int64_t seconds);
  std::string AppInstanceId() const override;
  void SetAppInstanceId(const std::string& id) override;
  bool HasConsent() const override;

  /// The value as the platform receives it: none stays none (logged), longer values are cut.
  static std::optional<std::string> TruncateIfNecessary(const std::string& name,
                                                        const std::optional<std::string>& value);

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override { return "Tarvello.Firebase.FirebaseService"; }

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Firebase
