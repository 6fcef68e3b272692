/*
 * Builds a level's devices from its settings and routes dishes between them, the customers and the
 * trash bin. A transfer is first offered to a receiver through TrySetTransferTarget, and once one
 * accepts, ProcessDishTransferRequest lets the transfer's target carry it out. Customers are asked
 * before devices, and devices in order of priority. Initialize has to run before any routing,
 * since it creates the game, the device lists and the bin.
 */
#include "game/gameplay/Restaurant.h"

#include <fmt/format.h>
#include <algorithm>

#include "framework/kernel/Log.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/RestaurantSettings.h"
#include "game/gameplay/devices/DeviceFactory.h"
#include "game/gameplay/devices/Holders.h"

namespace Simmerak::Gameplay::Restaurants {

using Tarvello::Log;

Restaurant::Restaurant(Records::RestaurantData record,
                       std::shared_ptr<RestaurantSettings> levelSettings)
    : data(std::move(record)), settings(std::move(levelSettings)) {}

Restaurant::~Restaurant() = default;

void Restaurant::Initialize() {
  Log::Info("Starting initialization of restaurant " + Id());
  if (!settings->specialClientId.empty())
    Log::Info("Special customer to spawn: " + settings->specialClientId);
  game = std::make_unique<Restaurants::Game>(settings->levelData);
  auto& config = *Services().config;
  // A device that has no record or cannot be created is logged and skipped, so one bad id does not
  // stop the level from starting.
  for (const auto& id : settings->processorsSettings.visibleProcessorIds) {
    auto record = config.GetDishProcessorData(id);
    if (!record) {
      Log::Error("No record for dish processor " + id + "; the level runs without it.");
      continue;
    }
    std::unique_ptr<IDishProcessor> device = CreateDishProcessor(record);
    if (!device) {
      Log::Error(fmt::format("Instantiating dish processor {0} as type {1} failed.", record->Id(),
                             record->ProcessorType()));
      continue;
    }
    IDishProcessor* processor = device.get();
    // Ownership moves to ownedProcessors here, while the raw pointer stays valid for the lists
    // below. The device joins those lists after its own Initialize, so a device still being set up
    // gets no dishes.
    ownedProcessors.push_back(std::move(device));
    processor->Initialize();
    dishProcessors.push_back(processor);
    // If an id is listed twice, the lookup keeps the later device, though both remain in
    // dishProcessors.
    dishProcessorsDictionary[processor->Id()] = processor;
    if (auto* target = dynamic_cast<IDishTarget*>(processor)) dishTargets.push_back(target);
  }
  // Higher priority comes first, and the stable sort keeps devices of equal priority in the order
  // of the settings: priorities 1, 5, 5 become 5, 5, 1 with the two fives unswapped.
  std::stable_sort(dishTargets.begin(), dishTargets.end(),
                   [](IDishTarget* a, IDishTarget* b) { return a->Priority() > b->Priority(); });
  // The bin must exist before anything connects to its signals, as Progress::Initialize does.
  trashBin = std::make_unique<Restaurants::TrashBin>(config.GetTrashForRestaurant(Id()));
  game->Initialize();
}

// Listeners are told first, while the devices and the game are still running. The game may be null
// if Initialize was never reached.
void Restaurant::Deinitialize() {
  Deinitializing.Raise();
  for (IDishProcessor* device : dishProcessors) device->Deinitialize();
  if (game) game->Deinitialize();
}

// Returns true once a customer or device has taken the dish. TransferApplied is raised for a move
// to a device but not for a dish served to a customer.
bool Restaurant::TryUseDish(TransferPtr transfer) {
  if (!transfer->source) {
    Log::Error("Dish transfer requested with no sender specified. This is not valid.");
    return false;
  }
  if (!transfer->dish) {
    Log::Error("Dish transfer requested with no dish specified. This is not valid.");
    return false;
  }
  if (TryServeDish(transfer)) {
    auto& animations = *Services().animations;
    if (game->GameGoal() == Records::RestaurantGameGoal::ServeDishes)
      animations.PlayRestaurantDishServedAnimation(game->LastTapPosition);
    else if (game->GameGoal() == Records::RestaurantGameGoal::CollectMoney)
      animations.PlayRestaurantGoalCoinsAnimation(game->LastTapPosition);
    return true;
  }
  // The sending device may also be a target; it is skipped below so that a dish is not handed back
  // to where it came from.
  auto* sourceTarget = dynamic_cast<IDishTarget*>(transfer->source);
  // The loop walks a copy, so a change to dishTargets during a transfer cannot invalidate it.
  std::vector<IDishTarget*> targets = dishTargets;
  for (IDishTarget* target : targets) {
    if (target == sourceTarget) continue;
    if (!target->TrySetTransferTarget(transfer)) continue;
    ProcessDishTransferRequest(transfer);
    TransferApplied.Raise(*transfer);
    return true;
  }
  return false;
}

bool Restaurant::TryServeDish(TransferPtr transfer) {
  auto& customers = game->MutableActiveCustomers();
  // This reorders the game's own list of customers, not a private one. The copy made next keeps
  // the loop valid if serving removes a customer from that list.
  std::stable_sort(customers.begin(), customers.end(), CustomerPatienceComparer());
  std::vector<CustomerPtr> sorted = customers;
  for (const CustomerPtr& customer : sorted) {
    if (!customer->TrySetTransferTarget(transfer)) continue;
    if (transfer->source && transfer->source->Role() == DeviceRole::DrinkMachine) {
      // The name is stored before the transfer is processed, so a handler run during processing
      // already finds the drink in the list, even on its first serving. Each name is kept once.
      std::string name = transfer->dish->ToString();
      if (std::find(potentialDrinkNames.begin(), potentialDrinkNames.end(), name) ==
          potentialDrinkNames.end())
        potentialDrinkNames.push_back(name);
      AutoProcessorDishServed.Raise();
    }
    ProcessDishTransferRequest(transfer);
    return true;
  }
  return false;
}

// The first device to accept wins, in priority order. Unlike TryUseDish, no device is left out as
// the source.
bool Restaurant::TryTransformDish(const Transition& transition) {
  std::vector<IDishTarget*> targets = dishTargets;
  for (IDishTarget* target : targets) {
    if (!target->TryReceiveTransition(transition)) continue;
    TransitionApplied.Raise(transition);
    return true;
  }
  return false;
}

void Restaurant::ProcessDishTransferRequest(const TransferPtr& transfer) {
  if (transfer->target) transfer->target->ProcessTransfer(transfer);
}

bool Restaurant::TryTrashDish(TransferPtr transfer) {
  if (!trashBin->TrySetTransferTarget(transfer)) return false;
  ProcessDishTransferRequest(transfer);
  return true;
}

// Unlike TryTrashDish, this sets the bin as target without asking whether it accepts the dish.
void Restaurant::TrashDish(TransferPtr transfer) {
  transfer->target = trashBin.get();
  ProcessDishTransferRequest(transfer);
}

bool Restaurant::IsBoostActive(const std::string& boostId) const {
  const auto& boosters = settings->activeBoosters;
  return std::find(boosters.begin(), boosters.end(), boostId) != boosters.end();
}

bool Restaurant::TrySetBoostActive(const std::string& boostId, bool state) {
  auto& boosters = settings->activeBoosters;
  auto found = std::find(boosters.begin(), boosters.end(), boostId);
  // Asking for the state the boost already has returns false and changes nothing. Past this check,
  // adding cannot create a duplicate and found is a valid position to erase.
  if (state == (found != boosters.end())) return false;
  if (state)
    boosters.push_back(boostId);
  else
    boosters.erase(found);
  return true;
}

// Active means the device was created and initialized for this level; an id skipped in Initialize
// gives false here and null from GetDishProcessor.
bool Restaurant::IsDishProcessorActive(const std::string& dishProcessorId) const {
  return dishProcessorsDictionary.contains(dishProcessorId);
}

IDishProcessor* Restaurant::GetDishProcessor(const std::string& dishProcessorId) const {
  auto found = dishProcessorsDictionary.find(dishProcessorId);
  return found == dishProcessorsDictionary.end() ? nullptr : found->second;
}

}  // namespace Simmerak::Gameplay::Restaurants
