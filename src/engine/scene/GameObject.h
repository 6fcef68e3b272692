#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"

namespace Engine {

class Scene;
class Transform;

/// A named node of a scene: a layer, an active flag, an ordered list of children that it owns,
/// and an ordered list of components, the first of which is always its `Transform` (or
/// `RectTransform`). Objects are made through `Scene::CreateObject` or `AddChild` and belong to
/// their scene; hold them by `Base::Handle`.
///
/// `Destroy` takes effect at once for everyone looking (handles read as null, the object is no
/// longer found, updated or hit by the pointer) but the memory is freed only at the end of the
/// frame, after `OnDisable` and `OnDestroy` have run, so an object may destroy itself or its
/// parent from inside any of its own callbacks.
class GameObject : public Base::Trackable {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }
  Engine::Scene& Scene() const { return *scene; }
  SceneManager& Manager() const;

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const;
  /// Runs the `OnEnable` or `OnDisable` hooks of everything it changes before returning.
  void SetActive(bool active);
  bool Destroyed() const { return destroyed; }
  void Destroy();

  Engine::Transform& Transform() const;
  GameObject* Parent() const { return parent; }
  /// Moves this object under `newParent` (null: to the roots of its scene), at the end of the
  /// parent's children. With `keepWorld`, its world position, rotation and scale stay put;
  /// without, its local values do. An object cannot move under itself or a descendant.
  void SetParent(GameObject* newParent, bool keepWorld = true);
  /// A new child, at the end. Under an object with a `RectTransform`, it gets one too.
  GameObject& AddChild(std::string childName);
  int ChildCount() const { return static_cast<int>(children.size()); }
  GameObject& Child(int index) const { return *children.at(static_cast<std::size_t>(index)); }
  /// A snapshot: safe to walk while the hierarchy changes.
  std::vector<GameObject*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const GameObject& ancestor) const;
  /// A descendant by name, inactive ones included; "a/b" walks down one level per part.
  GameObject* FindChild(std::string_view path) const;
  /// Names from the root down, joined by "/".
  std::string Path() const;

  /// A `RectTransform` replaces the transform in place, keeping its local values (and so its
  /// place); the old one is freed at the end of the frame.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    if constexpr (std::is_base_of_v<Engine::Transform, T>) {
      static_assert(sizeof...(Args) == 0);
      auto transform = std::make_unique<T>();
      transform->cloner = [](const Component& from) -> Component* {
        return new T(static_cast<const T&>(from));
      };
      return static_cast<T&>(InstallTransform(std::move(transform)));
    } else {
      auto component = std::make_unique<T>(std::forward<Args>(args)...);
      if constexpr (std::is_copy_constructible_v<T>)
        component->cloner = [](const Component& from) -> Component* {
          return new T(static_cast<const T&>(from));
        };
      return static_cast<T&>(Attach(std::move(component)));
    }
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components)
      if (auto* found = Match<T>(component.get())) return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components)
      if (auto* match = Match<T>(component.get())) found.push_back(match);
    return found;
  }
  /// This object first, then its descendants depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return ComponentCast<T>(FindInChildren(&Is<T>, includeInactive));
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* component : CollectInChildren(&Is<T>, includeInactive))
      found.push_back(ComponentCast<T>(component));
    return found;
  }
  /// This object first, then its ancestors.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    return ComponentCast<T>(FindInParents(&Is<T>, includeInactive));
  }
  std::vector<Component*> Components() const;
  /// Calls `visit` with each component not destroyed, in order, as `Components()` lists them but
  /// without copying the list: for passes run every frame that add and destroy no component.
  template <typename Visit>
  void ForEachComponent(Visit&& visit) const {
    for (const auto& component : components)
      if (!component->Destroyed()) visit(component.get());
  }
  /// Destroys one component at the end of the frame; the transform cannot be removed.
  void DestroyComponent(Component& component);
  /// Whether a layout controller lies on this object or below it (destroyed or disabled ones
  /// may count until they are freed), so a layout pass can pass over the rest of a tree.
  bool HoldsLayoutControllers() const { return layoutControllers > 0; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  friend class Transform;
  friend class RectTransform;
  using Predicate = bool (*)(Component*);

  GameObject(Engine::Scene& scene, std::string name, bool rect = false);

  template <typename T>
  static T* Match(Component* component) {
    return component->Destroyed() ? nullptr : ComponentCast<T>(component);
  }
  template <typename T>
  static bool Is(Component* component) {
    return Match<T>(component) != nullptr;
  }
  Component& Attach(std::unique_ptr<Component> component);
  Engine::Transform& InstallTransform(std::unique_ptr<Engine::Transform> transform);
  Component* FindInChildren(Predicate predicate, bool includeInactive) const;
  std::vector<Component*> CollectInChildren(Predicate predicate, bool includeInactive) const;
  Component* FindInParents(Predicate predicate, bool includeInactive) const;

  /// Brings every component's enabled state in line with the hierarchy, this object and down.
  void Refresh();
  void RefreshComponent(Component& component);
  bool Live() const;
  void MarkDestroyed();
  void SetScene(Engine::Scene& newScene);
  std::unique_ptr<GameObject> Detach();
  void NotifyParentChanged();
  static bool ControlsLayout(Component& component);
  /// Adds to the layout controllers counted here and in every ancestor.
  void CountLayoutControllers(int change);
  /// Frees a component that has gone through its destroy hooks.
  void Remove(Component& component);

  std::string name;
  int layer = 0;
  bool activeSelf = true;
  bool destroyed = false;
  bool dormant = false;  // a clone being built: no hooks run under it yet
  Engine::Scene* scene;
  GameObject* parent = nullptr;
  int layoutControllers = 0;  // on this object and below
  std::vector<std::unique_ptr<GameObject>> children;
  std::vector<std::unique_ptr<Component>> components;
};

}  // namespace Engine
