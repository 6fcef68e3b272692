#pragma once

#include <functional>
#include <string_view>
#include <typeindex>

#include "base/Handle.h"
#include "base/Signal.h"

namespace Engine {
class Scene;
class SceneManager;
}  // namespace Engine

namespace Tarvello {
class Config;
class CoreInitializer;
class IActivityService;
class IRemoteConfigHandler;
}  // namespace Tarvello
namespace Tarvello::Data {
class IDataService;
}
namespace Tarvello::Engine {
class IEngineBehaviourHostService;
}
namespace Tarvello::States {
class IStateService;
}
namespace Tarvello::Input {
class IInputService;
}
namespace Tarvello::Assets {
class IAssetsService;
}
namespace Tarvello::Advertisements {
class IAdvertsService;
}
namespace Tarvello::Audio {
class IAudioService;
}
namespace Tarvello::Localization {
class ILocalizationService;
}
namespace Tarvello::Plugins {
class IPluginsService;
}
namespace RuvexStore {
class IStoreService;
}
namespace Tarvello::UI {
class IUIService;
}
namespace Tarvello::FilteredLoggerConfigurator {
class ILoggerConfiguratorService;
}

namespace Tarvello {

/// The instances in `Core`'s slots.
struct CoreSlots {
  Tarvello::Config* config = nullptr;
  Tarvello::Data::IDataService* data = nullptr;
  Tarvello::Engine::IEngineBehaviourHostService* host = nullptr;
  Tarvello::IActivityService* activity = nullptr;
  Tarvello::States::IStateService* states = nullptr;
  Tarvello::Input::IInputService* input = nullptr;
  Tarvello::Assets::IAssetsService* assets = nullptr;
  Tarvello::Advertisements::IAdvertsService* adverts = nullptr;
  Tarvello::Audio::IAudioService* audio = nullptr;
  Tarvello::Localization::ILocalizationService* localization = nullptr;
  Tarvello::Plugins::IPluginsService* plugins = nullptr;
  RuvexStore::IStoreService* store = nullptr;
  Tarvello::UI::IUIService* ui = nullptr;
  Tarvello::FilteredLoggerConfigurator::ILoggerConfiguratorService* loggerConfigurator = nullptr;
  Tarvello::IRemoteConfigHandler* remoteConfigHandler = nullptr;
};

/// The framework's entry point: one slot per framework service, the life-cycle events of the
/// whole framework, and the operations that start, stop and restart it. Game code and services
/// reach each other only through here. Slots hold the instances the bootstrap created (it owns
/// them); they are null before the first start and after a shut-down that clears instances.
/// Everything here runs on the main thread; completions may come later, but always there.
class Core {
 public:
  /// The engine's start hook, called once after the first scene has loaded: loads the local
  /// configuration and starts the framework when "servicesFacade" asks for it (the default).
  static void Start();

  /// Starts the framework; `callback` gets the result once. Ignored, without a call back, while
  /// the framework is up or starting. On success the state machine starts first, then
  /// `InitializationSucceeded` is raised, then `callback` runs.
  static void Initialize(std::function<void(bool)> callback = {});
  /// Stops the framework, the state machine first; `callback` is called once when done.
  static void Deinitialize(std::function<void()> callback = {});
  /// Stops the framework without the state machine step; with `clearServiceInstances` false the
  /// instances and the slots survive.
  static void ShutDown(bool clearServiceInstances, std::function<void()> callback = {});
  /// Routes a back request: to the focused window when it handles back requests, else to the
  /// state machine, else the focused window is hidden.
  static void RequestBack();

  /// The first service, in initialization order, that is a `T` (whether or not it has finished
  /// initializing); null when none is, or before the first start.
  template <typename T>
  static T* GetService() {
    return static_cast<T*>(GetServiceErased(typeid(T)));
  }
  template <typename T>
  static T* GetModule() {
    return GetService<T>();
  }

  /// The framework's own run-time scene "Core", made when the stored one is gone; services put
  /// their persistent objects in it. Null until a scene manager is given.
  static ::Engine::Scene* Scene();
  /// The scene manager that holds the "Core" scene; the program gives it before the start.
  static void SetSceneManager(::Engine::SceneManager* manager);

  static bool IsInitialized();
  static bool IsInitializing();
  static bool IsShuttingDown() { return shuttingDown; }
  /// Also while a failed start runs down what it had started.
  static bool IsDeinitializing();

  /// The bootstrap object, made on first use.
  static CoreInitializer& Bootstrap();

  static Tarvello::Config* GetConfig() { return slots.config; }
  static Tarvello::Data::IDataService* Data() { return slots.data; }
  static Tarvello::Engine::IEngineBehaviourHostService* EngineBehaviourHost() { return slots.host; }
  static Tarvello::IActivityService* Activity() { return slots.activity; }
  static Tarvello::States::IStateService* States() { return slots.states; }
  static Tarvello::Input::IInputService* Input() { return slots.input; }
  static Tarvello::Assets::IAssetsService* Assets() { return slots.assets; }
  static Tarvello::Advertisements::IAdvertsService* Adverts() { return slots.adverts; }
  static Tarvello::Audio::IAudioService* Audio() { return slots.audio; }
  static Tarvello::Localization::ILocalizationService* Localization() { return slots.localization; }
  static Tarvello::Localization::ILocalizationService* Locale() { return slots.localization; }
  static Tarvello::Plugins::IPluginsService* Plugins() { return slots.plugins; }
  static RuvexStore::IStoreService* Store() { return slots.store; }
  static Tarvello::UI::IUIService* UI() { return slots.ui; }
  static Tarvello::FilteredLoggerConfigurator::ILoggerConfiguratorService* LoggerConfigurator() {
    return slots.loggerConfigurator;
  }
  static Tarvello::IRemoteConfigHandler* RemoteConfigHandler() { return slots.remoteConfigHandler; }

  static Base::Signal<>& WillInitialize();
  static Base::Signal<>& InitializationSucceeded();
  static Base::Signal<>& InitializationFailed();
  static Base::Signal<>& WillDeinitialize();
  static Base::Signal<>& Deinitialized();

  /// Fills or clears the slot whose type has the registered full name `typeName` (an
  /// identifying service type such as "Tarvello.Data.IDataService", "Tarvello.Config" or
  /// "Tarvello.IRemoteConfigHandler"); `instance` must point at an object of exactly that type.
  /// Returns false when no slot has that type.
  static bool SetSlot(std::string_view typeName, void* instance);
  static bool HasSlot(std::string_view typeName);

 private:
  /// Finds the slot for `typeName`; fills it when `apply` is set.
  static bool Reach(std::string_view typeName, void* instance, bool apply);
  static void* GetServiceErased(std::type_index type);

  static inline CoreSlots slots;
  static inline ::Engine::SceneManager* sceneManager = nullptr;
  static inline Base::Handle<::Engine::Scene> scene;
  static inline bool shuttingDown = false;
  static inline bool deinitializing = false;
};

}  // namespace Tarvello
