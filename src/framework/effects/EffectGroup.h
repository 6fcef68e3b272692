#pragma once

#include <functional>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "framework/effects/EffectData.h"

namespace Tarvello::Effects {

class Effect;

/// Plays the show and hide transitions of one UI element: it collects the transition effects
/// below the element (not those of nested elements) and drives them together on a routine of the
/// element's own component. A transition may turn around mid-way, mirroring its progress; the
/// interrupted one then fails. A transition asked for while the element's object is inactive, so
/// that no routine can run it, fails at once, as one on a destroyed element does.
class EffectGroup {
 public:
  using Callback = std::function<void()>;
  /// Whether a scene object carries a UI element of its own, which hides its subtree.
  using ObscuringTest = std::function<bool(const ::Engine::GameObject&)>;

  EffectGroup(::Engine::Component& rootBehaviour, ObscuringTest carriesElement);
  ~EffectGroup();
  EffectGroup(const EffectGroup&) = delete;
  EffectGroup& operator=(const EffectGroup&) = delete;

  float ShowTransitionTime = 0;
  float HideTransitionTime = 0;

  void PlayShowTransition(Callback success, Callback fail);
  void PlayHideTransition(Callback success, Callback fail);
  void PlayImmediateShowTransition();
  void PlayImmediateHideTransition();
  /// Ends the running transition where it is; its success callback runs.
  void StopTransition();
  /// A transition whose routine ended with its object's activity (the object or a parent was
  /// switched off mid-way) fails, as an interrupted one does, and the group goes idle. Nothing
  /// happens while the routine runs or no transition is pending.
  void FailCutShortTransition();
  void ResetStatus();
  void RecacheEffects();

  EffectState CurrentTransitionMode() const { return currentTransitionMode; }
  float TransitionProgress() const { return progress; }
  bool IsTransitioning() const;
  const std::vector<Base::Handle<Effect>>& Effects() const { return effects; }

  /// The `T` components of `root`'s subtree, not descending into a child whose object passes
  /// `obscured`; all of them when exactly one object of the subtree passes it.
  template <typename T>
  static std::vector<T*> GetComponentsNotObscuredBy(const ::Engine::Component* root,
                                                    const ObscuringTest& obscured);

 private:
  void Play(EffectState direction, Callback success, Callback fail);
  void PlayImmediate(EffectState direction);
  /// Goes idle and calls the pending fail callback.
  void FailPending();
  bool ShouldApplyEffect(const Effect& effect) const;
  void Evaluate(float p);
  void FinalizeEffect(bool setProgress);
  Base::Routine Transition();

  Base::Handle<::Engine::Component> root;
  ObscuringTest carriesElement;
  float progress = 0;
  EffectState currentTransitionMode = EffectState::Idle;
  Callback successCallback;
  Callback failCallback;
  std::vector<Base::Handle<Effect>> effects;
  Base::RoutineHandle routine;
  Base::LifetimeToken routineOwner;  // the root's activity when the routine started
  Base::Lifetime lifetime;           // last member, so it ends first
};

namespace Detail {
template <typename T>
void CollectNotObscured(const ::Engine::GameObject& object, bool isRoot,
                        const EffectGroup::ObscuringTest& obscured, std::vector<T*>& found) {
  if (!isRoot && obscured(object)) return;
  for (T* component : object.GetComponents<T>()) found.push_back(component);
  for (int i = 0; i < object.ChildCount(); ++i)
    CollectNotObscured(object.Child(i), false, obscured, found);
}
template <typename T>
void CollectAll(const ::Engine::GameObject& object, std::vector<T*>& found, int& obscuring,
                const EffectGroup::ObscuringTest& obscured) {
  if (obscured(object)) ++obscuring;
  for (T* component : object.GetComponents<T>()) found.push_back(component);
  for (int i = 0; i < object.ChildCount(); ++i)
    CollectAll(object.Child(i), found, obscuring, obscured);
}
}  // namespace Detail

template <typename T>
std::vector<T*> EffectGroup::GetComponentsNotObscuredBy(const ::Engine::Component* root,
                                                        const ObscuringTest& obscured) {
  std::vector<T*> found;
  if (!root || !root->HasObject()) return found;
  int obscuring = 0;
  Detail::CollectAll(root->Object(), found, obscuring, obscured);
  if (obscuring == 1) return found;
  found.clear();
  Detail::CollectNotObscured(root->Object(), true, obscured, found);
  return found;
}

}  // namespace Tarvello::Effects
