/*
 * Keeps the bumps in progress in a map keyed by object address and lets one coroutine step them
 * all, frame by frame. Play records the start time and rest scale, then starts the loop if none is
 * running; Step writes the scales and removes finished entries. The address serves just as a
 * lookup key: the handle stored beside it tells whether the entry still belongs to a live object.
 * A generation number ties the shared loop state to one coroutine, so an old one ending late
 * cannot clear the state of a newer one.
 */
#include "game/ui/common/ScaleBump.h"

#include <algorithm>
#include <cstdint>

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Simmerak::UI {

using Tarvello::Log;

const Engine::AnimationCurve& ScaleBump::Curve() {
  // Read as time and value, the keys dip to 0.95 at 0.3 of the bump, rise slightly over the rest
  // scale to 1.005 at 0.8, and end at exactly 1.
  static const Engine::AnimationCurve curve(
      {{0, 1, 0.4f, -0.4f}, {0.3f, 0.95f, 0, 0}, {0.8f, 1.005f, 0, 0}, {1, 1, 0, 0}});
  return curve;
}

void ScaleBump::Bind(Tarvello::Engine::IEngineBehaviourHostService* host,
                     const Engine::Time* time) {
  boundHost = host;
  boundTime = time;
}

// Null when nothing is bound and no scenes exist; Play then refuses to start, and Step leaves
// bumps and idle time as they are.
const Engine::Time* ScaleBump::Clock() {
  if (boundTime) return boundTime;
  const Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  return scenes ? &scenes->Time() : nullptr;
}

Tarvello::Engine::IEngineBehaviourHostService* ScaleBump::Host() {
  return boundHost ? boundHost : Tarvello::Core::EngineBehaviourHost();
}

void ScaleBump::Play(Engine::GameObject& target, const std::function<void()>&) {
  const Engine::Time* clock = Clock();
  if (!clock || !Host()) return;  // no frame loop: nothing could ever end the bump
  EffectData effect{Base::Handle<Engine::GameObject>(&target), clock->realtimeSinceStartup,
                    target.Transform().LocalScale()};
  // A running bump keeps its rest scale; an entry left by a destroyed object is not this one's.
  if (auto running = ActiveEffects.find(&target);
      running != ActiveEffects.end() && running->second.target.Get() == &target)
    effect.defaultScale = running->second.defaultScale;
  // Overwrites a running or stale entry, so the start time begins again from now.
  ActiveEffects[&target] = effect;
  if (!loopRunning) StartLoop();
}

// Erases a stale entry as well, but touches the scale only if the entry's handle still points to
// this object. The loop keeps running and counts idle time once the map is empty.
void ScaleBump::Cancel(Engine::GameObject& target) {
  auto running = ActiveEffects.find(&target);
  if (running == ActiveEffects.end()) return;
  if (running->second.target.Get() == &target)
    target.Transform().SetLocalScale(running->second.defaultScale);
  ActiveEffects.erase(running);
}

bool ScaleBump::IsPlaying(const Engine::GameObject& target) {
  auto running = ActiveEffects.find(&target);
  return running != ActiveEffects.end() && running->second.target.Get() == &target;
}

void ScaleBump::StartLoop() {
  if (loopRunning) {
    Log::Error("The scale bump effect loop is already running; its routine cannot be started.");
    return;
  }
  Tarvello::Engine::IEngineBehaviourHostService* host = Host();
  if (!host) return;
  // The flag and the generation are set before the routine is handed over, because Loop reads both
  // when its body begins.
  loopRunning = true;
  ++loopGeneration;
  loopRoutine = host->StartRoutine(Loop());
  if (!loopRoutine) loopRunning = false;  // the host object is gone
}

void ScaleBump::StopLoop() {
  if (!loopRunning) {
    Log::Error("The scale bump effect loop is not running; its routine cannot be stopped.");
    return;
  }
  loopRunning = false;
  // Makes the generation held by the stopped coroutine outdated, so its `Running` destructor
  // leaves the shared state alone.
  ++loopGeneration;
  const Base::RoutineHandle stopped = loopRoutine;
  loopRoutine = {};
  if (Tarvello::Engine::IEngineBehaviourHostService* host = Host()) host->StopRoutine(stopped);
}

Base::Routine ScaleBump::Loop() {
  // A host that drops its routines (a restart of the framework) ends this loop too; the next
  // bump then starts a new one.
  struct Running {
    std::uint64_t generation;
    ~Running() {
      if (generation != loopGeneration) return;
      loopRunning = false;
      loopRoutine = {};
    }
  } running{loopGeneration};
  // Lives in the coroutine's frame, so the idle time adds up across frames through the reference
  // given to Step.
  float idle = 0;
  while (loopRunning) {
    Step(idle);
    if (idle > IdleSecondsBeforeStop) {
      StopLoop();
      co_return;
    }
    co_await Base::NextFrame{};
  }
}

void ScaleBump::Step(float& idle) {
  const Engine::Time* clock = Clock();
  if (!clock) return;
  if (ActiveEffects.empty()) {
    idle += clock->unscaledDeltaTime;
    return;
  }
  idle = 0;
  for (auto& [key, effect] : ActiveEffects) {
    Engine::GameObject* target = effect.target.Get();
    const double elapsed = clock->realtimeSinceStartup - effect.startTime;
    if (elapsed <= Duration && target && target->ActiveInHierarchy()) {
      // Halfway, 0.15 of 0.3 seconds, gives 0.5; the clamp covers a start time slightly ahead of
      // the clock.
      const float t = std::clamp(static_cast<float>(elapsed) / Duration, 0.0f, 1.0f);
      target->Transform().SetLocalScale(Curve().Evaluate(t) * effect.defaultScale);
    } else {
      // Erasing here would invalidate the iterator of the running loop, so the key is set aside
      // for the pass below.
      FinishedEffects.push_back(key);
    }
  }
  for (const Engine::GameObject* key : FinishedEffects) {
    auto finished = ActiveEffects.find(key);
    if (finished == ActiveEffects.end()) continue;
    // An object switched off itself keeps its last bump scale; one hidden by a parent gets its
    // rest scale back.
    if (Engine::GameObject* target = finished->second.target.Get(); target && target->ActiveSelf())
      target->Transform().SetLocalScale(finished->second.defaultScale);
    ActiveEffects.erase(finished);
  }
  FinishedEffects.clear();
}

}  // namespace Simmerak::UI
