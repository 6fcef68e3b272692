/*
 * Carries consent requests to the native library and brings its answers back to the main thread.
 * The wrapper, which the view creates through the registry, forwards each call to a shared proxy
 * object that is also the library's listener. A show stores the callback, reads the config and
 * calls the library; the answer then comes in through ResponseReceived or ResponseFailed, changes
 * thread, and ends in the stored callback. A missing library or an unreadable answer takes the
 * failure path, so the waiting view is still answered.
 */
#include "framework/integrations/privacy/usercentrics/android/AndroidUsercentricsNativeProxyWrapper.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::Privacy::Usercentrics::Android {

namespace {

constexpr const char* ProxyName = "AndroidUsercentricsNativeProxy";
constexpr const char* WrapperName = "AndroidUsercentricsNativeProxyWrapper";
constexpr const char* NoBridge = "No consent platform bridge is installed.";

// Never returns null: without a config or a node, callers get a default node, which means pausing
// the engine, layout Default (0), no forced popup and no alternative rule set.
std::shared_ptr<Configuration::UsercentricsConfigNode> Node() {
  Config* config = Core::GetConfig();
  auto node = config ? config->GetConfigNode<Configuration::UsercentricsConfigNode>(
                           Configuration::UsercentricsConfigNode::ConfigKey)
                     : nullptr;
  return node ? node : std::make_shared<Configuration::UsercentricsConfigNode>();
}

}  // namespace

void AndroidUsercentricsNativeProxy::AnswerWithoutBridge() {
  // The failure goes through the main thread's queue like a real answer, instead of calling back
  // from inside the show call. The weak pointer drops it if the proxy is gone by then.
  ThreadUtility::QueueForMainThread([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->OnResponseFailed(NoBridge);
  });
}

void AndroidUsercentricsNativeProxy::ShowFirstLayerIfNeeded(
    UsercentricsNativeProxyWrapper::Callback callback) {
  Log::InfoFormat("{0}::{1}", ProxyName, "ShowFirstLayerIfNeeded");
  // Stored before the library is called, because the answer may arrive on another thread before
  // that call returns. There is one slot, so a second show replaces a callback still waiting; the
  // view's one-request rule prevents that.
  showCallback = std::move(callback);
  auto node = Node();
  ICoreUsercentrics* library = Native::NativeBridge<ICoreUsercentrics>::Get();
  if (!library) return AnswerWithoutBridge();
  // The layout crosses as its enum number, for example CenterPopup as 3, so renumbering the enum
  // changes what the library receives.
  library->showFirstLayerIfNeeded(shared_from_this(), node->shouldPauseEngine,
                                  static_cast<std::int32_t>(node->popupLayout),
                                  node->forcePopupDisplay);
}

void AndroidUsercentricsNativeProxy::ShowSecondLayer(
    UsercentricsNativeProxyWrapper::Callback callback) {
  Log::InfoFormat("{0}::{1}", ProxyName, "ShowSecondLayer");
  showCallback = std::move(callback);
  auto node = Node();
  ICoreUsercentrics* library = Native::NativeBridge<ICoreUsercentrics>::Get();
  if (!library) return AnswerWithoutBridge();
  library->showSecondLayer(shared_from_this(), node->shouldPauseEngine);
}

// No callback is involved, so without a bridge this does nothing beyond logging.
void AndroidUsercentricsNativeProxy::ReinitializeConsent() {
  Log::InfoFormat("{0}::{1}", ProxyName, "ReinitializeConsent");
  auto node = Node();
  if (ICoreUsercentrics* library = Native::NativeBridge<ICoreUsercentrics>::Get())
    library->reinitialize(node->alternativeRuleSetId);
}

void AndroidUsercentricsNativeProxy::ResponseReceived(const std::string& responseJsonString) {
  // The text is copied into the task because the reference need not outlive this call. The weak
  // pointer turns a late answer into a no-op once nobody owns the proxy.
  ThreadUtility::ExecuteOnMainThread([weak = weak_from_this(), responseJsonString] {
    if (auto self = weak.lock()) self->OnResponseReceived(responseJsonString);
  });
}

void AndroidUsercentricsNativeProxy::ResponseFailed(const std::string& errorMessage) {
  ThreadUtility::ExecuteOnMainThread([weak = weak_from_this(), errorMessage] {
    if (auto self = weak.lock()) self->OnResponseFailed(errorMessage);
  });
}

void AndroidUsercentricsNativeProxy::OnResponseReceived(const std::string& json) {
  Log::InfoFormat("{0}::{1}", ProxyName, "OnResponseReceived");
  Log::Info(json);
  // Declared outside the try so that the callback runs after it; an exception from the callback is
  // then not mistaken for a parse error and answered a second time.
  UsercentricsConsentResult parsed;
  try {
    parsed = UsercentricsConsentResult::FromResponseJsonString(json);
  } catch (const std::exception& error) {
    // A garbled answer still ends the waiting view, as a failure.
    OnResponseFailed(error.what());
    return;
  }
  Log::InfoFormat("shouldCollectConsent: {0} count: {1}", parsed.shouldCollectConsent,
                  static_cast<std::int32_t>(parsed.consents.size()));
  // shouldCollectConsent ends in the log above; the callback receives just the mapped consents.
  if (showCallback) showCallback(parsed.ToConsentViewResult());
}

void AndroidUsercentricsNativeProxy::OnResponseFailed(const std::string& errorMessage) {
  Log::ErrorFormat("{0}::{1} Error message: {2}", ProxyName, "OnResponseFailed", errorMessage);
  // Building the result from a string marks it as a failure, while the consent list above makes a
  // normal answer.
  if (showCallback) showCallback(ConsentViewResult(errorMessage));
}

void AndroidUsercentricsNativeProxyWrapper::Describe(
    Base::TypeBuilder<AndroidUsercentricsNativeProxyWrapper> type) {
  // The declared base is what lets the view's search for inheriting types find this wrapper.
  type.Named("Tarvello.Privacy.Usercentrics.Android.AndroidUsercentricsNativeProxyWrapper")
      .Inherits<UsercentricsNativeProxyWrapper>();
}

// The proxy must be owned by a shared pointer, since it passes shared_from_this to the library; on
// an object without such an owner that call throws.
AndroidUsercentricsNativeProxyWrapper::AndroidUsercentricsNativeProxyWrapper()
    : nativeProxy(std::make_shared<AndroidUsercentricsNativeProxy>()) {}

void AndroidUsercentricsNativeProxyWrapper::ShowFirstLayerIfNeeded(Callback callback) {
  Log::InfoFormat("{0}::ShowFirstLayerIfNeeded", WrapperName);
  nativeProxy->ShowFirstLayerIfNeeded(std::move(callback));
}

void AndroidUsercentricsNativeProxyWrapper::ShowSecondLayer(Callback callback) {
  Log::InfoFormat("{0}::ShowSecondLayer", WrapperName);
  nativeProxy->ShowSecondLayer(std::move(callback));
}

void AndroidUsercentricsNativeProxyWrapper::ReinitializeConsent() {
  Log::InfoFormat("{0}::ReinitializeConsent", WrapperName);
  nativeProxy->ReinitializeConsent();
}

}  // namespace Tarvello::Privacy::Usercentrics::Android
