/*
 * Passes the component's own scene object to the ads plug-in's interactive icons on waking, and
 * does nothing when the plug-in service or its ads are absent.
 */
#include "framework/ads/adverts/InteractiveIconInitializer.h"

#include "framework/kernel/Core.h"
#include "framework/kernel/plugins/IAds.h"
#include "framework/kernel/plugins/IPluginsService.h"

namespace Tarvello::Advertisements {

void InteractiveIconInitializer::Awake() {
  Plugins::IPluginsService* plugins = Core::Plugins();
  Plugins::Adverts::IAds* ads = plugins ? plugins->Ads() : nullptr;
  if (ads) ads->InteractiveIcons().InitializeCoreUIInteractiveIcon(Object());
}

}  // namespace Tarvello::Advertisements
