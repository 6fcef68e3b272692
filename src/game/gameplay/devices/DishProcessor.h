#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "game/config/DishProcessorData.h"
#include "game/gameplay/LevelRecords.h"
#include "game/gameplay/dishes/Dish.h"

namespace Simmerak::Gameplay::Restaurants {

class WaiterBoostHandler;
class DeltaTimer;

/// The part a device plays in the level's rules beyond its own spots and taps.
enum class DeviceRole {
  Other,
  /// Its timers run at the fast-cooking rate, a dish taken from it counts towards the serving
  /// streak, and the next-chance boost gives its dishes a second chance.
  Cooker,
  /// Makes drinks without a tap: its timers run at the fast-drinks rate and what it serves counts
  /// as a drink.
  DrinkMachine,
};

/// A dish that a tap on a device makes, and where that tap goes: the body (`variant` -1) or the
/// button of one of the device's variants.
struct Product {
  const Dish* dish = nullptr;
  int variant = -1;
};

/// A kitchen device. Spot -1 stands for the body of the device.
///
/// Besides its taps, a device says what it offers the kitchen (what it makes, takes, changes and
/// keeps, and whether it is ready), so that the level's rules and a player reading the kitchen
/// never need to know its class. The defaults describe a device that offers none of it.
class IDishProcessor {
 public:
  virtual ~IDishProcessor() = default;
  virtual const std::string& Id() const = 0;
  /// The localized name, looked up at every call.
  virtual std::string Name() const = 0;
  virtual const std::string& NameLocaleKey() const = 0;
  /// The player's tap; true when it did something.
  virtual bool TryPerformAction(int spotIndex) = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;

  virtual DeviceRole Role() const { return DeviceRole::Other; }
  /// The next-chance boost: a dish burning here goes back to done.
  virtual void TriggerSecondChance() {}

  /// The dishes it makes for the kitchen, one per variant.
  virtual std::vector<Product> Products() const { return {}; }
  /// Whether its work tops up other devices rather than making food.
  virtual bool Refills() const { return false; }
  /// Whether a tap now starts its work: a tap on the body for -1, on a variant's button otherwise.
  virtual bool ReadyToStart(int /*variant*/) const { return false; }
  /// The changes that a tap on it applies to a dish elsewhere in the kitchen.
  virtual std::span<const Transition> TapTransitions() const { return {}; }
  /// The changes it makes over time to the dishes on its own spots (cooking, then burning).
  virtual std::span<const Transition> SpotTransitions() const { return {}; }
  /// The change under way on a spot; none while the spot's dish is not changing.
  virtual const Transition* GetActiveTransition(int /*spot*/) const { return nullptr; }
  /// The dishes it takes in to work on.
  virtual std::span<const DishPtr> ValidInputs() const { return {}; }
  /// The assemblies that a dish arriving on its spots goes through.
  virtual std::span<const DishAssembly> Assemblies() const { return {}; }
  /// The dish each of its spots starts from and goes back to; none when a free spot is empty.
  virtual const Dish* BaseDish() const { return nullptr; }
  /// Whether it hands the dish it finishes on by itself, so a tap on its spot starts the work.
  virtual bool HandsDishesOn() const { return false; }
  /// Whether it keeps dishes for the player (a plate, a board): from here a dish is worth moving
  /// only to where it changes.
  virtual bool KeepsDishes() const { return false; }
};

/// A device that keeps dishes in numbered spots.
class IDishHolder {
 public:
  virtual ~IDishHolder() = default;
  virtual WaiterBoostHandler* GetWaiterBoostHandler() = 0;
  /// Raised after the content of a spot changed; listeners read the spot with `GetDish`.
  Base::Signal<int> DishStatusChanged;
  virtual int Capacity() const = 0;
  virtual DishPtr GetDish(int spotIndex) const = 0;
  /// Throws the spot's dish away (a double tap on the spot); false when there is nothing to.
  virtual bool TryTrashDish(int spotIndex) = 0;
  virtual void ResetSpot(int spotIndex) = 0;
  virtual void ForceDishAssign(DishPtr dish, int spotIndex) = 0;
};

/// A device, customer or the trash bin that can take a dish or a transition.
class IDishTarget {
 public:
  virtual ~IDishTarget() = default;
  Base::Signal<const DishTransferData&> TransferTriggered;
  virtual int Priority() const = 0;
  /// On yes the target writes itself and the chosen spot into the record; it may replace the
  /// record by a derived one.
  virtual bool TrySetTransferTarget(TransferPtr& transfer) = 0;
  virtual void ProcessTransfer(const TransferPtr& transfer) = 0;
  virtual bool TryReceiveTransition(const Transition& transition) = 0;
  /// Whether a station's change can reach the dishes it holds now.
  virtual bool CanReceiveTransitions() const { return true; }
  /// Whether a dish put here changes (a board assembles it, a cooker cooks it).
  virtual bool ChangesArrivals() const { return false; }
  /// What the dish of a transfer that this target accepted becomes when it lands.
  virtual DishPtr DishAfterTransfer(const DishTransferData& transfer) const {
    return transfer.dish;
  }
};

class IFuelBasedProcessor {
 public:
  virtual ~IFuelBasedProcessor() = default;
  virtual bool FuelBased() const = 0;
  virtual float FuelBoostThreshold() const = 0;
  virtual bool IsFuelBoosted() const = 0;
  virtual bool IsFuelFilled() const = 0;
  virtual float GetBoostPerecentage() const = 0;
  virtual float GetFuelFillPercentage() const = 0;
  virtual void AddFuel() = 0;
};

class IRefillableProcessor {
 public:
  virtual ~IRefillableProcessor() = default;
  virtual const Records::DishData& RefillDishRequired() const = 0;
  virtual void FillAmount(int additional) = 0;
  virtual int CurrentFillAmount() const = 0;
};

/// The configuration record of a device, kept for its life.
template <typename Record>
class DataOperator {
 public:
  explicit DataOperator(std::shared_ptr<const Record> data) : data(std::move(data)) {}
  const Record& Data() const { return *data; }

