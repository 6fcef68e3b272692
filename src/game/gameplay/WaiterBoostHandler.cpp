/*
 * Offers finished dishes from one holder's spots to the restaurant, which finds a customer for
 * them. Two events start an attempt: a customer opening her order, which tries all spots, and a
 * change in one spot, which tries that spot. Initialize must run first, since it stores the holder
 * the other methods use and connects them to the game.
 */
#include "game/gameplay/WaiterBoostHandler.h"

#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/DishProcessor.h"

namespace Simmerak::Gameplay::Restaurants {

void WaiterBoostHandler::Initialize(IDishHolder& parent) {
  holder = &parent;
  isInitialized = true;
  CurrentRestaurant().Game().CustomerInitialized.Connect(
      this, &WaiterBoostHandler::OnCustomerInitialized, subscriptions);
  holder->DishStatusChanged.Connect(this, &WaiterBoostHandler::OnDishStatusChanged, subscriptions);
  CurrentRestaurant().Game().GamePaused.Connect(this, &WaiterBoostHandler::OnGamePaused,
                                                subscriptions);
}

void WaiterBoostHandler::Deinitialize() {
  if (!isInitialized) return;
  subscriptions.Restart();
  isInitialized = false;
  servePending = false;
}

bool WaiterBoostHandler::IsActive() const {
  Restaurant& restaurant = CurrentRestaurant();
  return restaurant.Game().Multipliers.HelpingHandBonusLeft > 0 ||
         restaurant.IsBoostActive("BoostAutoServe");
}

void WaiterBoostHandler::OnCustomerInitialized(Customer&) {
  if (!IsActive()) return;
  // A customer reaches the counter and opens her order on real time, so she may do so while
  // the pause or a lesson stops the kitchen; nothing is served until it goes on.
  if (CurrentRestaurant().Game().IsPaused()) {
    servePending = true;
    return;
  }
  TryServeAll();
}

void WaiterBoostHandler::OnGamePaused(bool paused) {
  if (paused || !servePending) return;
  // Cleared before serving, so one resume answers the pending request once. IsActive is asked
  // again because the boost may have ended meanwhile.
  servePending = false;
  if (IsActive()) TryServeAll();
}

void WaiterBoostHandler::TryServeAll() {
  for (int i = 0; i < holder->Capacity(); ++i) TryServeDish(i);
}

void WaiterBoostHandler::OnDishStatusChanged(int index) {
  if (IsActive()) TryServeDish(index);
}

void WaiterBoostHandler::TryServeDish(int index) {
  DishPtr dish = holder->GetDish(index);
  if (!dish) return;
  // Gives null when the holder is not a device; the transfer is then made with no source device.
  auto* source = dynamic_cast<IDishProcessor*>(holder);
  auto transfer = std::make_shared<DishTransferData>(dish, source, index);
  Restaurant& restaurant = CurrentRestaurant();
  // A refused dish stays in its spot and costs nothing. A charge is spent whenever some are left,
  // even if the booster alone would have served: 3 charges become 2. It is taken before the spot
  // is reset, so anything the reset sets off sees the new count.
  if (!restaurant.TryServeDish(transfer)) return;
  int& charges = restaurant.Game().Multipliers.HelpingHandBonusLeft;
  if (charges > 0) --charges;
  holder->ResetSpot(index);
}

}  // namespace Simmerak::Gameplay::Restaurants
