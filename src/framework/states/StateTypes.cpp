/*
 * Describes the state machine's interfaces, state classes and config records to the reflection
 * registry. Interfaces and state classes are described by lambdas here, while types added without
 * one, such as StateData, bring their own description. The registered names matter beyond display:
 * ConfigReader compares them with the `type` text of config entries to find a state's key.
 */
#include "framework/states/StateTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/activity/ActivitySubstate.h"
#include "framework/kernel/services/FacadeRoles.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/states/StateCommands.h"
#include "framework/states/StateService.h"

namespace Tarvello::States {

namespace {
// StatesConfig.cpp defines the same text for the records it describes, so a change here has to be
// made there too or the module splits in two.
constexpr const char* kModule = "Tarvello.Core";
}

void RegisterTypes(Base::Registry& registry) {
  registry.Add<IStateService>([](Base::TypeBuilder<IStateService> type) {
    type.Named("Tarvello.States.IStateService")
        .Module(kModule)
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(ServiceTypeKey{"servicesFacade/servicesConfig/stateServiceType",
                               "Tarvello.States.StateService"})
        .Marker(ServiceIdentifyingType{})
        .Marker(ServiceInitializationConfiguration{true});
  });
  registry.Add<IState>([](Base::TypeBuilder<IState> type) {
    type.Named("Tarvello.States.IState").Module(kModule).Interface();
  });
  registry.Add<ISubState>([](Base::TypeBuilder<ISubState> type) {
    type.Named("Tarvello.States.ISubState").Module(kModule).Interface();
  });
  registry.Add<State>([](Base::TypeBuilder<State> type) {
    type.Named("Tarvello.States.State").Module(kModule).Abstract().Implements<IState>();
  });
  registry.Add<SubState>([](Base::TypeBuilder<SubState> type) {
    // Inherits and Implements repeat the two C++ bases of SubState by hand, so a change to the
    // class's bases must be carried over here.
    type.Named("Tarvello.States.SubState")
        .Module(kModule)
        .Abstract()
        .Inherits<State>()
        .Implements<ISubState>();
  });
  registry.Add<CoreInitState>([](Base::TypeBuilder<CoreInitState> type) {
    type.Named("Tarvello.States.CoreInitState").Module(kModule).Inherits<State>();
  });
  registry.Add<CoreIdleState>([](Base::TypeBuilder<CoreIdleState> type) {
    type.Named("Tarvello.States.CoreIdleState").Module(kModule).Inherits<State>();
  });
  registry.Add<CoreTransitionState>([](Base::TypeBuilder<CoreTransitionState> type) {
    type.Named("Tarvello.States.CoreTransitionState").Module(kModule).Inherits<State>();
  });
  registry.Add<ActivitySubstate>([](Base::TypeBuilder<ActivitySubstate> type) {
    // This name has no "States" segment, unlike its neighbours. A config entry has to spell it
    // exactly this way, because types are matched by plain string comparison.
    type.Named("Tarvello.ActivitySubstate").Module(kModule).Inherits<SubState>();
  });
  registry.Add<PreloadedSubstateInfo>();
  registry.Add<StateData>();
  registry.Add<SubStateData>();
  registry.Add<StatesConfigNode>();
  registry.Add<StatesConfigNodeExtension>();
  registry.Add<StateService>();
  registry.Add<StateParam>();
  registry.Add<SubStateParam>();
  registry.Add<StateCommands>();
}

}  // namespace Tarvello::States
