#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Routine.h"
#include "framework/kernel/Semaphore.h"
#include "framework/kernel/services/FacadeRoles.h"
#include "framework/states/IStateService.h"
#include "framework/states/Progress.h"
#include "framework/states/StatesConfig.h"

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Engine {
class SceneManager;
class Scene;
}  // namespace Engine

namespace Tarvello::States {

/// The reference count of one scene that states need, and its loading order key.
class StateActivityBridge;

struct SceneLoadData {
  static constexpr int DefaultPriority = 100;
  std::string name;
  Semaphore semaphore;
  int lastAssignedPriority = DefaultPriority;
  void ResetPriority() { lastAssignedPriority = DefaultPriority; }
};

/// The application's state machine. It creates state objects from the "states" node, switches
/// full states by unloading the old state's scenes and loading the new state's additively
/// through the engine's scene manager, enters and leaves sub-states, shows the loading window
/// during switches and reports progress. Scenes are reference-counted by name; a pass unloads
/// every loaded scene nobody needs and then loads every needed one, one at a time. Every
/// multi-frame step is a routine on the engine host service.
class StateService : public AsyncCoreService, public IStateService, public IStatesFacadeRole {
 public:
  static void Describe(Base::TypeBuilder<StateService> type);
  /// The framework's own scene, which no pass unloads.
  static constexpr const char* CoreSceneName = "Core";

  StateService();
  ~StateService() override;

  /// The "states" node to read at `Initialize`; an empty default node when none is given.
  void SetConfigNode(StatesConfigNode node) { pendingNode = std::move(node); }
  const ConfigReader* Reader() const { return configReader.get(); }

  IState* Active() const override { return active.get(); }
  IState* CurrentState() const override { return currentState.get(); }
  const std::vector<std::shared_ptr<State>>& StateStack() const override { return stateStack; }
  bool IsStarted() const override { return isStarted; }
  bool IsShuttingDown() const override { return isShuttingDown; }
  bool IsSwitchingState() const override { return isSwitchingState; }
  float Progress() const override;

  void Run() override { StartUp(); }
  void StartUp() override;

  using IStateService::EnterState;
  using IStateService::EnterSubstate;
  using IStateService::ExitState;
  using IStateService::ReloadCurrentState;
  using IStateService::SwitchState;
  void EnterState(const std::string& stateIdentifier, StateCallback enterStateCallback,
                  LoadingWindowBehaviour behaviour) override;
  void SwitchState(const std::string& stateIdentifier, StateCallback enterStateCallback,
                   LoadingWindowBehaviour behaviour) override;
  void EnterSubstate(const std::string& stateKey, SubStateCallback leaveSubstateCallback) override;
  void UnloadSubstate(const std::string& key) override;
  void UnloadSubstate(ISubState* substate) override;
  void ReloadCurrentState(LoadingWindowBehaviour behaviour, Callback callback) override;
  void ProcessBackRequest() override;
  void ShutDown(Callback callback) override;
  void ExitCurrentState() override;
  void ExitState(const std::string& identifier) override;
  void ExitState(IState* state) override;

  /// Takes a sub-state off the stack and makes the state beneath active (`SubState::Leave`).
  void FinalizeSubstate(SubState& substate);

  /// The scene table, for inspection.
  const Base::OrderedMap<std::string, std::unique_ptr<SceneLoadData>>& RequiredScenes() const {
    return requiredScenes;
  }
  /// Every state object created and not yet destroyed, by lookup key.
  std::shared_ptr<State> LoadedState(const std::string& lookupKey) const;

 protected:
  void OnInitialize(std::function<void(bool)> finished) override;
  void OnDeinitialize(std::function<void()> finished) override;
  std::string ServiceTypeName() const override;

  State* SwitchStateOfType(const std::type_info& type, StateCallback callback,
                           LoadingWindowBehaviour behaviour) override;
  State* EnterSubstateOfType(const std::type_info& type, SubStateCallback leave) override;
  void ExitStateOfType(const std::type_info& type,
                       std::function<bool(const IState*)> isOfType) override;

 private:
  using Completion = std::function<void(std::shared_ptr<State>)>;

  static std::string RegisteredTypeName(const std::type_info& type);
  static std::string GetLookupKey(const std::string& key, bool isSubstate);
  std::shared_ptr<State> GetStateInstance(const std::string& key, bool isSubstate);
  std::shared_ptr<State> Find(const IState* state) const;
  Base::RoutineHandle Start(Base::Routine routine);
  ::Engine::SceneManager* Scenes() const;
  ::Engine::Scene* CoreScene() const;

  State* StartSwitch(const std::string& identifier, StateCallback callback,
                     LoadingWindowBehaviour behaviour);
  std::shared_ptr<State> EnterSubstateByKey(const std::string& key, SubStateCallback leave);
  void SwitchToIdleState(StateCallback callback);
  Base::Routine ProcessStateSwitch(std::shared_ptr<State> newState, StateData newStateData,
                                   bool releaseScenes, Completion completion,
                                   LoadingWindowBehaviour behaviour);
  Base::Routine ProcessStateLoad(std::shared_ptr<State> state, bool freeMemory);
  Base::Routine ProcessSubstateEnter(std::shared_ptr<SubState> substate, SubStateData data);
  Base::Routine ShowLoadingWindow(bool withTransition);
  void SwitchActiveState(std::shared_ptr<State> last, std::shared_ptr<State> next,
                         bool deactivateLast, bool callEnter);
  void AbortSubStates();
  Base::Routine UnloadSubstates(std::shared_ptr<State> newState, StateData newStateData);
  Base::Routine ProcessSubstatesPreload(StateData newStateData, bool fromInit);
  Base::Routine UnloadSubstateRoutine(std::shared_ptr<State> substate);
  Base::Routine RunShutDown();
  void FinishShutDown();

  // Scenes.
  void LockScenes(const std::vector<std::string>& names);
  void ReleaseScenes(const std::vector<std::string>& names);
  Base::Routine UpdateScenes(bool releaseMemoryAfterUnloading,
                             std::optional<std::string> sceneNameToActivate);
  Base::Routine LoadNewScenes(std::optional<std::vector<std::string>> scenes, int activeSceneIndex);
  Base::Routine TryFreeMemory();

  std::vector<Base::RoutineHandle> routines;
  std::optional<StatesConfigNode> pendingNode;
  std::vector<std::shared_ptr<State>> stateStack;
  std::map<std::string, std::shared_ptr<State>> loadedStates;
  std::map<const State*, Base::Connection> leaveCallbacks;
  Base::OrderedMap<std::string, std::unique_ptr<SceneLoadData>> requiredScenes;
  std::shared_ptr<CoreTransitionState> transitionState;
  std::unique_ptr<OperationsProgressTracker> operationsProgressTracker;
  std::shared_ptr<State> active;
  std::shared_ptr<State> currentState;
  bool isStarted = false;
  bool isShuttingDown = false;
  bool isSwitchingState = false;
  bool disableFreeMemory = false;
  std::vector<Callback> shutDownCallbacks;
  bool showLoadingWindowOnShutdown = false;
  std::unique_ptr<ConfigReader> configReader;
  std::unique_ptr<StateActivityBridge> activityBridge;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::States
