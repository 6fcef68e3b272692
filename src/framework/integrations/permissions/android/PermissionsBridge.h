#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Tarvello::Native::Permissions::Android {

/// The proxy the native requester reports to ("com.halvorn.nativepermissions.PermissionProxy");
/// called on any thread.
class IPermissionProxy {
 public:
  virtual ~IPermissionProxy() = default;
  virtual void OnPermissionGranted(const std::string& permissionName) = 0;
  virtual void OnPermissionDenied(const std::string& permissionName) = 0;
};

/// The native "com.halvorn.nativepermissions.PermissionRequester".
class IPermissionRequester {
 public:
  static constexpr const char* JavaClassName = "com.halvorn.nativepermissions.PermissionRequester";
  static constexpr const char* RequestAllPermissionsJavaMethodName = "requestAllPermissions";
  virtual ~IPermissionRequester() = default;
  /// Asks for all runtime permissions of the application and reports each outcome.
  virtual void requestAllPermissions(const std::string& packageName,
                                     std::shared_ptr<IPermissionProxy> proxy) = 0;
};

/// The handlers of one single-permission request; each may be called on any thread.
struct PermissionCallbacks {
  std::function<void(const std::string&)> PermissionGranted;
  std::function<void(const std::string&)> PermissionDenied;
  /// Denied, and the player asked not to be asked again.
  std::function<void(const std::string&)> PermissionDeniedAndDontAskAgain;
};

/// The engine's runtime-permission facility and the current activity.
class IRuntimePermissions {
 public:
  virtual ~IRuntimePermissions() = default;
  virtual std::string getPackageName() = 0;
  virtual bool HasUserAuthorizedPermission(const std::string& permissionName) = 0;
  /// Calls exactly one of the handlers, later.
  virtual void RequestUserPermission(const std::string& permissionName,
                                     PermissionCallbacks callbacks) = 0;
};

}  // namespace Tarvello::Native::Permissions::Android
