#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/Handle.h"
#include "framework/engine/IEngineBehaviourHostService.h"

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Engine {
class Frame;
class GameObject;
class SceneManager;
}  // namespace Engine

namespace Tarvello::Engine {

class HostEngineBehaviour;

/// Owns the framework's persistent host object "EngineBehaviourHost" and runs on it the routines
/// and delayed calls of objects that are not scene components. Its events forward to the host
/// component. Once the host object is gone (deinitialized, or destroyed by the engine) routine
/// calls return empty handles and do nothing, and nothing pending fires any more.
///
/// Delayed calls count frame deltas as the routine steps: the first step, inside the call, adds
/// the current frame's delta; each later step first checks whether the sum has reached the delay
/// and otherwise adds that frame's delta. A delay of 0 or less fires on the next frame.
class EngineBehaviourHostService : public CoreService, public IEngineBehaviourHostService {
 public:
  static void Describe(Base::TypeBuilder<EngineBehaviourHostService> type);

  /// Works on the engine objects bound in `EngineContext`.
  EngineBehaviourHostService();
  EngineBehaviourHostService(::Engine::SceneManager& scenes, ::Engine::Frame* frame);
  ~EngineBehaviourHostService() override;

  HostEngineBehaviour* Behaviour() const { return behaviour.Get(); }

  Base::Signal<>& Update() override;
  Base::Signal<>& LateUpdate() override;
  Base::Signal<bool>& ApplicationPause() override;
  Base::Signal<bool>& ApplicationFocus() override;
  Base::Signal<>& ApplicationQuit() override;
  Base::Signal<>& Disable() override;

  void InvokeAfterRealtime(Callback callback, float seconds, Base::LifetimeToken owner) override;
  void InvokeAfter(Callback callback, float seconds, Base::LifetimeToken owner) override;
  void CancelInvokeAfter(const Callback& callback) override;
  Base::RoutineHandle StartRoutine(Base::Routine routine) override;
  Base::RoutineHandle StartRoutine(Base::Routine routine, Completion completion,
                                   Base::LifetimeToken owner) override;
  void StopRoutine(Base::RoutineHandle routine) override;

  /// Delayed calls waiting to fire.
  std::size_t PendingDelayedCalls() const { return delayed.size(); }

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override;

 private:
  struct Delayed {
    std::uint64_t id;
    Callback callback;
    Base::RoutineHandle routine;
  };

  HostEngineBehaviour& RequireBehaviour() const;
  void Delay(Callback callback, float seconds, bool realtime, Base::LifetimeToken owner);
  Base::Routine WaitThenCall(std::uint64_t id, float seconds, bool realtime, Callback callback,
                             Base::LifetimeToken owner);
  Base::Routine RunThenComplete(Base::Routine routine, Base::RoutineHandle inner,
                                Completion completion, Base::LifetimeToken owner);
  void Forget(std::uint64_t delayedId);
  void Shutdown();

  ::Engine::SceneManager* scenes;
  ::Engine::Frame* frame;
  Base::Handle<::Engine::GameObject> hostObject;
  Base::Handle<HostEngineBehaviour> behaviour;
  std::map<std::uint64_t, Base::RoutineHandle> callbackRoutines;  // routine id -> its wrapper
  std::vector<Delayed> delayed;
  std::uint64_t nextDelayed = 1;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Engine
