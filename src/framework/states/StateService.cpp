/*
 * Runs the application's state machine: one full state at a time, with sub-states stacked above
 * it. Public calls such as SwitchState and ReloadCurrentState check their preconditions, look up
 * the state object and its config data, and then start the ProcessStateSwitch routine on the
 * engine host. That routine leaves the old state, swaps scenes through the reference-counted scene
 * table, loads the new state and ends in SwitchActiveState, which updates the stack, active and
 * currentState. The isSwitchingState flag guards the whole stretch, so a second switch is refused
 * rather than queued. Shut-down takes the same path, with the init state as its target.
 */
#include "framework/states/StateService.h"

#include "framework/states/StateActivity.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/AsyncOperationYieldInstruction.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/states/StateWindows.h"

namespace Tarvello::States {

namespace {
// Shares of one switch's progress: 0.3 for the old state's scene pass, 0.4 for the new scenes and
// 0.3 for sub-state preloading, 1.0 together. A stage that is skipped must still book its share,
// or the total would stop short of 1.
constexpr float kUnloadShare = 0.3f;
constexpr float kLoadShare = 0.4f;
constexpr float kPreloadShare = 0.3f;

// A null state gives an empty name, so log lines can be built even when there is no previous
// state.
std::string NameOf(const IState* state) { return state ? state->Identifier() : std::string(); }

/// Waits until a flag set by a callback is up.
class WaitForFlag : public Base::WaitObject {
 public:
  // The flag is shared with the callback that sets it, so the callback may still fire after this
  // wait object is gone.
  explicit WaitForFlag(std::shared_ptr<bool> flag) : flag(std::move(flag)) {}
  bool KeepWaiting() override { return !*flag; }

