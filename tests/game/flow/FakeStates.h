/*
 * Replaces the state service in flow tests with one that never finishes a switch by itself. A
 * switch or reload notes its name in requests, raises switching and stores its ending in finish;
 * Complete then runs that ending. A test can therefore look at the game between the request and
 * its completion.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/states/IStateService.h"
#include "game/flow/CityState.h"
#include "game/flow/RestaurantState.h"

namespace Simmerak::Testing {

using namespace Tarvello::States;

/// A state machine that records the switches asked of it and completes them when told.
class FakeStates : public IStateService {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void Deinitialize() override {}
  IState* Active() const override { return current.get(); }
  IState* CurrentState() const override { return current.get(); }
  const std::vector<std::shared_ptr<State>>& StateStack() const override { return stack; }
  bool IsStarted() const override { return true; }
  bool IsShuttingDown() const override { return false; }
  bool IsSwitchingState() const override { return switching; }
  float Progress() const override { return 0; }
  void Run() override {}
  void StartUp() override {}
  void EnterState(const std::string&, StateCallback, LoadingWindowBehaviour) override {}
  void SwitchState(const std::string&, StateCallback, LoadingWindowBehaviour) override {}
  void EnterSubstate(const std::string&, SubStateCallback) override {}
  void UnloadSubstate(const std::string&) override {}
  void UnloadSubstate(ISubState*) override {}
  // A reload keeps the current state object; only the switching flag and the callback mark its
  // course.
  void ReloadCurrentState(LoadingWindowBehaviour, Callback callback) override {
    requests.push_back("reload");
    switching = true;
    finish = [this, callback] {
      switching = false;
      if (callback) callback();
    };
  }
  void ProcessBackRequest() override {}
  void ShutDown(Callback callback) override { callback(); }
  void ExitCurrentState() override {}
  void ExitState(const std::string&) override {}
  void ExitState(IState*) override {}

  /// Ends the running switch.
  void Complete() {
    // The ending is moved out before it runs, so a callback that asks for another switch can store
    // a new ending without replacing the one being executed.
    auto done = std::move(finish);
    if (done) done();
  }

  // Null until the first completed switch, so a test begins with no active state.
  std::shared_ptr<State> current;
  std::vector<std::string> requests;
  bool switching = false;

 protected:
  State* SwitchStateOfType(const std::type_info& type, StateCallback callback,
                           LoadingWindowBehaviour) override {
    std::shared_ptr<State> next;
    if (type == typeid(Flow::CityState)) next = std::make_shared<Flow::CityState>();
    if (type == typeid(Flow::RestaurantState)) next = std::make_shared<Flow::RestaurantState>();
    requests.push_back(type == typeid(Flow::CityState) ? "city" : "restaurant");
    switching = true;
    // The closure shares ownership of the new state, which keeps the returned raw pointer valid
    // until current takes over. On completion, current and switching are updated before the
    // callback, so the callback already sees the switch as finished.
    finish = [this, next, callback] {
      current = next;
      switching = false;
      if (callback) callback(next.get());
    };
    return next.get();
  }
  State* EnterSubstateOfType(const std::type_info&, SubStateCallback) override { return nullptr; }
  void ExitStateOfType(const std::type_info&, std::function<bool(const IState*)>) override {}

 private:
  std::vector<std::shared_ptr<State>> stack;
  // Holds a single ending: a second request made before Complete replaces the first, whose
  // callback then never runs.
  std::function<void()> finish;
};

}  // namespace Simmerak::Testing
