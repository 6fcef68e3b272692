/*
 * Moves dishes out of numbered device spots and changes them in place. Handing on and trashing
 * wrap the spot's dish in a transfer record, give it to the current restaurant and then reset the
 * spot through its holder. The targeting and transition helpers work on the spot vector directly
 * and settle on the lowest spot that fits.
 */
#include "game/gameplay/devices/DishProcessor.h"

#include "framework/kernel/Log.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"

namespace Simmerak::Gameplay::Restaurants {

bool HandDishOn(IDishProcessor& source, IDishHolder& holder, int spot) {
  if (spot < 0 || spot >= holder.Capacity()) return false;
  DishPtr dish = holder.GetDish(spot);
  if (!dish) return false;
  auto transfer = std::make_shared<DishTransferData>(dish, &source, spot);
  if (!CurrentRestaurant().TryUseDish(transfer)) return false;
  // Reset only once the restaurant took the dish, so a refused one stays on its spot.
  holder.ResetSpot(spot);
  return true;
}

void TrashSpot(IDishProcessor& source, IDishHolder& holder, int spot) {
  auto transfer = std::make_shared<DishTransferData>(holder.GetDish(spot), &source, spot);
  CurrentRestaurant().TrashDish(transfer);
  holder.ResetSpot(spot);
}

bool TargetFirstEmptySpot(IDishTarget& target, const std::vector<DishPtr>& spots,
                          TransferPtr& transfer) {
  for (int spot = 0; spot < int(spots.size()); ++spot)
    if (!spots[spot]) {
      transfer->target = &target;
      transfer->targetSpotIndex = spot;
      return true;
    }
  return false;
}

void SayMisaimed(const std::string& id) {
  Tarvello::Log::Error("Invalid transfer request - it is not targeted at " + id);
}

bool ReceiveTransitionOnSpots(IDishHolder& holder, std::vector<DishPtr>& spots,
                              const Transition& transition) {
  int count = std::min(int(spots.size()), holder.Capacity());
  for (int spot = 0; spot < count; ++spot) {
    DishPtr result = transition.TryApply(spots[spot].get(), nullptr);
    // A null result means no change on this spot; at most one spot changes per call.
    if (!result) continue;
    spots[spot] = result;
    holder.DishStatusChanged.Raise(spot);
    return true;
  }
  return false;
}

}  // namespace Simmerak::Gameplay::Restaurants
