/*
 * Creates one persistent scene object carrying the UI event system component, and destroys it when
 * the service is deinitialized. The shorter constructor reads the engine pointers from
 * `EngineContext` once, so they must be bound before the service is constructed; the other takes
 * them directly. OnInitialize fills the two handles that EventSystem() and OnDeinitialize() rely
 * on.
 */
#include "framework/input/InputService.h"

#include "base/reflection/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"

namespace Tarvello::Input {

void InputConfig::Describe(Base::TypeBuilder<InputConfig> type) {
  type.Named("Tarvello.Input.InputConfig")
      .Module("Tarvello.Core")
      .Field("createEventSystem", &InputConfig::createEventSystem);
}

void InputService::Describe(Base::TypeBuilder<InputService> type) {
  type.Named("Tarvello.Input.InputService")
      .Module("Tarvello.Core")
      .Inherits<CoreService>()
      .Implements<IInputService>();
}

InputService::InputService(InputConfig config)
    : scenes(Engine::EngineContext::Scenes()),
      system(Engine::EngineContext::GetEventSystem()),
      config(config) {}

InputService::InputService(::Engine::SceneManager& scenes, ::Engine::EventSystem* system,
                           InputConfig config)
    : scenes(&scenes), system(system), config(config) {}

void InputService::OnInitialize() {
  // Leaving here keeps both handles empty, so deinitialization finds no object to destroy.
  if (!config.createEventSystem || !scenes) return;
  ::Engine::GameObject& object =
      Engine::EngineContext::CreatePersistentObject(*scenes, "Event System");
  eventSystemObject = &object;
  eventSystem = &object.AddComponent<UiEventSystem>(system);
}

void InputService::OnDeinitialize() {
  // The handle is asked first because the object may already be gone by now.
  if (::Engine::GameObject* object = eventSystemObject.Get()) object->Destroy();
  eventSystemObject.Reset();
  eventSystem.Reset();
}

}  // namespace Tarvello::Input
