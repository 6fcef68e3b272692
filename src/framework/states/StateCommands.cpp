/*
 * Lets serialized events switch states by name, by registering the commands and their parameter
 * components for reflection and passing the calls on to the state service. A call does nothing
 * when there is no service or no parameter.
 */
#include "framework/states/StateCommands.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"

namespace Tarvello::States {

void StateParam::Describe(Base::TypeBuilder<StateParam> type) {
  type.Named("Tarvello.States.StateParam")
      .Module("Tarvello.Core")
      .Field("state", &StateParam::state);
}

void SubStateParam::Describe(Base::TypeBuilder<SubStateParam> type) {
  type.Named("Tarvello.States.SubStateParam")
      .Module("Tarvello.Core")
      .Field("subState", &SubStateParam::subState);
}

void StateCommands::Describe(Base::TypeBuilder<StateCommands> type) {
  type.Named("Tarvello.States.StateCommands")
      .Module("Tarvello.Core")
      .Method("SwitchState", &StateCommands::SwitchState)
      .Method("EnterSubstate", &StateCommands::EnterSubstate);
}

// Uses the plain overload: no enter callback and the default loading-window behaviour.
// `EnterSubstate` likewise passes no leave callback.
void StateCommands::SwitchState(StateParam* state) {
  if (IStateService* service = Core::States(); service && state) service->SwitchState(state->state);
}

void StateCommands::EnterSubstate(SubStateParam* subState) {
  if (IStateService* service = Core::States(); service && subState)
    service->EnterSubstate(subState->subState);
}

}  // namespace Tarvello::States
