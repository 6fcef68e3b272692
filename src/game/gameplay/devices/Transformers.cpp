/*
 * Tap-driven devices look for the first of their transitions that the restaurant can apply, at
 * once, at the cost of a fill, or after a delay. The cooker instead works on its own spots: a
 * change of dish raises DishStatusChanged, whose handler picks a matching transition and starts
 * that spot's timer. When the timer runs out, the transition is applied and the same signal is
 * raised again, which is how cooking leads on to burning. Optional fuel drains in a routine of its
 * own, frame by frame.
 */
#include "game/gameplay/devices/Transformers.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Log.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/dishes/ItemIds.h"

namespace Simmerak::Gameplay::Restaurants {

using Tarvello::Log;

namespace {
std::vector<Transition> MakeTransitions(const std::vector<Records::TransitionData>& records) {
  std::vector<Transition> transitions;
  for (const auto& record : records) transitions.emplace_back(record);
  return transitions;
}

// Record order is the priority: the search ends at the first transition the restaurant manages to
// apply.
bool TransformFirst(const std::vector<Transition>& transitions) {
  for (const auto& transition : transitions)
    if (CurrentRestaurant().TryTransformDish(transition)) return true;
  return false;
}
}  // namespace

// ---- Transformer

Transformer::Transformer(std::shared_ptr<const Data::TransformerData> record)
    : RecordDevice(std::move(record)), transitions(MakeTransitions(data->Transitions())) {}

bool Transformer::TryPerformAction(int) { return TransformFirst(transitions); }

// ---- TransformerRefillable

TransformerRefillable::TransformerRefillable(
    std::shared_ptr<const Data::TransformerRefillableData> record)
    : RecordDevice(std::move(record)), transitions(MakeTransitions(data->Transitions())) {}

void TransformerRefillable::SetCurrentFillAmount(int value) {
  currentFillAmount = value;
  FillAmountChange.Raise(value);
}

bool TransformerRefillable::TryPerformAction(int) {
  if (currentFillAmount < 1) return false;
  // The fill is spent after a successful transformation, so a tap that finds no fitting dish costs
  // nothing.
  if (!TransformFirst(transitions)) return false;
  SetCurrentFillAmount(currentFillAmount - 1);
  return true;
}

void TransformerRefillable::FillAmount(int additional) {
  // With 2 of 3 fills left, adding 2 gives 3. The inner max keeps the upper bound from falling
  // below 0, because std::clamp requires ordered bounds.
  SetCurrentFillAmount(std::clamp(currentFillAmount + additional, 0, std::max(MaxFillCount(), 0)));
}

// ---- DelayedTransformer

DelayedTransformer::DelayedTransformer(std::shared_ptr<const Data::DelayedTransformerData> record)
    : RecordDevice(std::move(record)),
      transitions(MakeTransitions(data->Transitions())),
      timer(std::make_unique<DeltaTimer>()) {}

DelayedTransformer::~DelayedTransformer() = default;

void DelayedTransformer::Deinitialize() { timer->Stop(); }

bool DelayedTransformer::TryPerformAction(int) {
  if (transitionActive) return false;
  // The flag is set before the zero-delay branch too, and TryApplyTransition clears it on both
  // paths. Further taps are refused while it is set.
  transitionActive = true;
  if (Time() < 1) {
    // No delay: a 0 s timer would never call back and leave the device busy for good.
    TryApplyTransition();
    return true;
  }
  timer->Start(float(Time()), [this] { TryApplyTransition(); });
  TimerStatusChanged.Raise(*timer);
  return true;
}

void DelayedTransformer::TryApplyTransition() {
  // The device is free again before listeners are told and before the search. If no dish fits by
  // now, the delay has simply been used up.
  transitionActive = false;
  timer->Stop();
  TimerStatusChanged.Raise(*timer);
  TransformFirst(transitions);
}

// ---- TemporalTransformer

TemporalTransformer::TemporalTransformer(
    std::shared_ptr<const Data::TemporalTransformerData> record)
    : SpotDevice(std::move(record)) {
  // An ID without a level counts as level 1. The level later selects the burning time.
  level = ItemIds::TryGetItemLevel(data->Id()).value_or(1);
  // activeTransitions and timers run parallel to spots, one entry for each index, so a single
  // ValidSpot check covers the three of them.
  activeTransitions.assign(spots.size(), nullptr);
  for (const auto& input : data->ValidInputs())
    validInputs.push_back(std::make_shared<Dish>(input));
  for (std::size_t i = 0; i < spots.size(); ++i) {
    if (data->FuelBased()) {
      timers.push_back(std::make_unique<FuelBasedDeltaTimer>(*this));
    } else {
      timers.push_back(std::make_unique<DeltaTimer>());
      timers.back()->SetParentProcessor(this);
    }
  }
  if (data->FuelBased())
    fuelRoutine = Services().host->StartRoutine(FuelRoutine(lifetime.GetToken()));
  // This list must not change after construction: activeTransitions and the timer callbacks hold
  // pointers to its elements, which a reallocation would leave dangling.
  transitions = MakeTransitions(data->Transitions());
  waiter = std::make_unique<WaiterBoostHandler>();
}

TemporalTransformer::~TemporalTransformer() {
  // The level services may already be gone when the device is destroyed, hence TryServices and the
  // null checks.
  if (LevelServices* services = TryServices(); fuelRoutine && services && services->host)
    services->host->StopRoutine(fuelRoutine);
}

void TemporalTransformer::Initialize() {
  DishStatusChanged.Connect(this, &TemporalTransformer::OnDishStatusChanged, subscriptions);
  waiter->Initialize(*this);
}

void TemporalTransformer::Deinitialize() {
  if (fuelRoutine) Services().host->StopRoutine(fuelRoutine);
  // Clearing the handle keeps the destructor from stopping the routine a second time.
  fuelRoutine = {};
  for (auto& timer : timers) timer->Stop();
  waiter->Deinitialize();
  subscriptions.Restart();
}

const Transition* TemporalTransformer::GetActiveTransition(int spot) const {
  return ValidSpot(spot) ? activeTransitions[spot] : nullptr;
}

DeltaTimer* TemporalTransformer::GetTimer(int spot) const {
  return ValidSpot(spot) ? timers[spot].get() : nullptr;
}

bool TemporalTransformer::TrySetTransferTarget(TransferPtr& transfer) {
  bool valid = std::any_of(validInputs.begin(), validInputs.end(),
                           [&](const DishPtr& input) { return transfer->dish->Matches(*input); });
  return valid && TargetFirstEmptySpot(*this, spots, transfer);
}

void TemporalTransformer::ProcessTransfer(const TransferPtr& transfer) {
  PlaceTransfer(*this, spots, transfer);
}

// Any change of dish cancels what was running on the spot and chooses afresh from the new
// contents. The first matching transition in record order wins.
void TemporalTransformer::OnDishStatusChanged(int spot) {
  if (!ValidSpot(spot)) return;
  DeltaTimer& timer = *timers[spot];
  bool wasRunning = timer.IsActive();
  if (wasRunning) {
    timer.Stop();
    activeTransitions[spot] = nullptr;
  }
  if (spots[spot]) {
    bool dontBurn = CurrentRestaurant().IsBoostActive("BoostDontBurn");
    for (const auto& transition : transitions) {
      // With the boost active burning is passed over, so a finished dish can stay in its spot
      // without a burn timer.
      if (dontBurn && transition.TransitionType == Records::DishTransitionType::Burning) continue;
      if (!transition.Matches(spots[spot].get())) continue;
      StartTransition(transition, spot);
      TimerStatusChanged.Raise(spot, timer);
      return;
    }
  }
  // Reached when no transition follows. Listeners still need to hear that the earlier timer has
  // stopped.
  if (wasRunning) TimerStatusChanged.Raise(spot, timer);
}

// Cooking takes the device's own time, burning a configured time for its level. The instant-cook
// boost shortens cooking but not burning, while a duration of 0 or less makes either instant.
void TemporalTransformer::StartTransition(const Transition& transition, int spot) {
  bool burning = transition.TransitionType == Records::DishTransitionType::Burning;
  float duration = burning ? Services().config->GetDishBurningTime(level) : float(Time());
  bool instant = (!burning && CurrentRestaurant().IsBoostActive("BoostInstaCook")) || duration <= 0;
  // ApplyTransition raises DishStatusChanged, which can lead back here within the same call, so
  // instantChain counts the nesting depth. Depths 0 to 15 apply at once; the seventeenth instant
  // transition in a chain goes to the timer with at least 1 second, which breaks an endless loop.
  if (instant && instantChain < MaxInstantChain) {
    activeTransitions[spot] = nullptr;
    ++instantChain;
    ApplyTransition(&transition, spot);
    --instantChain;
    return;
  }
  if (instant) {
    Log::Error("Transitions of cooker " + Id() + " lead into one another without end; cooking on.");
    duration = std::max(duration, 1.0f);
  }
  activeTransitions[spot] = &transition;
  timers[spot]->Start(duration,
                      [this, spot, which = &transition] { ApplyTransition(which, spot); });
}

void TemporalTransformer::ApplyTransition(const Transition* transition, int spot) {
  // The dish may have left the spot in the meantime. Apply does not test the match itself and
  // relies on the choice made in OnDishStatusChanged.
  if (!spots[spot]) return;
  spots[spot] = transition->Apply(*spots[spot], nullptr);
  // This must come before the signal, because the handler may start the next transition and store
  // it in the same slot.
  activeTransitions[spot] = nullptr;
  DishStatusChanged.Raise(spot);
  DishStatusChangedTransition.Raise(*transition);
  auto& restaurant = CurrentRestaurant();
  restaurant.InvokeTemporalTransitionApplied(*transition);
  auto& services = Services();
  if (transition->TransitionType == Records::DishTransitionType::Default) {
    // The spot is read again since the signals above may have moved the dish on or removed it.
    if (DishPtr dish = spots[spot]) services.tutorial->OnDishTransition(*dish);
    return;
  }
  // Every type other than Default is handled as burning from here on. The second-chance tutorial
  // returns before the level can fail.
  services.tutorial->OnDishBurned(*this, spot);
  if (services.tutorial->GetCurrentTutorialType() == ILevelTutorial::Type::SecondChanceTutorial)
    return;
  Game& game = restaurant.Game();
  if (Records::HasFlag(game.GameFailConditions(), Records::RestaurantGameFailCondition::FoodBurned))
    game.FinishGame(Records::RestaurantGameFailCondition::FoodBurned, 0.3f);
}

bool TemporalTransformer::TryPerformAction(int spot) { return HandDishOn(*this, *this, spot); }

bool TemporalTransformer::IsFuelBoosted() const {
  return fuelLeftTime >= FullFuelTime() * FuelBoostThreshold();
}

// Measures how far the fuel lies above the threshold, relative to the threshold. With a full time
// of 20 and a threshold of 0.5, 15 left gives (15 - 10) / 10 = 0.5, and 10 or less gives 0. A
// threshold of 0 returns early to avoid the division.
float TemporalTransformer::GetBoostPerecentage() const {
  float threshold = FullFuelTime() * FuelBoostThreshold();
  if (threshold <= 0) return 0;
  return std::clamp((fuelLeftTime - threshold) / threshold, 0.0f, 1.0f);
}

float TemporalTransformer::GetFuelFillPercentage() const {
  return FullFuelTime() > 0 ? fuelLeftTime / FullFuelTime() : 0.0f;
}

void TemporalTransformer::AddFuel() {
  // With a full time of 20 and an addition of 0.25, one call adds 5, so 18 becomes 20 and not 23.
  // FuelStatusChanged is left to FuelRoutine, which notices a new level on its next pass.
  fuelLeftTime = std::min(fuelLeftTime + FullFuelTime() * FuelAdditionPercentage(), FullFuelTime());
}

Base::Routine TemporalTransformer::FuelRoutine(Base::LifetimeToken alive) {
  while (alive.Alive()) {
    fuelLeftTime -= Services().time->deltaTime;
    // Level 0 means no fuel, 1 some fuel, 2 above the boost threshold. The signal goes out on a
    // change of level, not on each frame's drain.
    int newLevel = 0;
    if (fuelLeftTime <= 0)
      fuelLeftTime = 0;
    else
      newLevel = fuelLeftTime > FuelBoostThreshold() * FullFuelTime() ? 2 : 1;
    if (newLevel != fuelLevel) {
      fuelLevel = newLevel;
      FuelStatusChanged.Raise(newLevel);
    }
    co_await Base::NextFrame{};
  }
}

void TemporalTransformer::TriggerSecondChance() {
  for (int spot = 0; spot < Capacity(); ++spot) {
    const Transition* active = activeTransitions[spot];
    if (!active || active->TransitionType != Records::DishTransitionType::Burning) continue;
    // Burning starts over with its full duration, which gives a dish that the bin refuses below
    // its whole time again.
    StartTransition(*active, spot);
    TimerStatusChanged.Raise(spot, *timers[spot]);
  }
  for (int spot = 0; spot < Capacity(); ++spot) {
    if (!spots[spot]) continue;
    auto transfer = std::make_shared<TrashTransferData>(DishTransferData(spots[spot], this, spot));
    // With the flag off, TrashBin skips its fail check, so clearing the cooker cannot end the
    // level. A spot is reset only if its dish was accepted.
    transfer->triggerFailCondition = false;
    if (CurrentRestaurant().TryTrashDish(transfer)) ResetSpot(spot);
  }
}

}  // namespace Simmerak::Gameplay::Restaurants
