/*
 * Runs one guest from arrival to a completed or failed order. Initialize starts the patience timer
 * and connects the guest's own signals to her handlers; from then on OnUpdate drains the time,
 * while the restaurant offers dishes through TrySetTransferTarget and hands them over through
 * ProcessTransfer. The handlers pass the results on to the game. Signals may lead to the guest
 * being dropped, so methods that go on after raising one hold a shared pointer to themselves,
 * which means a Customer must be owned by a shared_ptr.
 */
#include "game/gameplay/customers/Customer.h"

#include "engine/scene/Time.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Log.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/customers/CustomerSkills.h"

namespace Simmerak::Gameplay::Restaurants {

using Tarvello::Log;

namespace {
Game& CurrentGame() { return CurrentRestaurant().Game(); }
}  // namespace

Customer::Customer(Order order) : order(std::move(order)) {}

Customer::~Customer() {
  // Uses TryServices because a guest may outlive the level's services; the pending call is
  // cancelled so that it cannot reach a destroyed object.
  if (LevelServices* services = TryServices(); services && services->host && pendingInitialization)
    services->host->CancelInvokeAfter({this, &Customer::OnDelayedInitialization});
}

void Customer::StartDelayedInitialization() {
  pendingInitialization = true;
  auto& services = Services();
  services.host->InvokeAfterRealtime({this, &Customer::OnDelayedInitialization},
                                     services.config->CustomerInitializationDelay(),
                                     lifetime.GetToken());
}

void Customer::OnDelayedInitialization() {
  // The host has dropped the call it is making: there is nothing left to cancel.
  pendingInitialization = false;
  Initialize();
}

void Customer::Initialize() {
  // A direct call may overtake the delayed one. Cancelling it here keeps the guest from being
  // initialized twice, which would connect her handlers twice.
  if (pendingInitialization) {
    pendingInitialization = false;
    Services().host->CancelInvokeAfter({this, &Customer::OnDelayedInitialization});
  }
  Game& game = CurrentGame();
  // Both values start equal, so the guest arrives with full patience: a waiting time of 30 with an
  // active adder of 5 gives 35 of 35.
  RemainingTime = TotalAvailableTime =
      float(game.Multipliers.CustomerWaitTimeAdder) + float(game.LevelData->CustomerWaitingTime());
  DishReceived.Connect(this, &Customer::OnDishReceived, subscriptions);
  OrderCompleted.Connect(this, &Customer::OnOrderCompleted, subscriptions);
  OrderFailed.Connect(this, &Customer::OnOrderFailed, subscriptions);
  Services().host->Update().Connect(this, &Customer::OnUpdate, subscriptions);
  // Active before anyone hears of it, so auto-serve on arrival can serve this customer.
  isInitialized = true;
  auto keep = shared_from_this();
  Initialized.Raise();
  game.InvokeCustomerInitialized(*this);
}

void Customer::Deinitialize() {
  if (pendingInitialization) {
    pendingInitialization = false;
    if (LevelServices* services = TryServices(); services && services->host)
      services->host->CancelInvokeAfter({this, &Customer::OnDelayedInitialization});
  }
  if (!isInitialized) return;
  // Cuts the links made in Initialize, including the frame update, so patience stops running.
  subscriptions.Restart();
  isInitialized = false;
}

// Compares the share of time left, not the seconds: with a threshold of 0.3, 8 of 30 seconds
// (0.27) is impatient and 9 of 20 (0.45) is not. A total of 0 or less counts as patient and avoids
// the division.
bool Customer::IsImpatient() const {
  if (TotalAvailableTime <= 0) return false;
  return RemainingTime / TotalAvailableTime < Services().config->CustomerPatienceThreshold();
}

// Goes back to the level's plain waiting time, without the adder that Initialize includes.
void Customer::ResetTimer() {
  RemainingTime = TotalAvailableTime = float(CurrentGame().LevelData->CustomerWaitingTime());
  PatienceStatusChanged.Raise(false);
}

// Raising both values keeps the time already spent: 10 of 40 plus 10 becomes 20 of 50, with 30
// spent either way.
void Customer::AddBonusWaitTime(float bonusTime) {
  RemainingTime += bonusTime;
  TotalAvailableTime += bonusTime;
}

void Customer::OnUpdate() {
  if (!isInitialized) return;
  auto keep = shared_from_this();
  RestaurantMultipliers& modifiers = CurrentGame().Multipliers;
  float before = RemainingTime;
  // Both factors scale the frame time: a 0.1 second frame with factors 0.5 and 1 costs 0.05
  // seconds, and a factor of 0 freezes patience.
  float after = before - Services().time->deltaTime * float(modifiers.CustomerWaitTimeMultiplier) *
                             float(modifiers.LogicTimeMultiplier);
  RemainingTime = after;
  if (after <= 0) OrderFailed.Raise(*this);
  float total = TotalAvailableTime;
  if (total <= 0) return;
  float threshold = Services().config->CustomerPatienceThreshold();
  // Comparing the share before and after the frame reports a crossing once instead of on each
  // frame. With a threshold of 0.3 and a total of 20, going from 6.1 to 5.9 moves from 0.305 to
  // 0.295 and raises true.
  bool wasBelow = before / total < threshold;
  bool isBelow = after / total < threshold;
  if (wasBelow != isBelow) PatienceStatusChanged.Raise(isBelow);
}

// Picks the first open dish of the order that matches and writes the guest and its index into the
// transfer. Nothing is marked done yet; that is left to ProcessTransfer. In an order of two equal
// dishes, the second is found once the first is done.
bool Customer::TrySetTransferTarget(TransferPtr& transfer) {
  if (!isInitialized || !transfer->dish) return false;
  const auto& dishes = order.Dishes();
  for (int i = 0; i < int(dishes.size()); ++i) {
    if (order.IsDishDone(i) || !transfer->dish->Matches(*dishes[i])) continue;
    transfer->target = this;
    transfer->targetSpotIndex = i;
    return true;
  }
  return false;
}

void Customer::ProcessTransfer(const TransferPtr& transfer) {
  auto keep = shared_from_this();
  // Marked before the signals, so OnDishReceived can tell the last dish from the others and the
  // check below sees the finished order.
  order.MarkDishAsDone(transfer->targetSpotIndex);
  DishReceived.Raise(*this, transfer->dish);
  TransferTriggered.Raise(*transfer);
  if (order.IsOrderDone()) OrderCompleted.Raise(*this);
}

void Customer::OnDishReceived(Customer&, const DishPtr& dish) {
  Game& game = CurrentGame();
  // The last dish earns no extra time. For others the bonus is a share of the level's waiting
  // time, not of this guest's total: 0.2 of 30 is 6, and 28 of 30 stops at 30. The inner max keeps
  // the upper bound from falling below 0, as clamp requires.
  if (!order.IsOrderDone()) {
    float before = RemainingTime;
    float bonus = Services().config->CompletedDishTimePercentageBonus() *
                  float(game.LevelData->CustomerWaitingTime());
    float after = std::clamp(before + bonus, 0.0f, std::max(TotalAvailableTime, 0.0f));
    RemainingTime = after;
    // The same threshold as the frame's crossing, so the flag and `IsImpatient` agree.
    const float total = TotalAvailableTime;
    const float threshold = Services().config->CustomerPatienceThreshold();
    if (total > 0 && before / total < threshold && after / total >= threshold)
      PatienceStatusChanged.Raise(false);
  }
  game.HandleDishServed(dish);
}

void Customer::OnOrderCompleted(Customer&) { CurrentGame().CompleteCustomersOrder(*this); }

void Customer::OnOrderFailed(Customer&) { CurrentGame().FailCustomersOrder(*this); }

// ---- SpecialCustomer

SpecialCustomer::SpecialCustomer(Order order, std::string specialCustomerId)
    : Customer(std::move(order)), id(std::move(specialCustomerId)) {
  std::shared_ptr<const Data::SpecialCustomerData> record =
      Services().config->GetSpecialCustomerData(id);
  // Without a record the guest keeps her id but has no skill or voice clip, and the later methods
  // test for both.
  if (!record) {
    Log::Error("Special customer " + id + " has no record; it comes as a plain customer.");
    return;
  }
  customerAudio = record->AudioClipName();
  customerSkill = CustomerSkills::CreateSkill(record->SkillTypeName());
  // The id is passed on so the skill can look up its strength before anyone triggers it.
  if (customerSkill)
    customerSkill->SetCustomerId(id);
  else
    Log::Error("Instantiating instance of skill customer type " + record->SkillTypeName() +
               " for customer with ID " + record->Id() + " failed.");
}

// Defined here because the header only forward-declares CustomerSkill, and unique_ptr needs the
// full type to delete it.
SpecialCustomer::~SpecialCustomer() = default;

void SpecialCustomer::Initialize() {
  Customer::Initialize();
  if (!customerAudio.empty()) Services().flow->PlayAudio(customerAudio);
}

// Reached through the base class's connection, since a pointer to a virtual method calls the
// override. The game closes the order first, then the skill fires.
void SpecialCustomer::OnOrderCompleted(Customer& sender) {
  Customer::OnOrderCompleted(sender);
  if (customerSkill) customerSkill->Trigger();
  if (!customerAudio.empty()) Services().flow->PlayAudio(customerAudio);
}

int CustomerPatienceComparer::Compare(const Customer* x, const Customer* y) {
  if (!x) return -1;
  if (!y) return 1;
  float a = x->RemainingTime;
  float b = y->RemainingTime;
  // Plain comparisons with NaN are false, so it would tie with every number and upset sorting.
  // Here NaN values equal one another and come before all numbers.
  if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
  if (std::isnan(b)) return 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace Simmerak::Gameplay::Restaurants