 private:
  std::shared_ptr<bool> flag;
};
}  // namespace

void StateService::Describe(Base::TypeBuilder<StateService> type) {
  type.Named("Tarvello.States.StateService")
      .Module("Tarvello.Core")
      .Inherits<AsyncCoreService>()
      .Implements<IStateService>()
      .Implements<IStatesFacadeRole>()
      // The window service starts after this one and lends it the loading window then.
      .Marker(InitializeAfterServices{{"Tarvello.Engine.IEngineBehaviourHostService"}});
}

// One transition state serves every switch. It stands in as the active state while neither the old
// nor the new state is in charge.
StateService::StateService() : transitionState(std::make_shared<CoreTransitionState>()) {}
// The seam is cleared only if it still points at this service's own bridge, so a bridge set by
// another instance is left in place. After OnDeinitialize the bridge is null and that step is
// skipped.
StateService::~StateService() {
  // A service dropped without being deinitialized must not stay reachable through the seam.
  if (activityBridge && ActivitySeams::StateMachine() == activityBridge.get())
    ActivitySeams::SetStateMachine(nullptr);
  // Routines run on the host and reach into the service: none may outlive it.
  if (Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost())
    if (host->IsInitialized())
      for (Base::RoutineHandle routine : routines) host->StopRoutine(routine);
}

std::string StateService::ServiceTypeName() const { return "Tarvello.States.StateService"; }

// Reads 0 until OnInitialize has created the tracker.
float StateService::Progress() const {
  return operationsProgressTracker ? operationsProgressTracker->Progress() : 0;
}

void StateService::OnInitialize(std::function<void(bool)> finished) {
  // A node handed in through SetConfigNode wins over the one in the kernel config. With neither,
  // the reader works on a default node.
  if (!pendingNode)
    if (Config* config = Core::GetConfig())
      if (auto node = config->GetConfigNode<StatesConfigNode>(StatesConfigNode::ConfigKey))
        pendingNode = *node;
  configReader =
      std::make_unique<ConfigReader>(pendingNode ? std::move(*pendingNode) : StatesConfigNode{});
  // Cleared once used, so another initialization would look in the kernel config again.
  pendingNode.reset();
  operationsProgressTracker = std::make_unique<OperationsProgressTracker>(
      [this](float value) {
        // The window service is looked up at each report rather than stored, because it starts
        // after this service and may be absent now.
        if (IStateWindows* windows = StateWindows::Current()) windows->ShowLoadingProgress(value);
        ProgressChangedTo.Raise(value);
      },
      [this] { OperationCompleted.Raise(); });
  activityBridge = std::make_unique<StateActivityBridge>(*this);
  ActivitySeams::SetStateMachine(activityBridge.get());
  finished(true);
}

void StateService::OnDeinitialize(std::function<void()> finished) {
  // The seam is detached before the bridge is destroyed, so it never holds a dangling pointer.
  if (ActivitySeams::StateMachine() == activityBridge.get())
    ActivitySeams::SetStateMachine(nullptr);
  for (auto& [key, state] : loadedStates) state->RunDestroyed();
  activityBridge.reset();
  finished();
}

// Hands a routine to the engine host and keeps its handle so the destructor can stop it. Without a
// host the routine is dropped, an error is logged and an empty handle comes back.
Base::RoutineHandle StateService::Start(Base::Routine routine) {
  Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost();
  if (!host) {
    Log::Error("The state machine needs the engine host service to run its routines.");
    return {};
  }
  Base::RoutineHandle handle = host->StartRoutine(std::move(routine));
  if (handle) routines.push_back(handle);
  return handle;
}

::Engine::SceneManager* StateService::Scenes() const { return Engine::EngineContext::Scenes(); }

::Engine::Scene* StateService::CoreScene() const {
  ::Engine::SceneManager* scenes = Scenes();
  // Null only when there is no scene manager, so a caller that gets a scene also knows the manager
  // exists.
  return scenes ? &scenes->CreateScene(CoreSceneName) : nullptr;
}

// Expects a key made by GetLookupKey, so a sub-state is found only under its prefixed form.
std::shared_ptr<State> StateService::LoadedState(const std::string& lookupKey) const {
  auto found = loadedStates.find(lookupKey);
  return found == loadedStates.end() ? nullptr : found->second;
}

// Turns a raw interface pointer into the owning shared pointer by comparing addresses. The stack
// and the active pointers are searched as well as the cache, because the init and idle states are
// created directly and never enter loadedStates.
std::shared_ptr<State> StateService::Find(const IState* state) const {
  if (!state) return nullptr;
  if (active.get() == state) return active;
  if (currentState.get() == state) return currentState;
  for (const auto& entry : stateStack)
    if (entry.get() == state) return entry;
  for (const auto& [key, entry] : loadedStates)
    if (entry.get() == state) return entry;
  return nullptr;
}

// The registered name is the one config entries are matched against; a type missing from the
// registry falls back to its dotted C++ name.
std::string StateService::RegisteredTypeName(const std::type_info& type) {
  const Base::Type* found = Base::Registry::Global().Of(type);
  return found ? found->FullName() : DottedTypeName(type);
}

// ---- Start-up and shut-down ------------------------------------------------------------------

void StateService::StartUp() {
  if (isStarted) {
    Log::Warning("States Service already started. Redundant StartUp call.");
    return;
  }
  if (isShuttingDown) {
    Log::Warning(
        "State machine cannot be started up while process of shutting it down is in "
        "progress.");
    return;
  }
  // Gives the code below a config node to read when no reader has been created yet.
  if (!configReader) configReader = std::make_unique<ConfigReader>(StatesConfigNode{});
  ::Engine::SceneManager* scenes = Scenes();
  if (::Engine::Scene* core = CoreScene()) scenes->SetActiveScene(*core);
  const std::string initialState = configReader->ConfigNode().initialState;
  std::string firstScene;
  if (scenes && !scenes->Scenes().empty()) firstScene = scenes->Scenes().front()->Name();
  Log::Info(fmt::format("Starting Core state machine. Current scene: '{}'", firstScene));

  // Without an initial key the machine starts idle on the spot: no routine runs, and the idle
  // state goes straight into active, currentState and the stack.
  if (initialState.empty()) {
    Log::Warning(
        "Could not resolve state identifier for startup. The initial state key is not set in the "
        "config.");
    auto idle = std::make_shared<CoreIdleState>();
    active = idle;
    currentState = idle;
    stateStack.push_back(idle);
    // Every scene already in the table gets one more raise, the same call LockScenes uses to mark
    // a scene as needed.
    for (auto& [name, scene] : requiredScenes) scene->semaphore.Raise();
    isStarted = true;
    StartSucceeded.Raise();
    // Lives only for the length of the event, so listeners must not keep the pointer.
    CoreInitState previous;
    ActiveStateChanged.Raise(&previous, idle.get());
    return;
  }

  Log::Info(fmt::format("Initializing state machine with state ('{1}') for scene '{0}'.",
                        firstScene, initialState));
  // The init state seeds active, currentState and the stack, because ProcessStateSwitch expects
  // the state it leaves to be on top of the stack.
  auto init = std::make_shared<CoreInitState>();
  active = init;
  currentState = init;
  stateStack.push_back(init);
  // A start whose first state cannot be made still starts the machine, left in the init state,
  // but says so plainly: the game would otherwise sit on an empty screen without a word.
  if (!StartSwitch(initialState, {}, LoadingWindowBehaviour::Default))
    Log::Error(
        fmt::format("The initial state '{}' could not be entered; the state machine stays in '{}'.",
                    initialState, init->Identifier()));
  // Started means that the machine runs, not that the first state has been entered; StartSucceeded
  // does not wait for the switch to complete.
  isStarted = true;
  StartSucceeded.Raise();
}

// The callback is mandatory and is checked before anything changes. If the machine is not started,
// it is called at once.
void StateService::ShutDown(Callback callback) {
  if (!callback) throw std::invalid_argument("Callback is required when using shutdown method!");
  if (!isStarted) {
    Log::Warning("State machine cannot be shut down while it is not started.");
    callback();
    return;
  }
  // Queued before the check below, so a redundant call still gets its callback when the shut-down
  // already under way ends.
  shutDownCallbacks.push_back(std::move(callback));
  if (isShuttingDown) {
    Log::Warning("State machine is already shutting down. Redundant call.");
    return;
  }
  isShuttingDown = true;
  showLoadingWindowOnShutdown = configReader->ConfigNode().showLoadingWindowOnShutdown;
  Start(RunShutDown());
}

// Shut-down is a switch to a fresh init state with blank state data and releaseScenes set, so the
// old state's scenes are unloaded in their own pass. The behaviour is always one of the two forced
// values, which leaves the choice of loading window to the config flag alone.
Base::Routine StateService::RunShutDown() {
  // Two switches must never run at once: a running switch or sub-state entry ends first.
  while (isSwitchingState) co_await Base::NextFrame{};
  const auto behaviour = showLoadingWindowOnShutdown ? LoadingWindowBehaviour::ForceShow
                                                     : LoadingWindowBehaviour::ForceDontShow;
  StateData initData;
  // The completion runs after SwitchActiveState, so the shut-down callbacks find the init state
  // already active.
  Completion finish = [this](std::shared_ptr<State>) { FinishShutDown(); };
  Base::Routine step = ProcessStateSwitch(std::make_shared<CoreInitState>(), std::move(initData),
                                          true, std::move(finish), behaviour);
  co_await std::move(step);
}

void StateService::FinishShutDown() {
  isStarted = false;
  isShuttingDown = false;
  // The flags are reset and the list is moved out before any callback runs. A callback may
  // therefore call StartUp or ShutDown without changing the vector being looped over.
  std::vector<Callback> callbacks = std::move(shutDownCallbacks);
  shutDownCallbacks.clear();
  for (Callback& callback : callbacks) callback();
}

// ---- State objects --------------------------------------------------------------------------

std::string StateService::GetLookupKey(const std::string& key, bool isSubstate) {
  // The prefix lets a full state and a sub-state share a config key: "menu" is stored as "menu"
  // for the state and as "sub_menu" for the sub-state.
  return isSubstate ? fmt::format("sub_{}", key) : key;
}

// Returns the cached object if there is one; otherwise finds the type name in the config, creates
// the object through the registry and caches it. Null means an empty key, no config entry or a
// type that could not be created.
std::shared_ptr<State> StateService::GetStateInstance(const std::string& key, bool isSubstate) {
  if (key.empty()) {
    Log::Error("Requested state instance, but the state key can't be empty!");
    return nullptr;
  }
  const std::string lookupKey = GetLookupKey(key, isSubstate);
  if (auto found = LoadedState(lookupKey)) return found;
  if (!configReader) return nullptr;
  std::string typeName;
  if (isSubstate) {
    auto data = configReader->GetSubstateData(key);
    if (!data) return nullptr;
    typeName = data->type;
  } else {
    auto data = configReader->GetStateData(key);
    if (!data) return nullptr;
    typeName = data->type;
  }
  std::shared_ptr<State> state;
  try {
    state = Base::Registry::Global().Create<State>(typeName);
  } catch (const std::exception& error) {
    Log::Error(fmt::format(
        "Can't create state instance of type: '{}'! The type can't be casted to State!", typeName));
    Log::Info(error.what());
    return nullptr;
  }
  // A sub-state key whose configured type is not a SubState is rejected here, before the object is
  // cached.
  if (!state || (isSubstate && !dynamic_cast<SubState*>(state.get()))) {
    Log::Error(fmt::format("Can't create state instance of type: '{}'", typeName));
    return nullptr;
  }
  // The identifier is set before RunCreated, so the creation hook can already read it. Caching
  // comes last, so an exception from that hook leaves no half-made entry behind.
  state->SetIdentifier(key);
  state->RunCreated();
  loadedStates[lookupKey] = state;
  return state;
}

// ---- Switching -------------------------------------------------------------------------------

void StateService::SwitchState(const std::string& identifier, StateCallback callback,
                               LoadingWindowBehaviour behaviour) {
  StartSwitch(identifier, std::move(callback), behaviour);
}

// Checks the request and starts the switch. The returned state is only the target: it may not be
// loaded or entered yet, and the callback reports when it is. Null means the switch was refused
// and the callback will not run.
State* StateService::StartSwitch(const std::string& identifier, StateCallback callback,
                                 LoadingWindowBehaviour behaviour) {
  if (isSwitchingState) {
    Log::Error(
        fmt::format("Can't switch state to '{}', because is currently in state switching progress",
                    identifier));
    return nullptr;
  }
  if (configReader && configReader->ConfigNode().IsDefaultConfig) {
    Log::Error(
        "Used config is default config. Please make sure you have a config created, before using "
        "State Machine.");
    return nullptr;
  }
  auto state = GetStateInstance(identifier, false);
  if (!state) return nullptr;
  auto data = configReader->GetStateData(identifier);
  if (!data) return nullptr;
  Log::Info(fmt::format("Will switch state to '{}'.", identifier));
  Completion completion;
  // Adapts the owning pointer of the completion to the raw pointer the public callback takes. With
  // no callback the completion stays empty and the routine skips it.
  if (callback) completion = [callback](std::shared_ptr<State> s) { callback(s.get()); };
  // The config data is passed by value, because the routine goes on after this call has returned
  // and its locals are gone.
  Start(ProcessStateSwitch(state, *data, false, std::move(completion), behaviour));
  return state.get();
}

// Works like StartSwitch, but finds the config key from the C++ type first. A type with no state
// entry in the config returns null without a log line.
State* StateService::SwitchStateOfType(const std::type_info& type, StateCallback callback,
                                       LoadingWindowBehaviour behaviour) {
  const std::string typeName = RegisteredTypeName(type);
  if (!configReader) return nullptr;
  const std::string key = configReader->GetStateKeyForType(typeName, false);
  if (key.empty()) return nullptr;
  if (isSwitchingState) {
    Log::Error(fmt::format(
        "Can't switch state to '{}', because is currently in state switching progress", typeName));
    return nullptr;
  }
  auto state = GetStateInstance(key, false);
  if (!state) return nullptr;
  auto data = configReader->GetStateData(key);
  if (!data) return nullptr;
  Completion completion;
  if (callback) completion = [callback](std::shared_ptr<State> s) { callback(s.get()); };
  Start(ProcessStateSwitch(state, *data, false, std::move(completion), behaviour));
  return state.get();
}

// Without a transition the window is requested and the routine ends at once. With one, it waits
// until the window reports that it is fully shown, so the old scenes do not vanish in plain view.
Base::Routine StateService::ShowLoadingWindow(bool withTransition) {
  IStateWindows* windows = StateWindows::Current();
  if (!windows) co_return;
  auto shown = std::make_shared<bool>(false);
  windows->ShowLoadingWindow(withTransition, [shown] { *shown = true; });
  if (!withTransition) co_return;
  WaitForFlag wait(shown);
  co_await wait;
}

// The body of every full-state switch. Its arguments are owned copies, since it spans many frames.
// The caller must have checked isSwitchingState, as nothing here does.
Base::Routine StateService::ProcessStateSwitch(std::shared_ptr<State> newState,
                                               StateData newStateData, bool releaseScenes,
                                               Completion completion,
                                               LoadingWindowBehaviour behaviour) {
  // Runs before active is read, so lastState is whatever remains active once the sub-states have
  // been aborted.
  AbortSubStates();
  std::shared_ptr<State> lastState = active;
  active = transitionState;
  // From here on StartSwitch, SwitchToIdleState and ReloadCurrentState refuse to run, until
  // SwitchActiveState clears the flag.
  isSwitchingState = true;
  CumulativeProgress* op = &operationsProgressTracker->RegisterOperation();
  disableFreeMemory = false;

  // Takes the old state off the stack: going from Menu to Game turns [Menu] into an empty stack
  // here, and SwitchActiveState later makes it [Game]. If something else is on top, only an error
  // is logged and the stack stays as it is.
  if (!stateStack.empty() && stateStack.back() == lastState)
    stateStack.pop_back();
  else
    Log::Error(fmt::format("Top state in stack ('{}') is incorrect.",
                           stateStack.empty() ? std::string() : NameOf(stateStack.back().get())));

  IStateWindows* windows = StateWindows::Current();
  const std::string windowKey = windows ? windows->LoadingWindowKey() : std::string();
  // ForceShow overrides the state's own setting, Default follows it, and ForceDontShow keeps the
  // window away. With no window key nothing is shown in any case.
  const bool showWindow =
      !windowKey.empty() &&
      (behaviour == LoadingWindowBehaviour::ForceShow ||
       (behaviour == LoadingWindowBehaviour::Default && newStateData.showLoadingWindow));
  if (showWindow) {
    Log::Info(fmt::format("Will show loading window '{}' from ProcessStateSwitch.", windowKey));
    {
      // The window appears without a transition when leaving the init state. currentState still
      // names the old state here, because it changes only in SwitchActiveState.
      Base::Routine step = ShowLoadingWindow(!IsInitState(currentState.get()));
      co_await std::move(step);
    }
  }

  Log::Info(
      fmt::format("Will invoke ActiveStateWillChange event. Last state: '{}', new state: '{}'",
                  NameOf(lastState.get()), NameOf(newState.get())));
  // Raised once any loading window is up and before the old state gets its first exit call, so
  // listeners can still reach that state's scenes.
  ActiveStateWillChange.Raise(lastState.get(), newState.get());

  bool lastUnloaded = false;
  if (!lastState) {
    op->AddProgress(kUnloadShare);
  } else {
    // A state without a config entry, such as one created in code, is left with default data.
    std::optional<StateData> lastData = configReader->GetStateData(lastState->Identifier());
    if (!lastData) lastData = StateData{};
    lastState->RunDeactivated(newState.get());
    // Kept from the old state's data because the memory step it controls runs much later, in
    // ProcessStateLoad.
    disableFreeMemory = lastData->disableFreeMemoryOnUnload;
    lastState->RunExited(newState.get());
    Log::Info(fmt::format("Will unload '{}' state and load '{}' state.", NameOf(lastState.get()),
                          NameOf(newState.get())));
    {
      Base::Routine step = lastState->ProcessUnload(newState);
      co_await std::move(step);
    }

    for (const std::string& scene : lastData->scenes)
      Log::Info(fmt::format("Will release last state scene: '{}'", scene));
    // This only lowers the counts; unloading is left to a later scene pass. If both states list
    // "Hud" and no early pass runs, its count goes from 1 to 0 and back to 1 before the pass
    // looks, so it stays loaded.
    ReleaseScenes(lastData->scenes);
    // An early pass here unloads the released scenes before the new state locks its own, so even a
    // shared scene is unloaded and loaded afresh.
    if (releaseScenes || lastData->releaseScenesBeforeLoadingNewState) {
      operationsProgressTracker->SetNextSuboperationMagnitude(kUnloadShare);
      {
        Base::Routine step = UpdateScenes(lastData->clearMemoryImmediately, std::nullopt);
        co_await std::move(step);
      }
      lastState->RunUnloaded();
      lastUnloaded = true;
    } else {
      op->AddProgress(kUnloadShare);
    }
    // Dropping the cached object makes the next request for this key create a new one. The local
    // shared pointer keeps the old object alive for the calls that follow.
    if (!lastData->reuseInstanceObject) {
      for (auto it = loadedStates.begin(); it != loadedStates.end(); ++it)
        if (it->second == lastState) {
          loadedStates.erase(it);
          break;
        }
      lastState->RunDestroyed();
    }
  }

  {
    Base::Routine step = UnloadSubstates(newState, newStateData);
    co_await std::move(step);
  }

  operationsProgressTracker->SetNextSuboperationMagnitude(kLoadShare);
  for (const std::string& scene : newStateData.scenes)
    Log::Info(fmt::format("Will load scene from the new state: '{}'.", scene));
  Log::Info(fmt::format("Scene with index '{}' will be set as the new active scene.",
                        newStateData.activeSceneIndex));
  {
    // Locks the new scenes and runs a full pass, which also unloads the scenes released above if
    // the early pass was skipped.
    Base::Routine step = LoadNewScenes(newStateData.scenes, newStateData.activeSceneIndex);
    co_await std::move(step);
  }

  // Without the early pass, the old scenes are gone only now, so the old state hears of it here.
  // lastUnloaded prevents a second call.
  if (lastState && !lastUnloaded) lastState->RunUnloaded();

  const bool fromInit = IsInitState(lastState.get());
  // Leaving the init state skips the memory step, whatever the config says.
  if (fromInit) disableFreeMemory = true;
  {
    Base::Routine step = ProcessStateLoad(newState, !disableFreeMemory);
    co_await std::move(step);
  }

  operationsProgressTracker->SetNextSuboperationMagnitude(kPreloadShare);
  {
    Base::Routine step = ProcessSubstatesPreload(newStateData, fromInit);
    co_await std::move(step);
  }

  // ForceShow always hides the window again. Otherwise, a state that turns automatic hiding off
  // must have the window closed by someone else.
  if (showWindow && (newStateData.automaticallyHideLoadingWindow ||
                     behaviour == LoadingWindowBehaviour::ForceShow)) {
    Log::Info(fmt::format("Will hide loading window '{}' from ProcessStateSwitch.", windowKey));
    // Looked up anew, because many frames may have passed since the pointer at the start was read.
    if (IStateWindows* current = StateWindows::Current()) current->HideLoadingWindow();
  }

  operationsProgressTracker->UnregisterOperation(*op);
  Log::Info(fmt::format("Will switch active state from '{}' to '{}'", NameOf(lastState.get()),
                        NameOf(newState.get())));
  // deactivateLast is false because the will-change event and RunDeactivated have already happened
  // above.
  SwitchActiveState(lastState, newState, false, true);
  // Comes last, when isSwitchingState is already false, so the callback may ask for another
  // switch.
  if (completion) completion(newState);
}

// The state's own loading comes first, then the StateWasLoaded event, then the optional memory
// step; RunLoaded closes the sequence.
Base::Routine StateService::ProcessStateLoad(std::shared_ptr<State> state, bool freeMemory) {
  {
    Base::Routine step = state->ProcessLoad();
    co_await std::move(step);
  }
  StateWasLoaded.Raise();
  if (freeMemory) {
    Base::Routine step = TryFreeMemory();
    co_await std::move(step);
  }
  state->RunLoaded();
}

// Puts the next state on the stack and makes it active, unless an activity sub-state is on top. In
// that case the next state is entered beneath it but not activated, and active stays as it was.
void StateService::SwitchActiveState(std::shared_ptr<State> last, std::shared_ptr<State> next,
                                     bool deactivateLast, bool callEnter) {
  if (!next) {
    Log::Error(fmt::format("Invalid state type. State is of type '{}' but only '{}' is supported.",
                           "null", "Tarvello.States.State"));
    return;
  }
  bool activating = true;
  const bool onTop = !stateStack.empty() && stateStack.back() == next;
  if (!onTop) {
    // The activity sub-state stays on top until it leaves; a state that becomes active meanwhile
    // waits beneath it.
    const auto* top =
        stateStack.empty() ? nullptr : dynamic_cast<SubState*>(stateStack.back().get());
    const bool activityOnTop = top && top->IsActivityState();
    if (activityOnTop) {
      activating = false;
      // Avoids a double entry. With [Activity], the state Game is inserted to give [Game,
      // Activity]; with [Game, Activity] already there, nothing is inserted.
      const bool justBeneath = stateStack.size() >= 2 && stateStack[stateStack.size() - 2] == next;
      if (!justBeneath) stateStack.insert(stateStack.end() - 1, next);
    } else {
      stateStack.push_back(next);
    }
  }
  if (activating && deactivateLast) {
    ActiveStateWillChange.Raise(last.get(), next.get());
    if (last) last->RunDeactivated(next.get());
  }
  // currentState follows full states only, so entering a sub-state changes active and leaves it
  // alone.
  if (!dynamic_cast<SubState*>(next.get())) currentState = next;
  if (activating) {
    active = next;
    // Cleared before the event, so a listener can request the next switch straight from it.
    isSwitchingState = false;
    ActiveStateChanged.Raise(last.get(), next.get());
  } else {
    isSwitchingState = false;
  }
  if (callEnter) next->RunEntered(last.get());
  if (activating) {
    next->RunActivated(last.get());
    Log::Info(fmt::format("Switched active state to '{}'", next->Identifier()));
  }
}

// The idle state comes from code rather than the config, so its data is filled in by hand with no
// scenes. ForceShow makes the loading window appear and also close at the end.
void StateService::SwitchToIdleState(StateCallback callback) {
  if (isSwitchingState) {
    Log::Error("Can't switch state to IdleState, because is currently in state switching progress");
    return;
  }
  auto idle = std::make_shared<CoreIdleState>();
  StateData data;
  data.identifier = "CoreIdle";
  data.type = "Tarvello.States.CoreIdleState";
  Completion completion;
  if (callback) completion = [callback](std::shared_ptr<State> s) { callback(s.get()); };
  Start(ProcessStateSwitch(idle, data, false, std::move(completion),
                           LoadingWindowBehaviour::ForceShow));
}

void StateService::ReloadCurrentState(LoadingWindowBehaviour behaviour, Callback callback) {
  if (isSwitchingState) {
    Log::Error("Can't switch state, because is currently in state switching progress");
    return;
  }
  // Tests active, not currentState: while a sub-state is active there is no full state in charge
  // to reload.
  if (dynamic_cast<SubState*>(active.get())) {
    Log::Error("Can't reload state, as the current active state is a substate");
    return;
  }
  if (!active) return;
  std::optional<StateData> data = configReader->GetStateData(active->Identifier());
  if (!data) return;
  Completion completion;
  if (callback) completion = [callback](std::shared_ptr<State>) { callback(); };
  // The same object is both the old and the new state. releaseScenes is true so its scenes really
  // are unloaded; otherwise their counts would drop and rise again before the pass, and nothing
  // would reload.
  Start(ProcessStateSwitch(active, *data, true, std::move(completion), behaviour));
}

void StateService::ProcessBackRequest() {
  // During a switch the request reaches the transition state, since that is the active one then.
  if (active) active->ProcessBackRequest();
}

}  // namespace Tarvello::States
