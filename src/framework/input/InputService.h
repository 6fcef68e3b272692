#pragma once

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "framework/kernel/CoreService.h"

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Engine {
class EventSystem;
class GameObject;
class SceneManager;
}  // namespace Engine

namespace Tarvello::Input {

/// The "inputConfig" configuration node.
struct InputConfig {
  static void Describe(Base::TypeBuilder<InputConfig> type);
  static constexpr const char* Key = "inputConfig";
  bool createEventSystem = true;
};

/// The component on the "Event System" object: it stands for the engine's UI event system,
/// which routes the window's pointer and key input, in the scene.
class UiEventSystem : public ::Engine::Component {
 public:
  explicit UiEventSystem(::Engine::EventSystem* system) : system(system) {}
  ::Engine::EventSystem* System() const { return system; }

 private:
  ::Engine::EventSystem* system;
};

/// The input service's contract (`Core::Input`).
class IInputService : public virtual ICoreServiceBase {
 public:
  /// The UI event system component, or null when none was created.
  virtual UiEventSystem* EventSystem() const = 0;
};

/// Creates the UI event system object that survives scene loads (`Core::Input`), unless the
/// configuration says not to, and removes it again at deinitialization.
class InputService : public CoreService, public IInputService {
 public:
  static void Describe(Base::TypeBuilder<InputService> type);

  /// On the engine objects bound in `EngineContext`.
  explicit InputService(InputConfig config = {});
  InputService(::Engine::SceneManager& scenes, ::Engine::EventSystem* system,
               InputConfig config = {});

  UiEventSystem* EventSystem() const override { return eventSystem.Get(); }

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override { return "Tarvello.Input.InputService"; }

 private:
  ::Engine::SceneManager* scenes;
  ::Engine::EventSystem* system;
  InputConfig config;
  Base::Handle<::Engine::GameObject> eventSystemObject;
  Base::Handle<UiEventSystem> eventSystem;
};

}  // namespace Tarvello::Input
