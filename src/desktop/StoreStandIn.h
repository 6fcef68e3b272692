#pragma once

#include <string>

#include "framework/integrations/native/CrossPromoStore.h"

namespace Desktop {

/// The store app of the desktop: a promoted game's store page is an https page, opened through
/// the system's URL opener (which, in a game with no window, only notes it). Any other link, a
/// store scheme of the phone or anything else, is refused with a log line, and no installed
/// game can be started.
class StoreStandIn : public Tarvello::Native::ICrossPromoStore {
 public:
  void Open(const std::string& vendorBundleId, const std::string& storeLink) override;
  void OpenDeeplinkWithIntent(const std::string& vendorBundleId, const std::string& deepLink,
                              bool overlayMode, const std::string& applicationIdentifier) override;
  void OpenAppDirectly(const std::string& bundleId) override;

  /// Whether the stand-in opens `link`: an https address and nothing else.
  static bool Opens(const std::string& link);
};

/// The desktop's package manager: it knows no installed game.
class PackageManagerStandIn : public Tarvello::Native::IPackageManager {
 public:
  bool HasLaunchIntentForPackage(const std::string&) override { return false; }
};

}  // namespace Desktop
