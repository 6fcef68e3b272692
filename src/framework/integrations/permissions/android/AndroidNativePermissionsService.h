#pragma once

#include <memory>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/permissions/INativePermissionsService.h"
#include "framework/integrations/permissions/android/PermissionsBridge.h"

namespace Tarvello::Native::Permissions::Android {

class AndroidNativePermissionsService;

/// Receives the native outcomes and hands them to the service on the main thread.
class AndroidPermissionsProxy : public IPermissionProxy,
                                public std::enable_shared_from_this<AndroidPermissionsProxy> {
 public:
  static constexpr const char* RequestAllPermissionsJavaMethodName =
      IPermissionRequester::RequestAllPermissionsJavaMethodName;
  AndroidPermissionsProxy(AndroidNativePermissionsService& service, Base::LifetimeToken owner);

  void OnPermissionGranted(const std::string& permissionName) override;
  void OnPermissionDenied(const std::string& permissionName) override;
  /// The handlers for single requests: a final denial is reported as a denial too.
  PermissionCallbacks Callbacks();

 private:
  void Report(const std::string& permissionName, PermissionStatus status);
  AndroidNativePermissionsService* service;
  Base::LifetimeToken owner;
};

/// At start asks for every runtime permission of the application; afterwards checks and
/// requests single permissions and reports each outcome.
class AndroidNativePermissionsService : public INativePermissionsService {
 public:
  static void Describe(Base::TypeBuilder<AndroidNativePermissionsService> type);
  AndroidNativePermissionsService();
  ~AndroidNativePermissionsService() override;

  bool IsPermissionGranted(const std::string& permissionName) override;
  void RequestRuntimePermission(const std::string& permissionName) override;
  bool IsInitialized() const override { return initialized; }
  void Initialize() override;
  void Deinitialize() override;

 private:
  friend class AndroidPermissionsProxy;
  std::shared_ptr<AndroidPermissionsProxy> nativeProxy;
  bool initialized = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Native::Permissions::Android
