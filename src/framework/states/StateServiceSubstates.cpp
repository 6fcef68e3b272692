// The sub-state half of the state machine: entering, leaving, aborting, preloading and
// unloading sub-states, and exiting the top of the stack.
#include <fmt/format.h>

#include <algorithm>

#include "framework/kernel/Log.h"
#include "framework/states/StateService.h"
#include "framework/states/StateWindows.h"

namespace Tarvello::States {

// Tries the identifier as a sub-state first and falls back to a full state switch. For a sub-state
// the callback becomes the leave callback, so it runs when the sub-state leaves, not once it has
// been entered, and `behaviour` has no effect.
void StateService::EnterState(const std::string& identifier, StateCallback callback,
                              LoadingWindowBehaviour behaviour) {
  if (GetStateInstance(identifier, true)) {
    SubStateCallback leave;
    // A cross-cast between two bases: a SubState is both an ISubState and a State, so the
    // dynamic_cast finds the State part of the same object.
    if (callback) leave = [callback](ISubState* s) { callback(dynamic_cast<State*>(s)); };
    EnterSubstateByKey(identifier, std::move(leave));
    return;
  }
  SwitchState(identifier, std::move(callback), behaviour);
}

void StateService::EnterSubstate(const std::string& key, SubStateCallback leave) {
  EnterSubstateByKey(key, std::move(leave));
}

// Maps the class to its registered name, then to the key of the first config entry with that type.
// The result is null without a config reader or a matching entry. The raw pointer carries no
// ownership.
State* StateService::EnterSubstateOfType(const std::type_info& type, SubStateCallback leave) {
  if (!configReader) return nullptr;
  const std::string key = configReader->GetStateKeyForType(RegisteredTypeName(type), true);
  if (key.empty()) return nullptr;
  return EnterSubstateByKey(key, std::move(leave)).get();
}

// Prepares the entry and hands the slow part to ProcessSubstateEnter, which is started but not
// awaited, so a non-null result doesn't mean that the sub-state is loaded or active yet.
std::shared_ptr<State> StateService::EnterSubstateByKey(const std::string& key,
                                                        SubStateCallback leave) {
  if (isSwitchingState) {
    Log::Error("Can't enter substate, because is currently in state switching progress");
    return nullptr;
  }
  auto state = GetStateInstance(key, true);
  auto substate = std::dynamic_pointer_cast<SubState>(state);
  if (!substate) return nullptr;
  substate->SetService(this);
  if (leave) {
    // One-shot: the callback runs when the sub-state leaves, and is dropped when it is aborted
    // (see AbortSubStates), so it never fires at an unrelated later leave.
    auto it = leaveCallbacks.find(substate.get());
    // The map holds one connection per sub-state. Entering the same instance again with a new
    // callback replaces the earlier one; without the disconnect both would run at the next leave.
    if (it != leaveCallbacks.end()) substate->WillLeave.Disconnect(it->second);
    SubState* raw = substate.get();
    leaveCallbacks[raw] = substate->WillLeave.Connect(
        [this, raw, leave](ISubState* s) {
          auto connection = leaveCallbacks.find(raw);
          if (connection != leaveCallbacks.end()) {
            raw->WillLeave.Disconnect(connection->second);
            leaveCallbacks.erase(connection);
          }
          leave(s);
        },
        lifetime);
  }
  auto data = configReader->GetSubstateData(key);
  if (!data) return substate;
  Start(ProcessSubstateEnter(substate, *data));
  return substate;
}

// Both parameters are taken by value because the coroutine can outlive the call that starts it:
// `data` is a local of EnterSubstateByKey, and a reference to it would dangle after a suspension.
Base::Routine StateService::ProcessSubstateEnter(std::shared_ptr<SubState> substate,
                                                 SubStateData data) {
  // While this is set, EnterSubstateByKey and ExitStateOfType turn requests down, so neither can
  // disturb the stack during the awaits below.
  isSwitchingState = true;
  IStateWindows* windows = StateWindows::Current();
  const bool showWindow = data.showLoadingWindow && windows && !windows->LoadingWindowKey().empty();
  if (showWindow) {
    Base::Routine step = ShowLoadingWindow(true);
    co_await std::move(step);
  }
  // A sub-state that was preloaded, or is still loaded from an earlier visit, skips both steps and
  // goes straight to activation.
  if (!substate->HasResourcesLoaded()) {
    {
      Base::Routine step = LoadNewScenes(data.scenes, -1);
      co_await std::move(step);
    }
    {
      Base::Routine step = ProcessStateLoad(substate, true);
      co_await std::move(step);
    }
  }
  // The window service is asked for again, since it may have been unbound during the awaits and
  // `windows` could then dangle.
  if (showWindow)
    if (IStateWindows* current = StateWindows::Current()) current->HideLoadingWindow();
  SwitchActiveState(active, substate, true, true);
}

// Takes one sub-state off the stack and activates what is then on top. With Main, A on the stack,
// leaving A erases it, tells it that Main is next and makes Main active. A sub-state that isn't on
// the stack is left alone.
void StateService::FinalizeSubstate(SubState& substate) {
  if (stateStack.empty()) return;
  if (stateStack.back().get() != &substate)
    Log::Warning("State that is called to leave is not top substate! Make sure it is intended");
  auto it = std::find_if(stateStack.begin(), stateStack.end(),
                         [&](const auto& entry) { return entry.get() == &substate; });
  if (it == stateStack.end()) return;
  // Keeps the object alive past the erase, which may drop the last other reference while `left` is
  // still needed for the exit calls.
  std::shared_ptr<State> left = *it;
  stateStack.erase(it);
  std::shared_ptr<State> next = stateStack.empty() ? nullptr : stateStack.back();
  left->RunExited(next.get());
  if (!next) {
    // Nothing beneath to return to: the machine goes idle, as when the last full state exits.
    ActiveStateWillChange.Raise(left.get(), nullptr);
    left->RunDeactivated(nullptr);
    active = nullptr;
    SwitchToIdleState({});
    return;
  }
  SwitchActiveState(left, next, true, false);
}

// Clears sub-states from the top down to the first full state. With Main, A, B on the stack, B
// exits with A as its next state, then A exits with Main, and `active` ends as Main.
void StateService::AbortSubStates() {
  while (!stateStack.empty()) {
    auto substate = std::dynamic_pointer_cast<SubState>(stateStack.back());
    if (!substate) break;
    // Popped before the signal is raised, so a handler that looks at the stack no longer finds
    // this sub-state; the local shared_ptr keeps it alive meanwhile.
    stateStack.pop_back();
    Log::Info(fmt::format("Will abort substate '{}'", substate->Identifier()));
    auto connection = leaveCallbacks.find(substate.get());
    if (connection != leaveCallbacks.end()) {
      substate->WillLeave.Disconnect(connection->second);
      leaveCallbacks.erase(connection);
    }
    substate->WillAbort.Raise(substate.get());
    substate->Aborted();
    std::shared_ptr<State> next = stateStack.empty() ? nullptr : stateStack.back();
    substate->RunExited(next.get());
    active = next;
  }
  if (stateStack.size() > 1)
    Log::Error(
        "All substates has been aborted, but there is unexpected amount of states left in the "
        "stack");
}

// Unloads the loaded sub-states claimed neither by the application-start preload nor by the new
// state. Keys are gathered first because the unloads suspend, and erasing from `loadedStates`
// while walking it would invalidate the iterator.
Base::Routine StateService::UnloadSubstates(std::shared_ptr<State> newState,
                                            StateData newStateData) {
  std::vector<std::string> toRemove;
  for (auto& [lookupKey, state] : loadedStates) {
    if (!dynamic_cast<SubState*>(state.get())) continue;
    auto data = configReader->GetSubstateData(state->Identifier());
    if (data && data->preloadOnApplicationStart) continue;
    if (newStateData.KeepsSubstate(state->Identifier())) continue;
    toRemove.push_back(lookupKey);
  }
  for (const std::string& lookupKey : toRemove) {
    // Looked up again, as the entry may have gone while an earlier unload was suspended.
    std::shared_ptr<State> state = LoadedState(lookupKey);
    if (!state) continue;
    Log::Info(fmt::format("Unloading substate '{}'", state->Identifier()));
    if (auto data = configReader->GetSubstateData(state->Identifier())) ReleaseScenes(data->scenes);
    {
      Base::Routine step = state->ProcessUnload(newState);
      co_await std::move(step);
    }
  }
  for (const std::string& lookupKey : toRemove) {
    // `leaveCallbacks` is keyed by raw pointer, so its entry must go while the state can still be
    // found. A stale key could later match a new sub-state allocated at the same address.
    if (auto state = LoadedState(lookupKey)) leaveCallbacks.erase(state.get());
    loadedStates.erase(lookupKey);
  }
}

Base::Routine StateService::ProcessSubstatesPreload(StateData newStateData, bool fromInit) {
  std::vector<SubStateData> listed;
  for (const SubStateData& entry : configReader->ConfigNode().subStates) {
    const bool take =
        (fromInit && entry.preloadOnApplicationStart) || newStateData.KeepsSubstate(entry.key);
    // An appended StatesConfigNodeExtension can repeat a key. The first entry is kept, the same
    // one that GetSubstateData finds.
    const bool already = std::any_of(listed.begin(), listed.end(),
                                     [&](const SubStateData& s) { return s.key == entry.key; });
    if (take && !already) listed.push_back(entry);
  }
  std::vector<std::shared_ptr<State>> objects;
  for (const SubStateData& entry : listed) {
    auto state = GetStateInstance(entry.key, true);
    if (state && !state->HasResourcesLoaded()) LockScenes(entry.scenes);
    objects.push_back(state);
  }
  CumulativeProgress* op = &operationsProgressTracker->RegisterOperation();
  for (const auto& state : objects) {
    // Equal shares that add up to 1: with four sub-states each counts 0.25, and one that is
    // already loaded or came back null adds its 0.25 at once. An empty list doesn't enter the
    // loop, so nothing is divided by zero.
    const float magnitude = 1.0f / static_cast<float>(objects.size());
    if (state && !state->HasResourcesLoaded()) {
      operationsProgressTracker->SetNextSuboperationMagnitude(magnitude);
      {
        Base::Routine step = LoadNewScenes(std::nullopt, -1);
        co_await std::move(step);
      }
      {
        Base::Routine step = ProcessStateLoad(state, !fromInit);
        co_await std::move(step);
      }
    } else {
      op->AddProgress(magnitude);
    }
  }
  operationsProgressTracker->UnregisterOperation(*op);
}

void StateService::UnloadSubstate(const std::string& key) {
  if (auto state = LoadedState(GetLookupKey(key, true)))
    UnloadSubstate(dynamic_cast<ISubState*>(state.get()));
}

void StateService::UnloadSubstate(ISubState* substate) {
  auto* asState = dynamic_cast<SubState*>(substate);
  std::shared_ptr<State> state = Find(asState);
  if (!asState || !state) {
    if (!asState)
      Log::Error(fmt::format("Invalid substate type. Substate has to be of type '{}'",
                             "Tarvello.States.SubState"));
    return;
  }
  Log::Info(fmt::format("Unloading substate '{}'", state->Identifier()));
  if (auto data = configReader->GetSubstateData(state->Identifier())) ReleaseScenes(data->scenes);
  // Forgotten before the unload has run, so a lookup of the key no longer finds an instance that
  // is going away.
  loadedStates.erase(GetLookupKey(state->Identifier(), true));
  leaveCallbacks.erase(state.get());
  Start(UnloadSubstateRoutine(state));
}

// The by-value shared_ptr keeps the sub-state alive until its own unload has finished, as
// UnloadSubstate has already dropped it from `loadedStates`. The scenes are updated after that.
Base::Routine StateService::UnloadSubstateRoutine(std::shared_ptr<State> substate) {
  {
    Base::Routine step = substate->ProcessUnload(nullptr);
    co_await std::move(step);
  }
  {
    Base::Routine step = UpdateScenes(false, std::nullopt);
    co_await std::move(step);
  }
}

void StateService::ExitCurrentState() {
  if (stateStack.empty()) return;
  std::shared_ptr<State> top = stateStack.back();
  if (auto* substate = dynamic_cast<SubState*>(top.get())) {
    FinalizeSubstate(*substate);
    return;
  }
  if (stateStack.size() == 1) {
    SwitchToIdleState({});
    return;
  }
  SwitchState(top->Identifier(), {}, LoadingWindowBehaviour::Default);
}

void StateService::ExitState(const std::string& identifier) {
  if (stateStack.empty() || stateStack.back()->Identifier() != identifier) {
    Log::Error(fmt::format("Cannot exit inactive State '{}'", identifier));
    return;
  }
  ExitCurrentState();
}

// Null, or a state that isn't on the stack, is ignored silently. One that lies beneath the top is
// logged and stays where it is.
void StateService::ExitState(IState* state) {
  auto it = std::find_if(stateStack.begin(), stateStack.end(),
                         [&](const auto& entry) { return entry.get() == state; });
  if (!state || it == stateStack.end()) return;
  if (stateStack.back().get() == state) {
    ExitCurrentState();
    return;
  }
  Log::Error(fmt::format("Cannot exit inactive State '{}'", state->Identifier()));
}

// `isOfType` does the matching; `type` serves just to name the state in the message. If nothing on
// the stack matches, the call ends quietly.
void StateService::ExitStateOfType(const std::type_info& type,
                                   std::function<bool(const IState*)> isOfType) {
  if (isSwitchingState) {
    std::string name = RegisteredTypeName(type);
    // Keeps the part after the last dot: "Tarvello.States.CoreIdleState" gives "CoreIdleState".
    // Without a dot, rfind returns npos, npos + 1 wraps to 0 and the whole name stays.
    name = name.substr(name.rfind('.') + 1);
    Log::Error(fmt::format(
        "Can't exit state '{}', because is currently in state switching progress", name));
    return;
  }
  if (!stateStack.empty() && isOfType(stateStack.back().get())) {
    ExitCurrentState();
    return;
  }
  for (const auto& entry : stateStack)
    if (isOfType(entry.get())) {
      Log::Error(fmt::format("Cannot exit inactive State '{}'", entry->Identifier()));
      return;
    }
}

}  // namespace Tarvello::States
