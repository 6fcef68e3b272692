#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Handle.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/EngineTypes.h"
#include "engine/scene/GameObject.h"

/// Helpers for describing the components that scene files name, shared by every layer above the
/// engine that adds components of its own.
namespace Engine::SceneTypes {

/// A component made on the object a scene file names; the object owns it, so the pointer
/// returned owns nothing.
template <typename T>
std::shared_ptr<T> AttachTo(GameObject* object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object->AddComponent<T>());
}

/// Describes a component under its base: named, and made on its object unless it is abstract.
template <typename T, typename B>
Base::TypeBuilder<T> Component(Base::Registry& registry, std::string_view name) {
  Base::TypeBuilder<T> type(registry);
  type.Named(name).template Inherits<B>().NoFactory();
  if constexpr (!std::is_abstract_v<T>)
    type.template Factory<GameObject*>(&AttachTo<T>);
  else
    type.Abstract();
  return type;
}

/// A scene file's reference to an object puts that object's component of type T in the field, or
/// the object itself for a `GameObject` field; false when the object has no such component.
template <typename T>
bool AssignReference(void* slot, GameObject* object) {
  auto& handle = *static_cast<Base::Handle<T>*>(slot);
  if constexpr (std::is_same_v<T, GameObject>) {
    handle = object;
  } else {
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (object && !component) return false;
    handle = component;
  }
  return true;
}

/// A field that holds one of these components, written in a scene as a reference to its object;
/// a name already registered is left as it is.
template <typename T>
void Reference(Base::Registry& registry, std::string_view name, std::string_view target) {
  if (registry.Find(name)) return;  // another registration made it already
  Base::TypeBuilder<Base::Handle<T>>(registry).Named(name).Struct().Custom().Marker(
      ReferenceValue{std::string(target), &AssignReference<T>});
}

/// The same field under the name scene files use for it: "<target>Reference".
template <typename T>
void AddReference(Base::Registry& registry, std::string_view target) {
  Reference<T>(registry, std::string(target) + "Reference", target);
}

}  // namespace Engine::SceneTypes
