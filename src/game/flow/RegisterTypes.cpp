/*
 * Describes the flow's enums, module and states to the reflection registry, so that they can be
 * found by text name. Types that others refer to go in first: the framework's states before the
 * three that inherit from `State`, and the module interface before its implementation. The names
 * are plain strings, so renaming a C++ type leaves its registered name unchanged.
 */
#include "game/flow/RegisterTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/states/StateTypes.h"
#include "game/flow/CityState.h"
#include "game/flow/GameplayModule.h"
#include "game/flow/InitState.h"
#include "game/flow/RestaurantState.h"

namespace Simmerak::Flow {

void RegisterTypes(Base::Registry& registry) {
  // The states derive from the framework's; a registry made for the game alone gets those too.
  if (!registry.Find("Tarvello.States.State")) Tarvello::States::RegisterTypes(registry);
  // Each text is paired with its enumerator by hand, here and in the two enums below. A new
  // enumerator has no registered name until a line is added for it.
  registry.Add<LevelEndType>([](Base::TypeBuilder<LevelEndType> type) {
    type.Named("Simmerak.Flow.LevelEndType")
        .Value("Win", LevelEndType::Win)
        .Value("Lose", LevelEndType::Lose)
        .Value("Exit", LevelEndType::Exit);
  });
  registry.Add<TransitionType>([](Base::TypeBuilder<TransitionType> type) {
    type.Named("Simmerak.Flow.TransitionType")
        .Value("LevelSelect", TransitionType::LevelSelect)
        .Value("Retry", TransitionType::Retry);
  });
  registry.Add<LastGameExitType>([](Base::TypeBuilder<LastGameExitType> type) {
    type.Named("Simmerak.Flow.LastGameExitType")
        .Value("None", LastGameExitType::None)
        .Value("Normal", LastGameExitType::Normal)
        .Value("FoodFestival", LastGameExitType::FoodFestival);
  });
  // An interface already registered under this name is left as it is. The step has to precede
  // `GameplayModule`, which refers to the interface.
  if (!registry.Find("Simmerak.Flow.IGameplayModule")) {
    registry.Add<IGameplayModule>([](Base::TypeBuilder<IGameplayModule> type) {
      type.Named("Simmerak.Flow.IGameplayModule").Interface();
    });
  }
  registry.Add<GameplayModule>([](Base::TypeBuilder<GameplayModule> type) {
    type.Named("Simmerak.Flow.GameplayModule").Implements<IGameplayModule>();
  });
  registry.Add<InitState>([](Base::TypeBuilder<InitState> type) {
    type.Named("Simmerak.Flow.InitState").Inherits<Tarvello::States::State>();
  });
  // The one state here with a registered field; the pointer to member requires `fromInitState` to
  // stay accessible from this function.
  registry.Add<CityState>([](Base::TypeBuilder<CityState> type) {
    type.Named("Simmerak.Flow.CityState")
        .Inherits<Tarvello::States::State>()
        .Field("fromInitState", &CityState::fromInitState);
  });
  registry.Add<RestaurantState>([](Base::TypeBuilder<RestaurantState> type) {
    type.Named("Simmerak.Flow.RestaurantState").Inherits<Tarvello::States::State>();
  });
}

}  // namespace Simmerak::Flow
