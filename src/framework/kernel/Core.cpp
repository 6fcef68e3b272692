#include "framework/kernel/Core.h"

#include <string>
#include <unordered_map>

namespace Tarvello {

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

bool Core::HasSlot(std::string_view typeName) { return Reach(typeName, nullptr, false); }

}  // namespace Tarvello
