#pragma once

#include "base/Lifetime.h"
#include "game/legacy/ui/Singleton.h"

namespace Tarvello::InAppPurchases {
struct EventArgs;
}

namespace Simmerak::Legacy {

/// Records when the plug-in layer is ready, then listens for the outcome of the in-app
/// products' initialization. Its readiness gates the kitchen's analytics.
class PluginManagerInitialization : public Singleton<PluginManagerInitialization> {
 public:
  bool pluginManagerIsReady = false;

  bool HasInitInapps() const { return hasInitInapps; }
  void SetHasInitInapps(bool value) { hasInitInapps = value; }

  void OnPluginManagerIsReady();
  void InitInnapps();
  void AttachToEvents() {}
  void DetachFromEvents() {}

 protected:
  void Init() override;

 private:
  void CheckInitInapps(Tarvello::InAppPurchases::EventArgs args);
  void FailedInitInapps(Tarvello::InAppPurchases::EventArgs args);

  bool hasInitInapps = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::Legacy
