/*
 * Supplies the default behaviour of a state and the wrappers that fire its life-cycle steps. Each
 * `Run` wrapper calls the overridable hooks first and raises the matching signal last, so
 * listeners see a state whose own hooks have already finished. Sub-states add two ways out:
 * `Leave` goes through the state service, while `Abort` only signals and calls its hook.
 */
#include "framework/states/State.h"

#include <fmt/format.h>

#include <typeinfo>

#include "framework/kernel/Log.h"
#include "framework/states/StateService.h"
#include "framework/states/StateWindows.h"

namespace Tarvello::States {

namespace {
// Gives null both for a null argument and for an `IState` that is not a `State`, so hooks must
// accept a null neighbour.
State* AsState(IState* state) { return dynamic_cast<State*>(state); }
}  // namespace

void State::OnCreated() { Log::Info(fmt::format("State '{}' created.", identifier)); }
void State::OnDestroyed() { Log::Info(fmt::format("State '{}' destroyed.", identifier)); }
Base::Routine State::ProcessLoad() { co_return; }
// An override has to call this base version: the flag is private, and `HasResourcesLoaded` would
// otherwise stay false. The same holds for `OnUnloaded` and clearing it.
void State::OnLoaded() {
  Log::Info(fmt::format("State '{}' loaded.", identifier));
  hasResourcesLoaded = true;
}
Base::Routine State::ProcessUnload(std::shared_ptr<State>) { co_return; }
void State::OnUnloaded() {
  Log::Info(fmt::format("State '{}' unloaded.", identifier));
  hasResourcesLoaded = false;
}
void State::OnEnter(State*) { Log::Info(fmt::format("State '{}' entered.", identifier)); }
void State::OnEntered(State*) { Log::Info(fmt::format("State '{}' entered.", identifier)); }
void State::OnExit(State*) { Log::Info(fmt::format("State '{}' exited.", identifier)); }
void State::OnExited(State*) { Log::Info(fmt::format("State '{}' exited.", identifier)); }
void State::BecameActive(State*) {
  Log::Info(fmt::format("State '{}' became active.", identifier));
}
void State::OnActivated(State*) { Log::Info(fmt::format("State '{}' activated.", identifier)); }
void State::BecameInactive(State*) {
  Log::Info(fmt::format("State '{}' became inactive.", identifier));
}
void State::OnDeactivated(State*) { Log::Info(fmt::format("State '{}' deactivated.", identifier)); }
void State::ProcessBackRequest() {
  if (IStateWindows* windows = StateWindows::Current()) windows->HideCurrentFocusedWindow();
}

void State::RunCreated() {
  OnCreated();
  Created.Raise();
}
void State::RunDestroyed() {
  OnDestroyed();
  Destroyed.Raise();
}
void State::RunLoaded() {
  OnLoaded();
  Loaded.Raise();
}
void State::RunUnloaded() {
  OnUnloaded();
  Unloaded.Raise();
}
// `OnEntered` runs before `OnEnter`, whatever the names suggest; the exit and activation wrappers
// follow the same pattern.
void State::RunEntered(IState* previous) {
  OnEntered(AsState(previous));
  OnEnter(AsState(previous));
  Entered.Raise(AsState(previous));
}
void State::RunExited(IState* next) {
  OnExited(AsState(next));
  OnExit(AsState(next));
  Exited.Raise(AsState(next));
}
void State::RunActivated(IState* previous) {
  OnActivated(AsState(previous));
  BecameActive(AsState(previous));
  Activated.Raise(AsState(previous));
}
void State::RunDeactivated(IState* current) {
  OnDeactivated(AsState(current));
  BecameInactive(AsState(current));
  Deactivated.Raise(AsState(current));
}

// The null check comes first because `typeid` on a dereferenced null pointer throws.
bool IsInitState(const IState* state) { return state && typeid(*state) == typeid(CoreInitState); }

// `WillLeave` is raised before the service is checked, so listeners hear it even when the leave
// then ends in the error.
void SubState::Leave() {
  WillLeave.Raise(this);
  if (!stateService) {
    Log::Error("This substate was not initialised yet, but Leave was called!");
    return;
  }
  stateService->FinalizeSubstate(*this);
}

void SubState::Abort() {
  WillAbort.Raise(this);
  Aborted();
}

}  // namespace Tarvello::States
