#pragma once

#include <string>

namespace Engine {
class Frame;
class GameObject;
class Resources;
class EventSystem;
class Input;
class SceneManager;
}  // namespace Engine

namespace Tarvello::Engine {

/// The engine objects the framework works on: the scene manager whose frame loop drives the
/// framework's host object, and the frame that reports pause, focus and quit. The application
/// binds them once at start-up, before the core initializes; services that need the engine read
/// them here because the bootstrap creates services by name, without arguments.
class EngineContext {
 public:
  static void Bind(::Engine::SceneManager* scenes, ::Engine::Frame* frame);
  static ::Engine::SceneManager* Scenes() { return scenes; }
  static ::Engine::Frame* GetFrame() { return frame; }
  /// The packaged resources (build facts, prototypes, texts); null until bound.
  static void BindResources(::Engine::Resources* bound) { resources = bound; }
  static ::Engine::Resources* GetResources() { return resources; }
  /// The engine's UI event system that routes the window's input; null until bound.
  static void BindEventSystem(::Engine::EventSystem* bound) { eventSystem = bound; }
  static ::Engine::EventSystem* GetEventSystem() { return eventSystem; }
  /// The engine's polled pointer and touch input; null until bound.
  static void BindInput(::Engine::Input* bound) { input = bound; }
  static ::Engine::Input* GetInput() { return input; }

  /// A new root object in `scenes` that survives scene loads: made in the active scene and moved
  /// to the persistent one, or made there directly when no scene is active.
  static ::Engine::GameObject& CreatePersistentObject(::Engine::SceneManager& scenes,
                                                      std::string name);

 private:
  static inline ::Engine::SceneManager* scenes = nullptr;
  static inline ::Engine::Frame* frame = nullptr;
  static inline ::Engine::Resources* resources = nullptr;
  static inline ::Engine::EventSystem* eventSystem = nullptr;
  static inline ::Engine::Input* input = nullptr;
};

}  // namespace Tarvello::Engine
