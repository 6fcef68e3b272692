#pragma once

#include "game/gameplay/views/DishProcessorPresentation.h"

namespace Simmerak::Gameplay::Restaurants {
class AssemblySpot;
}

namespace Simmerak::Gameplay::Views {

/// The spots on which dishes are put together. Each spot always shows its base dish; an arriving
/// ingredient flies in and the built dish shows when it lands.
class AssemblySpotPresentation : public DishHolderPresentation<Restaurants::AssemblySpot> {
 public:
  void Bind(const PresentationContext& context) override;
  void OnTransferTriggered(const Restaurants::DishTransferData& transferData) override;
  void RefreshDishSpot(int index, bool triggerEffect) override;

 protected:
  const char* ExpectedType() const override { return "AssemblySpot"; }
};

/// Assembly spots whose built dish shows at once, without a flight.
class NoTravelAssemblySpotPresentation : public AssemblySpotPresentation {
 public:
  void OnTransferTriggered(const Restaurants::DishTransferData&) override {}
};

}  // namespace Simmerak::Gameplay::Views
