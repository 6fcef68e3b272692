/*
 * Turns native permission answers into PermissionRequestCompleted on the main thread. Initialize
 * creates one proxy and hands it to the native requester for the application's whole set; later
 * single requests use the same proxy through the handlers from Callbacks. Both paths end in
 * Report, which tests a lifetime token before it touches the service. Initialize has to run first,
 * since a single request without a proxy is dropped and raises no outcome.
 */
#include "framework/integrations/permissions/android/AndroidNativePermissionsService.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Native::Permissions::Android {

AndroidPermissionsProxy::AndroidPermissionsProxy(AndroidNativePermissionsService& service,
                                                 Base::LifetimeToken owner)
    : service(&service), owner(std::move(owner)) {}

void AndroidPermissionsProxy::Report(const std::string& permissionName, PermissionStatus status) {
  // Outcomes come on native threads; listeners expect the main thread.
  ThreadUtility::ExecuteOnMainThread([target = service, token = owner, permissionName, status] {
    // The service is held as a plain pointer, so the token is tested when the work runs and not
    // when it is handed over: the service may have gone in between.
    if (token.Alive())
      target->PermissionRequestCompleted.Raise(NativePermission(permissionName, status));
  });
}

void AndroidPermissionsProxy::OnPermissionGranted(const std::string& permissionName) {
  Report(permissionName, PermissionStatus::Granted);
}

void AndroidPermissionsProxy::OnPermissionDenied(const std::string& permissionName) {
  Report(permissionName, PermissionStatus::Denied);
}

PermissionCallbacks AndroidPermissionsProxy::Callbacks() {
  PermissionCallbacks callbacks;
  // Needs a proxy owned by a shared_ptr, as Initialize makes it. The captured pointer keeps the
  // proxy alive until the last handler is destroyed.
  auto self = shared_from_this();
  callbacks.PermissionGranted = [self](const std::string& name) {
    self->OnPermissionGranted(name);
  };
  callbacks.PermissionDenied = [self](const std::string& name) { self->OnPermissionDenied(name); };
  // A denial without further asking is a denial too: the caller still learns the outcome.
  callbacks.PermissionDeniedAndDontAskAgain = [self](const std::string& name) {
    self->OnPermissionDenied(name);
  };
  return callbacks;
}

void AndroidNativePermissionsService::Describe(
    Base::TypeBuilder<AndroidNativePermissionsService> type) {
  type.Named("Tarvello.Native.Permissions.Android.AndroidNativePermissionsService")
      .Implements<INativePermissionsService>();
}

AndroidNativePermissionsService::AndroidNativePermissionsService() = default;
AndroidNativePermissionsService::~AndroidNativePermissionsService() = default;

void AndroidNativePermissionsService::Initialize() {
  lifetime.Restart();
  nativeProxy = std::make_shared<AndroidPermissionsProxy>(*this, lifetime.GetToken());
  IRuntimePermissions* runtime = NativeBridge<IRuntimePermissions>::Get();
  IPermissionRequester* requester = NativeBridge<IPermissionRequester>::Get();
  if (runtime && requester)
    requester->requestAllPermissions(runtime->getPackageName(), nativeProxy);
  else
    Log::Warning("AndroidNativePermissionsService: no permission requester is installed.");
  // Set without a requester too: checks and single requests need only IRuntimePermissions.
  initialized = true;
}

void AndroidNativePermissionsService::Deinitialize() {}

bool AndroidNativePermissionsService::IsPermissionGranted(const std::string& permissionName) {
  IRuntimePermissions* runtime = NativeBridge<IRuntimePermissions>::Get();
  // Without a runtime facility every permission counts as not granted.
  return runtime && runtime->HasUserAuthorizedPermission(permissionName);
}

void AndroidNativePermissionsService::RequestRuntimePermission(const std::string& permissionName) {
  ThreadUtility::ExecuteOnMainThread(
      [token = lifetime.GetToken(), proxy = nativeProxy, permissionName] {
        if (!token.Alive() || !proxy) return;
        IRuntimePermissions* runtime = NativeBridge<IRuntimePermissions>::Get();
        // Looked up when the work runs, not when the request was made.
        if (!runtime) {
          // Nothing can grant it: report the refusal so the caller goes on.
          ThreadUtility::QueueForMainThread(
              [proxy, permissionName] { proxy->OnPermissionDenied(permissionName); });
          return;
        }
        runtime->RequestUserPermission(permissionName, proxy->Callbacks());
      });
}

}  // namespace Tarvello::Native::Permissions::Android
