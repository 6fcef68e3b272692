/*
 * Holds the framework's service slots, life-cycle signals and start and stop sequences as static
 * state, and leaves the work on the services themselves to the one bootstrap object. A start
 * raises `WillInitialize`, loads the local configuration and hands over to the bootstrap, whose
 * completion starts the state machine and reports the result. `Deinitialize` goes the other way,
 * running down the state machine and emptying the "Core" scene before the bootstrap stops the
 * services; `ShutDown` goes to the bootstrap directly. The `deinitializing` flag spans each stop
 * from before its possibly late steps until their completion clears it.
 */
#include "framework/kernel/Core.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/kernel/config/KernelNodes.h"
#include "framework/kernel/services/CoreInitializer.h"
#include "framework/kernel/services/FacadeRoles.h"

namespace Tarvello {

// Each expansion has its own function-local signal, built on the first call, so a handler can
// connect from any static initializer without depending on initialization order.
#define TARVELLO_CORE_SIGNAL(name) \
  Base::Signal<>& Core::name() {   \
    static Base::Signal<> signal;  \
    return signal;                 \
  }
TARVELLO_CORE_SIGNAL(WillInitialize)
TARVELLO_CORE_SIGNAL(InitializationSucceeded)
TARVELLO_CORE_SIGNAL(InitializationFailed)
TARVELLO_CORE_SIGNAL(WillDeinitialize)
TARVELLO_CORE_SIGNAL(Deinitialized)
#undef TARVELLO_CORE_SIGNAL

bool Core::Reach(std::string_view typeName, void* instance, bool apply) {
  using Setter = void (*)(void*);
  // The one table behind both `SetSlot` and `HasSlot`, so a name known to one is known to the
  // other. The cast from `void*` adjusts no address: a pointer to an implementation class must be
  // converted to the slot's type before it is passed in, because a virtual base can lie at another
  // address within the object.
  static const std::unordered_map<std::string_view, Setter> setters = {
      {"Tarvello.Config", [](void* i) { slots.config = static_cast<Tarvello::Config*>(i); }},
      {"Tarvello.Data.IDataService",
       [](void* i) { slots.data = static_cast<Tarvello::Data::IDataService*>(i); }},
      {"Tarvello.Engine.IEngineBehaviourHostService",
       [](void* i) {
         slots.host = static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(i);
       }},
      {"Tarvello.IActivityService",
       [](void* i) { slots.activity = static_cast<Tarvello::IActivityService*>(i); }},
      {"Tarvello.States.IStateService",
       [](void* i) { slots.states = static_cast<Tarvello::States::IStateService*>(i); }},
      {"Tarvello.Input.IInputService",
       [](void* i) { slots.input = static_cast<Tarvello::Input::IInputService*>(i); }},
      {"Tarvello.Assets.IAssetsService",
       [](void* i) { slots.assets = static_cast<Tarvello::Assets::IAssetsService*>(i); }},
      {"Tarvello.Advertisements.IAdvertsService",
       [](void* i) { slots.adverts = static_cast<Tarvello::Advertisements::IAdvertsService*>(i); }},
      {"Tarvello.Audio.IAudioService",
       [](void* i) { slots.audio = static_cast<Tarvello::Audio::IAudioService*>(i); }},
      {"Tarvello.Localization.ILocalizationService",
       [](void* i) {
         slots.localization = static_cast<Tarvello::Localization::ILocalizationService*>(i);
       }},
      {"Tarvello.Plugins.IPluginsService",
       [](void* i) { slots.plugins = static_cast<Tarvello::Plugins::IPluginsService*>(i); }},
      {"RuvexStore.IStoreService",
       [](void* i) { slots.store = static_cast<RuvexStore::IStoreService*>(i); }},
      {"Tarvello.UI.IUIService",
       [](void* i) { slots.ui = static_cast<Tarvello::UI::IUIService*>(i); }},
      {"Tarvello.FilteredLoggerConfigurator.ILoggerConfiguratorService",
       [](void* i) {
         slots.loggerConfigurator =
             static_cast<Tarvello::FilteredLoggerConfigurator::ILoggerConfiguratorService*>(i);
       }},
      {"Tarvello.IRemoteConfigHandler",
       [](void* i) {
         slots.remoteConfigHandler = static_cast<Tarvello::IRemoteConfigHandler*>(i);
       }},
  };
  auto setter = setters.find(typeName);
  if (setter == setters.end()) return false;
  if (apply) setter->second(instance);
  return true;
}

bool Core::SetSlot(std::string_view typeName, void* instance) {
  return Reach(typeName, instance, true);
}

// Tells whether a slot of that type exists, not whether it is filled; with `apply` false the null
// instance is never stored.
bool Core::HasSlot(std::string_view typeName) { return Reach(typeName, nullptr, false); }

CoreInitializer& Core::Bootstrap() {
  static CoreInitializer* bootstrap = new CoreInitializer();  // lives to the end of the process
  return *bootstrap;
}

bool Core::IsInitialized() { return Bootstrap().IsInitialized(); }
bool Core::IsInitializing() { return Bootstrap().IsInitializing(); }

// The own flag covers the time in which the state machine is still shutting down and the bootstrap
// has not been asked to stop yet.
bool Core::IsDeinitializing() { return deinitializing || Bootstrap().IsDeinitializing(); }

// `GetService` casts the result straight back to `T*`, so the pointer must have been made from a
// `T*` for the same `type`.
void* Core::GetServiceErased(std::type_index type) { return Bootstrap().GetService(type); }

namespace {

constexpr const char* CoreSceneName = "Core";

}  // namespace

::Engine::Scene* Core::Scene() {
  if (!sceneManager) return nullptr;
  // Checked on each call, so a pointer from an earlier call should not be kept across an unload:
  // the next call makes a new scene.
  if (!scene || !scene->IsLoaded()) scene = &sceneManager->CreateScene(CoreSceneName);
  return scene.Get();
}

void Core::SetSceneManager(::Engine::SceneManager* manager) {
  sceneManager = manager;
  // Drops the scene of the previous manager; otherwise `Scene()` would go on returning it for as
  // long as it stayed loaded.
  scene.Reset();
}

void Core::Start() {
  CoreInitializer& bootstrap = Bootstrap();
  // Must come before the next line, which reads the setting from the loaded configuration.
  bootstrap.LoadLocalConfig();
  if (bootstrap.ServicesFacadeConfig()->initializeCoreAutomatically) Initialize();
}

void Core::Initialize(std::function<void(bool)> callback) {
  CoreInitializer& bootstrap = Bootstrap();
  // Tested before anything is raised, so an ignored call sends no `WillInitialize` to listeners.
  if (bootstrap.IsInitialized() || bootstrap.IsInitializing()) return;
  WillInitialize().Raise();
  bootstrap.LoadLocalConfig();
  bootstrap.Initialize([callback = std::move(callback)](bool success) {
    if (success) {
      // Having no state machine is not an error: the start still counts as successful.
      if (auto* states = GetService<IStatesFacadeRole>()) states->StartUp();
      InitializationSucceeded().Raise();
    } else {
      InitializationFailed().Raise();
    }
    if (callback) callback(success);
  });
}

void Core::Deinitialize(std::function<void()> callback) {
  WillDeinitialize().Raise();
  deinitializing = true;
  // `mutable` lets the body move `callback` out instead of copying it, so `finish` is good for one
  // run; a second would pass on an emptied callback.
  auto finish = [callback = std::move(callback)]() mutable {
    // The scene's objects go while the services are still up, since the bootstrap is asked to stop
    // only afterwards.
    if (::Engine::Scene* own = Scene())
      for (::Engine::GameObject* root : own->RootObjects()) root->Destroy();
    Bootstrap().Deinitialize(true, [callback = std::move(callback)] {
      // Cleared before the signal and the callback, so both see this flag already down.
      deinitializing = false;
      Deinitialized().Raise();
      if (callback) callback();
    });
  };
  if (auto* states = GetService<IStatesFacadeRole>()) {
    states->ShutDown(std::move(finish));
  } else {
    finish();
  }
}

void Core::ShutDown(bool clearServiceInstances, std::function<void()> callback) {
  // Set ahead of the signal, so a `WillDeinitialize` handler can tell this stop from
  // `Deinitialize` through `IsShuttingDown()`.
  shuttingDown = true;
  WillDeinitialize().Raise();
  deinitializing = true;
  Bootstrap().Deinitialize(clearServiceInstances, [callback = std::move(callback)] {
    deinitializing = false;
    shuttingDown = false;
    Deinitialized().Raise();
    if (callback) callback();
  });
}

void Core::RequestBack() {
  auto* windows = GetService<IWindowsFacadeRole>();
  if (windows && windows->ProcessFocusedWindowBackRequest()) return;
  if (auto* states = GetService<IStatesFacadeRole>()) {
    states->ProcessBackRequest();
    return;
  }
  // Reached only without a state machine. With both present and a focused window that declines the
  // request, the state machine gets it and the window is not hidden here.
  if (windows) windows->HideFocusedWindow();
}

}  // namespace Tarvello
