#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"
#include "framework/states/State.h"
#include "framework/states/SubState.h"

namespace Tarvello::States {

/// How a switch treats the predefined loading window.
enum class LoadingWindowBehaviour { Default = 0, ForceShow = 1, ForceDontShow = 2 };

/// The application's state machine (`Core::States`): a stack with one full state at the bottom
/// and sub-states pushed over it. Switches unload the old state's scenes and load the new
/// state's additively; requests made while a switch runs are refused, not queued.
class IStateService : public virtual ICoreServiceBase {
 public:
  using StateCallback = std::function<void(IState*)>;
  using SubStateCallback = std::function<void(ISubState*)>;
  using Callback = std::function<void()>;

  virtual IState* Active() const = 0;
  virtual IState* CurrentState() const = 0;
  virtual const std::vector<std::shared_ptr<State>>& StateStack() const = 0;
  virtual bool IsStarted() const = 0;
  virtual bool IsShuttingDown() const = 0;
  virtual bool IsSwitchingState() const = 0;
  virtual float Progress() const = 0;

  Base::Signal<> StartSucceeded;
  /// Never raised.
  Base::Signal<> StartFailed;
  /// (previous active state, current active state)
  Base::Signal<IState*, IState*> ActiveStateWillChange;
  Base::Signal<IState*, IState*> ActiveStateChanged;
  Base::Signal<> ScenesWereUpdated;
  Base::Signal<> StateWasLoaded;
  Base::Signal<float> ProgressChangedTo;
  Base::Signal<> OperationCompleted;

  virtual void Run() = 0;
  virtual void StartUp() = 0;

  /// A sub-state by that key is entered (the callback becomes its leave callback); otherwise
  /// the full state is switched to.
  virtual void EnterState(const std::string& stateIdentifier, StateCallback enterStateCallback,
                          LoadingWindowBehaviour behaviour) = 0;
  void EnterState(const std::string& id, StateCallback callback = {}) {
    EnterState(id, std::move(callback), LoadingWindowBehaviour::Default);
  }
  void EnterState(const std::string& id, LoadingWindowBehaviour behaviour) {
    EnterState(id, {}, behaviour);
  }

  virtual void SwitchState(const std::string& stateIdentifier, StateCallback enterStateCallback,
                           LoadingWindowBehaviour behaviour) = 0;
  void SwitchState(const std::string& id, StateCallback callback = {}) {
    SwitchState(id, std::move(callback), LoadingWindowBehaviour::Default);
  }
  void SwitchState(const std::string& id, LoadingWindowBehaviour behaviour) {
    SwitchState(id, {}, behaviour);
  }

  virtual void EnterSubstate(const std::string& stateKey,
                             SubStateCallback leaveSubstateCallback) = 0;
  void EnterSubstate(const std::string& stateKey) { EnterSubstate(stateKey, SubStateCallback{}); }
  virtual void UnloadSubstate(const std::string& key) = 0;
  virtual void UnloadSubstate(ISubState* substate) = 0;

  virtual void ReloadCurrentState(LoadingWindowBehaviour behaviour, Callback callback) = 0;
  void ReloadCurrentState(LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default) {
    ReloadCurrentState(behaviour, {});
  }
  void ReloadCurrentState(Callback callback) {
    ReloadCurrentState(LoadingWindowBehaviour::Default, std::move(callback));
  }

  virtual void ProcessBackRequest() = 0;
  /// The callback is required; it runs once the machine has stopped.
  virtual void ShutDown(Callback callback) = 0;
  void Shutdown(Callback callback) { ShutDown(std::move(callback)); }

  virtual void ExitCurrentState() = 0;
  virtual void ExitState(const std::string& identifier) = 0;
  virtual void ExitState(IState* state) = 0;

  // Typed forms: the key is that of the configured entry whose type is `T`'s registered name.
  template <typename T>
  T* SwitchState(std::function<void(T*)> callback = {},
                 LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default) {
    return dynamic_cast<T*>(SwitchStateOfType(typeid(T), Wrap(std::move(callback)), behaviour));
  }
  template <typename T>
  T* SwitchState(LoadingWindowBehaviour behaviour) {
    return SwitchState<T>({}, behaviour);
  }
  template <typename T>
  T* EnterState(std::function<void(T*)> callback = {},
                LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default) {
    if constexpr (!std::is_base_of_v<ISubState, T>) {
      return SwitchState<T>(std::move(callback), behaviour);
    } else {
      return EnterSubstate<T>(std::move(callback));
    }
  }
  template <typename T>
  T* EnterState(LoadingWindowBehaviour behaviour) {
    return EnterState<T>({}, behaviour);
  }
  template <typename T>
  T* EnterSubstate(std::function<void(T*)> leaveCallback = {}) {
    SubStateCallback leave;
    if (leaveCallback)
      leave = [leaveCallback](ISubState* s) { leaveCallback(dynamic_cast<T*>(s)); };
    return dynamic_cast<T*>(EnterSubstateOfType(typeid(T), std::move(leave)));
  }
  template <typename T>
  void ExitState() {
    ExitStateOfType(typeid(T),
                    [](const IState* s) { return dynamic_cast<const T*>(s) != nullptr; });
  }

 protected:
  virtual State* SwitchStateOfType(const std::type_info& type, StateCallback callback,
                                   LoadingWindowBehaviour behaviour) = 0;
  virtual State* EnterSubstateOfType(const std::type_info& type, SubStateCallback leave) = 0;
  virtual void ExitStateOfType(const std::type_info& type,
                               std::function<bool(const IState*)> isOfType) = 0;

 private:
  template <typename T>
  static StateCallback Wrap(std::function<void(T*)> callback) {
    if (!callback) return {};
    return [callback](IState* s) { callback(dynamic_cast<T*>(s)); };
  }
};

}  // namespace Tarvello::States
