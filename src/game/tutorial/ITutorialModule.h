#pragma once

#include <cstdint>

#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {
enum class TutorialType : std::int32_t;
}
namespace Simmerak::City {
class BuildingPresentation;
}

namespace Simmerak::Tutorial {

class SpecificTutorialBase;

/// The tutorial module (`Modules::Tutorial()`), started ninth.
class ITutorialModule : public Modules::IAsyncInit {
 public:
  using TutorialType = Data::TutorialType;

  virtual bool IsFirstTutorialFinished() const = 0;
  virtual void ForceTutorialCreation(TutorialType type) = 0;
  virtual void UnlockTutorialStartWindow() = 0;
  /// `None` (0) when no tutorial runs.
  virtual TutorialType GetCurrentTutorialType() const = 0;
  virtual SpecificTutorialBase* GetCurrentTutorial() const = 0;
  virtual void OnCityBuildingStarted(City::BuildingPresentation* building) = 0;
  virtual void OnCityBuildingFinished(City::BuildingPresentation* building) = 0;
  virtual void OnCityBuildingFinishedAnimation() = 0;
};

}  // namespace Simmerak::Tutorial
