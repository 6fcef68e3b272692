#pragma once

#include <vector>

#include "engine/scene/GameObject.h"

namespace Simmerak::Legacy {

/// The children of an object that are not destroyed, in order.
inline std::vector<Engine::GameObject*> LiveChildren(const Engine::GameObject& object) {
  std::vector<Engine::GameObject*> children;
  for (Engine::GameObject* child : object.Children())
    if (!child->Destroyed()) children.push_back(child);
  return children;
}

/// Calls `visit` with every live object below `object`, depth first, children in order.
template <typename Visit>
void ForEachDescendant(const Engine::GameObject& object, Visit&& visit) {
  for (Engine::GameObject* child : LiveChildren(object)) {
    visit(*child);
    ForEachDescendant(*child, visit);
  }
}

}  // namespace Simmerak::Legacy
