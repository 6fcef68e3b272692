/*
 * Links a component to its object and manager, runs its hooks and ties its routines to
 * `activeLife`. Starting, stopping and destroying all work through that one member.
 */
#include "engine/scene/Component.h"

#include <string>

#include <fmt/format.h>

#include "base/Console.h"
#include "base/ErrorReporter.h"
#include "base/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject->Transform(); }

SceneManager& Component::Manager() const { return gameObject->Manager(); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // Without an object only the flag changes.
  if (gameObject) gameObject->RefreshComponent(*this);
}

void Component::RemapReferences(const CloneMap&) {}

Base::RoutineHandle Component::StartRoutine(Base::Routine routine) {
  // A refused routine is dropped, and the caller gets an empty handle.
  if (destroyed || !gameObject || !gameObject->Live()) {
    Base::Console::Warning(fmt::format("A routine cannot start on the inactive object \"{}\"",
                                       gameObject ? gameObject->Path() : ""));
    return {};
  }
  routinesStarted = true;
  return Manager().Routines().Start(std::move(routine), activeLife);
}

void Component::StopRoutine(Base::RoutineHandle routine) { Manager().Routines().Stop(routine); }

void Component::StopAllRoutines() { Manager().Routines().StopAll(activeLife); }

// An exception from the hook is reported and goes no further, so the caller carries on.
void Component::Call(void (Component::*method)(), std::string_view hook) {
  try {
    (this->*method)();
  } catch (...) {
    const std::string where =
        fmt::format("{} of a component on \"{}\"", hook, gameObject ? gameObject->Path() : "");
    Base::ReportException(where, std::current_exception());
  }
}

void Component::MarkDestroyed() {
  if (destroyed) return;
  // Set before the lives restart, so that `StartRoutine` already refuses if called meanwhile. A
  // second call returns above and restarts nothing.
  destroyed = true;
  Invalidate();
  activeLife.Restart();
  life.Restart();
}

}  // namespace Engine
