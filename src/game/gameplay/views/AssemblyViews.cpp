/*
 * Shows the dishes on assembly spots: binding draws each spot without effects, and a transfer is
 * replayed as a flight during which that spot's refresh is held back.
 */
#include "game/gameplay/views/AssemblyViews.h"

#include "game/gameplay/devices/Holders.h"

namespace Simmerak::Gameplay::Views {

void AssemblySpotPresentation::Bind(const PresentationContext& given) {
  HolderPresentationBase::Bind(given);
  if (!isActive) return;
  for (int spot = 0; spot < dishProcessor()->Capacity(); ++spot) RefreshDishSpot(spot, false);
}

void AssemblySpotPresentation::OnTransferTriggered(
    const Restaurants::DishTransferData& transferData) {
  ReplayAssembly(transferData);
}

void AssemblySpotPresentation::RefreshDishSpot(int index, bool triggerEffect) {
  // A refresh now would show the built dish before the ingredient lands.
  if (IsTransferActive(index)) return;
  HolderPresentationBase::RefreshDishSpot(index, triggerEffect);
}

}  // namespace Simmerak::Gameplay::Views
