#pragma once

#include <cstdint>
#include <string>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Native::Permissions {

enum class PermissionStatus : std::int32_t { Granted = 0, Denied = 1 };

/// The outcome of one runtime-permission request.
struct NativePermission {
  NativePermission(std::string name, PermissionStatus status)
      : Name(std::move(name)), Status(status) {}
  std::string Name;
  PermissionStatus Status;
};

/// Checks and requests the device's runtime permissions. Each outcome is raised on the main
/// thread.
class INativePermissionsService : public virtual ICoreService {
 public:
  Base::Signal<const NativePermission&> PermissionRequestCompleted;
  virtual bool IsPermissionGranted(const std::string& permissionName) = 0;
  virtual void RequestRuntimePermission(const std::string& permissionName) = 0;
};

}  // namespace Tarvello::Native::Permissions
