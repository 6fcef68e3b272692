#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Tarvello::Privacy::Usercentrics::Android {

/// The listener the consent library answers ("com.tarvello.privacy.usercentrics.engineproxy.
/// EngineProxyListener"); it may be called on any thread.
class IEngineProxyListener {
 public:
  virtual ~IEngineProxyListener() = default;
  /// {"consents":[{"templateId":"..","status":true}],"shouldCollectConsent":false}
  virtual void ResponseReceived(const std::string& responseJsonString) = 0;
  virtual void ResponseFailed(const std::string& errorMessage) = 0;
};

/// The singleton of the native consent library ("com.tarvello.privacy.usercentrics.
/// CoreUsercentrics"). Each show answers the listener exactly once, also when it shows nothing.
class ICoreUsercentrics {
 public:
  static constexpr const char* JavaProxyClassName =
      "com.tarvello.privacy.usercentrics.CoreUsercentrics";
  virtual ~ICoreUsercentrics() = default;
  virtual void showFirstLayerIfNeeded(std::shared_ptr<IEngineProxyListener> listener,
                                      bool shouldPauseEngine, std::int32_t popupLayout,
                                      bool forcePopupDisplay) = 0;
  virtual void showSecondLayer(std::shared_ptr<IEngineProxyListener> listener,
                               bool shouldPauseEngine) = 0;
  virtual void reinitialize(const std::optional<std::string>& alternativeRuleSetId) = 0;
};

}  // namespace Tarvello::Privacy::Usercentrics::Android
