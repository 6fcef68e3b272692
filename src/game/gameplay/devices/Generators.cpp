/*
 * Makes dishes or refills in four kinds of device that share one pattern: a start step arms a
 * timer, and a finalize step stops it, raises TimerStatusChanged and delivers the result. Delivery
 * goes to free spots, through the restaurant, or into refillable devices. A Time() below 1 means
 * no waiting, so the start leads straight to the finalize step. In Generator a changed spot can
 * also trigger the next start, which makes production and the DishStatusChanged signal a loop.
 */
#include "game/gameplay/devices/Generators.h"

#include <stdexcept>

#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"

namespace Simmerak::Gameplay::Restaurants {

namespace {
constexpr const char* InstaCook = "BoostInstaCook";

bool AnyEmpty(const std::vector<DishPtr>& spots) {
  for (const auto& spot : spots)
    if (!spot) return true;
  return false;
}
}  // namespace

// ---- Generator

Generator::Generator(std::shared_ptr<const Data::GeneratorData> record)
    : SpotDevice(std::move(record)) {
  generatedDish = std::make_shared<Dish>(data->GeneratedDish());
  generatedDish->ResolveComponentLevels(nullptr);
  if (data->Capacity() > 0) waiter = std::make_unique<WaiterBoostHandler>();
  // A Time() below 1 leaves the timers empty, so GetTimer returns null and production is
  // immediate. Parallel gets one timer per spot, with timer i filling spot i; the other types
  // share timer 0. With 3 spots that is 3 timers or 1.
  if (data->Time() >= 1) {
    int count = data->GenerationType() == Data::GenerationType::Parallel
                    ? std::max(data->Capacity(), 0)
                    : 1;
    for (int i = 0; i < count; ++i) {
      timers.push_back(std::make_unique<DeltaTimer>());
      timers.back()->SetParentProcessor(this);
    }
  }
}

Generator::~Generator() = default;

void Generator::Initialize() {
  if (waiter) waiter->Initialize(*this);
  if (Capacity() > 0)
    DishStatusChanged.Connect(this, &Generator::OnDishStatusChanged, subscriptions);
  // Comes after the listener is connected: a first dish of type Single raises DishStatusChanged,
  // and the handler then starts the next one while a spot is empty.
  if (!RequireInput()) TryStartGeneration(-1);
}

void Generator::Deinitialize() {
  for (auto& timer : timers) timer->Stop();
  if (waiter) waiter->Deinitialize();
  subscriptions.Restart();
}

DeltaTimer* Generator::GetTimer(int index) const {
  return index >= 0 && index < int(timers.size()) ? timers[index].get() : nullptr;
}

bool Generator::ReadyToStart(int variant) const {
  const DeltaTimer* first = GetTimer(0);
  return variant == -1 && RequireInput() && !(first && first->IsActive());
}

bool Generator::TryPerformAction(int spot) {
  if (spot == -1) return RequireInput() && TryStartGeneration(-1);
  return HandDishOn(*this, *this, spot);
}

void Generator::StartTimer(int index, int spot) {
  DeltaTimer& timer = *timers[index];
  timer.Start(float(Time()), [this, spot] { TryFinalizeGeneration(spot); });
  TimerStatusChanged.Raise(index, timer);
}

bool Generator::TryStartGeneration(int spot) {
  if (Time() < 1) return TryFinalizeGeneration(spot);
  if (GenerationType() != Data::GenerationType::Parallel) {
    if (timers[0]->IsActive()) return false;
    StartTimer(0, spot);
    return true;
  }
  if (spot == -1) {
    for (int i = 0; i < int(timers.size()); ++i)
      if (!timers[i]->IsActive()) StartTimer(i, i);
    return true;
  }
  if (spot >= 0 && spot < int(timers.size()) && !timers[spot]->IsActive()) StartTimer(spot, spot);
  return true;
}

bool Generator::TryFinalizeGeneration(int spot) {
  if (!timers.empty()) {
    int k = GenerationType() == Data::GenerationType::Parallel ? spot : 0;
    if (DeltaTimer* timer = GetTimer(k)) {
      // Stopped before any spot is filled, because the DishStatusChanged raised below can start
      // the next production, which is refused while the timer is active.
      timer->Stop();
      TimerStatusChanged.Raise(k, *timer);
    }
  }
  if (Capacity() > 0) {
    switch (GenerationType()) {
      case Data::GenerationType::Single:
        // Places one dish on the lowest empty spot. A generator without timer or required input
        // re-enters here from Raise and so fills the remaining spots one by one.
        for (int i = 0; i < Capacity(); ++i)
          if (!spots[i]) {
            spots[i] = generatedDish->Clone();
            DishStatusChanged.Raise(i);
            break;
          }
        return true;
      case Data::GenerationType::Bulk: {
        // A BulkSize() below 1 means every empty spot. With 4 spots, spot 1 taken and a size of 3,
        // spots 0, 2 and 3 are filled.
        int n = BulkSize() < 1 ? Capacity() : BulkSize();
        std::vector<int> filled;
        for (int i = 0; i < Capacity() && int(filled.size()) < n; ++i)
          if (!spots[i]) {
            spots[i] = generatedDish->Clone();
            filled.push_back(i);
          }
        // Raised only after the whole batch is placed, so a handler that starts a new production
        // sees the final state of the spots.
        for (int i : filled) DishStatusChanged.Raise(i);
        return true;
      }
      case Data::GenerationType::Parallel:
        // Without a particular spot (an instant first production) every empty spot is filled.
        for (int i = 0; i < Capacity(); ++i)
          if ((spot == -1 || spot == i) && !spots[i]) {
            spots[i] = generatedDish->Clone();
            DishStatusChanged.Raise(i);
          }
        return true;
    }
    throw std::out_of_range("Unknown generation type of generator " + Id());
  }
  // Without spots the copies go straight to the restaurant: a Bulk size of 3 makes three
  // transfers, any other type makes one.
  int n = GenerationType() == Data::GenerationType::Bulk && BulkSize() >= 2 ? BulkSize() : 1;
  bool taken = false;
  for (int i = 0; i < n; ++i) {
    auto transfer = std::make_shared<DishTransferData>(generatedDish->Clone(), this, spot);
    // TryUseDish stands first so that it runs for each copy; with the operands swapped, the first
    // dish taken would skip the rest.
    taken = CurrentRestaurant().TryUseDish(transfer) || taken;
  }
  return taken;
}

void Generator::OnDishStatusChanged(int spot) {
  // The automatic-production flag makes even a tap-driven generator refill itself, but only a
  // timed one; an instant one that requires input still waits for taps.
  bool automatic =
      !RequireInput() ||
      (Time() >= 1 && CurrentRestaurant().Game().Multipliers.AutomaticProductionFlag.IsEnabled());
  if (!automatic) return;
  if (GenerationType() == Data::GenerationType::Parallel) {
    // Only a spot that has become empty restarts its own timer; filling a spot raises the same
    // signal and is ignored here.
    if (ValidSpot(spot) && !spots[spot]) TryStartGeneration(spot);
  } else if (AnyEmpty(spots)) {
    TryStartGeneration(-1);
  }
}

bool Generator::TryTrashDish(int spot) {
  if (ValidSpot(spot) && spots[spot] && spots[spot]->Matches(*generatedDish)) return false;
  return SpotDevice::TryTrashDish(spot);
}

// ---- MultiGenerator

MultiGenerator::MultiGenerator(std::shared_ptr<const Data::MultiGeneratorData> record)
    : SpotDevice(std::move(record)) {
  for (const auto& variant : data->GeneratedDishes()) {
    generatedDishes.push_back(std::make_shared<Dish>(variant));
    generatedDishes.back()->ResolveComponentLevels(nullptr);
    // There is one timer per variant or none at all, so in a timed device a valid variant is also
    // a valid timer index, and variants can be in production side by side.
    if (data->Time() >= 1) timers.push_back(std::make_unique<DeltaTimer>());
  }
  waiter = std::make_unique<WaiterBoostHandler>();
}

MultiGenerator::~MultiGenerator() = default;

void MultiGenerator::Initialize() { waiter->Initialize(*this); }

void MultiGenerator::Deinitialize() {
  waiter->Deinitialize();
  for (auto& timer : timers) timer->Stop();
}

const Dish* MultiGenerator::GetGeneratedDish(int variant) const {
  return variant >= 0 && variant < GeneratedDishVariantCount() ? generatedDishes[variant].get()
                                                               : nullptr;
}

DeltaTimer* MultiGenerator::GetTimer(int variant) const {
  return variant >= 0 && variant < int(timers.size()) ? timers[variant].get() : nullptr;
}

std::vector<Product> MultiGenerator::Products() const {
  std::vector<Product> products;
  for (int v = 0; v < GeneratedDishVariantCount(); ++v)
    products.push_back({GetGeneratedDish(v), v});
  return products;
}

bool MultiGenerator::ReadyToStart(int variant) const {
  const DeltaTimer* timer = GetTimer(variant);
  return GetGeneratedDish(variant) && !(timer && timer->IsActive());
}

bool MultiGenerator::TryPerformGenerationAction(int variant) {
  if (variant < 0 || variant >= GeneratedDishVariantCount()) return false;
  if (timers.empty()) {
    TryFinalizeGeneration(variant);
    return true;
  }
  DeltaTimer& timer = *timers[variant];
  if (timer.IsActive()) return false;
  timer.Start(float(Time()), [this, variant] { TryFinalizeGeneration(variant); });
  TimerStatusChanged.Raise(variant, timer);
  return true;
}

void MultiGenerator::TryFinalizeGeneration(int variant) {
  if (DeltaTimer* timer = GetTimer(variant)) {
    timer->Stop();
    TimerStatusChanged.Raise(variant, *timer);
  }
  // The free spot is chosen now, not when production began; if none is free, no dish is placed.
  // The variant was already range-checked in TryPerformGenerationAction.
  for (int i = 0; i < Capacity(); ++i)
    if (!spots[i]) {
      spots[i] = generatedDishes[variant]->Clone();
      DishStatusChanged.Raise(i);
      return;
    }
}

bool MultiGenerator::TryPerformAction(int spot) { return HandDishOn(*this, *this, spot); }

// ---- RefillGenerator

RefillGenerator::RefillGenerator(std::shared_ptr<const Data::RefillGeneratorData> record)
    : RecordDevice(std::move(record)) {
  generatedDish = std::make_shared<Dish>(data->GeneratedDish());
  generatedDish->ResolveComponentLevels(nullptr);
  if (data->Time() >= 1) timer = std::make_unique<DeltaTimer>();
}

RefillGenerator::~RefillGenerator() = default;

void RefillGenerator::Initialize() {
  // Without required input this is the only start, since TryPerformAction refuses taps.
  if (!RequireInput()) TryStartGeneration(-1);
}

void RefillGenerator::Deinitialize() {
  if (timer) timer->Stop();
}

bool RefillGenerator::TryPerformAction(int spot) {
  return spot == -1 && RequireInput() && TryStartGeneration(-1);
}

bool RefillGenerator::TryStartGeneration(int) {
  if (!timer) return TryFinalizeGeneration();
  if (timer->IsActive()) return false;
  timer->Start(float(Time()), [this] { TryFinalizeGeneration(); });
  TimerStatusChanged.Raise(0, *timer);
  return true;
}

bool RefillGenerator::TryFinalizeGeneration() {
  if (timer) {
    timer->Stop();
    TimerStatusChanged.Raise(0, *timer);
  }
  // Found at the first finish and kept as unowned pointers, so the devices must live as long as
  // this one uses them. While nothing matches, the list stays empty and the search repeats at the
  // next finish.
  if (refillableProcessors.empty()) {
    Dish product(data->GeneratedDish());
    for (const auto& [id, device] : CurrentRestaurant().DishProcessorsDictionary()) {
      auto* refillable = dynamic_cast<IRefillableProcessor*>(device);
      if (refillable && product.Matches(Dish(refillable->RefillDishRequired())))
        refillableProcessors.push_back(refillable);
    }
  }
  // The amount is not divided: with a BulkSize() of 5 and two devices, each gets 5.
  for (IRefillableProcessor* device : refillableProcessors) device->FillAmount(BulkSize());
  return true;
}

// ---- AssemblerGenerator

AssemblerGenerator::AssemblerGenerator(std::shared_ptr<const Data::AssemblerGeneratorData> record)
    : RecordDevice(std::move(record)) {
  emptySpot = std::make_shared<Dish>(data->EmptySpot());
  dish = emptySpot->Clone();
  timer = std::make_unique<DeltaTimer>();
}

AssemblerGenerator::~AssemblerGenerator() = default;

void AssemblerGenerator::Deinitialize() { timer->Stop(); }

bool AssemblerGenerator::CanStartAssembleDish() const {
  if (!dish) return false;
  // Counts components over all layers, including any that the base dish brings; layers of 2 and 1
  // meet a requirement of 3.
  int count = 0;
  for (const auto& layer : dish->Layers)
    if (layer) count += int(layer->Components().size());
  return count >= RequiredComponentsToGenerate();
}

void AssemblerGenerator::StartAssembling() {
  // Instant cooking and a time of 0 both finish at once: a 0 s timer would never call back.
  if (CurrentRestaurant().IsBoostActive(InstaCook) || Time() < 1) {
    TryFinalizeGeneration();
    return;
  }
  timer->Start(float(Time()), [this] { TryFinalizeGeneration(); });
  TimerStatusChanged.Raise(*timer);
}

bool AssemblerGenerator::TryReceiveTransition(const Transition& transition) {
  if (!dish) return false;
  if (RequireInput() && timer->IsActive()) return false;
  if (!transition.Matches(dish.get())) return false;
  dish = transition.Apply(*dish, nullptr);
  // Raised before assembling, which may finish at once and put the base dish back, so listeners
  // are told while the changed dish is still there.
  DishStatusChanged.Raise(0);
  if (RequireInput() || !CanStartAssembleDish()) return true;
  StartAssembling();
  return true;
}

bool AssemblerGenerator::TryPerformAction(int) {
  if (!RequireInput()) return false;
  if (Time() < 1 && CanStartAssembleDish()) return TryFinalizeGeneration();
  if (timer->IsActive() || !CanStartAssembleDish()) return false;
  StartAssembling();
  return true;
}

bool AssemblerGenerator::TryFinalizeGeneration() {
  timer->Stop();
  TimerStatusChanged.Raise(*timer);
  auto transfer = std::make_shared<DishTransferData>(dish, this, 0);
  bool taken = CurrentRestaurant().TryUseDish(transfer);
  // A refused dish stays only when Time() is 0, so it can be offered again; with any other time
  // the spot returns to the base dish even though nothing took the finished one.
  if (taken || Time() != 0) ResetSpot(0);
  return taken;
}

bool AssemblerGenerator::TryTrashDish(int) {
  if (!dish || dish->Matches(*emptySpot)) return false;
  // The timer must end before the reset, or its callback would hand on the fresh base dish.
  timer->Stop();
  TimerStatusChanged.Raise(*timer);
  TrashSpot(*this, *this, 0);
  return true;
}

void AssemblerGenerator::ResetSpot(int) {
  dish = emptySpot->Clone();
  DishStatusChanged.Raise(0);
}

void AssemblerGenerator::ForceDishAssign(DishPtr newDish, int) {
  dish = std::move(newDish);
  DishStatusChanged.Raise(0);
}

}  // namespace Simmerak::Gameplay::Restaurants
