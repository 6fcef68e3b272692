#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Plugins {

namespace Adverts {
class IAds;
}
namespace Store {
class IStoreNative;
}
namespace Social {
class ISocial;
}
namespace PushNotifications {
class IPushNotification;
}
namespace LocalNotifications {
class ILocalNotification;
}
namespace Leaderboards {
class IGameServices;
}

/// Where the player is, as the plug-in layer reports it.
enum class GameState : std::int32_t { Gameplay = 0, MainMenu = 1, Store = 2 };

enum class GameAnalyticsProgressionStatus : std::int32_t { Start = 1, Complete = 2, Fail = 3 };
enum class GameAnalyticsResourceFlowType : std::int32_t { Source = 1, Sink = 2 };

/// The plug-in layer's analytics: a generic event stream and older per-vendor event kinds.
class ITracking {
 public:
  virtual ~ITracking() = default;
  Base::Signal<> ExponeaReady;
  Base::Signal<> ExponeaSessionEnded;
  Base::Signal<> ExponeaSessionStarted;
  Base::Signal<> ExponeaFirstRan;
  Base::Signal<> ExponeaParametersUpdateRequired;
  Base::Signal<const std::string&, const std::string&, const std::string&, const std::string&>
      ExponeaPurchaseSuccessful;

  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void LogEvent(const std::string& eventName) = 0;
  virtual void LogEvent(const std::string& eventName,
                        const std::map<std::string, std::string>& parameters) = 0;
  virtual void LogFiksuEvent(const std::string& eventName) = 0;
  virtual void LogGAEvent(const std::vector<std::string>& parameters, float value) = 0;
  virtual void LogGAEvent(const std::vector<std::string>& parameters) = 0;
  virtual void LogGABusinessEvent(const std::string& currency, std::int32_t ammount,
                                  const std::string& itemType, const std::string& itemId,
                                  const std::string& cartType, const std::string& receipt) = 0;
  virtual void LogGAProgressionEvent(GameAnalyticsProgressionStatus progressionStatus,
                                     const std::string& progression1,
                                     const std::string& progression2,
                                     const std::string& progression3, std::int32_t score) = 0;
  virtual void LogGAProgressionEvent(GameAnalyticsProgressionStatus progressionStatus,
                                     const std::string& progression1,
                                     const std::string& progression2,
                                     const std::string& progression3) = 0;
  virtual void LogGAResourcessEvent(GameAnalyticsResourceFlowType flowType,
                                    const std::string& currency, std::int32_t amount,
                                    const std::string& itemType, const std::string& itemId) = 0;
  // Exponea is retired: callers should remove their uses; the operations stay answered.
  virtual void IdentifyExponeaUser(const std::string& userIdentity) = 0;
  virtual std::string GetExponeaInappBaseCost(const std::string& inappId) = 0;
  virtual std::int32_t GetExponeaSessionNumber() = 0;
  virtual void UpdateExponeaParameter(const std::string& parameterKey,
                                      const std::string& parameterValue) = 0;
  virtual void UpdateExponeaParameters(const std::map<std::string, std::string>& parameters) = 0;
  virtual void LogExponeaEvent(const std::string& eventName) = 0;
  virtual void LogExponeaEvent(const std::string& eventName,
                               const std::map<std::string, std::string>& parameters) = 0;
};

/// The plug-in layer's game parameters.
class IConfig {
 public:
  virtual ~IConfig() = default;
  /// Raised each time a newer remote configuration has been downloaded.
  Base::Signal<> NewConfigDownloaded;
  virtual bool IsConfigDownloaded() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool IsInReview() const = 0;
  /// The current value of a parameter, or `defaultValue` when it is unknown or nothing was
  /// downloaded.
  virtual std::string GetParameter(const std::string& key, const std::string& defaultValue) = 0;
};

enum class VibrationLevel : std::int32_t { Lowest = 0, Low = 1, Medium = 2, High = 3, Highest = 4 };

/// The plug-in layer's device services.
class ISystem {
 public:
  virtual ~ISystem() = default;
  Base::Signal<> EnableAllTouches;
  Base::Signal<> DisableAllTouches;
  /// Raised when the application comes back from the background.
  Base::Signal<> BackFromBackground;
  Base::Signal<const std::string&> StartWithShortcutItem;

  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void CopyToClipboard(const std::string& text) = 0;
  virtual std::string GetDeviceLocalization() = 0;
  virtual std::string GetDeviceLanguage() = 0;
  virtual std::string GetDeviceTypeString() = 0;
  virtual void Vibrate() = 0;
  virtual void Vibrate(VibrationLevel vibrationLevel) = 0;
  virtual void EnableOnDemandVibration() = 0;
  virtual void DisableOnDemandVibration() = 0;
  virtual bool IsOnDemandVibrationEnabled() = 0;
};

/// The plug-in layer (the `Core::Plugins` slot): one facade over ads, tracking, social networks,
/// system queries, push and local notifications, game parameters and game services. Whether it
/// has started is `IsInitialized`, with `Initialized` raised when it has.
class IPluginsService : public virtual ICoreService {
 public:
  /// Raised once the layer has finished its own start-up.
  Base::Signal<> Initialized;
  /// Never raised by the simulated layer.
  Base::Signal<> ResetInapps;

  virtual Plugins::GameState GameState() const = 0;
  virtual Plugins::Adverts::IAds* Ads() = 0;
  /// The store slot is retired: purchases go through the in-app purchase service.
  virtual Plugins::Store::IStoreNative* Store() = 0;
  virtual Plugins::Social::ISocial* Social() = 0;
  /// None when the layer is absent.
  virtual Plugins::ISystem* System() = 0;
  virtual Plugins::PushNotifications::IPushNotification* PushNotification() = 0;
  virtual Plugins::LocalNotifications::ILocalNotification* LocalNotification() = 0;
  /// Present whenever the slot is filled.
  virtual Plugins::ITracking* Tracking() = 0;
  /// Present once the layer is started.
  virtual Plugins::IConfig* Config() = 0;
  virtual Plugins::Leaderboards::IGameServices* GameServices() = 0;
  /// Retired: consent lives in the consent service. Throws.
  virtual void* Privacy() = 0;
  virtual void SetGameState(Plugins::GameState gameState) = 0;
};

}  // namespace Tarvello::Plugins
