/*
 * Follows one finger at a time and raises DragChanged for it. A routine on the engine host calls
 * UpdateTouches once per frame; that picks a finger if none is followed, reports it, and lets it
 * go when it lifts. The routine uses this object, so Deinitialize, which the destructor also
 * calls, has to stop it.
 */
#include "game/city/InputSubmodule.h"

#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "game/city/DragData.h"

namespace Simmerak::City {

namespace {

using Tarvello::Engine::EngineContext;

DragPhase PhaseOf(Engine::TouchPhase phase) {
  switch (phase) {
    case Engine::TouchPhase::Began:
      return DragPhase::Began;
    case Engine::TouchPhase::Moved:
    case Engine::TouchPhase::Stationary:
      return DragPhase::Active;
    case Engine::TouchPhase::Ended:
      return DragPhase::Ended;
    case Engine::TouchPhase::Canceled:
      return DragPhase::Canceled;
  }
  // Reached only by a value outside the listed phases.
  return DragPhase::Unknown;
}

bool IsLifting(Engine::TouchPhase phase) {
  return phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Canceled;
}

/// The object under the pointer by the UI event system, or null.
Engine::GameObject* HoveredObject(int pointer, glm::vec2 position) {
  Engine::EventSystem* events = EngineContext::GetEventSystem();
  if (!events || !events->IsPointerOverObject(pointer)) return nullptr;
  std::vector<Engine::RaycastHit> hits = events->RaycastAll(position);
  // The first hit stands for the object under the finger; a raycast without hits gives null even
  // though the event system saw the pointer over something.
  return hits.empty() ? nullptr : hits.front().object.Get();
}

}  // namespace

InputSubmodule::~InputSubmodule() { Deinitialize(); }

void InputSubmodule::Initialize(Callback callback) {
  // The value -1 means that no finger is followed.
  trackingFingerId = -1;
  if (auto* host = Tarvello::Core::EngineBehaviourHost()) {
    dragUpdateRoutineHandler = host->StartRoutine(DragUpdateRoutine());
    hasRoutine = true;
  }
  isInitialized = true;
  if (callback) callback(true);
}

void InputSubmodule::Deinitialize() {
  // The flag makes a second call harmless, such as the destructor's after an explicit
  // Deinitialize.
  if (hasRoutine) {
    if (auto* host = Tarvello::Core::EngineBehaviourHost())
      host->StopRoutine(dragUpdateRoutineHandler);
    hasRoutine = false;
  }
  isInitialized = false;
}

// The loop has no end of its own; it runs until the host stops the routine.
Base::Routine InputSubmodule::DragUpdateRoutine() {
  while (true) {
    UpdateTouches();
    co_await Base::NextFrame{};
  }
}

void InputSubmodule::UpdateTouches() {
  Engine::Input* input = EngineContext::GetInput();
  if (!input) return;
  const std::vector<Engine::Touch> touches = input->Touches();
  if (trackingFingerId == -1) {
    for (const Engine::Touch& touch : touches) {
      // A finger that is just lifting is not picked up, since its drag would end in the same
      // update.
      if (IsLifting(touch.phase)) continue;
      trackingFingerId = touch.fingerId;
      // Began is reported here whatever the touch's own phase, because a finger may already be
      // moving when it is picked up. The loop below then reports the same touch by its phase, so a
      // moving one gives Began and then Active in one update.
      Report(touch, static_cast<int>(DragPhase::Began));
      break;
    }
    if (trackingFingerId == -1) return;
  }
  for (const Engine::Touch& touch : touches) {
    if (touch.fingerId != trackingFingerId) continue;
    Report(touch, static_cast<int>(PhaseOf(touch.phase)));
    // Another finger still on the screen is picked up in the next update, not in this one.
    if (IsLifting(touch.phase)) trackingFingerId = -1;
  }
}

void InputSubmodule::Report(const Engine::Touch& touch, int phase) {
  const glm::vec3 current{touch.position.x, touch.position.y, 0};
  // The earlier position is worked back from the delta: at (120, 80) with delta (5, -2) it is
  // (115, 82).
  const glm::vec3 previous{touch.position.x - touch.delta.x, touch.position.y - touch.delta.y, 0};
  DragData data(static_cast<DragPhase>(phase), previous, current,
                HoveredObject(touch.fingerId, touch.position));
  DragChanged.Raise(data);
}

}  // namespace Simmerak::City
