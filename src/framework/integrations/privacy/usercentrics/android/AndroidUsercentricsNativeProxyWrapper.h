#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/privacy/usercentrics/UsercentricsConsentView.h"
#include "framework/integrations/privacy/usercentrics/android/CoreUsercentricsBridge.h"

namespace Tarvello::Privacy::Usercentrics::Android {

/// Calls the native consent library and receives its answers, which it hands to the main thread
/// before parsing them and calling back the last show's callback.
class AndroidUsercentricsNativeProxy
    : public IEngineProxyListener,
      public std::enable_shared_from_this<AndroidUsercentricsNativeProxy> {
 public:
  static constexpr const char* JavaProxyClassName = ICoreUsercentrics::JavaProxyClassName;
  static constexpr const char* JavaListenerInterfaceName =
      "com.tarvello.privacy.usercentrics.engineproxy.EngineProxyListener";

  void ShowFirstLayerIfNeeded(UsercentricsNativeProxyWrapper::Callback callback);
  void ShowSecondLayer(UsercentricsNativeProxyWrapper::Callback callback);
  void ReinitializeConsent();

  void ResponseReceived(const std::string& responseJsonString) override;
  void ResponseFailed(const std::string& errorMessage) override;

 private:
  void OnResponseReceived(const std::string& json);
  void OnResponseFailed(const std::string& errorMessage);
  void AnswerWithoutBridge();

  UsercentricsNativeProxyWrapper::Callback showCallback;
};

/// The consent platform wrapper over the native library.
class AndroidUsercentricsNativeProxyWrapper : public UsercentricsNativeProxyWrapper {
 public:
  static void Describe(Base::TypeBuilder<AndroidUsercentricsNativeProxyWrapper> type);
  AndroidUsercentricsNativeProxyWrapper();

  void ShowFirstLayerIfNeeded(Callback callback) override;
  void ShowSecondLayer(Callback callback) override;
  void ReinitializeConsent() override;

 private:
  std::shared_ptr<AndroidUsercentricsNativeProxy> nativeProxy;
};

}  // namespace Tarvello::Privacy::Usercentrics::Android
