#include "framework/engine/EngineBehaviourHostService.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/HostEngineBehaviour.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Engine {

namespace {

constexpr const char* kHostObjectName = "EngineBehaviourHost";
constexpr const char* kCannotCancel = "Could not find delegate. Impossible to cancel invokation.";

}  // namespace

void EngineBehaviourHostService::Describe(Base::TypeBuilder<EngineBehaviourHostService> type) {
  type.Named("Tarvello.Engine.EngineBehaviourHostService")
      .Module("Tarvello.Core")
      .Inherits<CoreService>()
      .Implements<IEngineBehaviourHostService>();
}

namespace {

::Engine::SceneManager& BoundScenes() {
  ::Engine::SceneManager* scenes = EngineContext::Scenes();
  if (!scenes)
    throw InvalidOperationException(
        "The EngineBehaviourHost service needs the engine's scene manager bound first.");
  return *scenes;
}

}  // namespace

EngineBehaviourHostService::EngineBehaviourHostService()
    : EngineBehaviourHostService(BoundScenes(), EngineContext::GetFrame()) {}

EngineBehaviourHostService::EngineBehaviourHostService(::Engine::SceneManager& scenes,
                                                       ::Engine::Frame* frame)
    : scenes(&scenes), frame(frame) {
  ThreadUtility::InvokeAwaitingCallbacks();
}

EngineBehaviourHostService::~EngineBehaviourHostService() { Shutdown(); }

std::string EngineBehaviourHostService::ServiceTypeName() const {
  return "Tarvello.Engine.EngineBehaviourHostService";
}

void EngineBehaviourHostService::OnInitialize() {
  ::Engine::GameObject& object = EngineContext::CreatePersistentObject(*scenes, kHostObjectName);
  HostEngineBehaviour& component = object.AddComponent<HostEngineBehaviour>();
  component.ListenTo(frame);
  hostObject = &object;
  behaviour = &component;
}

void EngineBehaviourHostService::OnDeinitialize() { Shutdown(); }

void EngineBehaviourHostService::Shutdown() {
  if (HostEngineBehaviour* host = behaviour.Get()) host->StopAllRoutines();
  callbackRoutines.clear();
  delayed.clear();
  if (::Engine::GameObject* object = hostObject.Get()) object->Destroy();
  hostObject.Reset();
  behaviour.Reset();
}

HostEngineBehaviour& EngineBehaviourHostService::RequireBehaviour() const {
  HostEngineBehaviour* host = behaviour.Get();
  if (!host)
    throw InvalidOperationException(
        "The engine host's events exist only while the EngineBehaviourHost service is "
        "initialized and its host object lives.");
  return *host;
}

Base::Signal<>& EngineBehaviourHostService::Update() { return RequireBehaviour().UpdateEvent; }
Base::Signal<>& EngineBehaviourHostService::LateUpdate() {
  return RequireBehaviour().LateUpdateEvent;
}
Base::Signal<bool>& EngineBehaviourHostService::ApplicationPause() {
  return RequireBehaviour().ApplicationPauseEvent;
}
Base::Signal<bool>& EngineBehaviourHostService::ApplicationFocus() {
  return RequireBehaviour().ApplicationFocusEvent;
}
Base::Signal<>& EngineBehaviourHostService::ApplicationQuit() {
  return RequireBehaviour().ApplicationQuitEvent;
}
Base::Signal<>& EngineBehaviourHostService::Disable() { return RequireBehaviour().DisableEvent; }

Base::RoutineHandle EngineBehaviourHostService::StartRoutine(Base::Routine routine) {
  HostEngineBehaviour* host = behaviour.Get();
  if (!host) return {};
  return host->StartRoutine(std::move(routine));
}

Base::RoutineHandle EngineBehaviourHostService::StartRoutine(Base::Routine routine,
                                                             Completion completion,
                                                             Base::LifetimeToken owner) {
  HostEngineBehaviour* host = behaviour.Get();
  if (!host) return {};
  const Base::RoutineHandle inner = routine.Handle();
  Base::Routine wrapper =
      RunThenComplete(std::move(routine), inner, std::move(completion), std::move(owner));
  const Base::RoutineHandle wrapperHandle = wrapper.Handle();
  callbackRoutines[inner.id] = wrapperHandle;
  host->StartRoutine(std::move(wrapper));
  return wrapperHandle;
}

Base::Routine EngineBehaviourHostService::RunThenComplete(Base::Routine routine,
                                                          Base::RoutineHandle inner,
                                                          Completion completion,
                                                          Base::LifetimeToken owner) {
  co_await std::move(routine);
  callbackRoutines.erase(inner.id);
  if (completion && owner.Alive()) completion(inner);
}

void EngineBehaviourHostService::StopRoutine(Base::RoutineHandle routine) {
  HostEngineBehaviour* host = behaviour.Get();
  if (!host) return;
  if (auto wrapper = callbackRoutines.find(routine.id); wrapper != callbackRoutines.end()) {
    host->StopRoutine(wrapper->second);
    callbackRoutines.erase(wrapper);
  }
  host->StopRoutine(routine);
}

void EngineBehaviourHostService::InvokeAfterRealtime(Callback callback, float seconds,
                                                     Base::LifetimeToken owner) {
  Delay(std::move(callback), seconds, true, std::move(owner));
}

void EngineBehaviourHostService::InvokeAfter(Callback callback, float seconds,
                                             Base::LifetimeToken owner) {
  Delay(std::move(callback), seconds, false, std::move(owner));
}

void EngineBehaviourHostService::Delay(Callback callback, float seconds, bool realtime,
                                       Base::LifetimeToken owner) {
  if (!callback) return;
  HostEngineBehaviour* host = behaviour.Get();
  if (!host) return;
  // Each call gets its own entry, so a second delay of the same callback leaves the first one
  // pending and cancellable.
  const std::uint64_t id = nextDelayed++;
  Base::Routine wait = WaitThenCall(id, seconds, realtime, callback, std::move(owner));
  delayed.push_back(Delayed{id, std::move(callback), wait.Handle()});
  host->StartRoutine(std::move(wait));
}

Base::Routine EngineBehaviourHostService::WaitThenCall(std::uint64_t id, float seconds,
                                                       bool realtime, Callback callback,
                                                       Base::LifetimeToken owner) {
  double progress = 0;
  while (progress < 1.0) {
    const ::Engine::Time& time = scenes->Time();
    const double delta = realtime ? time.unscaledDeltaTime : time.deltaTime;
    // A delay of 0 or less is due at the next step: nothing to divide by.
    progress += seconds > 0 ? delta / seconds : 1.0;
    co_await Base::NextFrame{};
  }
  Forget(id);
  if (owner.Alive()) callback();
}

void EngineBehaviourHostService::Forget(std::uint64_t delayedId) {
  std::erase_if(delayed, [delayedId](const Delayed& entry) { return entry.id == delayedId; });
}

void EngineBehaviourHostService::CancelInvokeAfter(const Callback& callback) {
  HostEngineBehaviour* host = behaviour.Get();
  bool found = false;
  for (auto entry = delayed.begin(); entry != delayed.end();) {
    if (entry->callback == callback) {
      if (host) host->StopRoutine(entry->routine);
      entry = delayed.erase(entry);
      found = true;
    } else {
      ++entry;
    }
  }
  if (!found) Log::Warning(kCannotCancel);
}

}  // namespace Tarvello::Engine
