#pragma once

#include <memory>
#include <vector>

#include "base/Lifetime.h"
#include "game/gameplay/LevelRecords.h"
#include "game/gameplay/WaiterBoostHandler.h"
#include "game/gameplay/devices/DeltaTimer.h"
#include "game/gameplay/devices/DishProcessor.h"

namespace Simmerak::Gameplay::Restaurants {

/// Produces copies of one dish into its spots, or straight into the kitchen when it has none.
/// One that needs no input refills its spots by itself: the game treats it as a drink machine.
class Generator final : public SpotDevice<Data::GeneratorData> {
 public:
  explicit Generator(std::shared_ptr<const Data::GeneratorData> data);
  ~Generator() override;

  Base::Signal<int, DeltaTimer&> TimerStatusChanged;

  bool TryPerformAction(int spotIndex) override;
  void Initialize() override;
  void Deinitialize() override;

  /// The dish it makes stays on its spot: a double tap throws away only another.
  bool TryTrashDish(int spotIndex) override;

  int Priority() const override { return 2; }
  bool TrySetTransferTarget(TransferPtr&) override { return false; }
  void ProcessTransfer(const TransferPtr&) override {}

  int Time() const { return data->Time(); }
  int BulkSize() const { return data->BulkSize(); }
  bool RequireInput() const { return data->RequireInput(); }
  Data::GenerationType GenerationType() const { return data->GenerationType(); }
  const Dish& GeneratedDish() const { return *generatedDish; }
  /// None when the generator produces at once.
  DeltaTimer* GetTimer(int index) const;
  int TimerCount() const { return int(timers.size()); }

  DeviceRole Role() const override {
    return RequireInput() ? DeviceRole::Other : DeviceRole::DrinkMachine;
  }
  std::vector<Product> Products() const override { return {{generatedDish.get(), -1}}; }
  /// A tap starts a production unless the generator works by itself or its first timer runs.
  bool ReadyToStart(int variant) const override;

 private:
  bool TryStartGeneration(int spot);
  bool TryFinalizeGeneration(int spot);
  void StartTimer(int index, int spot);
  void OnDishStatusChanged(int spot);

  DishPtr generatedDish;
  std::vector<std::unique_ptr<DeltaTimer>> timers;
  Base::Lifetime subscriptions;  // last member, so it ends first
};

/// Produces one of several variants, picked on its variant buttons, onto its first free spot.
class MultiGenerator final : public SpotDevice<Data::MultiGeneratorData> {
 public:
  explicit MultiGenerator(std::shared_ptr<const Data::MultiGeneratorData> data);
  ~MultiGenerator() override;

  Base::Signal<int, DeltaTimer&> TimerStatusChanged;

  bool TryPerformAction(int spotIndex) override;
  void Initialize() override;
  void Deinitialize() override;

  int Priority() const override { return 2; }
  bool TrySetTransferTarget(TransferPtr&) override { return false; }
  void ProcessTransfer(const TransferPtr&) override {}

  int Time() const { return data->Time(); }
  int GeneratedDishVariantCount() const { return int(generatedDishes.size()); }
  const Dish* GetGeneratedDish(int variant) const;
  DeltaTimer* GetTimer(int variant) const;
  /// The tap on a variant button.
  bool TryPerformGenerationAction(int variant);

  std::vector<Product> Products() const override;
  bool ReadyToStart(int variant) const override;

 private:
  void TryFinalizeGeneration(int variant);

  std::vector<DishPtr> generatedDishes;
  std::vector<std::unique_ptr<DeltaTimer>> timers;
};

/// Tops up every refillable transformer whose refill dish it makes.
class RefillGenerator final : public RecordDevice<Data::RefillGeneratorData> {
 public:
  explicit RefillGenerator(std::shared_ptr<const Data::RefillGeneratorData> data);
  ~RefillGenerator() override;

  Base::Signal<int, DeltaTimer&> TimerStatusChanged;

  bool TryPerformAction(int spotIndex) override;
  void Initialize() override;
  void Deinitialize() override;

  int Time() const { return data->Time(); }
  int BulkSize() const { return data->BulkSize(); }
  bool RequireInput() const { return data->RequireInput(); }
  const Dish& GeneratedDish() const { return *generatedDish; }
  DeltaTimer* GetTimer(int) const { return timer.get(); }

  bool Refills() const override { return true; }
  bool ReadyToStart(int variant) const override {
    return variant == -1 && RequireInput() && !(timer && timer->IsActive());
  }

 private:
  bool TryStartGeneration(int spot);
  bool TryFinalizeGeneration();

  DishPtr generatedDish;
  std::unique_ptr<DeltaTimer> timer;
  std::vector<IRefillableProcessor*> refillableProcessors;
};

/// Builds one dish on a base dish from the ingredients transformers add, and once it has
/// enough components assembles it and hands it on.
class AssemblerGenerator final : public RecordDevice<Data::AssemblerGeneratorData>,
                                 public IDishTarget,
                                 public IDishHolder {
 public:
  explicit AssemblerGenerator(std::shared_ptr<const Data::AssemblerGeneratorData> data);
  ~AssemblerGenerator() override;

  Base::Signal<DeltaTimer&> TimerStatusChanged;

  bool TryPerformAction(int spotIndex) override;
  void Initialize() override {}
  void Deinitialize() override;

  int Priority() const override { return 1; }
  bool TrySetTransferTarget(TransferPtr&) override { return false; }
  void ProcessTransfer(const TransferPtr&) override {}
  bool TryReceiveTransition(const Transition& transition) override;

  WaiterBoostHandler* GetWaiterBoostHandler() override { return nullptr; }
  int Capacity() const override { return data->Capacity(); }
  DishPtr GetDish(int) const override { return dish; }
  bool TryTrashDish(int spotIndex) override;
  void ResetSpot(int spotIndex) override;
  void ForceDishAssign(DishPtr dish, int spotIndex) override;

  int RequiredComponentsToGenerate() const { return data->RequiredComponentsToGenerate(); }
  int Time() const { return data->Time(); }
  bool RequireInput() const { return data->RequireInput(); }
  const Dish& EmptySpot() const { return *emptySpot; }
  DeltaTimer& GetTimer() const { return *timer; }
  bool CanStartAssembleDish() const;

  /// While it assembles, a dish it needs a tap for takes no more changes.
  bool CanReceiveTransitions() const override { return !(RequireInput() && timer->IsActive()); }
  const Dish* BaseDish() const override { return emptySpot.get(); }
  bool HandsDishesOn() const override { return true; }
  bool ReadyToStart(int variant) const override {
    return variant == -1 && RequireInput() && !timer->IsActive() && CanStartAssembleDish();
  }

 private:
  void StartAssembling();
  bool TryFinalizeGeneration();

  DishPtr dish;
  DishPtr emptySpot;
  std::unique_ptr<DeltaTimer> timer;
};

}  // namespace Simmerak::Gameplay::Restaurants
