/*
 * Starts the native review flow and brings its end back to the service on the main thread. A
 * launch hands the shared proxy to the library; the proxy passes the end on, and the service then
 * runs the waiting callbacks and raises its signal. The proxy can outlive the service, so its raw
 * pointer is used only behind the lifetime token.
 */
#include "framework/integrations/rateme/android/AndroidRateMeService.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Log.h"

namespace Tarvello::RateMe::Android {

AndroidRateMeProxy::AndroidRateMeProxy(AndroidRateMeService& service, Base::LifetimeToken owner)
    : service(&service), owner(std::move(owner)) {}

void AndroidRateMeProxy::OnReviewFlowFinished() {
  // The token is tested inside the task, not here, because the service may be gone by the time the
  // task runs.
  ThreadUtility::ExecuteOnMainThread([target = service, token = owner] {
    if (token.Alive()) target->OnReviewFlowFinished();
  });
}

void AndroidRateMeService::Describe(Base::TypeBuilder<AndroidRateMeService> type) {
  type.Named("Tarvello.RateMe.Android.AndroidRateMeService")
      .Inherits<CoreService>()
      .Implements<IRateMeService>();
}

AndroidRateMeService::AndroidRateMeService()
    : rateMeProxy(std::make_shared<AndroidRateMeProxy>(*this, lifetime.GetToken())) {}

AndroidRateMeService::~AndroidRateMeService() = default;

void AndroidRateMeService::LaunchReviewFlow() {
  Log::InfoFormat("{0}: Launching review flow.", "AndroidRateMeService");
  IRateMe* library = Native::NativeBridge<IRateMe>::Get();
  if (!library) {
    // Nothing to show: the flow ends at once, on a later frame.
    ThreadUtility::QueueForMainThread([proxy = rateMeProxy] { proxy->OnReviewFlowFinished(); });
    return;
  }
  library->requestAndLaunchReviewFlow(rateMeProxy);
}

void AndroidRateMeService::LaunchReviewFlow(std::function<void()> callback) {
  pendingCallbacks.push_back(std::move(callback));
  LaunchReviewFlow();
}

void AndroidRateMeService::OnReviewFlowFinished() {
  // Every launch waiting so far ends with this flow, each callback once.
  std::vector<std::function<void()>> finished = std::move(pendingCallbacks);
  // A moved-from vector has unspecified content; clearing it gives a callback that launches again
  // an empty list for the next flow.
  pendingCallbacks.clear();
  for (auto& callback : finished)
    if (callback) callback();
  ReviewFlowFinished.Raise();
}

}  // namespace Tarvello::RateMe::Android
