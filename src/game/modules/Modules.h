#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Lifetime.h"

namespace Simmerak::Addons {
class IAddonsModule;
}
namespace Simmerak::Flow {
class IGameplayModule;
}
namespace Simmerak::Store {
class IStoreModule;
class SubscriptionModule;
}  // namespace Simmerak::Store
namespace Simmerak::Tracking {
class ITrackingModule;
}
namespace Simmerak::Tutorial {
class ITutorialModule;
}
namespace Simmerak::UI {
class IUIModule;
}

namespace Simmerak::Modules {

class AsyncInitQueue;
class IAsyncInit;
class IDataModule;
class IAudioModule;
class InitializationErrorPopupSettings;
class ModulesTypesDefinitions;
class VersionCheckModule;
class FlagsAccessModule;
class LocalNotificationsModule;
class ApplicationListenerModule;

/// The game's registry of modules for one framework initialization. `Initialize` creates every
/// module anew and starts them strictly one after the other; the order is the order in which
/// they become usable (data first, then addons, store, game flow, tracking, audio, UI,
/// tutorials, notifications, the application listener). It records the first start-up error for
/// the initial state, saves everything when the application quits, and turns an expired backend
/// session into a full re-initialisation. Game code reaches every module through here; nothing
/// but the start-up sets the slots.
///
/// Modules are shared, and an old set stays alive until the end of the frame in which a new
/// start-up replaced it, so a module may be replaced from inside its own callback.
class Modules {
 public:
  static void Initialize(std::function<void(bool)> callback);
  static void Initialize(const ModulesTypesDefinitions& typeDefinitions,
                         std::function<void(bool)> callback);
  static void Deinitialize();

  /// Keeps `message` (already localized) for the error popup unless this start-up already
  /// recorded an error: the first report wins.
  static void ReportInitializationErrorMessage(const std::string& message);
  static void ReportInitializationErrorMessage(
      std::shared_ptr<InitializationErrorPopupSettings> popupSettings);
  static void ReportInitializationErrorNoInternet();
  /// Asks the initial state for a re-initialisation without an error popup.
  static void SetForSilentReinit();

  static VersionCheckModule* VersionCheck() { return slots.versionCheck.get(); }
  static FlagsAccessModule* FlagsAccess() { return slots.flagsAccess.get(); }
  static IDataModule* Data() { return slots.data.get(); }
  static IAudioModule* Audio() { return slots.audio.get(); }
  static Flow::IGameplayModule* Gameplay() { return slots.gameplay.get(); }
  static Tracking::ITrackingModule* Tracking() { return slots.tracking.get(); }
  static UI::IUIModule* UI() { return slots.ui.get(); }
  static Store::IStoreModule* Store() { return slots.store.get(); }
  static Addons::IAddonsModule* Addons() { return slots.addons.get(); }
  static Tutorial::ITutorialModule* Tutorial() { return slots.tutorial.get(); }
  static Store::SubscriptionModule* Subscription() { return slots.subscription.get(); }
  static LocalNotificationsModule* LocalNotifications() { return slots.localNotifications.get(); }
  static ApplicationListenerModule* ApplicationListener() {
    return slots.applicationListener.get();
  }

  /// The result of the last start-up; false after `Deinitialize`.
  static bool Initialized() { return initialized; }
  /// The first error reported since the last `Initialize`, or null.
  static const InitializationErrorPopupSettings* ErrorPopupSettings() {
    return errorPopupSettings.get();
  }
  static std::shared_ptr<InitializationErrorPopupSettings> SharedErrorPopupSettings() {
    return errorPopupSettings;
  }
  static bool SilentReinitNeeded() { return silentReinitNeeded; }

 private:
  friend class ModulesTestAccess;

  struct Slots {
    std::shared_ptr<VersionCheckModule> versionCheck;
    std::shared_ptr<FlagsAccessModule> flagsAccess;
    std::shared_ptr<IDataModule> data;
    std::shared_ptr<IAudioModule> audio;
    std::shared_ptr<Flow::IGameplayModule> gameplay;
    std::shared_ptr<Tracking::ITrackingModule> tracking;
    std::shared_ptr<UI::IUIModule> ui;
    std::shared_ptr<Store::IStoreModule> store;
    std::shared_ptr<Addons::IAddonsModule> addons;
    std::shared_ptr<Tutorial::ITutorialModule> tutorial;
    std::shared_ptr<Store::SubscriptionModule> subscription;
    std::shared_ptr<LocalNotificationsModule> localNotifications;
    std::shared_ptr<ApplicationListenerModule> applicationListener;
  };

  /// Hands the old modules to the end of the frame.
  static void ReleaseSlots();
  static void OnApplicationQuit();
  static void OnWillValidateSession();
  static void OnSessionValidationFinished();
  static void OnSessionExpired(std::string reason);
  static void ConnectSessionHandlers();
  static void DisconnectSessionHandlers();

  static inline Slots slots;
  static inline std::shared_ptr<AsyncInitQueue> initQueue;
  static inline std::shared_ptr<InitializationErrorPopupSettings> errorPopupSettings;
  static inline bool initialized = false;
  static inline bool silentReinitNeeded = false;
  static inline bool isSessionValidating = false;
  static Base::Lifetime& HandlerLifetime();
};

}  // namespace Simmerak::Modules
