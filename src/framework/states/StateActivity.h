#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "framework/activity/ActivitySeams.h"

namespace Tarvello::States {

class IState;
class IStateService;

/// The state machine as the activity service sees it: the busy mode pushes its sub-state on
/// top of the current state, follows the active state, and hears when its state is left.
class StateActivityBridge : public IActivityStateMachine {
 public:
  explicit StateActivityBridge(IStateService& states);
  ~StateActivityBridge() override;

  bool IsStarted() const override;
  bool IsShuttingDown() const override;
  bool IsSwitchingState() const override;
  void EnterStateOnTop(const std::string& key) override;
  void ExitState(IActivityState& state) override;

 private:
  class Adapted;
  Adapted& Adapt(IState& state);
  void OnActiveStateChanged(IState* previous, IState* current);

  IStateService& states;
  std::map<IState*, std::unique_ptr<Adapted>> adapted;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::States
