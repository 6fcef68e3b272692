/*
 * Makes root objects, which the scene owns through its list of roots, and hands out raw pointers
 * to those not destroyed.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Scene::Scene(SceneManager& manager, std::string name) : manager(manager), name(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName) {
  roots.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(objectName))));
  // Refers to the heap object rather than to the vector's slot, so it stays valid if the roots
  // grow during the refresh.
  GameObject& made = *roots.back();
  made.Refresh();
  return made;
}

GameObject& Scene::CreateUiObject(std::string objectName) {
  roots.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(objectName), true)));
  GameObject& made = *roots.back();
  made.NotifyParentChanged();
  made.Refresh();
  return made;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> snapshot;
  for (const auto& root : roots)
    if (!root->Destroyed()) snapshot.push_back(root.get());
  return snapshot;
}

}  // namespace Engine
