#pragma once

#include "framework/states/State.h"

namespace Tarvello::States {

class StateService;

/// What the rest of the program sees of a sub-state.
class ISubState {
 public:
  virtual ~ISubState() = default;
  Base::Signal<ISubState*> WillLeave;
  Base::Signal<ISubState*> WillAbort;
  virtual void Leave() = 0;
  virtual void Abort() = 0;
  virtual void Aborted() = 0;
  virtual void WillTerminate(IState* expropriation) = 0;
};

/// Base of states pushed over the current full state without unloading it: dialog-like phases
/// with scenes of their own. A derived sub-state calls `Leave` when its work is done; the service
/// then takes it off the stack and makes the state beneath active again. It stays loaded until
/// the next switch unloads it or it is unloaded explicitly.
class SubState : public State, public ISubState {
 public:
  void Leave() override;
  /// Raises `WillAbort` and calls `Aborted`; the stack is left alone.
  void Abort() final;
  void Aborted() override {}
  void WillTerminate(IState*) override {}

  /// The activity sub-state answers true: it stays on top of the stack, and a state that
  /// becomes active meanwhile waits beneath it.
  virtual bool IsActivityState() const { return false; }

  StateService* Service() const { return stateService; }
  void SetService(StateService* service) { stateService = service; }

 private:
  StateService* stateService = nullptr;
};

}  // namespace Tarvello::States
