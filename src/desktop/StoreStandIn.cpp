/*
 * Sends a promoted game's https page to the system's URL opener, and answers any other link, or a
 * request to start an installed game, with a logged warning.
 */
#include "desktop/StoreStandIn.h"

#include "framework/integrations/native/UrlOpener.h"
#include "framework/kernel/Log.h"

namespace Desktop {

bool StoreStandIn::Opens(const std::string& link) {
  return link.rfind("https://", 0) == 0 && Tarvello::Native::UrlOpener::IsWebAddress(link);
}

void StoreStandIn::Open(const std::string&, const std::string& storeLink) {
  if (!Opens(storeLink)) {
    Tarvello::Log::WarningFormat("[Store] Refused to open {0}: only https store pages open here.",
                                 storeLink);
    return;
  }
  Tarvello::Native::UrlOpener::OpenURL(storeLink);
}

void StoreStandIn::OpenDeeplinkWithIntent(const std::string& vendorBundleId,
                                          const std::string& deepLink, bool, const std::string&) {
  Open(vendorBundleId, deepLink);
}

void StoreStandIn::OpenAppDirectly(const std::string& bundleId) {
  Tarvello::Log::WarningFormat("[Store] {0} is not installed on this computer.", bundleId);
}

}  // namespace Desktop