 protected:
  std::shared_ptr<const Record> data;
};

/// A device made from its configuration record, which names it.
template <typename Record>
class RecordDevice : public DataOperator<Record>, public IDishProcessor {
 public:
  using DataOperator<Record>::DataOperator;
  const std::string& Id() const override { return this->data->Id(); }
  std::string Name() const override { return this->data->Name(); }
  const std::string& NameLocaleKey() const override { return this->data->NameLocaleKey(); }
};

/// Spot storage and the shared rules of the holding devices.
class SpotHolder {
 public:
  explicit SpotHolder(int capacity) : spots(capacity > 0 ? capacity : 0) {}
  bool ValidSpot(int spot) const { return spot >= 0 && spot < int(spots.size()); }
  DishPtr Spot(int spot) const { return ValidSpot(spot) ? spots[spot] : nullptr; }

 protected:
  std::vector<DishPtr> spots;
};

/// Hands the dish of a spot on through the restaurant; resets the spot when it was taken.
bool HandDishOn(IDishProcessor& source, IDishHolder& holder, int spot);
/// Throws the dish of a spot into the restaurant's bin and resets the spot.
void TrashSpot(IDishProcessor& source, IDishHolder& holder, int spot);
/// Makes `target` the transfer's target on the first empty spot of `spots`; false when every spot
/// holds a dish.
bool TargetFirstEmptySpot(IDishTarget& target, const std::vector<DishPtr>& spots,
                          TransferPtr& transfer);
/// Says that a transfer handed to the device `id` was aimed at another.
void SayMisaimed(const std::string& id);
/// Whether `transfer` is aimed at `device`, at one of its `spots`; an error is said when it is not.
template <typename Device>
bool IsAimedAt(const Device& device, const std::vector<DishPtr>& spots,
               const DishTransferData& transfer) {
  if (transfer.target == &device && transfer.targetSpotIndex >= 0 &&
      transfer.targetSpotIndex < int(spots.size()))
    return true;
  SayMisaimed(device.Id());
  return false;
}
/// Puts a transfer aimed at `device` on its spot of `spots` and tells the device's listeners;
/// nothing changes for a transfer aimed elsewhere.
template <typename Device>
void PlaceTransfer(Device& device, std::vector<DishPtr>& spots, const TransferPtr& transfer) {
  if (!IsAimedAt(device, spots, *transfer)) return;
  spots[transfer->targetSpotIndex] = transfer->dish;
  device.DishStatusChanged.Raise(transfer->targetSpotIndex);
  device.TransferTriggered.Raise(*transfer);
}
/// Applies a transition to the first spot whose dish it matches.
bool ReceiveTransitionOnSpots(IDishHolder& holder, std::vector<DishPtr>& spots,
                              const Transition& transition);

/// A device that keeps dishes on as many spots as its record gives, takes dishes there and
/// passes the changes other devices make on to them; its waiter, when it has one, serves from
/// them. A spot reset is left empty, and a double tap throws away whatever a spot holds: a device
/// whose free spots hold a base dish, or whose spots hold a dish not to be thrown away, says so
/// in its own overrides.
template <typename Record>
class SpotDevice : public RecordDevice<Record>,
                   public IDishTarget,
                   public IDishHolder,
                   protected SpotHolder {
 public:
  explicit SpotDevice(std::shared_ptr<const Record> record)
      : RecordDevice<Record>(std::move(record)), SpotHolder(this->data->Capacity()) {}

  WaiterBoostHandler* GetWaiterBoostHandler() override { return waiter.get(); }
  int Capacity() const override { return this->data->Capacity(); }
  DishPtr GetDish(int spotIndex) const override { return Spot(spotIndex); }
  bool TryTrashDish(int spotIndex) override {
    if (!ValidSpot(spotIndex) || !spots[spotIndex]) return false;
    TrashSpot(*this, *this, spotIndex);
    return true;
  }
  void ResetSpot(int spotIndex) override { Assign(nullptr, spotIndex); }
  void ForceDishAssign(DishPtr dish, int spotIndex) override { Assign(std::move(dish), spotIndex); }
  bool TryReceiveTransition(const Transition& transition) override {
    return ReceiveTransitionOnSpots(*this, spots, transition);
  }

 protected:
  /// Puts the dish on the spot and tells the listeners; nothing for a spot it does not have.
  void Assign(DishPtr dish, int spotIndex) {
    if (!ValidSpot(spotIndex)) return;
    spots[spotIndex] = std::move(dish);
    DishStatusChanged.Raise(spotIndex);
  }

  std::unique_ptr<WaiterBoostHandler> waiter;
};

}  // namespace Simmerak::Gameplay::Restaurants
