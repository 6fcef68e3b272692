#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/Handle.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "engine/scene/Component.h"
#include "framework/effects/EffectData.h"

namespace Engine {
class GameObject;
}

namespace Tarvello::Effects {

class Effector;

/// Animates a scene object over a normalized timeline from 0 to 1 through its effectors (fade,
/// scale, rotate, shake, slide, particles, sound). The effect owns the timeline: duration, curve,
/// time scale, segments (play, play reversed, wait, loop), direction, pausing with its object and
/// the finish events. An independent effect plays by its own commands; a transition effect is
/// driven by its UI element's `EffectGroup` and refuses the commands.
class Effect : public ::Engine::Component {
 public:
  Base::Signal<> PlayFinished;
  Base::Signal<> PlayReverseFinished;

  // Stored settings.
  std::shared_ptr<EffectDataContainer> container;
  std::shared_ptr<EffectData> data = std::make_shared<EffectData>();
  ControlMode controlMode = ControlMode::Independent;
  Base::Handle<::Engine::GameObject> targetSceneObject;
  float durationTime = 1;
  bool reverseDurationTimeEqual = true;
  float reverseDurationTime = 1;
  bool playAutomatically = false;
  bool overrideDataTime = true;
  std::string effectTag;

  Effect() = default;
  Effect(const Effect& other);

  void Initialize();
  void Play();
  void PlayReverse();
  void Restart();
  void Stop();
  void StopLoop();
  void CancelLoop() { StopLoop(); }
  void ResetEffect();
  void Skip();
  void Pause();
  void SetProgress(float t);

  /// The first effector whose class is exactly `T`.
  template <typename T>
  T* GetEffector() {
    Initialize();
    for (Effector* effector : effectors)
      if (effector && ClassOf(*effector) == typeid(T)) return static_cast<T*>(effector);
    return nullptr;
  }
  /// The dynamic class of an effector, for `GetEffector` (which sees the class declared only).
  static const std::type_info& ClassOf(const Effector& effector);
  static Effect* GetEffectWithTag(const ::Engine::GameObject& object, const std::string& tag);

  EffectData& Data() const;
  float DurationTime() const;
  void SetDurationTime(float value);
  float ReverseDurationTime() const;
  bool IsPlaying() const { return isPlaying; }
  EffectState State() const { return state; }
  float Progress() const { return progress; }
  ::Engine::GameObject& ExecutingSceneObject() const;
  const std::vector<Effector*>& Effectors() const { return effectors; }
  const std::vector<EffectBehaviour>& Behaviours() const { return behaviours; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool RefuseTransition() const;
  void Begin(EffectState direction);
  void CheckEffectors();
  void ApplyBehaviour(EffectBehaviour& behaviour);
  void ApplyLoopRule(EffectBehaviour& behaviour);
  void ResetRuntimeState();
  void StopRunning();
  float DeltaTime() const;
  Base::Routine Run();
  void WatchObject();
  void OnObjectDisabled();
  void OnObjectEnabled();

  bool wasPaused = false;
  bool triggerLoop = true;
  bool isPlaying = false;
  EffectState state = EffectState::Idle;
  float progress = 0;
  std::vector<Effector*> effectors;
  bool effectorsCreated = false;
  std::vector<EffectBehaviour> behaviours;
  Base::RoutineHandle routine;
  bool isInitialized = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Effects
