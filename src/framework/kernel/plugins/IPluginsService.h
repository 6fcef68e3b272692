#pragma once

#include <string>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Plugins {

/// The plug-in layer's analytics.
class ITracking {
 public:
  virtual ~ITracking() = default;
  /// Logs one event without parameters.
  virtual void LogEvent(const std::string& eventName) = 0;
};

/// The plug-in layer's remote configuration client.
class IConfig {
 public:
  virtual ~IConfig() = default;
  /// Raised each time a newer remote configuration has been downloaded.
  Base::Signal<> NewConfigDownloaded;
  /// The current value of a parameter, or `defaultValue` when it is unknown or nothing was
  /// downloaded.
  virtual std::string GetParameter(const std::string& key, const std::string& defaultValue) = 0;
};

/// The platform bridge's system events.
class ISystem {
 public:
  virtual ~ISystem() = default;
  Base::Signal<> DisableAllTouches;
  Base::Signal<> EnableAllTouches;
  /// Raised when the application returns from the background.
  Base::Signal<> BackFromBackground;
};

class IGameServices;

/// What the kernel uses of the plug-in layer (the `Core::Plugins` slot): whether it has
/// started (`IsInitialized`, with `Initialized` raised when it has), its remote configuration,
/// its analytics and its system events. The layer itself declares the rest.
class IPluginsService : public virtual ICoreService {
 public:
  /// Raised once the layer has finished its own start-up.
  Base::Signal<> Initialized;
  /// Present once the layer is started.
  virtual IConfig* Config() = 0;
  /// Present whenever the slot is filled.
  virtual ITracking* Tracking() = 0;
  /// None when the layer is absent.
  virtual ISystem* System() = 0;
  /// The platform game services; none where the layer offers none.
  virtual IGameServices* GameServices() { return nullptr; }
};

}  // namespace Tarvello::Plugins
