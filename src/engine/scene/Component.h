#pragma once

#include <string_view>

#include "base/Handle.h"
#include "base/Lifetime.h"

namespace Base {
class Routine;
struct RoutineHandle;
}  // namespace Base

namespace Engine {

class CloneMap;
class GameObject;
class SceneManager;
class Transform;

/// A piece of behaviour or data attached to one `GameObject`, which owns it. The engine calls
/// its hooks in a fixed life cycle: `Awake` once, when the object is first active in a loaded
/// scene; `OnEnable` each time it becomes enabled and active in the hierarchy (inside the call
/// that made it so); `Start` once, before its first `Update`; `Update` and `LateUpdate` each
/// frame while enabled and active; `OnDisable` when that ends; `OnDestroy` at the end of the
/// frame in which it, or its object, was destroyed. No hook runs while the object is inactive.
/// An exception escaping a hook is logged and ends that hook alone.
///
/// Handles to a component read as null from the moment it is destroyed; the memory lives on
/// until the end of the frame, so a hook may destroy its own object and go on running.
///
/// Cloning copies a component with its copy constructor (made by `AddComponent` when the type
/// has one) and then lets it point its handles at the copies through `RemapReferences`.
class Component : public Base::Trackable {
 public:
  Component() = default;
  Component(const Component& other) : Base::Trackable(other), enabled(other.enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& Object() const { return *gameObject; }
  bool HasObject() const { return gameObject != nullptr; }
  Transform& GetTransform() const;
  SceneManager& Manager() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  /// Enabled, on an object active in the hierarchy, and not destroyed.
  bool ActiveAndEnabled() const { return live; }
  bool Destroyed() const { return destroyed; }

  /// Ends when the component is destroyed: bind handlers and delayed calls to it.
  const Base::Lifetime& Life() const { return life; }
  /// Ends when the object is deactivated or the component destroyed: routines are bound to it.
  const Base::Lifetime& ActiveLife() const { return activeLife; }

  /// Starts a routine on the scene's runner, bound to `ActiveLife`: it ends when the object is
  /// deactivated or the component destroyed. Refused, with a warning, while the object is
  /// inactive (an empty handle comes back).
  Base::RoutineHandle StartRoutine(Base::Routine routine);
  void StopRoutine(Base::RoutineHandle routine);
  void StopAllRoutines();

  /// Points handles that lead into a cloned subtree at the copies; called on each copy once the
  /// whole subtree is copied. Handles that lead elsewhere are kept.
  virtual void RemapReferences(const CloneMap& map);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnRectTransformDimensionsChange() {}
  /// The object's parent changed.
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class RectTransform;
  using Cloner = Component* (*)(const Component&);

  /// Runs one hook; an exception is logged under `hook` and goes no further.
  void Call(void (Component::*method)(), std::string_view hook);
  void MarkDestroyed();
  bool finalized = false;  // its destroy hooks have run

  GameObject* gameObject = nullptr;
  Cloner cloner = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool live = false;
  bool started = false;
  bool destroyed = false;
  bool routinesStarted = false;
  int updateSlot = -1;
  Base::Lifetime activeLife;
  Base::Lifetime life;  // last member, so it ends first
};

}  // namespace Engine
