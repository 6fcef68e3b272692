#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Tarvello::Firebase::Android {

/// An "android.os.Bundle" of event parameters, in the order they were put. `std::monostate` is
/// a string entry put without text.
struct Bundle {
  using Value =
      std::variant<std::monostate, std::int32_t, std::int64_t, float, double, std::string, bool>;
  std::vector<std::pair<std::string, Value>> entries;
};

/// The listener the native side answers ("com.halvorn.sdk.firebase.core.EngineProxyListener");
/// it may be called on any thread.
class IAnalyticsEngineProxyListener {
 public:
  virtual ~IAnalyticsEngineProxyListener() = default;
  virtual void AppInstanceIdReceived(const std::string& appInstanceId) = 0;
};

/// The native analytics wrapper "com.halvorn.sdk.firebase.core.Analytics". The installed bridge
/// is the wrapper's instance ("getInstance"); the calls are fire-and-forget, and the app
/// instance id asked for with "getAppInstanceId" arrives later through the listener.
class IAnalytics {
 public:
  static constexpr const char* JavaClassName = "com.halvorn.sdk.firebase.core.Analytics";
  virtual ~IAnalytics() = default;
  virtual void setEngineProxyListener(std::shared_ptr<IAnalyticsEngineProxyListener> listener) = 0;
  virtual void getAppInstanceId() = 0;
  virtual void logEvent(const std::string& name) = 0;
  virtual void logEvent(const std::string& name, const Bundle& parameters) = 0;
  virtual void setConsent(bool consent) = 0;
  virtual void setUserId(const std::string& id) = 0;
  /// None clears the property.
  virtual void setUserProperty(const std::string& name,
                               const std::optional<std::string>& value) = 0;
  virtual void setSessionTimeoutDuration(std::int64_t seconds) = 0;
};

}  // namespace Tarvello::Firebase::Android
