#pragma once

#include <memory>
#include <vector>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "game/gameplay/LevelRecords.h"
#include "game/gameplay/WaiterBoostHandler.h"
#include "game/gameplay/devices/DeltaTimer.h"
#include "game/gameplay/devices/DishProcessor.h"

namespace Simmerak::Gameplay::Restaurants {

/// A tap applies the first of its transitions that some dish in the kitchen can take.
class Transformer final : public RecordDevice<Data::TransformerData> {
 public:
  explicit Transformer(std::shared_ptr<const Data::TransformerData> data);

  bool TryPerformAction(int spotIndex) override;
  void Initialize() override {}
  void Deinitialize() override {}
  const std::vector<Transition>& Transitions() const { return transitions; }

  std::span<const Transition> TapTransitions() const override { return transitions; }
  bool ReadyToStart(int variant) const override { return variant == -1; }

 private:
  std::vector<Transition> transitions;
};

/// A transformer whose every applied tap uses up one fill; refill generators refill it.
class TransformerRefillable final : public RecordDevice<Data::TransformerRefillableData>,
                                    public IRefillableProcessor {
 public:
  explicit TransformerRefillable(std::shared_ptr<const Data::TransformerRefillableData> data);

  Base::Signal<int> FillAmountChange;

  bool TryPerformAction(int spotIndex) override;
  void Initialize() override {}
  void Deinitialize() override {}

  const Records::DishData& RefillDishRequired() const override {
    return data->RefillDishRequired();
  }
  void FillAmount(int additional) override;
  int MaxFillCount() const { return data->MaxFillCount(); }
  int CurrentFillAmount() const override { return currentFillAmount; }
  void SetCurrentFillAmount(int value);
  const std::vector<Transition>& Transitions() const { return transitions; }

  std::span<const Transition> TapTransitions() const override { return transitions; }
  /// A tap changes a dish while a fill is left.
  bool ReadyToStart(int variant) const override { return variant == -1 && currentFillAmount > 0; }

 private:
  std::vector<Transition> transitions;
  int currentFillAmount = 0;
};

/// A tap starts a delay; when it has run out, the first transition some dish can take applies.
class DelayedTransformer final : public RecordDevice<Data::DelayedTransformerData> {
 public:
  explicit DelayedTransformer(std::shared_ptr<const Data::DelayedTransformerData> data);
  ~DelayedTransformer() override;

  Base::Signal<DeltaTimer&> TimerStatusChanged;

  bool TryPerformAction(int spotIndex) override;
  void Initialize() override {}
  void Deinitialize() override;

  int Time() const { return data->Time(); }
  bool TransitionActive() const { return transitionActive; }
  DeltaTimer& GetTimer() const { return *timer; }
  const std::vector<Transition>& Transitions() const { return transitions; }

  std::span<const Transition> TapTransitions() const override { return transitions; }
  /// A tap starts the delay unless one already runs.
  bool ReadyToStart(int variant) const override { return variant == -1 && !transitionActive; }

 private:
  void TryApplyTransition();

  std::vector<Transition> transitions;
  std::unique_ptr<DeltaTimer> timer;
  bool transitionActive = false;
};

/// The timed cooker: dishes cook on a timer in its spots and, left too long, burn on a second
/// one. It may run on fuel that the player tops up.
class TemporalTransformer final : public SpotDevice<Data::TemporalTransformerData>,
                                  public IFuelBasedProcessor {
 public:
  /// Instant cooking applies a chain of transitions within one call; a configuration whose
  /// transitions loop is cut off after this many and cooks on its timers from there.
  static constexpr int MaxInstantChain = 16;

  explicit TemporalTransformer(std::shared_ptr<const Data::TemporalTransformerData> data);
  ~TemporalTransformer() override;

  Base::Signal<int, DeltaTimer&> TimerStatusChanged;
  Base::Signal<const Transition&> DishStatusChangedTransition;
  Base::Signal<int> FuelStatusChanged;

  bool TryPerformAction(int spotIndex) override;
  void Initialize() override;
  void Deinitialize() override;

  int Priority() const override { return 4; }
  bool TrySetTransferTarget(TransferPtr& transfer) override;
  void ProcessTransfer(const TransferPtr& transfer) override;
  bool TryReceiveTransition(const Transition&) override { return false; }
  bool CanReceiveTransitions() const override { return false; }
  bool ChangesArrivals() const override { return true; }

  bool FuelBased() const override { return data->FuelBased(); }
  float FuelBoostThreshold() const override { return data->FuelBoostThreshold(); }
  bool IsFuelBoosted() const override;
  bool IsFuelFilled() const override { return fuelLeftTime > 0; }
  float GetBoostPerecentage() const override;
  float GetFuelFillPercentage() const override;
  void AddFuel() override;

  int Level() const { return level; }
  int Time() const { return data->Time(); }
  float FullFuelTime() const { return data->FullFuelTime(); }
  float FuelAdditionPercentage() const { return data->FuelAdditionPercentage(); }
  float BoostPerecentage() const { return data->BoostPerecentage(); }
  float FuelLeftTime() const { return fuelLeftTime; }
  DeviceRole Role() const override { return DeviceRole::Cooker; }
  const Transition* GetActiveTransition(int spot) const override;
  DeltaTimer* GetTimer(int spot) const;
  const std::vector<Transition>& Transitions() const { return transitions; }
  std::span<const Transition> SpotTransitions() const override { return transitions; }
  std::span<const DishPtr> ValidInputs() const override { return validInputs; }
  void TriggerSecondChance() override;

 private:
  void OnDishStatusChanged(int spot);
  void StartTransition(const Transition& transition, int spot);
  void ApplyTransition(const Transition* transition, int spot);
  Base::Routine FuelRoutine(Base::LifetimeToken alive);

  std::vector<DishPtr> validInputs;
  std::vector<Transition> transitions;
  std::vector<std::unique_ptr<DeltaTimer>> timers;
  std::vector<const Transition*> activeTransitions;
  int level = 1;
  Base::RoutineHandle fuelRoutine;
  int fuelLevel = 0;
  float fuelLeftTime = 0;
  int instantChain = 0;
  Base::Lifetime subscriptions;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::Gameplay::Restaurants
