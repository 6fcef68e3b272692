/*
 * Three places that accept dishes work in two steps: TrySetTransferTarget claims a transfer and
 * writes the target into it, and ProcessTransfer carries it out later. The container takes a
 * matching dish into an empty spot. The assembly board combines the arriving dish with what lies
 * on a spot, where a copy of the base dish stands for "free". It replaces the claimed transfer
 * with a richer one, so the second step knows which assembly was chosen. The bin accepts listed
 * dishes and can end the level.
 */
#include "game/gameplay/devices/Holders.h"

#include "framework/kernel/Log.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"

namespace Simmerak::Gameplay::Restaurants {

using Tarvello::Log;

// ---- Container

Container::Container(std::shared_ptr<const Data::ContainerData> record)
    : SpotDevice(std::move(record)) {
  dishRequirement = std::make_shared<Dish>(data->Requirement());
  // The inline Initialize and Deinitialize dereference this handler, so it has to exist from
  // construction on.
  waiter = std::make_unique<WaiterBoostHandler>();
}

Container::~Container() = default;

// Matching is one-way: the arriving dish is tested against the requirement, whose keywords apply.
// A mismatch stops before any spot is looked for.
bool Container::TrySetTransferTarget(TransferPtr& transfer) {
  return transfer->dish->Matches(*dishRequirement) && TargetFirstEmptySpot(*this, spots, transfer);
}

void Container::ProcessTransfer(const TransferPtr& transfer) {
  PlaceTransfer(*this, spots, transfer);
}

// ---- AssemblySpot

AssemblySpot::AssemblySpot(std::shared_ptr<const Data::AssemblySpotData> record)
    : SpotDevice(std::move(record)) {
  emptySpot = std::make_shared<Dish>(data->EmptySpot());
  // Separate copies keep the spots from sharing one dish object with each other or with the
  // template.
  for (auto& spot : spots) spot = emptySpot->Clone();
  for (const auto& assembly : data->AssembliesData()) assemblies.emplace_back(assembly);
  waiter = std::make_unique<WaiterBoostHandler>();
}

AssemblySpot::~AssemblySpot() = default;

// Assemblies are tried in record order, and the spots within each. If assembly 0 fits spot 2 and
// assembly 1 fits spot 0, the result is assembly 0 on spot 2.
bool AssemblySpot::TrySetTransferTarget(TransferPtr& transfer) {
  for (std::size_t a = 0; a < assemblies.size(); ++a)
    for (int spot = 0; spot < Capacity(); ++spot) {
      if (!assemblies[a].Matches(spots[spot].get(), transfer->dish.get())) continue;
      auto assembly = std::make_shared<DishAssemblyTransferData>(*transfer);
      assembly->target = this;
      assembly->targetSpotIndex = spot;
      assembly->assemblyIndex = int(a);
      // Remembering the dish found now lets DishAfterTransfer work out the result without reading
      // the spot again.
      assembly->preAssemblyDish = spots[spot];
      // The caller's pointer is replaced as well, because ProcessTransfer rejects a transfer that
      // is not of this derived type.
      transfer = assembly;
      return true;
    }
  return false;
}

void AssemblySpot::ProcessTransfer(const TransferPtr& transfer) {
  if (!IsAimedAt(*this, spots, *transfer)) return;
  auto* assembly = dynamic_cast<DishAssemblyTransferData*>(transfer.get());
  if (!assembly) {
    Log::Error(
        "Invalid transfer data type - AssemblySpot must operate on DishAssemblyTransferData");
    return;
  }
  int spot = transfer->targetSpotIndex;
  DishPtr result;
  // The dish on the spot may have changed since the claim, so TryApply matches again. A null
  // result leaves the spot as it was and raises no signal.
  if (assembly->assemblyIndex >= 0 && assembly->assemblyIndex < int(assemblies.size()))
    result = assemblies[assembly->assemblyIndex].TryApply(spots[spot].get(), transfer->dish.get(),
                                                          nullptr);
  if (!result) {
    Log::Error("Unable to process assembly for on processor with ID " + Id());
    return;
  }
  // The result is stored before the signals go out, so listeners that read the spot find the
  // assembled dish.
  spots[spot] = result;
  DishStatusChanged.Raise(spot);
  TransferTriggered.Raise(*transfer);
}

DishPtr AssemblySpot::DishAfterTransfer(const DishTransferData& transfer) const {
  auto* assembly = dynamic_cast<const DishAssemblyTransferData*>(&transfer);
  if (!assembly || assembly->assemblyIndex < 0 || assembly->assemblyIndex >= int(assemblies.size()))
    return transfer.dish;
  return assemblies[assembly->assemblyIndex].TryApply(assembly->preAssemblyDish.get(),
                                                      transfer.dish.get(), nullptr);
}

bool AssemblySpot::TryTrashDish(int spot) {
  // The comparison is by content, since a free spot holds a clone and not emptySpot itself.
  if (ValidSpot(spot) && spots[spot] && spots[spot]->Matches(*emptySpot)) return false;
  return SpotDevice::TryTrashDish(spot);
}

void AssemblySpot::ResetSpot(int spot) {
  if (ValidSpot(spot)) Assign(emptySpot->Clone(), spot);
}

// ---- TrashBin

TrashBin::TrashBin(const std::vector<Records::DishData>& trash) {
  for (const auto& dish : trash) validTrash.push_back(std::make_shared<Dish>(dish));
}

bool TrashBin::TrySetTransferTarget(TransferPtr& transfer) {
  for (const auto& trash : validTrash)
    if (transfer->dish->Matches(*trash)) {
      transfer->target = this;
      return true;
    }
  return false;
}

void TrashBin::ProcessTransfer(const TransferPtr& transfer) {
  TransferTriggered.Raise(*transfer);
  auto& services = Services();
  services.flow->PlayAudio("ItemTrashed");
  // A TrashTransferData with triggerFailCondition off, as TriggerSecondChance sends, ends here
  // after the signal and sound. Other transfers go on to the tutorial and the fail check.
  if (auto* trash = dynamic_cast<const TrashTransferData*>(transfer.get());
      trash && !trash->triggerFailCondition)
    return;
  services.tutorial->OnDishTrashed();
  if (services.tutorial->GetCurrentTutorialType() == ILevelTutorial::Type::SecondChanceTutorial)
    return;
  Game& game = CurrentRestaurant().Game();
  if (Records::HasFlag(game.GameFailConditions(),
                       Records::RestaurantGameFailCondition::FoodTrashed))
    game.FinishGame(Records::RestaurantGameFailCondition::FoodTrashed, 0.6f);
}

}  // namespace Simmerak::Gameplay::Restaurants
