#include "framework/states/StateTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/states/StateService.h"

namespace Tarvello::States {

namespace {
constexpr const char* kModule = "Tarvello.Core";
}

void RegisterTypes(Base::Registry& registry) {
  registry.Add<IStateService>([](Base::TypeBuilder<IStateService> type) {
    type.Named("Tarvello.States.IStateService")
        .Module(kModule)
        .Interface()
        .Implements<ICoreServiceBase>();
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
  registry.Add<PreloadedSubstateInfo>();
  registry.Add<StateData>();
  registry.Add<SubStateData>();
  registry.Add<StatesConfigNode>();
  registry.Add<StatesConfigNodeExtension>();
  registry.Add<StateService>();
}

}  // namespace Tarvello::States
