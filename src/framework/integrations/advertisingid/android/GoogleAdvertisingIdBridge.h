#pragma once

#include <memory>
#include <string>

namespace Tarvello::AdvertisingId::Android {

/// The listener the native side answers ("com.tarvello.gaid.engineproxy.EngineProxyListener").
/// It may be called on any thread.
class IGaidEngineProxyListener {
 public:
  virtual ~IGaidEngineProxyListener() = default;
  virtual void AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id,
                                         const std::string& errorMessage) = 0;
};

/// The native class "com.tarvello.gaid.GoogleAdvertisingId". It answers every fetch exactly
/// once, also when the identifier cannot be read.
class IGoogleAdvertisingId {
 public:
  static constexpr const char* JavaClassName = "com.tarvello.gaid.GoogleAdvertisingId";
  virtual ~IGoogleAdvertisingId() = default;
  virtual void fetchAdvertisingIdInfo(std::shared_ptr<IGaidEngineProxyListener> listener) = 0;
};

}  // namespace Tarvello::AdvertisingId::Android
