#pragma once

#include <string>

namespace Tarvello::Native {

/// The cross-promotion plug-in's store class: opens a promoted game's store page, a deep link
/// into a store, or the installed game itself.
class ICrossPromoStore {
 public:
  virtual ~ICrossPromoStore() = default;
  virtual void Open(const std::string& vendorBundleId, const std::string& storeLink) = 0;
  virtual void OpenDeeplinkWithIntent(const std::string& vendorBundleId,
                                      const std::string& deepLink, bool overlayMode,
                                      const std::string& applicationIdentifier) = 0;
  virtual void OpenAppDirectly(const std::string& bundleId) = 0;
};

/// The platform's package manager, as far as the installed-app filter asks it.
class IPackageManager {
 public:
  virtual ~IPackageManager() = default;
  /// Whether the package has a launch intent: it is installed and can be started.
  virtual bool HasLaunchIntentForPackage(const std::string& bundleId) = 0;
};

}  // namespace Tarvello::Native
