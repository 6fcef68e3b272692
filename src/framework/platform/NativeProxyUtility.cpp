/*
 * Stores the callback receivers in a map from component type to name, and creates the objects that
 * carry them. The map holds handles, not ownership, so an entry can outlast its component and then
 * reads as null. The header's templates call `Find`, `NewProxyObject` and `Register` in that
 * order.
 */
#include "framework/platform/NativeProxyUtility.h"

#include <stdexcept>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/engine/EngineContext.h"

namespace Tarvello {

::Engine::GameObject& NativeProxyUtility::NativeProxyParent() {
  if (::Engine::GameObject* parent = nativeProxyParent.Get()) return *parent;
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  if (!scenes) throw std::logic_error("No scene manager is bound to the framework.");
  ::Engine::GameObject& parent =
      Engine::EngineContext::CreatePersistentObject(*scenes, NativeProxyParentName);
  parent.Transform().SetPosition({0, 0, 0});
  parent.Transform().SetRotation(glm::quat(1, 0, 0, 0));
  nativeProxyParent = &parent;
  return parent;
}

::Engine::Component* NativeProxyUtility::Find(std::type_index type, const std::string& name) {
  auto byType = proxies.find(type);
  if (byType == proxies.end()) return nullptr;
  auto entry = byType->second.find(name);
  return entry == byType->second.end() ? nullptr : entry->second.Get();
}

::Engine::GameObject& NativeProxyUtility::NewProxyObject(const std::string& name) {
  ::Engine::GameObject& object = NativeProxyParent().AddChild(name);
  // Deactivated while it still has no components, so that those added next do not activate before
  // they are configured.
  object.SetActive(false);
  object.Transform().SetLocalPosition({0, 0, 0});
  return object;
}

void NativeProxyUtility::Register(std::type_index type, const std::string& name,
                                  ::Engine::Component& component) {
  // Assignment replaces an entry whose component is gone, which an insert would leave in place.
  proxies[type][name] = &component;
}

bool NativeProxyUtility::Remove(std::type_index type, const std::string& name) {
  auto byType = proxies.find(type);
  if (byType == proxies.end()) return false;
  auto entry = byType->second.find(name);
  if (entry == byType->second.end()) return false;
  ::Engine::Component* component = entry->second.Get();
  // The component pointer is taken out beforehand because erasing invalidates `entry`. A dead
  // entry is dropped too, although the result is then false.
  byType->second.erase(entry);
  if (!component) return false;
  component->Object().Destroy();
  return true;
}

}  // namespace Tarvello
