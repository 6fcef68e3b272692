#pragma once

#include <memory>
#include <vector>

#include "game/gameplay/LevelRecords.h"
#include "game/gameplay/WaiterBoostHandler.h"
#include "game/gameplay/devices/DishProcessor.h"

namespace Simmerak::Gameplay::Restaurants {

/// Keeps dishes of one kind until they are tapped on; transformers can still change them here.
class Container final : public SpotDevice<Data::ContainerData> {
 public:
  explicit Container(std::shared_ptr<const Data::ContainerData> data);
  ~Container() override;

  bool TryPerformAction(int spotIndex) override { return HandDishOn(*this, *this, spotIndex); }
  void Initialize() override { waiter->Initialize(*this); }
  void Deinitialize() override { waiter->Deinitialize(); }

  int Priority() const override { return 3; }
  bool TrySetTransferTarget(TransferPtr& transfer) override;
  void ProcessTransfer(const TransferPtr& transfer) override;

  bool KeepsDishes() const override { return true; }

 private:
  DishPtr dishRequirement;
};

/// Spots on which dishes are put together, each starting from a base dish.
class AssemblySpot final : public SpotDevice<Data::AssemblySpotData> {
 public:
  explicit AssemblySpot(std::shared_ptr<const Data::AssemblySpotData> data);
  ~AssemblySpot() override;

  bool TryPerformAction(int spotIndex) override { return HandDishOn(*this, *this, spotIndex); }
  void Initialize() override { waiter->Initialize(*this); }
  void Deinitialize() override { waiter->Deinitialize(); }

  int Priority() const override { return 1; }
  bool TrySetTransferTarget(TransferPtr& transfer) override;
  void ProcessTransfer(const TransferPtr& transfer) override;

  /// A free spot holds the base dish, which a double tap leaves there.
  bool TryTrashDish(int spotIndex) override;
  void ResetSpot(int spotIndex) override;

  bool KeepsDishes() const override { return true; }
  bool ChangesArrivals() const override { return true; }
  std::span<const DishAssembly> Assemblies() const override { return assemblies; }
  const Dish* BaseDish() const override { return emptySpot.get(); }
  /// The assembled dish, for a transfer that this board chose an assembly for.
  DishPtr DishAfterTransfer(const DishTransferData& transfer) const override;

  const Dish& EmptySpot() const { return *emptySpot; }

 private:
  DishPtr emptySpot;
  std::vector<DishAssembly> assemblies;
};

/// The restaurant's bin. In levels that forbid throwing food away it ends the level.
class TrashBin final : public IDishTarget {
 public:
  explicit TrashBin(const std::vector<Records::DishData>& trash);

  int Priority() const override { return 5; }
  bool TrySetTransferTarget(TransferPtr& transfer) override;
  void ProcessTransfer(const TransferPtr& transfer) override;
  bool TryReceiveTransition(const Transition&) override { return false; }

  const std::vector<DishPtr>& ValidTrash() const { return validTrash; }

 private:
  std::vector<DishPtr> validTrash;
};

}  // namespace Simmerak::Gameplay::Restaurants
