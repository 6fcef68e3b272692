/*
 * Waits for the plug-in service, raises the readiness flag and then subscribes to the result of
 * the in-app products' initialization. Init takes the direct path or the signal path, and both
 * lead to InitInnapps.
 */
#include "game/legacy/tracking/PluginManagerInitialization.h"

#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/purchases/IInAppPurchasesService.h"
#include "framework/purchases/PurchaseEventArgs.h"

namespace Simmerak::Legacy {

// With no plug-in service at all, neither branch runs and the flag stays false, which keeps
// DataTrackingHandler from sending its events.
void PluginManagerInitialization::Init() {
  Tarvello::Plugins::IPluginsService* plugins = Tarvello::Core::Plugins();
  if (plugins && plugins->IsInitialized()) {
    pluginManagerIsReady = true;
    InitInnapps();
  } else if (plugins) {
    plugins->Initialized.Connect(this, &PluginManagerInitialization::OnPluginManagerIsReady,
                                 lifetime);
  }
}

void PluginManagerInitialization::OnPluginManagerIsReady() {
  pluginManagerIsReady = true;
  InitInnapps();
}

void PluginManagerInitialization::InitInnapps() {
  Tarvello::Log::Info("InitInnapps");
  auto* purchases = Tarvello::Core::GetService<Tarvello::InAppPurchases::IInAppPurchasesService>();
  // Without a purchases service there is nothing to listen to, but the plug-in layer still counts
  // as ready.
  if (!purchases) return;
  purchases->ProductsInitializationSucceeded.Connect(
      this, &PluginManagerInitialization::CheckInitInapps, lifetime);
  purchases->ProductsInitializationFailed.Connect(
      this, &PluginManagerInitialization::FailedInitInapps, lifetime);
}

void PluginManagerInitialization::CheckInitInapps(Tarvello::InAppPurchases::EventArgs) {
  Tarvello::Log::Info("Init Inapps Successfull");
  hasInitInapps = true;
}

// Only logs; a flag that is already set stays set.
void PluginManagerInitialization::FailedInitInapps(Tarvello::InAppPurchases::EventArgs) {
  Tarvello::Log::Error("Inapps init fail");
}

}  // namespace Simmerak::Legacy
