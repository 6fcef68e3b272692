#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "base/reflection/Reflection.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/tutorial/TutorialEnvironment.h"

namespace Tarvello::States {
class IState;
}

namespace Simmerak::Tutorial {

/// The game's tutorial module: starts a tutorial on its triggers, runs the one current script
/// and records completions. Scripts are made by name from the type registry:
/// "Simmerak.Tutorial." followed by the tutorial type's name.
class TutorialModule : public ITutorialModule {
 public:
  static void Describe(Base::TypeBuilder<TutorialModule> type);

  TutorialModule();
  explicit TutorialModule(std::unique_ptr<ITutorialEnvironment> environment);
  ~TutorialModule() override;

  // IAsyncInit
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;

  bool IsFirstTutorialFinished() const override;
  void OnTutorialTypeFinish(TutorialType type) override;
  void ForceTutorialCompleteAndClearWithoutVisualPresentationClear() override;
  void InvokeTutorialStepStarted(const std::string& stepName, int stepNumber) override;
  void ForceTutorialCreation(TutorialType type) override;
  TutorialType GetCurrentTutorialType() const override;
  SpecificTutorialBase* GetCurrentTutorial() const override { return current.get(); }
  void CompleteCurrentTutorial() override;
  void CompleteAllTutorials() override;
  void CheckFoodFestivalTutorial() override;
  void CheckGrindTutorial() override;
  void UnlockTutorialStartWindow() override { restaurantInitializePopupBlock = false; }
  bool RestaurantInitializePopupBlock() const { return restaurantInitializePopupBlock; }

  void OnRestaurantInitialized() override;
  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;
  void OnDishProcessorClicked(Presentation* presentation, const std::string& processorId) override;
  void OnDishHolderClicked(Presentation* presentation, const std::string& processorId) override;
  void OnDishTransition(const Gameplay::Restaurants::Dish& dish) override;
  void OnDishTransfer(const Gameplay::Restaurants::Dish& dish) override;
  void OnDishBurned(Gameplay::Restaurants::IDishProcessor& processor, int index) override;
  void OnDishTrashed() override;
  void OnOrderFailed(Gameplay::Restaurants::Customer& customer) override;
  void OnDishHolderTrashedClicked(Presentation* presentation,
                                  const std::string& processorId) override;
  void OnLooseTimeUp() override;
  void OnUIElementClicked(const std::string& name) override;

  void OnCityStart() override;
  void OnCityBuildingStarted(City::BuildingPresentation* building) override;
  void OnCityBuildingFinished(City::BuildingPresentation* building) override;
  void OnCityBuildingFinishedAnimation() override;

  /// The level has ended, won or lost: the running script steps aside for the result.
  void OnLevelEnded();
  /// The level has been left (its state ended): the running script lets go of the screen.
  void OnRestaurantLeft();
  /// The city state has ended: the running script lets go of the city's controls.
  void OnCityLeft();
  /// One frame of the delayed restaurant start; true once it has run the script's hook. The
  /// routine on the engine host calls it; tests may call it directly.
  bool TryDelayedRestaurantStart(bool customerSpawnerReady);

 private:
  void CheckStartTutorial(TutorialType type);
  std::shared_ptr<SpecificTutorialBase> GenerateClassForType(TutorialType type);
  void MakeCurrent(TutorialType type);
  void ClearVisualsAndDrop();
  void OnActiveStateChanged(Tarvello::States::IState* previous, Tarvello::States::IState* next);
  Base::Routine DelayedRestaurantStart(Base::LifetimeToken alive);
  bool IsCompleted(TutorialType type) const;
  void MarkCompleted(TutorialType type);

  std::unique_ptr<ITutorialEnvironment> environment;
  std::shared_ptr<SpecificTutorialBase> current;
  /// A script the module dropped early while its last listeners still wait (the upgrade
  /// tutorial's play button); kept until the screen changes or another tutorial starts.
  std::shared_ptr<SpecificTutorialBase> lingering;
  bool isInitialized = false;
  bool restaurantInitializePopupBlock = false;
  bool delayedStartPending = false;
  Base::Lifetime stateSubscription;
  Base::Lifetime delayedStart;
  Base::Lifetime levelEnd;
};

}  // namespace Simmerak::Tutorial
