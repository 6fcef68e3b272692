#pragma once

#include <cstdint>
#include <string>

#include "base/Signal.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {
enum class TutorialType : std::int32_t;
}
namespace Simmerak::City {
class BuildingPresentation;
}
namespace Simmerak::Gameplay::Views {
class IClickableProcessorPresentation;
}
namespace Simmerak::Gameplay::Restaurants {
class IDishProcessor;
class Dish;
class Customer;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Tutorial {

class SpecificTutorialBase;

/// The tutorial module (`Modules::Tutorial()`), started ninth. It runs at most one tutorial
/// script at a time, forwards the kitchen, city and overlay hooks to it and remembers the
/// completed tutorials in the save data. "Forwards" means: calls the hook of the same name on
/// the running script, or does nothing when none runs. The operations added after the first
/// start-up ones do nothing by default, so that stand-ins need not spell them out.
class ITutorialModule : public Modules::IAsyncInit {
 public:
  using TutorialType = Data::TutorialType;
  using Presentation = Gameplay::Views::IClickableProcessorPresentation;

  /// Raised for every step a tutorial reaches: ("{type}_{n}", n), n counting from 1.
  Base::Signal<const std::string&, int> TutorialStepStarted;

  virtual bool IsFirstTutorialFinished() const = 0;
  /// Drops the running tutorial and marks it completed when it is of this type.
  virtual void OnTutorialTypeFinish(TutorialType /*type*/) {}
  /// Drops the running tutorial and marks it completed; the overlay and pause stay.
  virtual void ForceTutorialCompleteAndClearWithoutVisualPresentationClear() {}
  virtual void InvokeTutorialStepStarted(const std::string& /*stepName*/, int /*stepNumber*/) {}
  /// Makes the script of this type current, replacing any running one.
  virtual void ForceTutorialCreation(TutorialType type) = 0;
  /// `None` (0) when no tutorial runs.
  virtual TutorialType GetCurrentTutorialType() const = 0;
  virtual SpecificTutorialBase* GetCurrentTutorial() const = 0;
  /// Marks the running tutorial completed, hides the overlay, unpauses and drops it; does
  /// nothing while no tutorial runs.
  virtual void CompleteCurrentTutorial() {}
  virtual void CompleteAllTutorials() {}
  virtual void UnlockTutorialStartWindow() = 0;

  // Kitchen hooks
  virtual void OnRestaurantInitialized() {}
  virtual void OnRestaurantStart() {}
  virtual void OnTutorialTapAnywhere() {}
  virtual void OnDishProcessorClicked(Presentation* /*presentation*/,
                                      const std::string& /*processorId*/) {}
  virtual void OnDishHolderClicked(Presentation* /*presentation*/,
                                   const std::string& /*processorId*/) {}
  virtual void OnDishTransition(const Gameplay::Restaurants::Dish& /*dish*/) {}
  virtual void OnDishTransfer(const Gameplay::Restaurants::Dish& /*dish*/) {}
  virtual void OnDishBurned(Gameplay::Restaurants::IDishProcessor& /*processor*/, int /*index*/) {}
  virtual void OnDishTrashed() {}
  virtual void OnOrderFailed(Gameplay::Restaurants::Customer& /*customer*/) {}
  virtual void OnDishHolderTrashedClicked(Presentation* /*presentation*/,
                                          const std::string& /*processorId*/) {}
  virtual void OnLooseTimeUp() {}
  virtual void OnUIElementClicked(const std::string& /*name*/) {}

  // City hooks
  virtual void OnCityStart() {}
  virtual void OnCityBuildingStarted(City::BuildingPresentation* building) = 0;
  virtual void OnCityBuildingFinished(City::BuildingPresentation* building) = 0;
  virtual void OnCityBuildingFinishedAnimation() = 0;
  virtual void CheckFoodFestivalTutorial() {}
  virtual void CheckGrindTutorial() {}
};

}  // namespace Simmerak::Tutorial
