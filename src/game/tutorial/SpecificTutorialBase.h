#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/tutorial/TutorialEnvironment.h"

namespace Simmerak::Data {
struct TutorialStepData;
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

class ITutorialModule;

/// Base of every tutorial script. A script counts its steps over the step records of its type,
/// announces each step through the module, and talks to the player through the overlay.
///
/// Whenever a script cannot go on (no record for its step, no overlay, no level, a device it
/// names is missing) it ends itself through `Abort`: the reason is logged, the overlay hidden,
/// the game unpaused, the input locks it raised released and the tutorial finished, so the
/// player is never left in front of a blocked screen.
class SpecificTutorialBase {
 public:
  using TutorialType = Data::TutorialType;
  using Presentation = Gameplay::Views::IClickableProcessorPresentation;

  static void Describe(Base::TypeBuilder<SpecificTutorialBase> type);

  SpecificTutorialBase() = default;
  virtual ~SpecificTutorialBase() = default;
  SpecificTutorialBase(const SpecificTutorialBase&) = delete;
  SpecificTutorialBase& operator=(const SpecificTutorialBase&) = delete;

  /// Binds the script to its module and type and announces its first step.
  void Attach(ITutorialModule& module, ITutorialEnvironment& environment, TutorialType type);

  TutorialType GetTutorialType() const { return tutorialType; }
  int CurrentStep() const { return currentStep; }
  bool HasEnded() const { return ended; }
  /// The map building that a landmark or album tutorial points at; null for the others.
  virtual City::BuildingPresentation* BuildingPresentation() const { return nullptr; }

  // Hooks, called by the module.
  virtual void OnRestaurantInitialized() {}
  virtual void OnRestaurantStart() {}
  virtual void OnTutorialTapAnywhere() {}
  virtual void OnDishProcessorClicked(Presentation*, const std::string&) {}
  virtual void OnDishHolderClicked(Presentation*, const std::string&) {}
  virtual void OnDishTransition(const Gameplay::Restaurants::Dish&) {}
  virtual void OnDishTransfer(const Gameplay::Restaurants::Dish&) {}
  virtual void OnDishBurned(Gameplay::Restaurants::IDishProcessor&, int) {}
  virtual void OnDishHolderTrashedClicked(Presentation*, const std::string&) {}
  virtual void OnDishTrashed() {}
  virtual void OnOrderFailed(Gameplay::Restaurants::Customer&) {}
  virtual void OnLooseTimeUp() {}
  virtual void OnUIElementClicked(const std::string&) {}
  virtual void OnCityStart() {}
  virtual void OnCityBuildingFinished(City::BuildingPresentation*) {}
  virtual void OnCityBuildingFinishedAnimation() {}
  /// The level the script was playing in has been left. The base hides the overlay, unpauses
  /// and gives back the input locks the script raised.
  virtual void OnLevelLeft();

  /// Ends the script cleanly because it cannot go on; see the class comment.
  void Abort(const std::string& reason);

  /// Parses a dish string: ';' separates layers, ',' components, and a '+' suffix of a
  /// component is dropped. Component ids are the restaurant id, '.', and the item name.
  static DishDefinition DishCreatorFromString(const std::string& restaurantId,
                                              const std::string& dishDefinition);
  /// The first active device id that contains `part`; empty when none does.
  static std::string DishProcessorIDFromActive(const std::vector<std::string>& activeIds,
                                               const std::string& part);

 protected:
  void IncreaseCurrentStep();
  void FinishTutorial();
  void PauseRestaurantTimeIfNeeded();
  void UnpauseRestaurantTime();
  /// The record at `index`, or null past the end or without step data.
  const Data::TutorialStepData* Record(int index) const;
  const Data::TutorialStepData* CurrentRecord() const { return Record(currentStep); }
  /// Starts the script over at its first step, announced again.
  void RestartFromFirstStep();

  // The script vocabulary. Each returns false after it had to abort the script.
  bool Message();
  bool Highlight(const std::string& devicePart, int spot, ShowHand hand, float size, float ratio);
  /// Hole 1 on a device spot with the hand, hole 2 on the customer wanting `dish` (the zero
  /// point when the device holds no dishes or nobody wants it).
  bool HighlightWithCustomer(const std::string& devicePart, int spot, ShowHand hand, float size,
                             float ratio, const DishDefinition& dish);
  void Hide();
  void RaiseInputLock();
  void ReleaseInputLock();
  /// The dish named by additional data `key` of record `recordIndex`; aborts when missing.
  std::optional<DishDefinition> RecordDish(int recordIndex, const std::string& key);

  ITutorialKitchen* Kitchen() const;
  ITutorialOverlay* Overlay() const;
  ITutorialModule* Module() const { return module; }

 private:
  void InvokeTutorialStepStarted();
  /// The device's screen point at that spot, or an abort.
  std::optional<glm::vec2> SpotOrAbort(const std::string& devicePart, int spot,
                                       std::string* deviceId);

  ITutorialModule* module = nullptr;
  ITutorialEnvironment* environment = nullptr;
  TutorialType tutorialType{};
  std::shared_ptr<const Data::TutorialData> tutorialData;
  int currentStep = 0;
  int heldInputLocks = 0;
  bool ended = false;
};

}  // namespace Simmerak::Tutorial
