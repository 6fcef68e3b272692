/*
 * Keeps the scene manager and frame as bare static pointers, which it does not own, and builds
 * root objects that must outlive a scene change.
 */
#include "framework/engine/EngineContext.h"

#include "engine/scene/SceneManager.h"

namespace Tarvello::Engine {

void EngineContext::Bind(::Engine::SceneManager* boundScenes, ::Engine::Frame* boundFrame) {
  scenes = boundScenes;
  frame = boundFrame;
}

::Engine::GameObject& EngineContext::CreatePersistentObject(::Engine::SceneManager& scenes,
                                                            std::string name) {
  ::Engine::Scene* active = scenes.ActiveScene();
  ::Engine::GameObject& object =
      (active ? *active : scenes.PersistentScene()).CreateObject(std::move(name));
  // Without this step an object made in the active scene would go away with that scene.
  scenes.KeepAcrossLoads(object);
  return object;
}

}  // namespace Tarvello::Engine
